// The row actions of the result windows: their context menus and what each command does.

#include "core/app/MenuTexts.h"
#include "core/results/RowActions.h"
#include "core/settings/Settings.h"
#include "gui/results/ContextMenus.h"
#include "gui/results/ResultWindows.h"
#include "gui/results/SpreadsheetTasks.h"
#include "gui/ui/Clipboard.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/Shell.h"

#include <QCoreApplication>

namespace kw::gui {

// Opens the menu whatever the selection; commands that need a row are dropped later, in
// OnMenuCommand.
void ResultForm::OnListRightClicked()
{
    ShowContextMenu();
}

void ResultForm::ShowContextMenu()
{
    // Entries this window does not act on are shown disabled.
    const auto prepare = [this](rg_Kavel_MFCJieMian_JiBen::rg_CaiChanLei &menu) {
        // Each entry is enabled by the same WindowActsOn test that OnMenuCommand applies, so the
        // menu and the handler agree.
        for (const auto &command : menu.Menu()->Commands())
            menu.SetItemEnabled(command.id, WindowActsOn(m_kind, command.id));
    };
    // The favourites window has a menu of its own; every other kind shares rg_YouJiCaiChan.
    if (m_kind == ResultWindowKind::Favourites) {
        rg_Kavel_ChengXu::rg_ShouCangCaiChan menu;
        rg_Kavel_MFCJieMian_JiBen::ShowContextMenu(*this, menu, prepare);
    } else {
        rg_Kavel_ChengXu::rg_YouJiCaiChan menu;
        rg_Kavel_MFCJieMian_JiBen::ShowContextMenu(*this, menu, prepare);
    }
}

void ResultForm::OnMenuCommand(int commandId)
{
    // The Delete key calls this directly, bypassing the menu, so the window's commands are checked
    // again here.
    if (!WindowActsOn(m_kind, commandId))
        return;
    // With no selection GetSelectedRow is below 0, and a command that needs a row does nothing.
    if (CommandNeedsSelectedRow(m_kind, commandId) && m_list.GetSelectedRow() < 0)
        return;
    switch (commandId) {
    // One command id serves two actions: in the favourites window it deletes the row, elsewhere it
    // adds the row to the favourites.
    case RowCommand::MarkFavourite: // "删除关键词" in the favourites window
        if (m_kind == ResultWindowKind::Favourites)
            DeleteSelectedFavourite();
        else
            MarkSelectedRowAsFavourite();
        break;
    case RowCommand::QueryKeyword:
        QueryRequested.Raise(this, ActionKeyword());
        break;
    case RowCommand::NaverSearch:
        // The address is built from the URL in the current settings and the action keyword.
        OpenTarget(NaverSearchAddress(
            Settings::Current().Value(Setting::NaverSearchUrl), ActionKeyword()));
        break;
    case RowCommand::PapagoTranslate:
        OpenTarget(PapagoAddress(Settings::Current().Value(Setting::PapagoUrl), ActionKeyword()));
        break;
    case RowCommand::ClearData:
        ClearFavourites();
        break;
    case RowCommand::ShowHistory:
        HistoryRequested.Raise(this, ActionKeyword());
        break;
    case RowCommand::ExpandKeyword:
        ExpandRequested.Raise(this, ActionKeyword());
        break;
    case RowCommand::TrackKeyword:
        TrackRequested.Raise(this, ActionKeyword());
        break;
    case RowCommand::UntrackKeyword:
        UntrackRequested.Raise(this, ActionKeyword());
        break;
    case RowCommand::QueryRank:
        // Takes this window's selected row; the favourites list asks nothing for a row it does not
        // have.
        rg_Kavel_ChengXu::FavouritesWindow().Favourites().LookupRank(m_list.GetSelectedRow());
        break;
    case RowCommand::QueryAllRanks:
        rg_Kavel_ChengXu::FavouritesWindow().Favourites().LookupAllRanks();
        break;
    case RowCommand::SaveData:
        Spreadsheets().SaveList(m_list);
        break;
    case RowCommand::ImportData: // the favourites window only
        // Imported rows go to the favourites store, and the callback answers the count added or -1
        // when refused.
        Spreadsheets().ImportInto(m_list.ColumnCount(), [](const QList<QStringList> &rows) {
            return rg_Kavel_ChengXu::FavouritesWindow().Favourites().AddRows(rows);
        });
        break;
    default:
        break;
    }
}

SpreadsheetTasks &ResultForm::Spreadsheets()
{
    // Made on first use; its status texts are raised as this window's StatusMessage.
    if (!m_spreadsheets)
        m_spreadsheets = std::make_unique<SpreadsheetTasks>(
            Window(), [this](const QString &text) { StatusMessage.Raise(this, text); });
    // Set again on every call, because a window closed and brought back has a new Window().
    m_spreadsheets->SetOwner(Window()); // a window closed and brought back is a new one
    return *m_spreadsheets;
}

QString ResultForm::ActionKeyword() const
{
    // The summary always takes row 0, the queried keyword, whatever is selected.
    const int row = m_kind == ResultWindowKind::Summary ? 0 : m_list.GetSelectedRow();
    return m_list.GetCellText(row, 1);
}

void ResultForm::MarkSelectedRowAsFavourite()
{
    const QStringList source = m_list.RowTexts(m_list.GetSelectedRow());
    // The row's cells are turned into favourite cells for this window's kind; the favourites list
    // reports a failed add itself.
    rg_Kavel_ChengXu::FavouritesWindow().Favourites().Add(FavouriteCellsFrom(m_kind, source));
}

void ResultForm::DeleteSelectedFavourite()
{
    rg_Kavel_ChengXu::FavouritesWindow().Favourites().DeleteRow(m_list.GetSelectedRow());
}

void ResultForm::ClearFavourites()
{
    const int count = m_list.RowCount();
    // An empty list asks no question.
    if (count == 0)
        return;
    const auto answer = ShowMessageBox(Window(),
        {QCoreApplication::translate("kwdesk", "确定要清空全部 %1 条收藏吗？").arg(count),
            QCoreApplication::translate("kwdesk", "询问？"), QMessageBox::Ok | QMessageBox::Cancel,
            QMessageBox::Question, 0});
    // Only Ok clears; Cancel or closing the box leaves the favourites as they are.
    if (answer == QMessageBox::Ok)
        rg_Kavel_ChengXu::FavouritesWindow().Favourites().Clear();
}

// The double-click on a related keyword puts it into the main window's keyword box (a
// double-click beside the rows, with none selected, leaves the box alone).
void ResultForm::OnListDoubleClicked()
{
    if (const int row = m_list.GetSelectedRow(); row >= 0)
        KeywordChosen.Raise(this, m_list.GetCellText(row, 1));
}

void ResultForm::CopySelectedRow()
{
    const int row = m_list.GetSelectedRow();
    if (row < 0)
        return;
    QStringList cells = m_list.RowTexts(row);
    // Pads with empty cells or drops extras to match the column count. For example, 3 texts in a
    // 5-column list give 5 cells, the last 2 empty.
    cells.resize(m_list.ColumnCount());
    CopyTextToClipboard(RowAsTabSeparatedText(cells));
}

} // namespace kw::gui
