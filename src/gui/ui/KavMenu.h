#pragma once

#include "core/runtime/KavObject.h"
#include "core/runtime/MenuDefinition.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class CKavWinForm;
class QAction;
class QMenu;
class QMenuBar;

namespace rg_Kavel_JiBen {

// Designable object.
class rg_KeSheJiLei : public CKavObject
{
};

} // namespace rg_Kavel_JiBen

namespace rg_Kavel_MFCJieMian_JiBen {

// A menu built from a definition text: a menu bar with its popups, one action per command
// item, and the accelerators (each key combination is the shortcut of the first action that
// uses it). Destroying it destroys the menu bar and all it holds.
class CRefKavMenu final
{
public:
    struct Command
    {
        QString tip;
        int id = 0;
        QPointer<QMenu> popup; // the popup that holds the item
        QPointer<QAction> action;
    };

    CRefKavMenu(QString definitionText, const kw::MenuDefinition &definition);
    ~CRefKavMenu();
    CRefKavMenu(const CRefKavMenu &) = delete;
    CRefKavMenu &operator=(const CRefKavMenu &) = delete;

    QMenuBar *Bar() const;
    // The popup of the first top-level entry, or null.
    QMenu *FirstPopup() const;
    // Every command item, in the order built.
    const QList<Command> &Commands() const { return m_commands; }
    const QList<kw::MenuAccelerator> &Accelerators() const { return m_accelerators; }
    const QString &DefinitionText() const { return m_text; }

private:
    void AddEntries(QMenu *menu, const QList<kw::MenuEntry> &entries);

    QPointer<QMenuBar> m_bar; // owned here until a window takes it; then the window deletes it
    QList<Command> m_commands;
    QList<kw::MenuAccelerator> m_accelerators;
    QSet<int> m_shortcutKeys; // key values given to an action already
    QString m_text;
};

// The kit's menu object: holds the menu built from its definition text. Program menus derive
// from it and answer their text.
class rg_CaiChanLei : public rg_Kavel_JiBen::rg_KeSheJiLei
{
public:
    rg_CaiChanLei();
    ~rg_CaiChanLei() override;

    virtual QString DefinitionText() const { return {}; }

    // Builds the menu from DefinitionText() (or from `text`), destroying the one built before.
    // Answers the menu bar, or null when the text is invalid (then no menu exists).
    QMenuBar *Build();
    QMenuBar *Build(const QString &text);
    void Destroy();
    const CRefKavMenu *Menu() const { return m_menu.get(); }

    // Receives the id of every command chosen from the menu bar or by its shortcut.
    void SetCommandReceiver(std::function<void(int commandId)> receiver);

    // The state of every command item with the id. A checked mark changes only through
    // SetItemChecked, never by choosing the item.
    void SetItemEnabled(int commandId, bool enabled);
    bool IsItemEnabled(int commandId) const;
    void SetItemChecked(int commandId, bool checked);
    bool IsItemChecked(int commandId) const;

private:
    QList<QAction *> ActionsOf(int commandId) const;

    std::unique_ptr<CRefKavMenu> m_menu;
    std::shared_ptr<std::function<void(int)>> m_receiver; // shared with the actions' slots
};

// Shows the first popup of a menu object as the context menu of a form, at the cursor moved
// 3 pixels right and down, and sends the chosen command to the form as its menu command. The
// menu is built first (`prepare` may then change its items) and destroyed once the popup has
// closed. Nothing is shown when the form has no window or the text is invalid.
void ShowContextMenu(CKavWinForm &owner, rg_CaiChanLei &menu,
    const std::function<void(rg_CaiChanLei &)> &prepare = {});

} // namespace rg_Kavel_MFCJieMian_JiBen
