#include "core/results/FavouritesStore.h"

#include "core/results/ListDefinitions.h"
#include "core/results/ResultListTexts.h"
#include "core/runtime/FileAside.h"
#include "core/settings/Settings.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

constexpr int FormatVersion = 1;
constexpr int LargestId = std::numeric_limits<int>::max() - 1;

enum class FileState { Missing, Damaged, Read };

QStringList Normalised(QStringList cells)
{
    cells.resize(FavouritesStore::ColumnCount);
    return cells;
}

// An integer member in 1 to LargestId, else 0.
int IdOf(const QJsonValue &value)
{
    const double number = value.toDouble(0);
    if (!value.isDouble() || number < 1 || number > LargestId || number != int(number))
        return 0;
    return int(number);
}

// The rows and the next id of a file's text; nothing when it is not a favourites file.
std::optional<std::pair<QList<FavouriteRow>, int>> Parse(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (object.value(u"format").toInt(-1) != FormatVersion || !object.value(u"rows").isArray())
        return std::nullopt;
    QList<FavouriteRow> rows;
    QSet<int> ids;
    int nextId = std::max(1, IdOf(object.value(u"nextId")));
    for (const QJsonValue &value : object.value(u"rows").toArray()) {
        const int id = IdOf(value.toObject().value(u"id"));
        const QJsonValue cellsValue = value.toObject().value(u"cells");
        const QJsonValue rankError = value.toObject().value(u"rankError");
        if (id == 0 || ids.contains(id) || !cellsValue.isArray()
            || cellsValue.toArray().size() > FavouritesStore::ColumnCount
            || !(rankError.isUndefined() || rankError.isString()))
            return std::nullopt;
        ids.insert(id);
        QStringList cells;
        for (const QJsonValue &cell : cellsValue.toArray()) {
            if (!cell.isString())
                return std::nullopt;
            cells.append(cell.toString());
        }
        rows.append({id, Normalised(cells), rankError.toString()});
        nextId = std::max(nextId, id + 1);
    }
    return std::pair {rows, nextId};
}

QByteArray Serialised(const QList<FavouriteRow> &rows, int nextId)
{
    QJsonArray rowArray;
    for (const FavouriteRow &row : rows) {
        QJsonObject object {{u"id"_s, row.id}, {u"cells"_s, QJsonArray::fromStringList(row.cells)}};
        if (!row.rankError.isEmpty())
            object.insert(u"rankError"_s, row.rankError);
        rowArray.append(object);
    }
    const QJsonObject object {{u"format"_s, FormatVersion}, {u"nextId"_s, nextId},
        {u"columns"_s, QJsonArray::fromStringList(FavouritesStore::ColumnTitles())},
        {u"rows"_s, rowArray}};
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Takes the lock, trying often: QLockFile's own wait sleeps longer and longer, so a process
// that changes the file again and again could keep it for the whole time.
bool Lock(QLockFile &lock, int timeoutMs, const std::function<bool()> &abandoned)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()
            || (abandoned && abandoned()))
            return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace

FavouritesStore::FavouritesStore(QString filePath)
    : m_path(std::move(filePath))
{ }

FavouritesStore::~FavouritesStore() = default;

QString FavouritesStore::DefaultFilePath()
{
    return Settings::Current().DataFilePath(QStringLiteral("favourites.json"));
}

QStringList FavouritesStore::ColumnTitles()
{
    QStringList titles;
    for (const ListColumn &column : ReadColumnsText(ColumnsTextFor(ResultListKind::Favourites)))
        titles.append(column.title);
    return titles;
}

FavouritesChange FavouritesStore::Reload()
{
    // Read and parsed before the change lock, so that a change of this process never waits for
    // a long read. A change of this process made meanwhile has read the file itself, as new as
    // this read or newer: this read is then dropped.
    const quint64 changesBefore = m_changes.load();
    FileState state = FileState::Missing;
    std::optional<std::pair<QList<FavouriteRow>, int>> parsed;
    bool unreadable = false;
    if (QFile file(m_path); file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            unreadable = true; // for now: keep what is held rather than take it for empty
        else if ((parsed = Parse(file.readAll())))
            state = FileState::Read;
        else
            state = FileState::Damaged;
    }
    FavouritesChange what;
    {
        QMutexLocker locker(&m_changing);
        if (unreadable || m_changes.load() != changesBefore) {
            // Nothing to take.
        } else if (state == FileState::Missing) {
            Adopt({{}, m_content.nextId}, what);
        } else if (state == FileState::Read) {
            Adopt({parsed->first, std::max(parsed->second, m_content.nextId)}, what);
        } else {
            // Put it aside with the file locked, so that a good file another process writes
            // meanwhile is never the one put aside; the rows held here are written in its place.
            Transact([](Content &) { return Status::Done; }, what);
        }
    }
    Notify(what);
    return what;
}

// With the file locked: takes what the file holds now, applies `change` to it and writes the
// result when it differs (always when the file was damaged, so that the rows held here replace
// it).
FavouritesStore::Status FavouritesStore::Transact(const std::function<Status(Content &)> &change,
    FavouritesChange &what, const std::function<bool()> &abandoned)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!Lock(lock, LockTimeoutMs, abandoned))
        return Status::Busy;

    Content now {{}, m_content.nextId};
    bool damaged = false;
    if (QFile file(m_path); file.open(QIODevice::ReadOnly)) {
        if (const auto parsed = Parse(file.readAll()))
            now = {parsed->first, std::max(parsed->second, m_content.nextId)};
        else
            damaged = true;
    } else if (file.exists()) {
        return Status::WriteFailed; // there but unreadable: never replace what we cannot read
    }
    if (damaged) {
        what.damagedFileKeptAs = PutFileAside(m_path);
        now = m_content;
    }
    Adopt(now, what);
    ++m_changes;

    const Status status = change(now);
    if (now.rows == m_content.rows && !damaged)
        return status;
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly) || out.write(Serialised(now.rows, now.nextId)) < 0
        || !out.commit())
        return Status::WriteFailed;
    Adopt(now, what);
    return status;
}

FavouritesStore::Status FavouritesStore::Change(const std::function<Status(Content &)> &change)
{
    return Change({}, change);
}

FavouritesStore::Status FavouritesStore::Change(
    const std::function<bool()> &abandoned, const std::function<Status(Content &)> &change)
{
    FavouritesChange what;
    Status status = Status::Done;
    {
        QMutexLocker locker(&m_changing);
        status = Transact(change, what, abandoned);
    }
    Notify(what);
    return status;
}

FavouritesStore::Status FavouritesStore::Append(const QList<QStringList> &rows, QList<int> *ids)
{
    return Change([&](Content &content) {
        QSet<int> taken; // filled once the ids run out
        int lowestFree = 1;
        for (const QStringList &texts : rows) {
            int id = 0;
            if (content.nextId <= LargestId) {
                id = content.nextId++;
            } else {
                // Every id up to the largest has been given out (only a file made elsewhere gets
                // here). The rows keep theirs, as work under way elsewhere names rows by them;
                // new rows take the lowest ids no row holds.
                if (taken.isEmpty())
                    for (const FavouriteRow &row : std::as_const(content.rows))
                        taken.insert(row.id);
                while (taken.contains(lowestFree))
                    ++lowestFree;
                id = lowestFree;
                taken.insert(id);
            }
            FavouriteRow row {id, Normalised(texts), {}};
            row.cells[0] = QString::number(content.rows.size() + 1);
            content.rows.append(row);
            if (ids)
                ids->append(row.id);
        }
        return Status::Done;
    });
}

FavouritesStore::Status FavouritesStore::Remove(const QList<int> &ids)
{
    return Change([&](Content &content) {
        const qsizetype removed
            = content.rows.removeIf([&](const FavouriteRow &row) { return ids.contains(row.id); });
        return removed > 0 || ids.isEmpty() ? Status::Done : Status::NoSuchRow;
    });
}

FavouritesStore::Status FavouritesStore::Clear(int *removed)
{
    return Change([&](Content &content) {
        if (removed)
            *removed = int(content.rows.size());
        content.rows.clear();
        return Status::Done;
    });
}

FavouritesStore::Status FavouritesStore::SetCells(
    int id, const QList<std::pair<int, QString>> &cells)
{
    return Change([&](Content &content) {
        const auto row = std::find_if(content.rows.begin(), content.rows.end(),
            [id](const FavouriteRow &r) { return r.id == id; });
        if (row == content.rows.end())
            return Status::NoSuchRow;
        for (const auto &[column, text] : cells)
            if (column >= 0 && column < ColumnCount)
                row->cells[column] = text;
        return Status::Done;
    });
}

FavouritesStore::Status FavouritesStore::SetRanks(
    const QList<FavouriteRank> &ranks, QList<int> *missing, const std::function<bool()> &abandoned)
{
    return Change(abandoned, [&](Content &content) {
        QHash<int, qsizetype> indexOf;
        for (qsizetype i = 0; i < content.rows.size(); ++i)
            indexOf.insert(content.rows[i].id, i);
        qsizetype written = 0;
        for (const FavouriteRank &rank : ranks) {
            const qsizetype i = indexOf.value(rank.id, -1);
            if (i < 0) {
                if (missing)
                    missing->append(rank.id);
                continue;
            }
            FavouriteRow &row = content.rows[i];
            row.cells[RankColumn] = rank.rank;
            row.cells[RankTextColumn] = rank.rankText;
            row.rankError = rank.error;
            ++written;
        }
        return written > 0 || ranks.isEmpty() ? Status::Done : Status::NoSuchRow;
    });
}

FavouritesStore::Status FavouritesStore::Reorder(const QList<int> &ids)
{
    return Change([&](Content &content) {
        QHash<int, qsizetype> indexOf;
        for (qsizetype i = 0; i < content.rows.size(); ++i)
            indexOf.insert(content.rows[i].id, i);
        QList<FavouriteRow> ordered;
        ordered.reserve(content.rows.size());
        QList<bool> taken(content.rows.size(), false);
        for (const int id : ids) {
            const qsizetype i = indexOf.value(id, -1);
            if (i >= 0 && !taken[i]) {
                ordered.append(content.rows[i]);
                taken[i] = true;
            }
        }
        for (qsizetype i = 0; i < content.rows.size(); ++i)
            if (!taken[i])
                ordered.append(content.rows[i]);
        content.rows = ordered;
        return Status::Done;
    });
}

void FavouritesStore::Adopt(const Content &content, FavouritesChange &what)
{
    if (content.rows != m_content.rows)
        what.rowsChanged = true;
    QMutexLocker locker(&m_lock);
    m_content = content;
}

void FavouritesStore::Notify(const FavouritesChange &what) const
{
    if (what.IsEmpty())
        return;
    std::function<void(const FavouritesChange &)> listener;
    {
        QMutexLocker locker(&m_lock);
        listener = m_listener;
    }
    if (listener)
        listener(what);
}

QList<FavouriteRow> FavouritesStore::Rows() const
{
    QMutexLocker locker(&m_lock);
    return m_content.rows;
}

int FavouritesStore::RowCount() const
{
    QMutexLocker locker(&m_lock);
    return int(m_content.rows.size());
}

std::optional<FavouriteRow> FavouritesStore::Row(int id) const
{
    QMutexLocker locker(&m_lock);
    for (const FavouriteRow &row : m_content.rows)
        if (row.id == id)
            return row;
    return std::nullopt;
}

void FavouritesStore::SetChangeListener(std::function<void(const FavouritesChange &)> listener)
{
    QMutexLocker locker(&m_lock);
    m_listener = std::move(listener);
}

} // namespace kw
