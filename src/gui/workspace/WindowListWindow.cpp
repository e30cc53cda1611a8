/*
 * Builds and drives the window list over a rg_MDIBuJuQi_n workspace. The constructor sets
 * captions, list style and handler bindings, and CreateControls places the controls. The Created
 * event then calls Fill, which copies the workspace's titles into rows and keeps each row's window
 * in m_rowWindows in the same order. Every handler maps a row back to the workspace through
 * RegistryIndexOfRow, so a row whose window has since been unregistered or destroyed gives -1 and
 * is skipped. Each handler that selects a tab finishes with PlaceCloseButton.
 */
#include "gui/workspace/WindowListWindow.h"

#include "gui/workspace/MdiLayouter.h"

#include <QCoreApplication>
#include <QMainWindow>

namespace rg_Kavel_Dravik {
namespace {

// An untitled 20-pixel column for the check box and an untitled 222-pixel one for the title.
const auto ListColumns = QStringLiteral("0\n-1\n0\n20\n\n0\n0\n0\n222\n");
// Column 0 holds only the check box, so rows are added with empty text and the title is written
// into this second column.
constexpr int TitleColumn = 1;

} // namespace

rg_ChuangKouLieBiaoChuang1::rg_ChuangKouLieBiaoChuang1(rg_MDIBuJuQi_n &layouter)
    : m_layouter(layouter)
{
    SetCaption(QCoreApplication::translate("kwdesk", "窗口"));
    SetDefaultClientSize(DesignClientSize);
    SetSizable(false);
    SetMaximizeBox(false);

    auto &p = m_list.Properties();
    // Report view with check boxes and no header shows one line per window with its box beside the
    // title. Full-row, always-shown selection keeps the chosen row marked while the buttons have
    // focus.
    p.ViewType = rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6::ReportView;
    p.CheckBoxes = true;
    p.FullRowSelect = true;
    p.ShowSelectionAlways = true;
    p.NoColumnHeader = true;
    m_list.SetColumnsText(ListColumns);

    m_label.SetText(QCoreApplication::translate("kwdesk", "选择窗口："));
    m_activate.SetText(QCoreApplication::translate("kwdesk", "激活"));
    m_above.SetText(QCoreApplication::translate("kwdesk", "横向排列"));
    m_sideBySide.SetText(QCoreApplication::translate("kwdesk", "纵向排列"));
    m_close.SetText(QCoreApplication::translate("kwdesk", "关闭窗口"));
    m_closeAll.SetText(QCoreApplication::translate("kwdesk", "关闭所有窗口"));

    // Fill runs on every Created event rather than once here, so each new creation of the window
    // (see Open) lists the workspace as it is at that moment.
    Created.Bind([this](CKavObject *, CKavObject *, std::int64_t) { Fill(); });
    m_activate.Clicked.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { ActivateSelected(); });
    // A double-click acts on the selected row, exactly as the activate button does.
    m_list.DoubleClicked.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { ActivateSelected(); });
    m_above.Clicked.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { Arrange(OneAboveTheOther); });
    m_sideBySide.Clicked.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { Arrange(SideBySide); });
    // CheckChanged also passes a second int, which is ignored; only the row is needed to keep the
    // two-check limit.
    m_list.CheckChanged.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t, int row, int) { OnRowChecked(row); });
    m_close.Clicked.Bind([this](CKavObject *, CKavObject *, std::int64_t) { CloseSelected(); });
    m_closeAll.Clicked.Bind([this](CKavObject *, CKavObject *, std::int64_t) { CloseAll(); });
}

// An existing window is only raised and keeps its current list; a failed Create shows nothing.
void rg_ChuangKouLieBiaoChuang1::Open(QWidget *owner)
{
    if (IsCreated()) {
        Window()->raise();
        Window()->activateWindow();
        return;
    }
    if (!Create())
        return;
    QMainWindow *window = Window();
    // Closing the window ends it; opening it again lists the workspace afresh.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (owner) {
        // In front of the owner, over its middle.
        const QPoint centre = owner->geometry().center();
        // With Qt::Dialog the reparented window stays a separate top-level window tied to its
        // owner, instead of becoming a child drawn inside it.
        window->setParent(owner,
            Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                | Qt::WindowCloseButtonHint);
        window->move(centre - QPoint(window->width() / 2, window->height() / 2));
    }
    window->show();
    window->activateWindow();
}

// The controls lie within DesignClientSize (493 x 286): the list on the left under its label, and
// the five buttons in a column at the right.
void rg_ChuangKouLieBiaoChuang1::CreateControls(QWidget *client)
{
    m_list.Create(client, 18, 40, 344, 232, 101);
    m_label.Create(client, 18, 10, 80, 24, 102);
    m_activate.Create(client, 380, 40, 96, 28, 103);
    m_above.Create(client, 381, 89, 96, 28, 104);
    m_sideBySide.Create(client, 381, 138, 96, 28, 105);
    m_close.Create(client, 381, 187, 96, 28, 106);
    m_closeAll.Create(client, 381, 239, 96, 28, 107);
}

void rg_ChuangKouLieBiaoChuang1::Fill()
{
    // The list and m_rowWindows are cleared and filled together, so row i always pairs with
    // m_rowWindows[i]. Titles and windows both come from the layouter's index i.
    m_list.DeleteAllRows();
    m_rowWindows.clear();
    const QStringList titles = m_layouter.Titles();
    for (int i = 0; i < titles.size(); ++i) {
        const int row = m_list.AddRow(QString());
        m_list.SetCellText(row, TitleColumn, titles[i]);
        m_rowWindows.append(m_layouter.WindowAt(i));
    }
    // The first row starts selected, so the buttons work without a click first.
    m_list.SelectRow(0);
    m_list.Redraw();
}

int rg_ChuangKouLieBiaoChuang1::RegistryIndexOfRow(int row) const
{
    if (row < 0 || row >= m_rowWindows.size())
        return -1;
    // The stored window is looked up again on each call, because the workspace's order may have
    // changed since Fill. A deleted window reaches IndexOf as a null pointer.
    return m_layouter.IndexOf(m_rowWindows[row].data());
}

void rg_ChuangKouLieBiaoChuang1::ActivateSelected()
{
    const int row = m_list.GetSelectedRow();
    const int index = RegistryIndexOfRow(row);
    if (index < 0)
        return;
    QWidget *window = m_rowWindows[row];
    // The window is re-embedded at its own size before its tab is selected. The close button is
    // placed last, after the tab, caption and current window have all changed.
    m_layouter.Reembed(window, window->size());
    m_layouter.SelectTab(index);
    m_layouter.ShowInCaption(m_list.GetCellText(row, TitleColumn));
    m_layouter.SetCurrentWindow(window);
    m_layouter.PlaceCloseButton();
}

void rg_ChuangKouLieBiaoChuang1::Arrange(Arrangement arrangement)
{
    QList<QWidget *> windows;
    // The loop stops once two windows are found, so when more rows are checked only the top two
    // are arranged.
    for (int row = 0; row < m_list.RowCount() && windows.size() < 2; ++row)
        if (m_list.IsRowChecked(row) && RegistryIndexOfRow(row) >= 0)
            windows.append(m_rowWindows[row]);
    if (windows.size() < 2)
        return;
    // Both windows are re-embedded before they get their new geometry in the host area.
    for (QWidget *window : windows)
        m_layouter.Reembed(window, window->size());
    // The two share the host area exactly: the second takes what the first leaves (the odd
    // pixel included), and neither reaches beyond it.
    const QSize host = m_layouter.HostSize();
    const int w = host.width();
    const int h = host.height();
    // Example: a host of 800 x 601 one above the other gives the first window height 300 at y 0,
    // and the second height 301 at y 300.
    if (arrangement == OneAboveTheOther) {
        windows[0]->setGeometry(0, 0, w, h / 2);
        windows[1]->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        windows[0]->setGeometry(0, 0, w / 2, h);
        windows[1]->setGeometry(w / 2, 0, w - w / 2, h);
    }
    // The tab picked here belongs to the selected row, which need not be one of the two arranged
    // windows.
    if (const int index = RegistryIndexOfRow(m_list.GetSelectedRow()); index >= 0) {
        m_layouter.SelectTab(index);
        m_layouter.PlaceCloseButton();
    }
}

// At most two rows stay checked: checking a third unchecks the first two.
void rg_ChuangKouLieBiaoChuang1::OnRowChecked(int row)
{
    // The row whose box changed also becomes the selected row, so activate and close act on it
    // next.
    m_list.SelectRow(row);
    QList<int> checked;
    for (int i = 0; i < m_list.RowCount(); ++i)
        if (m_list.IsRowChecked(i))
            checked.append(i);
    // "First two" means by row order, not by when they were checked. With rows 1 and 4 checked,
    // checking row 2 gives [1, 2, 4], and only row 4 stays checked.
    if (checked.size() > 2) {
        m_list.SetRowChecked(checked[0], false);
        m_list.SetRowChecked(checked[1], false);
    }
}

void rg_ChuangKouLieBiaoChuang1::CloseSelected()
{
    const int row = m_list.GetSelectedRow();
    if (m_list.RowCount() == 0 || row < 0 || row >= m_rowWindows.size())
        return;
    // takeAt and DeleteRow remove the same index from both lists, so later rows keep their
    // pairing.
    const QPointer<QWidget> closing = m_rowWindows.takeAt(row);
    m_list.DeleteRow(row);
    // The workspace lets the window go before it closes, so its going is no news there.
    m_layouter.Unregister(m_layouter.IndexOf(closing.data()));
    rg_MDIBuJuQi_n::PostClose(closing);

    // The last remaining row's window becomes current if it is still registered; otherwise no
    // window is current.
    QWidget *last = m_rowWindows.isEmpty() ? nullptr : m_rowWindows.last().data();
    if (m_layouter.IndexOf(last) >= 0)
        m_layouter.Reembed(last, last->size());
    else
        last = nullptr;
    // The last tab is selected, and only when any tabs remain.
    if (const int tabs = m_layouter.TabStrip().TabCount(); tabs > 0)
        m_layouter.SelectTab(tabs - 1);
    m_layouter.SetCurrentWindow(last);
    // The caption names the window now in front, not the one that went.
    m_layouter.ShowInCaption(m_layouter.CurrentTitle());
    // With the list empty this passes -1.
    m_list.SelectRow(m_list.RowCount() - 1);
    m_layouter.PlaceCloseButton();
}

void rg_ChuangKouLieBiaoChuang1::CloseAll()
{
    // Closing is left to the layouter. The list and m_rowWindows are then emptied together so rows
    // and windows stay paired.
    m_layouter.CloseAllWindows();
    m_list.DeleteAllRows();
    m_rowWindows.clear();
}

} // namespace rg_Kavel_Dravik
