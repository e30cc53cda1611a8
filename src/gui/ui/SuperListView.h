#pragma once

#include "core/results/ListOperations.h"
#include "core/results/ResultTable.h"
#include "core/runtime/EventBinding.h"
#include "gui/ui/KavControl.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>

#include <atomic>

class QAbstractItemView;
class QTimer;

namespace kw::gui {
class SuperListModel;
}

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {

// The draw parameters of one cell: a CellDrawing handler may change both colours.
class rg_ChaoJiLieBiaoKuangHuiZhiCanShu final : public CKavObject
{
public:
    int Row = 0;
    int Column = 0;
    kw::gui::ColourRef TextColor = 0;
    kw::gui::ColourRef BackColor = 0;
};

// The properties a super list view reads when its window is created.
struct SuperListProperties
{
    int ViewType = 0; // 0 large icons, 1 small icons, 2 list, 3 report (others: empty report)
    int IconAlignment = 0; // icon views: 1 arranges in columns from the left, else in rows
    bool AutoArrange = true;
    bool LabelWrap = true;
    bool NoColumnHeader = false;
    bool HeaderClickable = true;
    bool HeaderDragDrop = false;
    bool FullRowSelect = false;
    bool GridLines = false;
    bool HotTracking = false; // HotRowChanged while the mouse moves over rows
    bool HandCursor = true; // with HotTracking: the hand cursor over rows
    bool UnderlineCold = true;
    bool UnderlineHot = true;
    bool EditLabels = false;
    bool EditSubItems = false; // with EditLabels in the report view: double-click edits a cell
    int SortOrder = 0;
    bool CheckBoxes = false;
    bool FlatScrollBars = false;
    bool SingleSelection = true;
    int CurrentSelection = -1; // selected at creation; GetSelectedRow's answer without window
    bool ShowSelectionAlways = false;
    // A column of labels (the summary's): its cells, like the column titles, are texts the
    // program keeps in Chinese and the window shows translated. -1: none.
    int LabelColumn = -1;
    QList<QIcon> HeaderImages;
    QList<QIcon> ItemImages;
    QList<QIcon> StateImages;
};

// Super list view: the grid of every result list. Its rows live in a ResultTable that the
// control owns, so they outlast the control's window: a window closed and created again shows
// the same rows. Before the first window exists, operations answer neutral values and change
// nothing; from then on they act on the table, window or not.
//
// Every operation may be called from any thread (see kw::ListOperations). A call from a worker
// runs on the GUI thread while the list is shown; while it is hidden or its window is closed,
// it runs on the calling thread against the locked table, and showing the list again draws
// what was written meanwhile.
class rg_ChaoJiLieBiaoKuang6 final : public CKavWinControl, public kw::ListOperations
{
public:
    enum ViewKind { LargeIconView = 0, SmallIconView = 1, ListView = 2, ReportView = 3 };

    rg_ChaoJiLieBiaoKuang6();
    ~rg_ChaoJiLieBiaoKuang6() override;

    // Creation-time properties; set them before Create (later changes count at the next one).
    SuperListProperties &Properties() { return m_properties; }
    const SuperListProperties &Properties() const { return m_properties; }
    bool IsReportView() const { return m_properties.ViewType == ReportView; }

    // Column-definition text (report view only): read when the window is first created, or at
    // once when set later.
    QString ColumnsText() const;
    void SetColumnsText(const QString &text);
    // Rows text. Read when the window is first created, or at once when set later; once read
    // it gives way to the info-tip store.
    QString RowsText() const;
    void SetRowsText(const QString &text);
    // Colours of the cell texts and their background (0xFF000000: the button face).
    kw::gui::ColourRef TextColor() const;
    void SetTextColor(kw::gui::ColourRef colour);
    kw::gui::ColourRef TextBackColor() const;
    void SetTextBackColor(kw::gui::ColourRef colour);

    // The check box of a row (with CheckBoxes); setting it raises no event.
    bool IsRowChecked(int row) const;
    void SetRowChecked(int row, bool checked);
    QString RowTip(int row) const;
    // A tip of the row's own that moves with it (see kw::ResultTable::SetRowTip).
    void SetRowTip(int row, const QString &tip);
    // A tip of one cell's own, shown over it and marked by a red corner (see
    // kw::ResultTable::SetCellTip).
    QString CellTip(int row, int column) const;
    void SetCellTip(int row, int column, const QString &tip);
    // The data value of a row (0 for a row added by AddRow or AppendRows).
    int RowItemData(int row) const;
    void SetRowItemData(int row, int value);
    // The row and column of the in-place editor, -1 while it is idle.
    int EditingRow() const;
    int EditingColumn() const;
    // Ends in-place editing as Enter (commit) or Escape would.
    void FinishEditing(bool commit);

    // Draws every cell again (after colours changed outside the list).
    void Redraw() { RedrawCells(); }

    // The rows, for reading without the GUI thread.
    const kw::ResultTable &Table() const { return m_table; }

    // ListOperations
    int AddRow(const QString &text) override;
    void SetCellText(int row, int column, const QString &text) override;
    QString GetCellText(int row, int column) const override;
    int RowCount() const override;
    int ColumnCount() const override;
    void DeleteRow(int row) override;
    void DeleteAllRows() override;
    QString GetColumnTitle(int column) const override;
    int FindRow(const QString &text, int column) const override;
    int GetSelectedRow() const override;
    void SelectRow(int row) override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    void RaiseColumnClicked(int column) override;
    int AppendRows(const QList<QStringList> &rows) override;
    void SetCellTexts(const QList<kw::CellText> &cells) override;
    QStringList RowTexts(int row) const override;
    QStringList ColumnTexts(int column) const override;
    bool ReorderRows(const QList<int> &order) override;

    CKavEvent<void()> FocusGained;
    CKavEvent<void()> FocusLost;
    CKavEvent<void()> FocusedRowChanged;
    CKavEvent<void()> RowActivated;
    CKavEvent<void(int column)> ColumnClicked;
    CKavEvent<void(int row)> HotRowChanged;
    CKavEvent<void()> Clicked;
    CKavEvent<void()> RightClicked;
    CKavEvent<void()> DoubleClicked;
    // A non-zero answer forbids the edit.
    CKavEvent<int(int row)> LabelEditStarting;
    // The new text, or the cell's text when the edit was cancelled; non-zero rejects the text.
    CKavEvent<int(int row, const QString &text)> LabelEditEnded;
    // After the in-place editor wrote a cell's new text.
    CKavEvent<void(int row, int column)> CellEdited;
    // After the user toggled a check box: the row and its new state (0 unchecked, 1 checked).
    CKavEvent<void(int row, int state)> CheckChanged;
    // For each cell drawn; the handler may change the colours in the parameters.
    CKavEvent<void(rg_ChaoJiLieBiaoKuangHuiZhiCanShu &parameters)> CellDrawing;

protected:
    QWidget *CreateWidget(QWidget *parent) override;
    void ApplyProperties() override;
    void ApplyBackColor() override;

private:
    QAbstractItemView *View() const;
    // Runs a table operation where it may run (see the class comment); `neutral` before the
    // first window.
    template<typename R, typename Op> R OnTable(R neutral, Op op) const;
    template<typename Op> void OnTable(Op op);
    void RedrawCells();
    void HoldRepaints() const;
    void Suspend();
    void Resume();
    void ApplySelection(int row);
    void ApplyColumnWidths();

    SuperListProperties m_properties;
    mutable kw::ResultTable m_table;
    std::atomic<bool> m_everCreated = false;
    QString m_columnsText; // GUI thread
    QString m_rowsText; // GUI thread
    std::atomic<kw::gui::ColourRef> m_textColor = 0x000000;
    std::atomic<kw::gui::ColourRef> m_textBackColor = 0xFFFFFF;
    std::atomic<bool> m_shown = true; // as SetVisible left it
    QPointer<kw::gui::SuperListModel> m_model; // owned by the view
    QPointer<QTimer> m_repaintTimer; // owned by the view
    mutable QElapsedTimer m_lastWorkerCall; // GUI thread
    // The selection and current row of a suspended list, as the table's row keys: they follow
    // their rows through the sorts and deletions made while it is hidden.
    QList<quint64> m_savedSelection;
    quint64 m_savedCurrentRow = 0; // 0: none
    QPoint m_savedScroll;
};

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
