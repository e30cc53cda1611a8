#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kw {

// One cell to write in a batch.
struct CellText
{
    int row = -1;
    int column = -1;
    QString text;
};

// The operations of a result list: what the query, the row actions and the spreadsheet files
// do to a list. Two kinds of object implement it and behave the same:
//
//  - kw::ResultTable, the list as data (the command line and tests use it without a window);
//  - the super list view control of the GUI, which shows such a table.
//
// Code written against this interface runs unchanged on both, so the command line and the
// window run the same query code.
//
// Rules for every implementation:
//  - Rows and columns are 0-based. The number of columns is fixed by the list's column text;
//    column 0 holds the row's label.
//  - Indexes out of range are not errors: reads answer an empty text (or -1), writes and
//    deletions do nothing.
//  - Every operation may be called from any thread. On the GUI control a call from a worker is
//    carried out on the GUI thread and returns its result afterwards, as a sent window message
//    would; the calls of one thread take effect in the order they were made. The control is
//    fast while it is hidden (SetVisible(false)): then no repaint follows each call, which is
//    why a fill loop hides the list first and shows it afterwards.
//  - A GUI control whose window has never been created answers neutral values (0, -1, empty)
//    and changes nothing; once created it keeps its rows for good, also while its window is
//    closed, and a window that is brought back shows them again.
//  - A single call is atomic. A sequence of calls is not: when two threads write one list,
//    row indexes that one of them read may have moved by the time it uses them.
//  - The batch operations (AppendRows, SetCellTexts, RowTexts, ColumnTexts, ReorderRows) do
//    the work of many single calls in one; on the GUI control they cost one trip to the GUI
//    thread and one repaint. Use them to fill or reorder many rows.
class ListOperations
{
public:
    ListOperations() = default;
    ListOperations(const ListOperations &) = delete;
    ListOperations &operator=(const ListOperations &) = delete;
    virtual ~ListOperations() = default;

    // Appends a row with `text` in column 0 (item data 0, no icon, no state, no indent).
    // Answers the new row's index.
    virtual int AddRow(const QString &text) = 0;
    // Sets one cell. A column at or beyond the column count holds nothing, except column 0.
    virtual void SetCellText(int row, int column, const QString &text) = 0;
    // The whole text of one cell, however long.
    virtual QString GetCellText(int row, int column) const = 0;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    // Later rows move up by one.
    virtual void DeleteRow(int row) = 0;
    virtual void DeleteAllRows() = 0;
    // A column's title, cut to at most 1,023 characters; empty for a column that does not exist.
    virtual QString GetColumnTitle(int column) const = 0;
    // The first row that holds `text`, or -1:
    //   column >= 1: that column's cells, compared case-sensitively and in full (-1 when the
    //                column does not exist);
    //   column -1:   every cell, row by row and column by column;
    //   column 0:    the labels (column 0), compared in full but ignoring case;
    //   other negative columns: -1.
    // A list that is not shown as a report searches the labels whatever the column.
    virtual int FindRow(const QString &text, int column) const = 0;
    // The first selected row, -1 when none.
    virtual int GetSelectedRow() const = 0;
    // row >= 0 selects that row (and gives it the focus); a negative row clears the selection.
    // A list that allows several selected rows ignores the call.
    virtual void SelectRow(int row) = 0;
    // Shows or hides the list. IsVisible answers the list's own state as SetVisible left it (a
    // list on a window that is not on screen counts as shown). A table without a window has
    // nothing to show: SetVisible does nothing there and IsVisible is false.
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // Raises the list's column-click event from code, exactly as a click on the header would:
    // the handler runs on the calling thread before this returns.
    virtual void RaiseColumnClicked(int column) = 0;

    // Appends rows; each entry gives the texts of columns 0, 1, ... of one row (texts beyond
    // the column count are dropped). Answers the index of the first new row (the row count
    // when `rows` is empty); -1 where AddRow would give -1.
    virtual int AppendRows(const QList<QStringList> &rows) = 0;
    // Sets many cells at once, in order, by the rules of SetCellText.
    virtual void SetCellTexts(const QList<CellText> &cells) = 0;
    // The texts of one row, one per column (at least column 0); empty for a row that does not
    // exist.
    virtual QStringList RowTexts(int row) const = 0;
    // The texts of one column, one per row; empty for a column that does not exist.
    virtual QStringList ColumnTexts(int column) const = 0;
    // Puts the rows in a new order: new row i is old row order[i], with everything it holds.
    // `order` must name every row exactly once; otherwise nothing moves and the answer is
    // false. The selected rows move with their rows.
    virtual bool ReorderRows(const QList<int> &order) = 0;
};

} // namespace kw
