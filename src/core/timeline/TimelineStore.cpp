/*
 * Keeps the timeline's readings and rank readings in a SQLite file or a database server and reads
 * them back. Every statement here runs on the TimelineWorker's thread through Call or Post, on its
 * one connection. Record stores readings with their UTC seconds and offset, fills in the ids and
 * then tells the listeners; Readings, Ranks and History read a filter's rows whole in time order,
 * ForEachReading and ForEachRank in parts of PartRows rows by id. Default shares one store per
 * location named by the settings, replacing it when they name another, and the notice receiver
 * gets the recorder's failure messages.
 */
#include "core/timeline/TimelineStore.h"

#include "core/runtime/FileAside.h"
#include "core/settings/Settings.h"
#include "core/timeline/TimelineWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// Statements taken by both kinds of store.
const QString ReadingColumns = u"id, utc, utcOffset, source, keyword, categoryPath, itemscout, "
                               "pandarank, errors, failedSteps, yearGrowth, seasonal, season"_s;
const QString RankColumns = u"id, utc, utcOffset, keyword, mall, rankValue, rankText, error"_s;
// Twelve placeholders, bound in this column order by Record; id is left to the store.
const QString InsertReading
    = u"INSERT INTO timeline_readings (utc, utcOffset, source, keyword, categoryPath, itemscout, "
      "pandarank, errors, failedSteps, yearGrowth, seasonal, season) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
const QString InsertRank = u"INSERT INTO timeline_ranks (utc, utcOffset, keyword, mall, "
                           "rankValue, rankText, error) VALUES (?, ?, ?, ?, ?, ?, ?)"_s;
// Read a part at a time, so that neither store hands over a million rows at once.
constexpr int PartRows = 5000;

QVariant Text(const QString &text)
{
    // A null text would be stored as NULL; a text given is never unknown.
    return text.isNull() ? QVariant(u""_s) : QVariant(text);
}

// No text binds a typed null, so a failed lookup's rankValue and rankText, or a success's error,
// store NULL, while a present but empty text stays ''.
QVariant Text(const std::optional<QString> &text)
{
    return text ? Text(*text) : QVariant(QMetaType::fromType<QString>());
}

// The reverse of Text(optional): NULL reads as none, anything else as its text, '' included.
std::optional<QString> OptionalText(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

// The first and last second of the filter's days.
std::pair<qint64, qint64> UtcRange(const ReadingFilter &filter)
{
    // Halves of the qint64 range stand for an open end: every stored second lies between them.
    qint64 from = std::numeric_limits<qint64>::min() / 2;
    qint64 to = std::numeric_limits<qint64>::max() / 2;
    // Local midnight at the start of the first day.
    if (filter.since)
        from = QDateTime(*filter.since, QTime(0, 0)).toSecsSinceEpoch();
    // The end is exclusive: the midnight after `until`, so until day D takes every second of D up
    // to 23:59:59.
    if (filter.until)
        to = QDateTime(filter.until->addDays(1), QTime(0, 0)).toSecsSinceEpoch();
    return {from, to};
}

QDateTime TimeOf(const QVariant &utc, const QVariant &offset)
{
    // A fixed offset rather than a time zone object: cheaper by far for a million readings.
    return QDateTime::fromSecsSinceEpoch(utc.toLongLong(), Qt::OffsetFromUTC, offset.toInt());
}

// Columns by position in ReadingColumns' order (0 id to 12 season); a NULL in the last three, as
// rows from before schema step 2 hold, stays none.
TimelineReading ReadingOf(const QSqlQuery &q)
{
    TimelineReading r;
    r.id = q.value(0).toLongLong();
    r.time = TimeOf(q.value(1), q.value(2));
    r.source = q.value(3).toString();
    r.keyword = q.value(4).toString();
    r.categoryPath = q.value(5).toString();
    r.itemscout = ReadFiguresJson(q.value(6).toString());
    r.pandarank = ReadFiguresJson(q.value(7).toString());
    r.errors = q.value(8).toString().toUtf8();
    r.failedSteps = q.value(9).toString();
    if (!q.value(10).isNull())
        r.yearGrowth = q.value(10).toDouble();
    // Any nonzero integer reads as true.
    if (!q.value(11).isNull())
        r.seasonal = q.value(11).toInt() != 0;
    if (!q.value(12).isNull())
        r.season = ReadSeasonJson(q.value(12).toString().toUtf8());
    return r;
}

RankReading RankOf(const QSqlQuery &q)
{
    // Brace order follows RankReading's fields: id, time, keyword, mall, rank, rankText, error.
    return {q.value(0).toLongLong(), TimeOf(q.value(1), q.value(2)), q.value(3).toString(),
        q.value(4).toString(), OptionalText(q.value(5)), OptionalText(q.value(6)),
        OptionalText(q.value(7))};
}

std::mutex g_noticeLock;
std::function<void(const QString &)> g_noticeReceiver; // guarded by g_noticeLock

std::mutex g_defaultLock;
// The store Default hands out; replaced, not changed in place, when the settings name another
// location.
std::shared_ptr<TimelineStore> g_default; // guarded by g_defaultLock

} // namespace

TimelineLocation TimelineLocation::FromSettings(const Settings &settings)
{
    TimelineLocation location;
    // Only the value database (blanks around it ignored) picks a database server; any other value,
    // empty included, keeps the file timeline.sqlite in the data directory.
    if (settings.Value(Setting::TimelineStore).trimmed() == u"database") {
        location.kind = Kind::Database;
        location.host = settings.Value(Setting::DbHost);
        location.port = settings.DbPort();
        location.user = settings.Value(Setting::DbUser);
        location.password = settings.Value(Setting::DbPassword);
        location.schema = settings.Value(Setting::DbName);
    } else {
        location.file = QDir(settings.DataDirectory()).filePath(u"timeline.sqlite"_s);
    }
    return location;
}

QString TimelineLocation::Description() const
{
    if (kind == Kind::File)
        return file;
    // host:port/schema, with the user and password left out.
    return u"%1:%2/%3"_s.arg(host).arg(port).arg(schema);
}

// The store's thread: work handed over runs there one piece at a time, on the one connection.

TimelineStore::TimelineStore(TimelineLocation location)
    : m_location(std::move(location))
    , m_worker(std::make_unique<TimelineWorker>(m_location))
{ }

TimelineStore::~TimelineStore() = default;

std::shared_ptr<TimelineStore> TimelineStore::Default()
{
    // The settings are read anew on each call, so a changed location takes effect at the next
    // recording or reading.
    const TimelineLocation location = TimelineLocation::FromSettings(Settings::Current());
    std::shared_ptr<TimelineStore> old; // closed outside the lock
    std::lock_guard guard(g_defaultLock);
    if (!g_default || !(g_default->Location() == location)) {
        old = std::move(g_default);
        // The post-routine is added once, with the first store, and only when a Qt application
        // exists to run it at its end.
        if (!old && QCoreApplication::instance())
            qAddPostRoutine(&TimelineStore::CloseDefault);
        // Callers still holding the old store keep it alive through their shared pointer; here it
        // is let go with `old` after the lock is released.
        g_default = std::make_shared<TimelineStore>(location);
    }
    return g_default;
}

void TimelineStore::CloseDefault()
{
    // The store leaves the global under the lock but is destroyed after it, so its destruction
    // never runs with g_defaultLock held.
    std::shared_ptr<TimelineStore> store;
    {
        std::lock_guard guard(g_defaultLock);
        store = std::move(g_default);
    }
}

QString TimelineStore::Record(TimelineReading &reading)
{
    // Copied into a list and back, so the single reading gets its id, and a missing time, from the
    // list version.
    QList<TimelineReading> readings {reading};
    const QString error = Record(readings);
    reading = readings.first();
    return error;
}

QString TimelineStore::Record(QList<TimelineReading> &readings)
{
    if (readings.isEmpty())
        return {};
    // A reading without a valid time is stamped now, to the second, before anything is stored; the
    // caller sees the stamp.
    for (TimelineReading &reading : readings)
        if (!reading.time.isValid())
            reading.time = ReadingTimeNow();
    // Call answers the lambda's error text, so the work has finished when it returns and the
    // references to readings stay valid throughout.
    const QString error = m_worker->Call([&](QSqlDatabase &database) {
        return InTransaction(database, readings.size() > 1, [&]() -> QString {
            QSqlQuery query(database);
            // Prepared once and bound anew for each reading.
            query.prepare(InsertReading);
            for (TimelineReading &reading : readings) {
                // Values bound in InsertReading's column order: figures and season go as JSON
                // text, unknowns as typed nulls, and an empty errors text is stored as [].
                for (const QVariant &value : {QVariant(reading.time.toSecsSinceEpoch()),
                         QVariant(reading.time.offsetFromUtc()), Text(reading.source),
                         Text(reading.keyword), Text(reading.categoryPath),
                         QVariant(QString::fromUtf8(FiguresJson(reading.itemscout))),
                         QVariant(QString::fromUtf8(FiguresJson(reading.pandarank))),
                         QVariant(
                             QString::fromUtf8(reading.errors.isEmpty() ? "[]" : reading.errors)),
                         Text(reading.failedSteps),
                         reading.yearGrowth ? QVariant(*reading.yearGrowth)
                                            : QVariant(QMetaType::fromType<double>()),
                         reading.seasonal ? QVariant(int(*reading.seasonal))
                                          : QVariant(QMetaType::fromType<int>()),
                         reading.season ? QVariant(QString::fromUtf8(SeasonJson(*reading.season)))
                                        : QVariant(QMetaType::fromType<QString>())})
                    query.addBindValue(value);
                QString failed;
                // The first failing insert ends the loop and its error is answered; the readings
                // before it already hold ids.
                if (!m_worker->Exec(query, &failed))
                    return failed;
                // lastInsertId gives the key the store assigned.
                reading.id = query.lastInsertId().toLongLong();
            }
            return QString();
        });
    });
    // Listeners hear only after Call succeeds, on the caller's thread, one call per reading,
    // through a copy of the list taken under the lock.
    if (error.isEmpty())
        for (const Listener &listener : Listeners())
            if (listener.reading)
                for (const TimelineReading &reading : std::as_const(readings))
                    listener.reading(reading);
    return error;
}

QString TimelineStore::Record(QList<RankReading> &ranks)
{
    if (ranks.isEmpty())
        return {};
    for (RankReading &rank : ranks)
        if (!rank.time.isValid())
            rank.time = ReadingTimeNow();
    const QString error = m_worker->Call([&](QSqlDatabase &database) {
        return InTransaction(database, true, [&]() -> QString {
            QSqlQuery query(database);
            query.prepare(InsertRank);
            for (RankReading &rank : ranks) {
                query.addBindValue(rank.time.toSecsSinceEpoch());
                query.addBindValue(rank.time.offsetFromUtc());
                query.addBindValue(Text(rank.keyword));
                query.addBindValue(Text(rank.mall));
                // Text(optional) turns a failed lookup's rank into NULL rather than ''.
                query.addBindValue(Text(rank.rank));
                query.addBindValue(Text(rank.rankText));
                query.addBindValue(Text(rank.error));
                QString failed;
                if (!m_worker->Exec(query, &failed))
                    return failed;
                rank.id = query.lastInsertId().toLongLong();
            }
            return QString();
        });
    });
    if (error.isEmpty())
        for (const Listener &listener : Listeners())
            if (listener.ranks)
                listener.ranks(ranks);
    return error;
}

namespace {

// "SELECT ... WHERE utc >= ? AND utc < ? [AND keyword = ?] ORDER BY utc, id": the filter's
// rows in the order of their times.
QString TimeOrderStatement(
    const QString &columns, const QString &table, const ReadingFilter &filter)
{
    // Ordering by id after utc keeps readings of the same second in the order they were inserted.
    return u"SELECT %1 FROM %2 WHERE utc >= ? AND utc < ?%3 ORDER BY utc, id"_s.arg(
        columns, table, filter.keyword.isEmpty() ? QString() : u" AND keyword = ?"_s);
}

} // namespace

template<typename Row>
TimelineResult<QList<Row>> TimelineStore::Selected(
    const QString &statement, const QVariantList &values, Row (*rowOf)(const QSqlQuery &))
{
    TimelineResult<QList<Row>> result;
    result.error = m_worker->Call([&](QSqlDatabase &database) {
        result.value.clear();
        QSqlQuery query(database);
        // Forward only: rows are read once in order, so the driver need not keep the earlier ones.
        query.setForwardOnly(true);
        query.prepare(statement);
        for (const QVariant &value : values)
            query.addBindValue(value);
        QString failed;
        if (!m_worker->Exec(query, &failed))
            return failed;
        while (query.next())
            result.value.append(rowOf(query));
        return QString();
    });
    // A failure partway answers no rows rather than some of them.
    if (!result.Ok())
        result.value.clear();
    return result;
}

template<typename Row>
TimelineResult<QList<Row>> TimelineStore::InTimeOrder(const QString &columns, const QString &table,
    const ReadingFilter &filter, Row (*rowOf)(const QSqlQuery &))
{
    const auto [from, to] = UtcRange(filter);
    // Bound in the order of the placeholders: from, to, then the keyword only when the filter
    // names one.
    QVariantList values {from, to};
    if (!filter.keyword.isEmpty())
        values.append(filter.keyword);
    return Selected(TimeOrderStatement(columns, table, filter), values, rowOf);
}

TimelineResult<QList<TimelineReading>> TimelineStore::Readings(const ReadingFilter &filter)
{
    return InTimeOrder(ReadingColumns, u"timeline_readings"_s, filter, &ReadingOf);
}

TimelineResult<QList<RankReading>> TimelineStore::Ranks(const ReadingFilter &filter)
{
    return InTimeOrder(RankColumns, u"timeline_ranks"_s, filter, &RankOf);
}

TimelineHistory TimelineStore::History(const ReadingFilter &filter)
{
    TimelineHistory history;
    history.keyword = filter.keyword;
    // Readings first; a failure there answers the error with neither list, and a failure reading
    // ranks drops the readings already read.
    auto readings = Readings(filter);
    if (!readings.Ok()) {
        history.error = readings.error;
        return history;
    }
    auto ranks = Ranks(filter);
    if (!ranks.Ok()) {
        history.error = ranks.error;
        return history;
    }
    history.readings = std::move(readings.value);
    history.ranks = std::move(ranks.value);
    return history;
}

void TimelineStore::HistoryLater(
    const ReadingFilter &filter, std::function<void(const TimelineHistory &)> answer)
{
    // History runs on the worker's thread and `answer` is called there; the filter is copied, and
    // this store must outlive the posted work.
    m_worker->Post([this, filter, answer = std::move(answer)] { answer(History(filter)); });
}

template<typename Row>
TimelineResult<QList<Row>> TimelineStore::Latest(const QString &columns, const QString &table,
    const QString &keyword, int count, Row (*rowOf)(const QSqlQuery &))
{
    // A count below zero is taken as 0, giving no rows; newest first, ties broken by the higher
    // id.
    return Selected(u"SELECT %1 FROM %2 WHERE keyword = ? ORDER BY utc DESC, id DESC LIMIT %3"_s
                        .arg(columns, table)
                        .arg(std::max(count, 0)),
        {keyword}, rowOf);
}

TimelineResult<QList<TimelineReading>> TimelineStore::LatestReadings(
    const QString &keyword, int count)
{
    return Latest(ReadingColumns, u"timeline_readings"_s, keyword, count, &ReadingOf);
}

TimelineResult<QList<RankReading>> TimelineStore::LatestRanks(const QString &keyword, int count)
{
    return Latest(RankColumns, u"timeline_ranks"_s, keyword, count, &RankOf);
}

namespace {

// "... WHERE id > ? AND utc >= ? AND utc < ? [AND keyword = ?] ORDER BY ..." for a part of
// the filter's rows.
QString PartStatement(const QString &columns, const QString &table, const ReadingFilter &filter)
{
    // Keyset paging: each part starts after the last id seen and takes at most PartRows rows in id
    // order, so no OFFSET is needed and the parts cannot overlap.
    return u"SELECT %1 FROM %2 WHERE id > ? AND utc >= ? AND utc < ?%3 ORDER BY id LIMIT %4"_s
        .arg(columns, table, filter.keyword.isEmpty() ? QString() : u" AND keyword = ?"_s)
        .arg(PartRows);
}

} // namespace

template<typename Row>
QString TimelineStore::InParts(const QString &columns, const QString &table,
    const ReadingFilter &filter, Row (*rowOf)(const QSqlQuery &),
    const std::function<bool(const Row &)> &each)
{
    const auto [from, to] = UtcRange(filter);
    return m_worker->Call([&](QSqlDatabase &database) {
        // Ids from the store start above 0, so after = 0 takes the first part.
        qint64 after = 0;
        for (;;) {
            QSqlQuery query(database);
            query.setForwardOnly(true);
            query.prepare(PartStatement(columns, table, filter));
            query.addBindValue(after);
            query.addBindValue(from);
            query.addBindValue(to);
            if (!filter.keyword.isEmpty())
                query.addBindValue(filter.keyword);
            QString failed;
            if (!m_worker->Exec(query, &failed))
                return failed;
            int rows = 0;
            while (query.next()) {
                ++rows;
                const Row row = rowOf(query);
                after = row.id;
                // `each` answering false stops the reading early, with no error.
                if (!each(row))
                    return QString();
            }
            // A part shorter than PartRows is the last; e.g. 12000 rows come as 5000, 5000 and
            // 2000, and the third ends it, while exactly 10000 asks once more and gets zero rows.
            if (rows < PartRows)
                return QString();
        }
    });
}

QString TimelineStore::ForEachReading(
    const ReadingFilter &filter, const std::function<bool(const TimelineReading &)> &each)
{
    return InParts(ReadingColumns, u"timeline_readings"_s, filter, &ReadingOf, each);
}

QString TimelineStore::ForEachRank(
    const ReadingFilter &filter, const std::function<bool(const RankReading &)> &each)
{
    return InParts(RankColumns, u"timeline_ranks"_s, filter, &RankOf, each);
}

TimelineResult<QList<TimelineKeyword>> TimelineStore::Keywords()
{
    TimelineResult<QList<TimelineKeyword>> result;
    // Keyed by keyword, so a keyword in both tables becomes one entry and the answer comes in
    // QString order.
    QMap<QString, TimelineKeyword> keywords;
    result.error = m_worker->Call([&](QSqlDatabase &database) {
        for (const QString &table : {u"timeline_readings"_s, u"timeline_ranks"_s}) {
            QSqlQuery query(database);
            query.setForwardOnly(true);
            query.prepare(
                u"SELECT keyword, COUNT(*), MIN(utc), MAX(utc) FROM %1 GROUP BY keyword"_s.arg(
                    table));
            QString failed;
            if (!m_worker->Exec(query, &failed))
                return failed;
            const bool ranks = table == u"timeline_ranks";
            while (query.next()) {
                // operator[] makes the entry on first sight; a keyword found in one table only
                // keeps 0 for the other count.
                TimelineKeyword &k = keywords[query.value(0).toString()];
                k.keyword = query.value(0).toString();
                (ranks ? k.ranks : k.readings) = query.value(1).toLongLong();
                // first and last are local times, not the stored offsets; across both tables the
                // earliest first and latest last win.
                const QDateTime first = QDateTime::fromSecsSinceEpoch(query.value(2).toLongLong());
                const QDateTime last = QDateTime::fromSecsSinceEpoch(query.value(3).toLongLong());
                if (!k.first.isValid() || first < k.first)
                    k.first = first;
                if (!k.last.isValid() || last > k.last)
                    k.last = last;
            }
        }
        return QString();
    });
    if (result.Ok())
        result.value = keywords.values();
    return result;
}

TimelineResult<qint64> TimelineStore::Forget(const QString &keyword)
{
    TimelineResult<qint64> result;
    result.error = m_worker->Call([&](QSqlDatabase &database) {
        // Reset inside the work so the count holds only what this run deletes.
        result.value = 0;
        return InTransaction(database, true, [&]() -> QString {
            for (const QString &table : {u"timeline_readings"_s, u"timeline_ranks"_s}) {
                QSqlQuery query(database);
                query.prepare(u"DELETE FROM %1 WHERE keyword = ?"_s.arg(table));
                query.addBindValue(keyword);
                QString failed;
                if (!m_worker->Exec(query, &failed))
                    return failed;
                // Both tables' deleted rows add up: e.g. 3 readings and 2 ranks answer 5.
                result.value += query.numRowsAffected();
            }
            return QString();
        });
    });
    return result;
}

int TimelineStore::Listen(Listener listener)
{
    QMutexLocker guard(&m_listenLock);
    // Ids count up from m_nextListener, so each Listen answers a new one for StopListening.
    const int id = m_nextListener++;
    m_listeners.insert(id, std::move(listener));
    return id;
}

void TimelineStore::StopListening(int id)
{
    QMutexLocker guard(&m_listenLock);
    m_listeners.remove(id);
}

// A copy, so the listeners are called outside m_listenLock and may call Listen or StopListening
// themselves.
QList<TimelineStore::Listener> TimelineStore::Listeners() const
{
    QMutexLocker guard(&m_listenLock);
    return m_listeners.values();
}

void SetTimelineNoticeReceiver(std::function<void(const QString &)> receiver)
{
    std::lock_guard guard(g_noticeLock);
    g_noticeReceiver = std::move(receiver);
}

void TellTimelineNotice(const QString &text)
{
    // The receiver is copied under the lock and called outside it, so it may set a new receiver
    // without deadlocking.
    std::function<void(const QString &)> receiver;
    {
        std::lock_guard guard(g_noticeLock);
        receiver = g_noticeReceiver;
    }
    if (receiver) {
        receiver(text);
        return;
    }
    // With no receiver set, the notice goes to standard error in the local encoding.
    std::fputs((u"kwdesk: "_s + text + u'\n').toLocal8Bit().constData(), stderr);
}

} // namespace kw
