#pragma once

#include "core/results/ListOperations.h"

#include <QHash>
#include <QList>
#include <QMutex>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kw {

// A Windows colour value, 0x00BBGGRR.
using ColourValue = std::uint32_t;

struct CellColour
{
    ColourValue text = 0;
    ColourValue back = 0;
    friend bool operator==(const CellColour &, const CellColour &) = default;
};

struct ColouredCell
{
    int row = 0;
    int column = 0;
    CellColour colour;
    friend bool operator==(const ColouredCell &, const ColouredCell &) = default;
};

// The process-wide registry of single cell colours: per list, a map from (row, column) to a text
// and a background colour. Colours belong to places, not to row contents: moving rows leaves
// them where they were, which is why a sort clears a list's colours. Workers and the GUI thread
// both use it: one lock guards adding, setting, removing and copying; drawing reads snapshots.
class CellColourRegistry final
{
public:
    // The colours of all lists as they were when taken; shared, so taking one is cheap while
    // nothing changes.
    class Snapshot
    {
    public:
        std::optional<CellColour> Find(const ListOperations *list, int row, int column) const;
        bool IsEmpty() const;

    private:
        friend class CellColourRegistry;
        struct Data;
        std::shared_ptr<const Data> m_data;
    };

    static CellColourRegistry &Instance();

    CellColourRegistry();
    ~CellColourRegistry();
    CellColourRegistry(const CellColourRegistry &) = delete;
    CellColourRegistry &operator=(const CellColourRegistry &) = delete;

    // Sets (or replaces) the colour of cells of a list; the list's record is made on its first
    // coloured cell.
    void Set(const ListOperations *list, const QList<ColouredCell> &cells);
    // Forgets the colours of some cells of a list.
    void Unset(const ListOperations *list, const QList<std::pair<int, int>> &cells);
    // Forgets every colour of a list.
    void Clear(const ListOperations *list);

    Snapshot TakeSnapshot() const;
    // The coloured cells of a list, by row and then column.
    QList<ColouredCell> CellsOf(const ListOperations *list) const;

    // Told after every change which list changed (so that a shown list is drawn again); called
    // on the thread that made the change, outside the lock.
    void SetChangeListener(std::function<void(const ListOperations *list)> listener);

private:
    using CellMap = QHash<std::uint64_t, CellColour>;
    struct Record
    {
        const ListOperations *list = nullptr;
        CellMap cells;
    };

    void Changed(const ListOperations *list) const;

    mutable QMutex m_lock;
    QList<Record> m_records;                    // guarded by m_lock; in order of first colour
    mutable Snapshot m_snapshot;                // guarded by m_lock; valid while !m_dirty
    mutable bool m_dirty = true;                // guarded by m_lock
    std::function<void(const ListOperations *)> m_listener; // guarded by m_lock
};

// Sets the colours of one cell of a list (text and background, Windows colour values).
void SetCellColour(const ListOperations &list, int row, int column, ColourValue text,
                   ColourValue back);
// Removes every cell colour of a list.
void ClearCellColours(const ListOperations &list);

} // namespace kw
