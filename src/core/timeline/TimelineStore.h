#pragma once

#include "core/timeline/TimelineReading.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class QSqlQuery;

namespace kw {

class Settings;
class TimelineWorker;

// Where the timeline lives: the embedded file (timeline.sqlite in the data directory), or the
// configured MariaDB schema (setting timeline/store = database).
struct TimelineLocation
{
    enum class Kind { File, Database };
    Kind kind = Kind::File;
    QString file; // File: the SQLite file
    // Database: how to reach it (the database/* settings).
    QString host;
    int port = 3306;
    QString user;
    QString password; // never logged or shown
    QString schema;

    static TimelineLocation FromSettings(const Settings &settings);
    // Where it is, for people (the file's path, or "host:port/schema"; never the password).
    QString Description() const;
    bool operator==(const TimelineLocation &) const = default;
};

template<typename T> struct TimelineResult
{
    T value {};
    QString error; // why it could not be done; empty when it was

    bool Ok() const { return error.isEmpty(); }
};

// One keyword's readings and rank readings, oldest first.
struct TimelineHistory
{
    QString keyword;
    QList<TimelineReading> readings;
    QList<RankReading> ranks;
    QString error;
};

// A keyword that the daily round asks about.
struct TrackedKeyword
{
    QString keyword;
    QDateTime since; // when it was added
    QDateTime lastRun; // when a round last asked about it; invalid: never

    bool operator==(const TrackedKeyword &) const = default;
};

// The store of readings. Readings are only ever added; Forget is the one way to remove any.
//
// Every store has one thread of its own that holds its one connection (Qt SQL connections
// belong to the thread that made them), opens it on first need (again after a failure) and
// moves the layout forward then. The calls below hand their work to that thread and wait for
// it, so they may be made from any thread but the GUI thread; HistoryLater answers without
// waiting. Several processes may write the same file at once (write-ahead log, busy time):
// none loses a reading. A file that is not a database (damaged, cut short) is renamed aside
// (timeline.damaged-<date>-<time>.sqlite, never deleted), told through the notice receiver,
// and a new one started.
class TimelineStore final
{
public:
    explicit TimelineStore(TimelineLocation location);
    ~TimelineStore(); // finishes the work handed over, then closes
    TimelineStore(const TimelineStore &) = delete;
    TimelineStore &operator=(const TimelineStore &) = delete;

    // The process's store, where the settings say now (a new one when they changed).
    static std::shared_ptr<TimelineStore> Default();
    // Closes the process's store (at exit, while the application object is still there).
    static void CloseDefault();

    const TimelineLocation &Location() const { return m_location; }

    // Adds a reading; fills in its id, and its time when it has none.
    QString Record(TimelineReading &reading);
    // Adds readings, all or none (in one transaction); as above for each.
    QString Record(QList<TimelineReading> &readings);
    // Adds rank readings, all or none; fills in their ids and missing times.
    QString Record(QList<RankReading> &ranks);

    // The filter's readings (rank readings) in the order of their times, oldest first.
    TimelineResult<QList<TimelineReading>> Readings(const ReadingFilter &filter);
    TimelineResult<QList<RankReading>> Ranks(const ReadingFilter &filter);
    // Readings and rank readings of the filter's keyword, read together.
    TimelineHistory History(const ReadingFilter &filter);
    // The same, answered on the store's thread once read (a window hands it on to its own).
    void HistoryLater(
        const ReadingFilter &filter, std::function<void(const TimelineHistory &)> answer);
    // Every keyword with readings or rank readings, by keyword.
    TimelineResult<QList<TimelineKeyword>> Keywords();
    // Removes the keyword's readings and rank readings; answers how many went.
    TimelineResult<qint64> Forget(const QString &keyword);

    // The keyword's latest readings (rank readings), newest first, at most `count`.
    TimelineResult<QList<TimelineReading>> LatestReadings(const QString &keyword, int count);
    TimelineResult<QList<RankReading>> LatestRanks(const QString &keyword, int count);

    // The ids of the newest reading and rank reading (0 without any): those recorded later
    // have greater ids.
    struct LastIds
    {
        qint64 reading = 0;
        qint64 rank = 0;
    };
    TimelineResult<LastIds> NewestIds();

    // The tracked keywords, in the order they were added (TimelineTracked.cpp).
    TimelineResult<QList<TrackedKeyword>> Tracked();
    // Adds the keywords not tracked yet, since now; answers how many were added.
    TimelineResult<int> Track(const QStringList &keywords);
    // Stops tracking the keywords (their readings stay); answers how many were tracked.
    TimelineResult<int> Untrack(const QStringList &keywords);
    // Notes that a round asked about the keyword at `time` (nothing when it is not tracked).
    QString MarkTrackedRun(const QString &keyword, const QDateTime &time);

    // Every reading (rank reading) of the filter, in the order they were recorded, read a
    // part at a time and handed to `each` on the store's thread; `each` answers false to stop.
    QString ForEachReading(
        const ReadingFilter &filter, const std::function<bool(const TimelineReading &)> &each);
    QString ForEachRank(
        const ReadingFilter &filter, const std::function<bool(const RankReading &)> &each);

    // Told of every reading and rank reading this process records here once it is stored, on
    // the thread that recorded it (never the GUI thread). Answers a number for StopListening.
    struct Listener
    {
        std::function<void(const TimelineReading &)> reading;
        std::function<void(const QList<RankReading> &)> ranks;
    };
    int Listen(Listener listener);
    void StopListening(int id);

private:
    // A copy, so that a listener may stop listening while it is told.
    QList<Listener> Listeners() const;
    // The rows a statement selects with these values bound.
    template<typename Row>
    TimelineResult<QList<Row>> Selected(
        const QString &statement, const QVariantList &values, Row (*rowOf)(const QSqlQuery &));
    template<typename Row>
    TimelineResult<QList<Row>> InTimeOrder(const QString &columns, const QString &table,
        const ReadingFilter &filter, Row (*rowOf)(const QSqlQuery &));
    template<typename Row>
    TimelineResult<QList<Row>> Latest(const QString &columns, const QString &table,
        const QString &keyword, int count, Row (*rowOf)(const QSqlQuery &));
    template<typename Row>
    QString InParts(const QString &columns, const QString &table, const ReadingFilter &filter,
        Row (*rowOf)(const QSqlQuery &), const std::function<bool(const Row &)> &each);

    const TimelineLocation m_location;
    std::unique_ptr<TimelineWorker> m_worker; // owns the thread and the connection
    mutable QMutex m_listenLock;
    QMap<int, Listener> m_listeners; // guarded by m_listenLock
    int m_nextListener = 1; // guarded by m_listenLock
};

// Where notices of the timeline go (a damaged file renamed aside, a recording that failed):
// stderr unless the program says otherwise (the window: its status bar). Called on any thread.
void SetTimelineNoticeReceiver(std::function<void(const QString &)> receiver);
void TellTimelineNotice(const QString &text);

} // namespace kw
