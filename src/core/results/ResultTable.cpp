/*
 * Keeps a result list's columns and rows behind one recursive lock and reports changes to an
 * optional observer. The mutators lock and call the observer's "about to" method. They then change
 * m_rows or m_columns and call the matching completion method, so a view sees the table both
 * before and after. A row gets a fresh key from m_lastKey whenever it enters the table, through
 * SetRows or AppendRows, and keeps it through reorders. Rows store only the cells they need:
 * StoreCell grows a row only for non-empty text, and readers fill the gaps with empty texts.
 */
#include "core/results/ResultTable.h"

#include <QHash>

#include <algorithm>
#include <climits>

namespace kw {
namespace {

// GetColumnTitle cuts titles longer than this, while the stored title stays whole.
constexpr qsizetype MaxColumnTitle = 1023;

using Locker = std::lock_guard<std::recursive_mutex>;

} // namespace

ResultTable::ResultTable() = default;
ResultTable::~ResultTable() = default;

// Columns

void ResultTable::LoadColumnsText(QStringView text)
{
    SetColumns(ReadColumnsText(text));
}

void ResultTable::SetColumns(const QList<ListColumn> &columns)
{
    Locker lock(m_lock);
    if (m_observer)
        m_observer->TableAboutToBeReset();
    m_columns = columns;
    // Cells beyond the new last column are gone, as the columns that held them.
    const qsizetype keep = std::max<qsizetype>(1, m_columns.size());
    for (Row &row : m_rows) {
        if (row.cells.size() > keep)
            row.cells.resize(keep);
        if (row.icons.size() > keep)
            row.icons.resize(keep);
    }
    if (m_observer)
        m_observer->TableReset();
}

QList<ListColumn> ResultTable::Columns() const
{
    Locker lock(m_lock);
    return m_columns;
}

ListColumn ResultTable::Column(int column) const
{
    Locker lock(m_lock);
    return m_columns.value(column);
}

int ResultTable::ColumnCount() const
{
    Locker lock(m_lock);
    return int(m_columns.size());
}

QString ResultTable::GetColumnTitle(int column) const
{
    Locker lock(m_lock);
    if (column < 0 || column >= m_columns.size())
        return {};
    return m_columns[column].title.left(MaxColumnTitle);
}

// Rows text

QString ResultTable::LoadRowsText(
    QStringView rowsText, int itemImageCount, int stateImageCount, bool applyIndent)
{
    const QList<ListRowRecord> records = ReadRowsText(rowsText);
    // An icon index outside 0 to itemImageCount - 1 counts as none.
    auto iconOf
        = [itemImageCount](int index) { return index >= 0 && index < itemImageCount ? index : -1; };

    QList<Row> rows;
    int lastRow = -1;
    int column = 0;
    {
        Locker lock(m_lock);
        for (const ListRowRecord &record : records) {
            // A record with continuation 0 starts a row, and each following continuation record
            // fills the next column of that row.
            if (record.continuation == 0) {
                Row row;
                row.cells.append(record.text);
                if (const int icon = iconOf(record.icon); icon >= 0)
                    row.icons.append(icon);
                row.itemData = record.itemData;
                // Kept as index + 1 so that 0 still means no state: state index 0 is stored as 1.
                if (record.stateIcon >= 0 && record.stateIcon < stateImageCount)
                    row.state = record.stateIcon + 1;
                if (applyIndent)
                    row.indent = record.indent;
                rows.append(row);
                lastRow = int(rows.size()) - 1;
                column = 0;
            } else {
                // Continuations that come before any new-row record, or that fall beyond the last
                // column, are dropped.
                ++column;
                if (lastRow < 0 || column >= m_columns.size())
                    continue;
                StoreCell(rows[lastRow], column, record.text);
                if (const int icon = iconOf(record.icon); icon >= 0) {
                    QList<int> &icons = rows[lastRow].icons;
                    if (icons.size() <= column)
                        icons.resize(column + 1, -1);
                    icons[column] = icon;
                }
            }
        }
        // SetRows gives the new rows their keys, clears the selection and resets the observer, all
        // inside the same lock that read m_columns.
        SetRows(std::move(rows));
        m_rowTips = RowTipsOf(records);
    }
    // TipStoreText works on the text alone, so it runs after the lock is released.
    return TipStoreText(rowsText);
}

QString ResultTable::RowTip(int row) const
{
    Locker lock(m_lock);
    // The row's own tip wins; otherwise m_rowTips is looked up by position, so that tip does not
    // follow the row when it moves.
    if (row >= 0 && row < m_rows.size() && !m_rows[row].tip.isEmpty())
        return m_rows[row].tip;
    return m_rowTips.value(row);
}

void ResultTable::SetRowTip(int row, const QString &tip)
{
    Locker lock(m_lock);
    if (row < 0 || row >= m_rows.size() || m_rows[row].tip == tip)
        return;
    m_rows[row].tip = tip;
    if (m_observer)
        m_observer->CellsChanged(row, row, 0, std::max(0, int(m_columns.size()) - 1));
}

QString ResultTable::CellTip(int row, int column) const
{
    Locker lock(m_lock);
    return row >= 0 && row < m_rows.size() ? m_rows[row].cellTips.value(column) : QString();
}

void ResultTable::SetCellTip(int row, int column, const QString &tip)
{
    Locker lock(m_lock);
    // Comparing with the current tip also keeps an empty tip from growing the list past its end.
    if (row < 0 || row >= m_rows.size() || column < 0 || m_rows[row].cellTips.value(column) == tip)
        return;
    QStringList &tips = m_rows[row].cellTips;
    if (tips.size() <= column)
        tips.resize(column + 1);
    tips[column] = tip;
    if (m_observer)
        m_observer->CellsChanged(row, row, column, column);
}

void ResultTable::SetRows(QList<Row> rows)
{
    Locker lock(m_lock);
    if (m_observer)
        m_observer->TableAboutToBeReset();
    m_rows = std::move(rows);
    for (Row &row : m_rows)
        row.key = ++m_lastKey;
    m_selectedRow = -1;
    if (m_observer)
        m_observer->TableReset();
}

// Per-row values

int ResultTable::RowItemData(int row) const
{
    Locker lock(m_lock);
    return row >= 0 && row < m_rows.size() ? m_rows[row].itemData : 0;
}

void ResultTable::SetRowItemData(int row, int value)
{
    Locker lock(m_lock);
    // Item data changes are not reported to the observer.
    if (row >= 0 && row < m_rows.size())
        m_rows[row].itemData = value;
}

int ResultTable::RowIndent(int row) const
{
    Locker lock(m_lock);
    return row >= 0 && row < m_rows.size() ? m_rows[row].indent : 0;
}

int ResultTable::RowState(int row) const
{
    Locker lock(m_lock);
    return row >= 0 && row < m_rows.size() ? m_rows[row].state : 0;
}

void ResultTable::SetRowState(int row, int state)
{
    Locker lock(m_lock);
    if (row < 0 || row >= m_rows.size() || m_rows[row].state == state)
        return;
    m_rows[row].state = state;
    // The state shows in column 0 only.
    if (m_observer)
        m_observer->CellsChanged(row, row, 0, 0);
}

int ResultTable::CellIcon(int row, int column) const
{
    Locker lock(m_lock);
    if (row < 0 || row >= m_rows.size() || column < 0)
        return -1;
    return m_rows[row].icons.value(column, -1);
}

quint64 ResultTable::RowKey(int row) const
{
    Locker lock(m_lock);
    return row >= 0 && row < m_rows.size() ? m_rows[row].key : 0;
}

QList<int> ResultTable::RowsOfKeys(const QList<quint64> &keys) const
{
    // Duplicate keys collapse into one hash entry, so each duplicate gets the same row in the
    // answer.
    QHash<quint64, int> rowOf; // each key asked for -> its row, -1 until found
    for (quint64 key : keys)
        rowOf.insert(key, -1);
    {
        Locker lock(m_lock);
        // The scan stops once every key asked for has been found; keys of rows that are gone keep
        // -1.
        qsizetype missing = rowOf.size();
        for (int r = 0; r < m_rows.size() && missing > 0; ++r) {
            const auto found = rowOf.find(m_rows[r].key);
            if (found != rowOf.end()) {
                *found = r;
                --missing;
            }
        }
    }
    QList<int> rows;
    rows.reserve(keys.size());
    for (quint64 key : keys)
        rows.append(rowOf.value(key));
    return rows;
}

// Observer

void ResultTable::SetObserver(ResultTableObserver *observer)
{
    Locker lock(m_lock);
    m_observer = observer;
}

bool ResultTable::HasObserver() const
{
    Locker lock(m_lock);
    return m_observer != nullptr;
}

bool ResultTable::RunIfUnobserved(const std::function<void()> &change)
{
    Locker lock(m_lock);
    // The check and the change happen under one lock, so no observer can be set between them.
    if (m_observer)
        return false;
    change();
    return true;
}

// Cells

bool ResultTable::HoldsCell(int row, int column) const
{
    // Column 0 is held even when the table has no columns. The caller must already hold m_lock.
    return row >= 0 && row < m_rows.size() && column >= 0
        && (column == 0 || column < m_columns.size());
}

void ResultTable::StoreCell(Row &row, int column, const QString &text)
{
    if (row.cells.size() <= column) {
        // Keeps trailing empty cells missing: an empty text past the end of the row stores
        // nothing.
        if (text.isEmpty())
            return;
        row.cells.resize(column + 1);
    }
    row.cells[column] = text;
}

int ResultTable::AddRow(const QString &text)
{
    return AppendRows({QStringList {text}});
}

void ResultTable::SetCellText(int row, int column, const QString &text)
{
    SetCellTexts({CellText {row, column, text}});
}

void ResultTable::SetCellTexts(const QList<CellText> &cells)
{
    Locker lock(m_lock);
    // One CellsChanged covers the rectangle of all the cells set, so cells (2,1) and (5,3) report
    // rows 2 to 5 and columns 1 to 3. Cells the table does not hold are skipped, and when none
    // remain nothing is reported.
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (const CellText &cell : cells) {
        if (!HoldsCell(cell.row, cell.column))
            continue;
        StoreCell(m_rows[cell.row], cell.column, cell.text);
        top = std::min(top, cell.row);
        bottom = std::max(bottom, cell.row);
        left = std::min(left, cell.column);
        right = std::max(right, cell.column);
    }
    if (m_observer && bottom >= 0)
        m_observer->CellsChanged(top, bottom, left, right);
}

QString ResultTable::GetCellText(int row, int column) const
{
    Locker lock(m_lock);
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    return m_rows[row].cells.value(column);
}

int ResultTable::RowCount() const
{
    Locker lock(m_lock);
    return int(m_rows.size());
}

int ResultTable::AppendRows(const QList<QStringList> &rows)
{
    Locker lock(m_lock);
    const int first = int(m_rows.size());
    // An empty list still answers the index the next row would get.
    if (rows.isEmpty())
        return first;
    // The observer learns the inserted range, first to first + n - 1, before the rows exist.
    if (m_observer)
        m_observer->RowsAboutToBeInserted(first, first + int(rows.size()) - 1);
    const qsizetype keep = std::max<qsizetype>(1, m_columns.size());
    if (rows.size() > 1) // single rows leave the growth to the list
        m_rows.reserve(m_rows.size() + rows.size());
    for (const QStringList &texts : rows) {
        Row row;
        // Texts beyond the last column are dropped, and every row has at least its column 0 cell.
        row.cells = texts.size() > keep ? texts.first(keep) : texts;
        if (row.cells.isEmpty())
            row.cells.append(QString());
        row.key = ++m_lastKey;
        m_rows.append(std::move(row));
    }
    if (m_observer)
        m_observer->RowsInserted();
    return first;
}

void ResultTable::DeleteRow(int row)
{
    Locker lock(m_lock);
    if (row < 0 || row >= m_rows.size())
        return;
    if (m_observer)
        m_observer->RowsAboutToBeRemoved(row, row);
    m_rows.removeAt(row);
    // Keeps the selection on the same row: with row 4 selected, deleting row 2 selects row 3, and
    // deleting the selected row clears the selection.
    if (m_selectedRow == row)
        m_selectedRow = -1;
    else if (m_selectedRow > row)
        --m_selectedRow;
    if (m_observer)
        m_observer->RowsRemoved();
}

void ResultTable::DeleteAllRows()
{
    Locker lock(m_lock);
    if (m_rows.isEmpty())
        return;
    if (m_observer)
        m_observer->RowsAboutToBeRemoved(0, int(m_rows.size()) - 1);
    m_rows.clear();
    m_selectedRow = -1;
    if (m_observer)
        m_observer->RowsRemoved();
}

QStringList ResultTable::RowTexts(int row) const
{
    Locker lock(m_lock);
    if (row < 0 || row >= m_rows.size())
        return {};
    QStringList texts = m_rows[row].cells;
    // Pads or cuts the texts to the column count, at least 1, so callers get one entry per column.
    texts.resize(std::max<qsizetype>(1, m_columns.size()));
    return texts;
}

QStringList ResultTable::ColumnTexts(int column) const
{
    Locker lock(m_lock);
    // Column 0 can always be read, other columns only when they are defined; rows lacking the cell
    // give an empty text.
    if (column < 0 || (column > 0 && column >= m_columns.size()))
        return {};
    QStringList texts;
    texts.reserve(m_rows.size());
    for (const Row &row : m_rows)
        texts.append(row.cells.value(column));
    return texts;
}

bool ResultTable::ReorderRows(const QList<int> &order)
{
    Locker lock(m_lock);
    // Only a true permutation is applied. A wrong size, an index out of range or a repeated index
    // leaves the table unchanged and answers false.
    if (order.size() != m_rows.size())
        return false;
    QList<bool> seen(order.size(), false);
    for (int from : order) {
        if (from < 0 || from >= order.size() || seen[from])
            return false;
        seen[from] = true;
    }
    if (m_observer)
        m_observer->RowsAboutToBeReordered();
    QList<Row> rows;
    rows.reserve(m_rows.size());
    for (int from : order)
        rows.append(std::move(m_rows[from]));
    m_rows = std::move(rows);
    if (m_selectedRow >= 0)
        m_selectedRow = int(order.indexOf(m_selectedRow));
    if (m_observer)
        m_observer->RowsReordered(order);
    return true;
}

// Search

int ResultTable::FindLabel(const QString &text) const
{
    Locker lock(m_lock);
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].cells.value(0).compare(text, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

int ResultTable::FindRow(const QString &text, int column) const
{
    Locker lock(m_lock);
    if (column == 0)
        return FindLabel(text);
    if (column >= 1) {
        if (column >= m_columns.size())
            return -1;
        for (int r = 0; r < m_rows.size(); ++r)
            if (m_rows[r].cells.value(column) == text)
                return r;
        return -1;
    }
    // Column -1 searches every defined column of each row and answers the first row with a match;
    // any other negative column finds nothing.
    if (column == -1) {
        for (int r = 0; r < m_rows.size(); ++r)
            for (int c = 0; c < m_columns.size(); ++c)
                if (m_rows[r].cells.value(c) == text)
                    return r;
    }
    return -1;
}

// Selection, visibility, events: a bare table has a selected row but nothing to show.

int ResultTable::GetSelectedRow() const
{
    Locker lock(m_lock);
    return m_selectedRow;
}

void ResultTable::SelectRow(int row)
{
    Locker lock(m_lock);
    // A negative row clears the selection, and a row past the end leaves it as it was.
    if (row < 0)
        m_selectedRow = -1;
    else if (row < m_rows.size())
        m_selectedRow = row;
}

void ResultTable::SetVisible(bool visible)
{
    Q_UNUSED(visible);
}

bool ResultTable::IsVisible() const
{
    // Always false, so HeaderClick never hides or shows a bare table.
    return false;
}

void ResultTable::RaiseColumnClicked(int column)
{
    ColumnClicked.Raise(this, column);
}

} // namespace kw
