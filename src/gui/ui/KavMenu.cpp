/*
 * Builds Qt menus from parsed menu definitions. CRefKavMenu turns a definition into a parentless
 * menu bar, with one action per command item and each item's shortcut registered. rg_CaiChanLei
 * rebuilds that menu from its text on each Build, sends triggered actions to one shared command
 * receiver and sets item state by command id. ShowContextMenu builds a menu object, pops up its
 * first popup and raises the chosen id on the form.
 */
#include "gui/ui/KavMenu.h"

#include "gui/ui/KavForm.h"
#include "gui/ui/Translation.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace rg_Kavel_MFCJieMian_JiBen {

constexpr int ContextMenuOffset = 3;

// An entry's text as shown: its caption translated, the shortcut after the tab as it is.
QString ShownEntryText(const QString &text)
{
    const qsizetype tab = text.indexOf(u'\t');
    // Only the caption before the tab is translated: "Open\tCtrl+O" becomes the shown "Open"
    // followed by "\tCtrl+O" unchanged.
    return tab < 0 ? kw::gui::Shown(text) : kw::gui::Shown(text.first(tab)) + text.sliced(tab);
}

CRefKavMenu::CRefKavMenu(QString definitionText, const kw::MenuDefinition &definition)
    : m_bar(new QMenuBar)
    , m_accelerators(definition.accelerators)
    , m_text(std::move(definitionText))
{
    for (const kw::MenuEntry &popup : definition.popups) {
        QMenu *menu = m_bar->addMenu(ShownEntryText(popup.text));
        // A disabled popup is greyed and cannot be opened, and so neither can anything below it.
        menu->menuAction()->setEnabled(!popup.record.disabled);
        AddEntries(menu, popup.entries);
    }
}

CRefKavMenu::~CRefKavMenu()
{
    delete m_bar.data();
}

void CRefKavMenu::AddEntries(QMenu *menu, const QList<kw::MenuEntry> &entries)
{
    for (const kw::MenuEntry &entry : entries) {
        switch (entry.kind) {
        case kw::MenuEntry::Kind::Popup: {
            QMenu *popup = menu->addMenu(ShownEntryText(entry.text));
            popup->menuAction()->setEnabled(!entry.record.disabled);
            // Nested popups recurse, so their command items join m_commands in depth-first order.
            AddEntries(popup, entry.entries);
            break;
        }
        case kw::MenuEntry::Kind::Separator:
            menu->addSeparator();
            break;
        case kw::MenuEntry::Kind::Command: {
            const kw::MenuRecord &record = entry.record;
            QAction *action = menu->addAction(ShownEntryText(entry.text));
            action->setData(record.commandId);
            action->setStatusTip(kw::gui::Shown(record.tip));
            action->setEnabled(!record.disabled);
            // Only items marked checked become checkable; SetItemChecked can make any item
            // checkable later.
            if (record.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            // The accelerator of a key combination belongs to the first item that uses it.
            const int keyValue
                = kw::MenuAccelerator {record.keyCode, record.ctrl, record.shift, record.commandId}
                      .Value();
            // A key code of 0 means no shortcut. A combination already in m_shortcutKeys is left
            // to the earlier item, so only that item reacts to the key.
            if (record.keyCode != 0 && !m_shortcutKeys.contains(keyValue)) {
                m_shortcutKeys.insert(keyValue);
                Qt::KeyboardModifiers modifiers;
                if (record.ctrl)
                    modifiers |= Qt::ControlModifier;
                if (record.shift)
                    modifiers |= Qt::ShiftModifier;
                const int key = kw::MenuKeyOfCode(record.keyCode)->qtKeyCombination;
                action->setShortcut(
                    QKeySequence(QKeyCombination::fromCombined(key | modifiers.toInt())));
            }
            m_commands.append({record.tip, record.commandId, menu, action});
            break;
        }
        }
    }
}

QMenuBar *CRefKavMenu::Bar() const
{
    return m_bar.data();
}

QMenu *CRefKavMenu::FirstPopup() const
{
    if (!m_bar || m_bar->actions().isEmpty())
        return nullptr;
    return m_bar->actions().first()->menu();
}

rg_CaiChanLei::rg_CaiChanLei()
    : m_receiver(std::make_shared<std::function<void(int)>>())
{ }

rg_CaiChanLei::~rg_CaiChanLei() = default;

QMenuBar *rg_CaiChanLei::Build()
{
    return Build(DefinitionText());
}

QMenuBar *rg_CaiChanLei::Build(const QString &text)
{
    // The previous menu and its bar go first, so an invalid text leaves no menu rather than the
    // old one.
    Destroy();
    const std::optional<kw::MenuDefinition> definition = kw::ParseMenuDefinition(text);
    if (!definition)
        return nullptr;
    m_menu = std::make_unique<CRefKavMenu>(text, *definition);
    // The slots hold a weak pointer, so an action that outlives this object calls nothing. The
    // connection's context is the action itself, so the connection ends with the action.
    std::weak_ptr<std::function<void(int)>> receiver = m_receiver;
    for (const CRefKavMenu::Command &command : m_menu->Commands()) {
        QAction *action = command.action;
        QObject::connect(action, &QAction::triggered, action, [action, receiver](bool checked) {
            // A mark is the program's to set: undo the toggle Qt made when the item was chosen.
            if (action->isCheckable())
                action->setChecked(!checked);
            if (const auto target = receiver.lock(); target && *target)
                (*target)(action->data().toInt());
        });
    }
    return m_menu->Bar();
}

void rg_CaiChanLei::Destroy()
{
    m_menu.reset();
}

void rg_CaiChanLei::SetCommandReceiver(std::function<void(int)> receiver)
{
    *m_receiver = std::move(receiver);
}

QList<QAction *> rg_CaiChanLei::ActionsOf(int commandId) const
{
    QList<QAction *> actions;
    if (m_menu)
        for (const CRefKavMenu::Command &command : m_menu->Commands())
            if (command.id == commandId && command.action)
                actions.append(command.action);
    return actions;
}

void rg_CaiChanLei::SetItemEnabled(int commandId, bool enabled)
{
    for (QAction *action : ActionsOf(commandId))
        action->setEnabled(enabled);
}

bool rg_CaiChanLei::IsItemEnabled(int commandId) const
{
    const QList<QAction *> actions = ActionsOf(commandId);
    // Items that share an id are read through the first one; when there is no such item, the
    // answer is false.
    return !actions.isEmpty() && actions.first()->isEnabled();
}

void rg_CaiChanLei::SetItemChecked(int commandId, bool checked)
{
    for (QAction *action : ActionsOf(commandId)) {
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

bool rg_CaiChanLei::IsItemChecked(int commandId) const
{
    const QList<QAction *> actions = ActionsOf(commandId);
    return !actions.isEmpty() && actions.first()->isChecked();
}

void ShowContextMenu(
    CKavWinForm &owner, rg_CaiChanLei &menu, const std::function<void(rg_CaiChanLei &)> &prepare)
{
    int chosen = 0;
    // Build replaces any menu the object held. The menu is destroyed again below, even when
    // nothing was shown.
    if (menu.Build() && owner.Window()) {
        if (prepare)
            prepare(menu);
        if (QMenu *popup = menu.Menu()->FirstPopup()) {
            const QPoint at = QCursor::pos() + QPoint(ContextMenuOffset, ContextMenuOffset);
            // exec blocks until the popup closes and answers null when it is dismissed, which
            // leaves chosen at 0.
            if (const QAction *action = popup->exec(at))
                chosen = action->data().toInt();
        }
    }
    menu.Destroy();
    // The command is raised only after the menu is gone. Because 0 stands for "nothing chosen", an
    // item with id 0 never reaches the form.
    if (chosen != 0)
        owner.MenuCommand.Raise(&owner, chosen);
}

} // namespace rg_Kavel_MFCJieMian_JiBen
