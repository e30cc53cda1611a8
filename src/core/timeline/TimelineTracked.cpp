/*
 * Keeps the tracked keywords in the store's timeline_tracked table and answers the newest reading
 * and rank ids. Each method hands a job to the worker through Call, which runs it on the store's
 * thread with its one connection. Track, Untrack and MarkTrackedRun all go through EachKeyword,
 * which prepares one statement and executes it for each keyword inside one transaction, so a
 * failure on any keyword rolls back all of them and the count answers 0. Times are stored as
 * seconds since the epoch plus the offset from UTC, and rebuilt from both.
 */
#include "core/timeline/TimelineStore.h"

#include "core/timeline/TimelineWorker.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

// The tracked keywords, kept beside the readings in the same store.
namespace kw {
namespace {

// A null seconds column, such as lastRunUtc of a keyword no round has asked about, gives an
// invalid QDateTime; otherwise the instant is shown at its stored fixed offset, e.g. offset 32400
// gives UTC+9.
QDateTime TimeOf(const QVariant &utc, const QVariant &offset)
{
    if (utc.isNull())
        return {};
    return QDateTime::fromSecsSinceEpoch(utc.toLongLong(), QTimeZone(offset.toInt()));
}

// Runs one statement per keyword in one transaction and answers how many rows they touched.
TimelineResult<int> EachKeyword(TimelineWorker &worker, const QString &statement,
    const QStringList &keywords, const std::function<void(QSqlQuery &, const QString &)> &bind)
{
    TimelineResult<int> result;
    result.error = worker.Call([&](QSqlDatabase &database) {
        // Reset inside the job because RunJob runs the job a second time after a dropped
        // connection; without this the second run would add to the first run's count.
        result.value = 0;
        return InTransaction(database, true, [&]() -> QString {
            QSqlQuery query(database);
            query.prepare(statement);
            for (const QString &keyword : keywords) {
                bind(query, keyword);
                QString failed;
                if (!worker.Exec(query, &failed))
                    return failed;
                // numRowsAffected may answer -1 when the driver cannot tell, so it is clamped to
                // never lower the count; an insert skipped by NOT EXISTS counts 0.
                result.value += std::max(query.numRowsAffected(), 0);
            }
            return QString();
        });
    });
    // The transaction was rolled back, so whatever was counted before the failure touched nothing.
    if (!result.Ok())
        result.value = 0;
    return result;
}

} // namespace

TimelineResult<TimelineStore::LastIds> TimelineStore::NewestIds()
{
    TimelineResult<LastIds> result;
    result.error = m_worker->Call([&](QSqlDatabase &database) {
        // Both tables are read in one job; MAX(id) of an empty table is NULL, which toLongLong
        // turns into 0.
        for (const auto &[table, id] : {std::pair {u"timeline_readings"_s, &result.value.reading},
                 std::pair {u"timeline_ranks"_s, &result.value.rank}}) {
            QSqlQuery query(database);
            query.prepare(u"SELECT MAX(id) FROM %1"_s.arg(table));
            QString failed;
            if (!m_worker->Exec(query, &failed))
                return failed;
            *id = query.next() ? query.value(0).toLongLong() : 0;
        }
        return QString();
    });
    return result;
}

TimelineResult<QList<TrackedKeyword>> TimelineStore::Tracked()
{
    TimelineResult<QList<TrackedKeyword>> result;
    result.error = m_worker->Call([&](QSqlDatabase &database) {
        // Cleared here too, since a retried job would otherwise append every row a second time.
        result.value.clear();
        QSqlQuery query(database);
        query.setForwardOnly(true);
        query.prepare(u"SELECT keyword, sinceUtc, sinceOffset, lastRunUtc, lastRunOffset "
                      "FROM timeline_tracked ORDER BY id"_s);
        QString failed;
        if (!m_worker->Exec(query, &failed))
            return failed;
        while (query.next())
            result.value.append({query.value(0).toString(), TimeOf(query.value(1), query.value(2)),
                TimeOf(query.value(3), query.value(4))});
        return QString();
    });
    if (!result.Ok())
        result.value.clear();
    return result;
}

TimelineResult<int> TimelineStore::Track(const QStringList &keywords)
{
    // Taken once, outside the job, so every keyword of this call gets the same since time, also
    // when the job is run again.
    const QDateTime now = ReadingTimeNow();
    // The one row of timeline_schema makes one row to insert, or none when the keyword is
    // there: the same statement for both stores.
    return EachKeyword(*m_worker,
        u"INSERT INTO timeline_tracked (keyword, sinceUtc, sinceOffset) "
        "SELECT ?, ?, ? FROM timeline_schema "
        "WHERE NOT EXISTS (SELECT 1 FROM timeline_tracked WHERE keyword = ?)"_s,
        keywords, [&](QSqlQuery &query, const QString &keyword) {
            // Binds follow the placeholders in order: the row's keyword, seconds and offset, then
            // the keyword again for the NOT EXISTS check.
            query.addBindValue(keyword);
            query.addBindValue(now.toSecsSinceEpoch());
            query.addBindValue(now.offsetFromUtc());
            query.addBindValue(keyword);
        });
}

TimelineResult<int> TimelineStore::Untrack(const QStringList &keywords)
{
    // Keywords that were not tracked delete no row and add nothing; a keyword listed twice counts
    // once, as its second delete finds no row.
    return EachKeyword(*m_worker, u"DELETE FROM timeline_tracked WHERE keyword = ?"_s, keywords,
        [](QSqlQuery &query, const QString &keyword) { query.addBindValue(keyword); });
}

QString TimelineStore::MarkTrackedRun(const QString &keyword, const QDateTime &time)
{
    // A one-keyword list through EachKeyword; the count is dropped, so a keyword that is not
    // tracked updates no row and is no error.
    return EachKeyword(*m_worker,
        u"UPDATE timeline_tracked SET lastRunUtc = ?, lastRunOffset = ? WHERE keyword = ?"_s,
        {keyword},
        [&](QSqlQuery &query, const QString &word) {
            query.addBindValue(time.toSecsSinceEpoch());
            query.addBindValue(time.offsetFromUtc());
            query.addBindValue(word);
        })
        .error;
}

} // namespace kw
