/*
 * Builds the timeline's tables on SQLite or MariaDB and moves an older layout forward.
 * StepStatements gives each version step's statements in the connection's dialect.
 * CreateTimelineSchemaVersion runs steps 1 up to a version outright, while
 * MoveTimelineSchemaForward, under a lock, reads the version kept in the one-row table
 * timeline_schema and runs only the steps above it, writing the new version after each step. Run
 * executes one statement and answers the driver's error text, empty on success.
 */
#include "core/timeline/TimelineSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// The statements of one step, for one dialect.
QStringList StepStatements(int version, TimelineDialect dialect)
{
    const bool sqlite = dialect == TimelineDialect::Sqlite;
    // Keywords compare byte by byte in both stores: "원피스" and "원피스 " are two keywords
    // (MariaDB's utf8mb4_bin would ignore the blank at the end).
    const QString tableEnd = sqlite
        ? QString()
        : u" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin"_s;
    const QString id
        = sqlite ? u"id INTEGER PRIMARY KEY"_s : u"id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY"_s;
    // SQLite's INTEGER holds 64 bits, so it serves where MariaDB needs BIGINT for epoch seconds.
    const QString bigint = sqlite ? u"INTEGER"_s : u"BIGINT"_s;
    // Keyword columns are short texts because the indexes and the unique constraint take them
    // whole, which MariaDB cannot do for a MEDIUMTEXT.
    const QString shortText = sqlite ? u"TEXT"_s : u"VARCHAR(255)"_s;
    const QString longText = sqlite ? u"TEXT"_s : u"MEDIUMTEXT"_s;
    // Each step assumes the tables of the steps before it; a version outside 1 to 3 gives no
    // statements.
    switch (version) {
    case 1:
        return {
            u"CREATE TABLE IF NOT EXISTS timeline_readings (%1, utc %2 NOT NULL, "
            "utcOffset INTEGER NOT NULL, source %3 NOT NULL, keyword %3 NOT NULL, "
            "categoryPath %4 NOT NULL, itemscout %4 NOT NULL, pandarank %4 NOT NULL, "
            "errors %4 NOT NULL, failedSteps %4 NOT NULL)%5"_s.arg(
                id, bigint, shortText, longText, tableEnd),
            u"CREATE INDEX IF NOT EXISTS timeline_readings_keyword ON timeline_readings (keyword, utc)"_s,
            u"CREATE TABLE IF NOT EXISTS timeline_ranks (%1, utc %2 NOT NULL, "
            "utcOffset INTEGER NOT NULL, keyword %3 NOT NULL, mall %3 NOT NULL, "
            "rankValue %4, rankText %4, error %4)%5"_s.arg(
                id, bigint, shortText, longText, tableEnd),
            u"CREATE INDEX IF NOT EXISTS timeline_ranks_keyword ON timeline_ranks (keyword, utc)"_s,
        };
    // SQLite has no ADD COLUMN IF NOT EXISTS; in MoveTimelineSchemaForward its step runs inside
    // BEGIN IMMEDIATE and is rolled back whole on failure.
    case 2: {
        // (MariaDB's definitions are not undone with the rest of a failed step: a step tried
        // again finds what it made.)
        const QString add = sqlite ? u"ADD COLUMN"_s : u"ADD COLUMN IF NOT EXISTS"_s;
        return {
            u"ALTER TABLE timeline_readings %1 yearGrowth %2"_s.arg(
                add, sqlite ? u"REAL"_s : u"DOUBLE"_s),
            u"ALTER TABLE timeline_readings %1 seasonal %2"_s.arg(
                add, sqlite ? u"INTEGER"_s : u"TINYINT"_s),
            u"ALTER TABLE timeline_readings %1 season %2"_s.arg(add, longText),
        };
    }
    case 3:
        // The keywords a daily round asks about: since when, and when a round last asked.
        return {
            u"CREATE TABLE IF NOT EXISTS timeline_tracked (%1, keyword %2 NOT NULL UNIQUE, "
            "sinceUtc %3 NOT NULL, sinceOffset INTEGER NOT NULL, lastRunUtc %3, "
            "lastRunOffset INTEGER)%4"_s.arg(id, shortText, bigint, tableEnd),
        };
    }
    return {};
}

// failedCode, when given, gets the native error code of the failing statement for the caller to
// look at; it is left untouched on success.
QString Run(QSqlDatabase &database, const QString &statement, QString *failedCode = nullptr)
{
    QSqlQuery query(database);
    if (query.exec(statement))
        return {};
    if (failedCode)
        *failedCode = query.lastError().nativeErrorCode();
    return query.lastError().text();
}

// The table keeps one row: the old row is removed before the new one goes in, and an empty table
// reads as version 0.
QString SetVersion(QSqlDatabase &database, int version)
{
    if (QString error = Run(database, u"DELETE FROM timeline_schema"_s); !error.isEmpty())
        return error;
    return Run(database, u"INSERT INTO timeline_schema (version) VALUES (%1)"_s.arg(version));
}

} // namespace

// Callers create timeline_schema first, so a fresh store reads 0 (no row); -1 means the select
// itself failed.
int TimelineSchemaVersionOf(QSqlDatabase &database)
{
    QSqlQuery query(database);
    if (!query.exec(u"SELECT version FROM timeline_schema"_s))
        return -1;
    return query.next() ? query.value(0).toInt() : 0;
}

QString CreateTimelineSchemaVersion(QSqlDatabase &database, TimelineDialect dialect, int version)
{
    if (QString error
        = Run(database, u"CREATE TABLE IF NOT EXISTS timeline_schema (version INTEGER NOT NULL)"_s);
        !error.isEmpty())
        return error;
    // Every step from 1 runs, not only the last, since step 2 alters the tables step 1 makes.
    for (int step = 1; step <= version; ++step)
        for (const QString &statement : StepStatements(step, dialect))
            if (QString error = Run(database, statement); !error.isEmpty())
                return error;
    return SetVersion(database, version);
}

QString MoveTimelineSchemaForward(
    QSqlDatabase &database, TimelineDialect dialect, QString *failedCode)
{
    const bool sqlite = dialect == TimelineDialect::Sqlite;
    // One process at a time looks and moves the layout forward: SQLite takes the write lock at
    // once (waiting out the busy time), MariaDB, whose definitions commit by themselves, a
    // named lock of the server.
    const QString begin
        = sqlite ? u"BEGIN IMMEDIATE"_s : u"SELECT GET_LOCK('kwdesk_timeline_schema', 30)"_s;
    const QString end = sqlite ? u"COMMIT"_s : u"SELECT RELEASE_LOCK('kwdesk_timeline_schema')"_s;
    // A failure to begin returns at once, with nothing to roll back or release.
    if (QString error = Run(database, begin, failedCode); !error.isEmpty())
        return error;
    QString error = Run(database,
        u"CREATE TABLE IF NOT EXISTS timeline_schema (version INTEGER NOT NULL)"_s, failedCode);
    // A failed create leaves version at -1 and keeps its own error, so the checks below and the
    // loop are skipped.
    int version = error.isEmpty() ? TimelineSchemaVersionOf(database) : -1;
    if (error.isEmpty() && version < 0)
        error = u"cannot read the timeline's version"_s;
    // A layout newer than TimelineSchemaVersion is refused: no step statement is run on it.
    if (error.isEmpty() && version > TimelineSchemaVersion)
        error = u"时间线由更新版本的 kwdesk 写入（版本 %1），本程序不能写入"_s.arg(version);
    // Example: a store at version 1 runs step 2, writes 2, runs step 3, writes 3; should step 3
    // fail, SQLite's rollback undoes steps 2 and 3 alike, while MariaDB's definitions have already
    // committed themselves.
    while (error.isEmpty() && version < TimelineSchemaVersion) {
        ++version;
        for (const QString &statement : StepStatements(version, dialect)) {
            error = Run(database, statement, failedCode);
            if (!error.isEmpty())
                break;
        }
        if (error.isEmpty())
            error = SetVersion(database, version);
    }
    if (!error.isEmpty()) {
        // MariaDB only releases the lock here; this call's own error is dropped so that the first
        // reason is the one answered.
        Run(database, sqlite ? u"ROLLBACK"_s : end);
        return error;
    }
    // On success the answer is that of COMMIT or RELEASE_LOCK, with failedCode set should it fail.
    return Run(database, end, failedCode);
}

} // namespace kw
