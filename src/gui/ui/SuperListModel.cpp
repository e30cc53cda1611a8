/*
 * Presents a ResultTable to Qt's views as a table model for the super list. The model registers as
 * the table's observer and turns each observer callback into the matching begin/end model calls,
 * with large insertions and removals turned into one reset. Row and column counts are cached and
 * refreshed only inside those calls, so the view sees only counts the signals have announced. Cell
 * colours come from the list's CellDrawing event and are cached for one cell. Suspending detaches
 * from the table and shows zero rows until the model is resumed.
 */
#include "gui/ui/SuperListModel.h"

#include "gui/ui/SuperListView.h"
#include "gui/ui/Translation.h"

namespace kw::gui {
namespace {

int QtAlignment(int alignment)
{
    // 1 centres, 2 aligns right and any other value aligns left; every alignment is also centred
    // vertically.
    const int horizontal = alignment == 1 ? Qt::AlignHCenter
        : alignment == 2                  ? Qt::AlignRight
                                          : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter;
}

} // namespace

using rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuangHuiZhiCanShu;

SuperListModel::SuperListModel(rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &list,
    ResultTable &table, QObject *parent)
    : QAbstractTableModel(parent)
    , m_list(list)
    , m_table(table)
{
    ReadShape();
    // The shape is read first, so the cached counts match the table before any change callback
    // arrives.
    m_table.SetObserver(this);
}

SuperListModel::~SuperListModel()
{
    // A suspended model has already detached itself in SetSuspended.
    if (!m_suspended)
        m_table.SetObserver(nullptr);
}

void SuperListModel::ReadShape()
{
    m_lastColours = {};
    // While suspended the view sees no rows, whatever the table holds.
    m_rowCount = m_suspended ? 0 : m_table.RowCount();
    const QList<ListColumn> columns = m_table.Columns();
    m_alignments.clear();
    for (const ListColumn &column : columns)
        m_alignments.append(QtAlignment(column.alignment));
    // Icon and list views show the labels even without columns.
    m_columnCount = m_list.IsReportView() ? int(columns.size()) : 1;
}

void SuperListModel::SetSuspended(bool suspended)
{
    if (suspended == m_suspended)
        return;
    // A full reset is used because the row count jumps between 0 and the table's count.
    beginResetModel();
    m_suspended = suspended;
    // Without an observer, the view's OnTable may change the table on a worker thread through
    // RunIfUnobserved.
    m_table.SetObserver(suspended ? nullptr : this);
    ReadShape();
    endResetModel();
}

void SuperListModel::RefreshAll()
{
    // Dropping the cached colours makes the next data() call raise the drawing event again with
    // the new list colours.
    m_lastColours = {};
    // The guards keep index(-1, …) from being built on an empty model.
    if (m_rowCount > 0 && m_columnCount > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rowCount - 1, m_columnCount - 1));
    if (m_columnCount > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columnCount - 1);
}

int SuperListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int SuperListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

SuperListModel::CellColours SuperListModel::ColoursOf(int row, int column) const
{
    // A hit is the same cell as the last call, normally the background request that follows the
    // text request.
    if (m_lastColours.row == row && m_lastColours.column == column)
        return m_lastColours;
    rg_ChaoJiLieBiaoKuangHuiZhiCanShu parameters;
    parameters.Row = row;
    parameters.Column = column;
    // Handlers start from the list's own colours and may overwrite them in the parameters.
    parameters.TextColor = m_list.TextColor();
    parameters.BackColor = m_list.TextBackColor();
    m_list.CellDrawing.Raise(&m_list, parameters);
    m_lastColours = {row, column, parameters.TextColor, parameters.BackColor};
    return m_lastColours;
}

QVariant SuperListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= m_columnCount)
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // Only the label column passes through Shown, as the header titles do; other columns show
        // the raw text.
        if (column == m_list.Properties().LabelColumn)
            return Shown(m_table.GetCellText(row, column));
        return m_table.GetCellText(row, column);
    case Qt::ToolTipRole:
        // A cell tip takes precedence over the row tip; with neither there is no tip.
        if (QString tip = m_table.CellTip(row, column); !tip.isEmpty())
            return tip;
        if (QString tip = m_table.RowTip(row); !tip.isEmpty())
            return tip;
        return {};
    case Qt::TextAlignmentRole:
        return m_alignments.value(column, int(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::ForegroundRole:
        return ToQColor(ColoursOf(row, column).text);
    case Qt::BackgroundRole: {
        const ColourRef back = ColoursOf(row, column).back;
        // The background is taken as the last colour a view asks for in a cell, so the cache is
        // dropped here and the next request raises the event afresh.
        m_lastColours = {};
        return ToQColor(back);
    }
    case Qt::CheckStateRole:
        if (column == 0 && m_list.Properties().CheckBoxes)
            return int(m_table.RowState(row) == 2 ? Qt::Checked : Qt::Unchecked);
        return {};
    case Qt::DecorationRole: {
        const QList<QIcon> &images = m_list.Properties().ItemImages;
        // Without item images no icon is shown, whatever icon index the cell holds.
        if (images.isEmpty())
            return {};
        const int icon = m_table.CellIcon(row, column);
        if (icon >= 0 && icon < images.size())
            return images[icon];
        return {};
    }
    default:
        return {};
    }
}

QVariant SuperListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Shown(m_table.GetColumnTitle(section));
    case Qt::ToolTipRole:
        // A translation may be cut short by the column's width: its tip holds the whole.
        if (InstalledLanguage() != kw::UiLanguage::Chinese)
            return Shown(m_table.GetColumnTitle(section));
        return {};
    case Qt::TextAlignmentRole:
        return m_alignments.value(section, int(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::DecorationRole: {
        const QList<QIcon> &images = m_list.Properties().HeaderImages;
        const int image = m_table.Column(section).headerImage;
        if (image >= 0 && image < images.size())
            return images[image];
        return {};
    }
    default:
        return {};
    }
}

Qt::ItemFlags SuperListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only column 0 carries a check box, matching the CheckStateRole case in data().
    if (index.column() == 0 && m_list.Properties().CheckBoxes)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

// Table changes

void SuperListModel::RowsAboutToBeInserted(int first, int last)
{
    m_lastColours = {};
    // One reset is far cheaper for the view than a large insertion, and loses nothing when
    // the list was empty.
    m_insertingByReset = last - first + 1 >= ResetThreshold || m_rowCount == 0;
    if (m_insertingByReset)
        beginResetModel();
    else
        beginInsertRows({}, first, last);
}

void SuperListModel::RowsInserted()
{
    // The count is refreshed between the begin and end calls, because Qt expects the model to
    // change inside that pair.
    m_rowCount = m_table.RowCount();
    if (m_insertingByReset)
        endResetModel();
    else
        endInsertRows();
    m_insertingByReset = false;
}

void SuperListModel::RowsAboutToBeRemoved(int first, int last)
{
    m_lastColours = {};
    // As for insertions: a large removal costs the view far less as one reset.
    m_removingByReset = last - first + 1 >= ResetThreshold;
    if (m_removingByReset)
        beginResetModel();
    else
        beginRemoveRows({}, first, last);
}

void SuperListModel::RowsRemoved()
{
    m_rowCount = m_table.RowCount();
    if (m_removingByReset)
        endResetModel();
    else
        endRemoveRows();
    m_removingByReset = false;
}

void SuperListModel::CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    m_lastColours = {};
    // The change is clipped to the known rows and columns. For example, columns 2–9 changing on a
    // 4-column model emits 2–3, and a first column of 5 emits nothing.
    const int right = std::min(lastColumn, m_columnCount - 1);
    if (firstColumn > right || firstRow >= m_rowCount)
        return;
    Q_EMIT dataChanged(
        index(firstRow, firstColumn), index(std::min(lastRow, m_rowCount - 1), right));
}

void SuperListModel::RowsAboutToBeReordered()
{
    m_lastColours = {};
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes are captured after layoutAboutToBeChanged, as Qt requires, so they can be
    // moved once the table has reordered.
    m_persistentBeforeReorder = persistentIndexList();
}

void SuperListModel::RowsReordered(const QList<int> &order)
{
    // order[i] is the old row that now stands at i, and this inverts it. For example, order
    // {2,0,1} gives newRowOf {1,2,0}, so old row 2 is now row 0.
    QList<int> newRowOf(order.size());
    for (int i = 0; i < order.size(); ++i)
        newRowOf[order[i]] = i;
    QModelIndexList moved;
    moved.reserve(m_persistentBeforeReorder.size());
    for (const QModelIndex &old : std::as_const(m_persistentBeforeReorder))
        moved.append(index(newRowOf.value(old.row()), old.column()));
    changePersistentIndexList(m_persistentBeforeReorder, moved);
    m_persistentBeforeReorder.clear();
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SuperListModel::TableAboutToBeReset()
{
    beginResetModel();
}

void SuperListModel::TableReset()
{
    // Counts and alignments are read again, since the columns may have changed along with the
    // rows.
    ReadShape();
    endResetModel();
}

} // namespace kw::gui
