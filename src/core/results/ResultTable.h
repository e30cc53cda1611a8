#pragma once

#include "core/results/ListDefinitions.h"
#include "core/results/ListOperations.h"
#include "core/runtime/EventBinding.h"
#include "core/runtime/KavObject.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

namespace kw {

// Told of every change of a ResultTable, on the thread that makes it and with the table
// locked: the observer may read the table (the lock is recursive) but must not wait for
// another thread. While a table has an observer, only the observer's thread may change it.
class ResultTableObserver
{
public:
    virtual ~ResultTableObserver() = default;
    virtual void RowsAboutToBeInserted(int first, int last) = 0;
    virtual void RowsInserted() = 0;
    virtual void RowsAboutToBeRemoved(int first, int last) = 0;
    virtual void RowsRemoved() = 0;
    virtual void CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) = 0;
    virtual void RowsAboutToBeReordered() = 0;
    // New row i is old row order[i].
    virtual void RowsReordered(const QList<int> &order) = 0;
    // Columns or all rows replaced.
    virtual void TableAboutToBeReset() = 0;
    virtual void TableReset() = 0;
};

// A result list as data: columns, rows of cell texts with per-row item data, indent, state and
// per-cell icon indexes, and the info tips of the rows a rows text loaded. Every member may be
// called from any thread (one recursive lock guards it all).
class ResultTable final : public CKavObject, public ListOperations
{
public:
    ResultTable();
    ~ResultTable() override;

    // Columns, from a column-definition text or given. Rows keep their texts.
    void LoadColumnsText(QStringView text);
    void SetColumns(const QList<ListColumn> &columns);
    QList<ListColumn> Columns() const;
    ListColumn Column(int column) const;

    // Replaces all rows by those of a rows text and answers the info-tip store that takes the
    // text's place. Icon and state indexes count only when below the given image counts (a
    // state index i is kept as i + 1, 0 meaning none); indents only with `applyIndent`.
    QString LoadRowsText(
        QStringView rowsText, int itemImageCount, int stateImageCount, bool applyIndent);
    // The tip of row `row`: the row's own tip when the program gave it one (SetRowTip), else
    // the tip of the (row+1)-th new-row record of the rows text loaded last. Rows added later
    // have none of the text's; deleting rows does not shift the text's tips.
    QString RowTip(int row) const;
    // Gives a row a tip of its own, which stays with it wherever it moves; empty takes it away.
    void SetRowTip(int row, const QString &tip);
    // A tip of one cell's own, shown over that cell instead of the row's (and the cell marked);
    // it stays with its row. Empty takes it away.
    QString CellTip(int row, int column) const;
    void SetCellTip(int row, int column, const QString &tip);

    int RowItemData(int row) const;
    void SetRowItemData(int row, int value);
    int RowIndent(int row) const;
    // State image index + 1 (0 none); with check boxes 1 is unchecked and 2 checked.
    int RowState(int row) const;
    void SetRowState(int row, int state);
    // Icon index of a cell, -1 none.
    int CellIcon(int row, int column) const;

    // The label search: the first row whose column 0 equals `text` ignoring case, or -1.
    int FindLabel(const QString &text) const;

    // Every row has a key of its own (never 0) that stays with it through reorders and the
    // deletion of other rows; no later row gets the key of a deleted one. Lets a holder find a
    // remembered row again wherever it went. RowKey gives 0 for a row the table does not have.
    quint64 RowKey(int row) const;
    // The present index of each key's row, -1 where the row is gone.
    QList<int> RowsOfKeys(const QList<quint64> &keys) const;

    // At most one observer; null removes it.
    void SetObserver(ResultTableObserver *observer);
    bool HasObserver() const;
    // Runs `change` with the table locked and answers true when no observer is set (then any
    // thread may change the table); answers false, running nothing, when one is.
    bool RunIfUnobserved(const std::function<void()> &change);

    // Raised by RaiseColumnClicked, with the table as sender.
    CKavEvent<void(int column)> ColumnClicked;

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
    void SetCellTexts(const QList<CellText> &cells) override;
    QStringList RowTexts(int row) const override;
    QStringList ColumnTexts(int column) const override;
    bool ReorderRows(const QList<int> &order) override;

private:
    struct Row
    {
        QStringList cells; // column 0 first; trailing empty cells may be missing
        QList<int> icons; // per cell, -1 none; empty while no cell has an icon
        int itemData = 0;
        QString tip; // the row's own tip
        QStringList cellTips; // per cell; empty while no cell has a tip of its own
        int indent = 0;
        int state = 0;
        quint64 key = 0;
    };

    bool HoldsCell(int row, int column) const;
    void StoreCell(Row &row, int column, const QString &text);
    void SetRows(QList<Row> rows);

    // A standard mutex: its locking is visible to ThreadSanitizer (QRecursiveMutex locks inside
    // the Qt library, out of its sight).
    mutable std::recursive_mutex m_lock;
    QList<ListColumn> m_columns; // guarded by m_lock
    QList<Row> m_rows; // guarded by m_lock
    QStringList m_rowTips; // guarded by m_lock
    int m_selectedRow = -1; // guarded by m_lock
    quint64 m_lastKey = 0; // guarded by m_lock
    ResultTableObserver *m_observer = nullptr; // guarded by m_lock; not owned
};

} // namespace kw
