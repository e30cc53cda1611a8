#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <utility>

namespace kw {

// One favourite: the texts of the favourites list's twelve columns, and an id that names the
// row for as long as it exists, in every process that uses the file, whatever is deleted,
// sorted or added around it. Ids are never given out twice (once every id up to the largest
// int has been, which only a file made elsewhere brings about, new rows take ids no row holds).
struct FavouriteRow
{
    FavouriteRow(int rowId = 0, QStringList rowCells = {}, QString error = {})
        : id(rowId)
        , cells(std::move(rowCells))
        , rankError(std::move(error))
    { }

    int id = 0;
    QStringList cells;
    // Why the last rank lookup of the row failed, as the user reads it; empty when it was
    // answered (or never made).
    QString rankError;

    friend bool operator==(const FavouriteRow &, const FavouriteRow &) = default;
};

// The outcome of a rank lookup for one row: the texts of the two rank columns and, for a
// failed lookup, why.
struct FavouriteRank
{
    int id = 0;
    QString rank;
    QString rankText;
    QString error; // empty when the lookup was answered
};

// What a change or a reload did besides its own work.
struct FavouritesChange
{
    bool rowsChanged = false;
    // Where a damaged file was put aside (renamed, never deleted); empty when none was found.
    QString damagedFileKeptAs;

    bool IsEmpty() const { return !rowsChanged && damagedFileKeptAs.isEmpty(); }
};

// The favourites as the window and kwdesk-cli share them: a JSON file in the data directory.
//
// Several processes may use the file at once. Each change locks it (a lock file beside it),
// reads what it holds now, makes the change there and writes the result to a temporary file
// that is renamed over the old one, so no process overwrites another's change and a crash or
// a full disk never leaves half a file. A process that keeps the rows on screen calls Reload
// when the file changes to take other processes' changes.
//
// A missing file holds no favourites. A damaged file is renamed aside and the rows this
// object held stand in for it (none before the first load).
//
// Every member may be called from any thread.
class FavouritesStore final
{
public:
    static constexpr int ColumnCount = 12;
    // The columns a rank lookup writes: the rank ("1") and its text ("2").
    static constexpr int RankColumn = 10;
    static constexpr int RankTextColumn = 11;
    // How long a change waits for another process to release the file.
    static constexpr int LockTimeoutMs = 3000;

    enum class Status {
        Done, // made and written (or there was nothing to change)
        NoSuchRow, // no row has the id (it was deleted meanwhile)
        Busy, // another process kept the file locked; nothing changed
        WriteFailed, // the file could not be written; it holds what it held before
    };

    explicit FavouritesStore(QString filePath);
    ~FavouritesStore();
    FavouritesStore(const FavouritesStore &) = delete;
    FavouritesStore &operator=(const FavouritesStore &) = delete;

    // "favourites.json" in the data directory of the current settings.
    static QString DefaultFilePath();
    // The titles of the twelve columns.
    static QStringList ColumnTitles();

    const QString &FilePath() const { return m_path; }

    // Reads the file (at start-up, and whenever it may have been changed by another process).
    FavouritesChange Reload();

    QList<FavouriteRow> Rows() const;
    int RowCount() const;
    std::optional<FavouriteRow> Row(int id) const;

    // Appends rows; column 0 of each new row gets its number (its index + 1), as the list
    // numbers rows. Texts beyond the twelve columns are dropped. `ids` receives the new ids; the
    // rows there keep theirs.
    Status Append(const QList<QStringList> &rows, QList<int> *ids = nullptr);
    // Deletes the rows with these ids; the other rows keep their numbers.
    Status Remove(const QList<int> &ids);
    Status Clear(int *removed = nullptr);
    // Sets cells (column, text) of one row; columns outside the twelve are ignored.
    Status SetCells(int id, const QList<std::pair<int, QString>> &cells);
    // Writes the outcomes of rank lookups into their rows in one change; a row deleted
    // meanwhile is skipped and its id goes to `missing`. NoSuchRow when every row was gone.
    // While it waits for another process to release the file, `abandoned` (when given) is
    // asked every few milliseconds: true gives up at once (Busy, nothing written).
    Status SetRanks(const QList<FavouriteRank> &ranks, QList<int> *missing = nullptr,
        const std::function<bool()> &abandoned = {});
    // Puts the rows with these ids first, in this order; rows not named keep their order
    // after them.
    Status Reorder(const QList<int> &ids);

    // Told after every change or reload that changed the rows or put a damaged file aside, on
    // the thread that made it, outside the store's lock.
    void SetChangeListener(std::function<void(const FavouritesChange &)> listener);

private:
    struct Content
    {
        QList<FavouriteRow> rows;
        int nextId = 1;
    };

    // Locks, applies the change to the file and tells the listener.
    Status Change(const std::function<Status(Content &)> &change);
    // The same, giving up the wait for the file when `abandoned` answers true.
    Status Change(
        const std::function<bool()> &abandoned, const std::function<Status(Content &)> &change);
    // The same with m_changing held and without telling.
    Status Transact(const std::function<Status(Content &)> &change, FavouritesChange &what,
        const std::function<bool()> &abandoned = {});
    void Adopt(const Content &content, FavouritesChange &what);
    void Notify(const FavouritesChange &what) const;

    const QString m_path;
    // Held across a whole change or reload (the wait for the lock file included), so that one
    // thread of the process changes the file at once.
    QMutex m_changing;
    // Held only for a moment, so that readers never wait for a change's wait on the file.
    mutable QMutex m_lock;
    // The file as last read or written: changed with m_changing and m_lock held, read with
    // either.
    Content m_content;
    std::function<void(const FavouritesChange &)> m_listener; // guarded by m_lock
    // Counts the changes that read the file under its lock, so that a reload that read it
    // before one of them drops what it read.
    std::atomic<quint64> m_changes = 0;
};

} // namespace kw
