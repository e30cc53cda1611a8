#pragma once

#include "core/results/ResultListTexts.h"
#include "gui/ui/BasicControls.h"
#include "gui/ui/KavForm.h"
#include "gui/ui/PanelControls.h"
#include "gui/ui/SuperListView.h"

#include <QRect>
#include <QString>

#include <atomic>
#include <memory>

namespace kw::gui {

class SpreadsheetTasks;

using ResultWindowKind = kw::ResultListKind;

// What sets one result window apart from the others.
struct ResultWindowDesign
{
    QString title; // in Chinese: the window shows it through Shown
    int listId = 0;
    QRect listPlace; // in the group box
    bool cellEditing = false;
    QString columnsText;
    QString rowsText;
};

// The design of each result window (one table of their texts, in ResultWindows.cpp).
const ResultWindowDesign &DesignOf(ResultWindowKind kind);

// The pattern of every result window: a white group box holding a report list, the sort
// direction flag, and the bindings of the form's menu command and of the list's right-click,
// header click and cell drawing to the window's handlers. The list keeps its rows while the
// window is closed.
class ResultForm : public CKavWinForm
{
public:
    static constexpr kw::gui::ColourRef FormColour = 0xFBFBFB;
    static constexpr kw::gui::ColourRef GroupBoxColour = 0xFFFFFF;
    static constexpr int GroupBoxId = 101;
    static constexpr QRect GroupBoxPlace {5, 0, 1384, 864};
    static constexpr QSize DesignClientSize {1394, 863};
    // The list's distance from the group box's top edge.
    static constexpr int ListTop = 9;

    explicit ResultForm(ResultWindowKind kind);
    ~ResultForm() override;

    // The height of the notice line over the list.
    static constexpr int NoticeHeight = 24;

    ResultWindowKind Kind() const { return m_kind; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_GaoJiFenZuKuang6 &GroupBox() { return m_groupBox; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &List() { return m_list; }
    const rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &List() const { return m_list; }

    // The notice over the list: which failed steps of the last query left it incomplete. The
    // list gives the notice its top line while there is one; an empty text takes it away. Kept
    // while the window is closed. GUI thread.
    void SetNotice(const QString &text);
    QString Notice() const { return m_noticeText; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 &NoticeLine() { return m_notice; }

    // Empties what a query showed here, as the window looks before any answer: a keyword
    // list loses its rows (and their colours). GUI thread.
    virtual void ClearAnswers();

    // 0: the next header click sorts ascending, 1: descending. Any thread may use it.
    int SortDirection() const { return m_sortDirection.load(); }
    void SetSortDirection(int direction) { m_sortDirection.store(direction); }

    // The handlers behind the bindings. The menu commands are the row actions.
    void OnMenuCommand(int commandId);
    void OnListRightClicked();
    void OnColumnClicked(int column);
    virtual void OnCellDrawing(
        rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuangHuiZhiCanShu &parameters);
    void OnListDoubleClicked();

    // The keyword a row action takes: column 1 of the selected row (empty without one); in
    // the summary window column 1 of row 0, the queried keyword.
    virtual QString ActionKeyword() const;
    // Puts the selected row on the clipboard as a line of tab-separated cells.
    void CopySelectedRow();

    // Raised for the main window by the row actions: a keyword to query ("查询关键词"), a
    // keyword for the keyword box (the double-click on a related keyword), a text for the
    // status bar.
    CKavEvent<void(const QString &keyword)> QueryRequested;
    CKavEvent<void(const QString &keyword)> KeywordChosen;
    CKavEvent<void(const QString &text)> StatusMessage;
    // A keyword whose history to show ("查看历史"), a keyword to expand ("扩展关键词").
    CKavEvent<void(const QString &keyword)> HistoryRequested;
    CKavEvent<void(const QString &keyword)> ExpandRequested;
    // A keyword for the daily round to ask about ("跟踪关键词"), or no longer ("取消跟踪").
    CKavEvent<void(const QString &keyword)> TrackRequested;
    CKavEvent<void(const QString &keyword)> UntrackRequested;

protected:
    void CreateControls(QWidget *client) override;
    // Controls of a window that come before and after the list in the group box.
    virtual void CreateControlsBeforeList(QWidget *groupBox) { Q_UNUSED(groupBox); }
    virtual void CreateControlsAfterList(QWidget *groupBox) { Q_UNUSED(groupBox); }
    // After a header click has put the rows in a new order.
    virtual void RowsSorted() { }
    // Where the list goes in the group box (before a notice takes its top line), given the
    // part of the box inside the window: all of it below the list's top margin, so that the
    // list's scroll bars stay in reach whatever the window's size.
    virtual QRect ListPlaceIn(QSize room) const;
    // Fits the controls to the form's client size (the workspace gives the form the size of
    // its host area): the group box keeps the design's margins to the form's edges, the list
    // goes to ListPlaceIn. A window whose other controls move with its size places them here
    // as well.
    virtual void FitToClient(QSize client);

private:
    void ShowContextMenu();
    // Shows the notice line (or not) and fits the list below it.
    void PlaceNotice();
    void MarkSelectedRowAsFavourite();
    void DeleteSelectedFavourite();
    void ClearFavourites();
    // "保存数据" and "导入数据", run off the GUI thread.
    SpreadsheetTasks &Spreadsheets();

    const ResultWindowKind m_kind;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_GaoJiFenZuKuang6 m_groupBox;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 m_list;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 m_notice;
    QString m_noticeText;
    QRect m_listPlace; // in the group box, before the notice's line
    std::atomic<int> m_sortDirection = 0;
    std::unique_ptr<SpreadsheetTasks> m_spreadsheets; // made on first use
};

} // namespace kw::gui
