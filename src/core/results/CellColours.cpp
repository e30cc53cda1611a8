/*
 * Holds per-list cell colours for the whole process under one mutex, gives drawing code
 * copy-on-write snapshots, and tells a listener after each change. Set, Unset and Clear change
 * m_records and mark the snapshot dirty. TakeSnapshot rebuilds the shared data only when the
 * registry is dirty, so repeated calls with no changes between them hand out the same data.
 * Changed copies the listener while holding the lock and calls it after the lock is released, so
 * the listener can call back into the registry without blocking on the non-recursive QMutex.
 */
#include "core/results/CellColours.h"

#include <algorithm>

namespace kw {
namespace {

std::uint64_t CellKey(int row, int column)
{
    // The row goes in the high 32 bits and the column in the low 32 bits, so (2, 5) becomes
    // 0x0000000200000005. CellsOf splits a key back into row and column with the same casts.
    return (std::uint64_t(std::uint32_t(row)) << 32) | std::uint32_t(column);
}

} // namespace

struct CellColourRegistry::Snapshot::Data
{
    // Lists are keyed by address, so a list's colours belong to that object and not to its
    // contents.
    QHash<const ListOperations *, CellMap> lists;
};

std::optional<CellColour> CellColourRegistry::Snapshot::Find(const ListOperations *list, int row,
                                                             int column) const
{
    // A snapshot that was never filled by the registry finds nothing.
    if (!m_data)
        return std::nullopt;
    const auto cells = m_data->lists.constFind(list);
    if (cells == m_data->lists.cend())
        return std::nullopt;
    const auto colour = cells->constFind(CellKey(row, column));
    if (colour == cells->cend())
        return std::nullopt;
    return *colour;
}

bool CellColourRegistry::Snapshot::IsEmpty() const
{
    return !m_data || m_data->lists.isEmpty();
}

CellColourRegistry &CellColourRegistry::Instance()
{
    // Never destroyed: a worker that ends after main() may still clear its lists' colours.
    static auto *registry = new CellColourRegistry;
    return *registry;
}

CellColourRegistry::CellColourRegistry() = default;
CellColourRegistry::~CellColourRegistry() = default;

void CellColourRegistry::Set(const ListOperations *list, const QList<ColouredCell> &cells)
{
    // An empty list of cells makes no record, changes nothing and tells no listener.
    if (cells.isEmpty())
        return;
    {
        QMutexLocker locker(&m_lock);
        auto record = std::find_if(m_records.begin(), m_records.end(),
                                   [list](const Record &r) { return r.list == list; });
        if (record == m_records.end()) {
            m_records.append(Record{list, {}});
            // After the append, the new record is the last one, and `record` points at it for the
            // inserts below.
            record = m_records.end() - 1;
        }
        for (const ColouredCell &cell : cells)
            record->cells.insert(CellKey(cell.row, cell.column), cell.colour);
        m_dirty = true;
    }
    // The listener is called only after the lock above has been released.
    Changed(list);
}

void CellColourRegistry::Unset(const ListOperations *list, const QList<std::pair<int, int>> &cells)
{
    {
        QMutexLocker locker(&m_lock);
        const auto record = std::find_if(m_records.begin(), m_records.end(),
                                         [list](const Record &r) { return r.list == list; });
        // A list that has no record gives no notice. Unsetting every cell of a list keeps its
        // record, which is then empty.
        if (record == m_records.end())
            return;
        for (const auto &[row, column] : cells)
            record->cells.remove(CellKey(row, column));
        m_dirty = true;
    }
    Changed(list);
}

void CellColourRegistry::Clear(const ListOperations *list)
{
    {
        QMutexLocker locker(&m_lock);
        const auto record = std::find_if(m_records.begin(), m_records.end(),
                                         [list](const Record &r) { return r.list == list; });
        if (record == m_records.end())
            return;
        // The whole record is removed, so a later Set appends the list at the end of the order
        // again.
        m_records.erase(record);
        m_dirty = true;
    }
    Changed(list);
}

CellColourRegistry::Snapshot CellColourRegistry::TakeSnapshot() const
{
    QMutexLocker locker(&m_lock);
    if (m_dirty) {
        // A rebuild makes new shared data, so snapshots already handed out keep the old colours
        // unchanged.
        auto data = std::make_shared<Snapshot::Data>();
        for (const Record &record : m_records)
            data->lists.insert(record.list, record.cells);
        m_snapshot.m_data = std::move(data);
        m_dirty = false;
    }
    return m_snapshot;
}

QList<ColouredCell> CellColourRegistry::CellsOf(const ListOperations *list) const
{
    QList<ColouredCell> cells;
    {
        QMutexLocker locker(&m_lock);
        for (const Record &record : m_records) {
            if (record.list != list)
                continue;
            cells.reserve(record.cells.size());
            for (auto it = record.cells.cbegin(); it != record.cells.cend(); ++it)
                cells.append({int(it.key() >> 32), int(std::uint32_t(it.key())), it.value()});
        }
    }
    // Sorting is needed because QHash gives no set order.
    std::sort(cells.begin(), cells.end(), [](const ColouredCell &a, const ColouredCell &b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    return cells;
}

void CellColourRegistry::SetChangeListener(std::function<void(const ListOperations *)> listener)
{
    QMutexLocker locker(&m_lock);
    m_listener = std::move(listener);
}

void CellColourRegistry::Changed(const ListOperations *list) const
{
    std::function<void(const ListOperations *)> listener;
    {
        QMutexLocker locker(&m_lock);
        // The listener is copied while the lock is held, so a SetChangeListener running at the
        // same time cannot replace it while it is being called.
        listener = m_listener;
    }
    if (listener)
        listener(list);
}

void SetCellColour(const ListOperations &list, int row, int column, ColourValue text,
                   ColourValue back)
{
    CellColourRegistry::Instance().Set(&list, {{row, column, {text, back}}});
}

void ClearCellColours(const ListOperations &list)
{
    CellColourRegistry::Instance().Clear(&list);
}

} // namespace kw
