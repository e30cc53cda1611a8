/*
 * Tests the timeline store against a SQLite file in a fresh temporary directory and against a
 * MariaDB server started once for the whole run. Each test builds readings with the helpers below,
 * records them through TimelineStore or the command-line program at KWDESK_CLI_PATH, and reads
 * them back through the store, the export, or its own QSqlDatabase connections. The server is
 * started in initTestCase, and init gives every test a new directory and empty server tables, so
 * tests share no rows. Tests that run the command-line program need its environment from
 * CliEnvironment, which points the services at an unreachable address and keeps the timeline in
 * the file.
 */
#include "core/timeline/TimelineExport.h"
#include "core/timeline/TimelineRecorder.h"
#include "core/timeline/TimelineSchema.h"
#include "core/timeline/TimelineStore.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/mariadb/MariaDbServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/resource.h>

using namespace Qt::StringLiterals;
using kw::RankReading;
using kw::ReadingFilter;
using kw::TimelineLocation;
using kw::TimelineReading;
using kw::TimelineStore;

namespace {

// Builds a reading with fixed category, errors and failed-step text, where only keyword, time and
// the first figure vary; every pandarank figure is nullopt so tests can check that "unknown"
// survives a round trip.
TimelineReading Reading(const QString &keyword, const QDateTime &time, const QString &searches)
{
    TimelineReading r;
    r.time = time;
    r.source = u"query"_s;
    r.keyword = keyword;
    // The leading space is part of the value, so a comparison after reading back also checks that
    // whitespace is not trimmed.
    r.categoryPath = u" > 패션의류 > 여성의류"_s;
    r.itemscout = {{u"搜索量"_s, searches}, {u"商品数"_s, u"1,234"_s}, {u"竞争率"_s, u"0.25"_s}};
    // PANDA Rank failed: its figures are unknown, not "0".
    r.pandarank
        = {{u"搜索量"_s, std::nullopt}, {u"商品数"_s, std::nullopt}, {u"竞争率"_s, std::nullopt}};
    // Raw JSON text kept as recorded; the store is expected to hand back exactly these bytes.
    r.errors
        = R"([{"error":"超时","httpStatus":0,"kind":"timeout","service":"pandarank","step":"realtime","stepName":"实时数据"}])";
    r.failedSteps = u"PANDA 实时数据: 超时"_s;
    return r;
}

// Noon unless an hour is given, so a reading on day d and a rank at hour 13 of the same day sort
// reading first.
QDateTime Day(int day, int hour = 12)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0));
}

// The environment of a kwdesk-cli run whose data directory is `home`; services unreachable,
// and asked unpaced (the writers are to record as fast as they can).
QProcessEnvironment CliEnvironment(const QString &home)
{
    // Starts from this process's environment so that PATH and library paths still reach the child.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KWDESK_HOME"_s, home);
    environment.insert(u"KWDESK_ITEMSCOUT_URL"_s, u"http://127.0.0.1:9"_s);
    environment.insert(u"KWDESK_PANDARANK_URL"_s, u"http://127.0.0.1:9"_s);
    // Rate "0" removes pacing, so the writers record as fast as they can and contend for the file.
    environment.insert(u"KWDESK_ITEMSCOUT_RATE"_s, u"0"_s);
    environment.insert(u"KWDESK_PANDARANK_RATE"_s, u"0"_s);
    // Both are removed so a setting in the test's own environment cannot send the child to the
    // server; its timeline then lands in the file under `home`.
    environment.remove(u"KWDESK_TIMELINE_STORE"_s);
    environment.remove(u"KWDESK_DB_HOST"_s);
    return environment;
}

// A keyword file of `count` keywords "<prefix> n".
QString KeywordFile(const QString &directory, const QString &prefix, int count)
{
    // One keyword per line, UTF-8, each line ending in '\n'; count 3 with prefix "full" gives
    // "full 1" to "full 3" in full.txt.
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += (prefix + u' ' + QString::number(i)).toUtf8() + '\n';
    const QString path = QDir(directory).filePath(prefix + u".txt"_s);
    kwtest::WriteFile(path, text);
    return path;
}

// Returns the row count of `table`, or -1 when the file cannot be opened or the query yields no
// row.
qint64 CountRows(const QString &file, const QString &table)
{
    // The connection name comes from the argument's address, so it differs from names held by
    // other live callers in the same process.
    const QString name = u"count-%1"_s.arg(quintptr(&file));
    qint64 count = -1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        database.setDatabaseName(file);
        // Waits up to 10 s on a file another connection has locked instead of failing at once.
        database.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=10000"_s);
        if (database.open()) {
            QSqlQuery query(u"SELECT COUNT(*) FROM "_s + table, database);
            if (query.next())
                count = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

// Runs SQLite's integrity check on the file without going through the store, so the store's own
// handling of damaged files cannot hide a fault; answers "ok" for a whole file and an empty string
// when it cannot open.
QString IntegrityCheck(const QString &file)
{
    const QString name = u"check-%1"_s.arg(quintptr(&file));
    QString answer;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        database.setDatabaseName(file);
        if (database.open()) {
            QSqlQuery query(u"PRAGMA integrity_check"_s, database);
            if (query.next())
                answer = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return answer;
}

} // namespace

// The store of readings: what goes in comes out (unknown figures stay unknown), in the file and
// on the MariaDB server alike; several processes write at once and lose nothing, not even when
// one is killed; a damaged file is put aside; a full disk fails a recording and nothing else;
// older layouts move forward.
class tst_TimelineStore : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and shared by every test; tables are dropped per test in init.
    kwtest::MariaDbServer m_server;
    // Recreated in init, so each test gets a new empty directory and the old one is removed with
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Returns server coordinates for "database"; any other kind gives timeline.sqlite in the
    // current test directory, so two calls in one test name the same file.
    TimelineLocation Location(const QString &kind) const
    {
        TimelineLocation location;
        if (kind == u"database") {
            location.kind = TimelineLocation::Kind::Database;
            location.host = u"127.0.0.1"_s;
            location.port = m_server.Port();
            location.user = QString::fromLatin1(kwtest::MariaDbServer::User);
            location.password = m_server.Password();
            location.schema = QString::fromLatin1(kwtest::MariaDbServer::Schema);
        } else {
            location.file = m_dir->filePath(u"timeline.sqlite"_s);
        }
        return location;
    }

    // Adds the "file" and "database" rows, so a data-driven test runs once on each store.
    void addKinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file") << u"file"_s;
        QTest::newRow("database") << u"database"_s;
    }

    // Makes the tables of an old layout on a connection of the test's own.
    bool makeOldStore(const QString &kind, int version, const QStringList &statements)
    {
        // Only host, port, credentials and schema, or the file path, are used here; the store
        // itself is not opened.
        const TimelineLocation location = Location(kind);
        bool ok = false;
        {
            // A fixed name is safe because the connection is removed before returning, so the next
            // call can add "old" again.
            QSqlDatabase database = QSqlDatabase::addDatabase(
                kind == u"database" ? u"QMYSQL"_s : u"QSQLITE"_s, u"old"_s);
            if (kind == u"database") {
                database.setHostName(location.host);
                database.setPort(location.port);
                database.setUserName(location.user);
                database.setPassword(location.password);
                database.setDatabaseName(location.schema);
            } else {
                database.setDatabaseName(location.file);
            }
            // CreateTimelineSchemaVersion reports failure as a non-empty string; an empty one
            // means the tables of that version now exist.
            ok = database.open()
                && kw::CreateTimelineSchemaVersion(database,
                    kind == u"database" ? kw::TimelineDialect::Mariadb
                                        : kw::TimelineDialect::Sqlite,
                    version)
                       .isEmpty();
            // Every statement is tried even after a failure, each failure is logged, and any one
            // of them makes the result false.
            for (const QString &statement : statements) {
                QSqlQuery query(database);
                if (!query.exec(statement)) {
                    qWarning() << query.lastError().text();
                    ok = false;
                }
            }
        }
        // Runs after the block above has destroyed its handle, so the connection is no longer in
        // use.
        QSqlDatabase::removeDatabase(u"old"_s);
        return ok;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A non-empty string is the reason the server did not start, shown in the failure.
        const QString error = m_server.Start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // All four timeline tables are dropped from the server schema so no test sees rows or a
        // layout version left by an earlier one.
        for (const char *table :
            {"timeline_readings", "timeline_ranks", "timeline_tracked", "timeline_schema"})
            QVERIFY(m_server.Exec(
                u"DROP TABLE IF EXISTS `qelmarn1`.`%1`"_s.arg(QString::fromLatin1(table))));
    }

    void readingsComeBackAsRecorded_data() { addKinds(); }
    void readingsComeBackAsRecorded()
    {
        QFETCH(QString, kind);
        // Runs against the file and the server with the same expectations.
        TimelineStore store(Location(kind));
        // The second keyword has a trailing space, making it a separate keyword that must not
        // appear in the first one's history.
        QList<TimelineReading> recorded {Reading(u"원피스"_s, Day(3), u"823400"_s),
            Reading(u"원피스 "_s, Day(4), u"1"_s), Reading(u"원피스"_s, Day(5), u"0"_s)};
        recorded[2].yearGrowth = 0.125;
        recorded[2].seasonal = true;
        recorded[2].season = QStringList {u"2025-06"_s, u"2025-07"_s};
        recorded[2].source = u"window"_s;
        // Record fills in a positive id on the passed reading, so later comparisons include the
        // stored id.
        for (TimelineReading &reading : recorded) {
            QCOMPARE(store.Record(reading), QString());
            QVERIFY(reading.id > 0);
        }
        // The three ranks keep "3", empty strings and nullopt apart, and only the last carries an
        // error text; comparing them read back proves each of the three is stored as itself.
        QList<RankReading> ranks {
            {0, Day(3, 13), u"원피스"_s, u"켈마른"_s, u"3"_s, u"1페이지 3위"_s, std::nullopt},
            {0, Day(4, 13), u"원피스"_s, u"켈마른"_s, u""_s, u""_s, std::nullopt},
            {0, Day(5, 13), u"원피스"_s, u"켈마른"_s, std::nullopt, std::nullopt,
                u"查询排名失败：服务返回错误状态 500"_s}};
        QCOMPARE(store.Record(ranks), QString());

        // One keyword, oldest first; "원피스 " is another keyword.
        const kw::TimelineHistory history = store.History({u"원피스"_s, {}, {}});
        QCOMPARE(history.error, QString());
        // Day 4 belongs to the trailing-space keyword, so the history holds days 3 and 5 only.
        QCOMPARE(history.readings, (QList<TimelineReading> {recorded[0], recorded[2]}));
        QCOMPARE(history.ranks, ranks);
        // The first pandarank figure was nullopt when recorded and must still have no value, not
        // "0" or an empty string.
        QVERIFY(!history.readings[0].pandarank[0].value.has_value());
        QCOMPARE(
            kw::ReadingTimeText(history.readings[0].time), kw::ReadingTimeText(recorded[0].time));
        // Days, both ends included.
        QCOMPARE(store.Readings({u"원피스"_s, QDate(2026, 3, 4), QDate(2026, 3, 5)}).value,
            QList<TimelineReading> {recorded[2]});
        // No lower bound and an upper bound of day 4 take the ranks of days 3 and 4, the first two
        // of the list.
        QCOMPARE(
            store.Ranks({u"원피스"_s, std::nullopt, QDate(2026, 3, 4)}).value, ranks.mid(0, 2));

        const auto keywords = store.Keywords();
        QCOMPARE(keywords.error, QString());
        // Two keywords, the exact one and its trailing-space twin.
        QCOMPARE(keywords.value.size(), 2);
        QCOMPARE(keywords.value[0].keyword, u"원피스"_s);
        QCOMPARE(keywords.value[0].readings, 2);
        QCOMPARE(keywords.value[0].ranks, 3);
        // first and last cover readings and ranks together: the earliest is the day-3 reading at
        // noon, the latest the day-5 rank at 13:00.
        QCOMPARE(keywords.value[0].first, Day(3));
        QCOMPARE(keywords.value[0].last, Day(5, 13));
        QCOMPARE(keywords.value[1].readings, 1);

        // Forgetting takes one keyword's readings and ranks, nothing else.
        const auto removed = store.Forget(u"원피스"_s);
        QCOMPARE(removed.error, QString());
        // Five rows go: two readings and three ranks.
        QCOMPARE(removed.value, 5);
        QCOMPARE(store.Readings({}).value, QList<TimelineReading> {recorded[1]});
        // Forgetting a keyword with no rows left succeeds and counts zero.
        QCOMPARE(store.Forget(u"원피스"_s).value, 0);
    }

    // A window hears of a reading once it is stored, and reads a keyword's history without
    // waiting for it.
    void listenersHearOfNewReadings()
    {
        // File store only; listening does not depend on where the rows are kept.
        TimelineStore store(Location(u"file"_s));
        std::mutex lock;
        QList<TimelineReading> heard;
        QList<RankReading> heardRanks;
        // Listen returns an id for StopListening; the mutexes guard the lists in case the store
        // calls back on another thread.
        const int id = store.Listen({[&](const TimelineReading &reading) {
                                         std::lock_guard guard(lock);
                                         heard.append(reading);
                                     },
            [&](const QList<RankReading> &ranks) {
                std::lock_guard guard(lock);
                heardRanks.append(ranks);
            }});
        TimelineReading reading = Reading(u"a"_s, Day(1), u"5"_s);
        QCOMPARE(store.Record(reading), QString());
        QList<RankReading> ranks {{0, Day(1), u"a"_s, u"m"_s, u"1"_s, u"x"_s, std::nullopt}};
        QCOMPARE(store.Record(ranks), QString());
        // After this no callback runs, so the day-2 reading must not reach `heard`.
        store.StopListening(id);
        TimelineReading unheard = Reading(u"a"_s, Day(2), u"6"_s);
        QCOMPARE(store.Record(unheard), QString());
        QCOMPARE(heard, QList<TimelineReading> {reading});
        QCOMPARE(heardRanks, ranks);

        // HistoryLater answers through its callback; the promise lets the test wait up to 30 s for
        // it and fails instead of hanging.
        std::promise<kw::TimelineHistory> answered;
        store.HistoryLater({u"a"_s, {}, {}},
            [&](const kw::TimelineHistory &history) { answered.set_value(history); });
        auto future = answered.get_future();
        QCOMPARE(future.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        // The history holds both readings, the unheard one too, because stopping listening does
        // not stop recording.
        QCOMPARE(future.get().readings, (QList<TimelineReading> {reading, unheard}));
    }

    // Four kwdesk-cli processes and this process's store record at once: every reading is
    // there.
    void concurrentWritersLoseNothing()
    {
        // The command-line writers and this store use the same directory, so all of them write
        // timeline.sqlite there.
        const QString home = m_dir->path();
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < 4; ++w) {
            // Each writer gets its own file of 200 keywords, "writer0 1" to "writer3 200".
            const QString file = KeywordFile(home, u"writer%1"_s.arg(w), 200);
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(CliEnvironment(home));
            process->start(QStringLiteral(KWDESK_CLI_PATH),
                {u"batch"_s, file, u"--out"_s, QDir(home).filePath(u"out%1"_s.arg(w)), u"--jobs"_s,
                    u"4"_s});
            writers.push_back(std::move(process));
        }
        TimelineStore store(Location(u"file"_s));
        QStringList failures;
        std::vector<std::thread> threads;
        std::mutex lock;
        // Four threads of 50 readings each add 200 to the 800 from the processes, 1000 in all.
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < 50; ++i) {
                    TimelineReading reading = Reading(
                        u"here %1 %2"_s.arg(t).arg(i), kw::ReadingTimeNow(), QString::number(i));
                    if (const QString error = store.Record(reading); !error.isEmpty()) {
                        std::lock_guard guard(lock);
                        failures.append(error);
                    }
                }
            });
        // Threads are joined before the processes are awaited, so this store's writes overlap
        // theirs.
        for (std::thread &thread : threads)
            thread.join();
        for (const auto &process : writers) {
            // Allows four minutes per writer for 200 keywords against unreachable services.
            QVERIFY(process->waitForFinished(240000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            // Every step failed (no service to answer): status 3, and no recording failed.
            QCOMPARE(process->exitCode(), 3);
            QVERIFY2(
                !process->readAllStandardError().contains("时间线记录失败"), "a recording failed");
        }
        QCOMPARE(failures, QStringList());
        QCOMPARE(store.Readings({}).value.size(), 1000);
        // Spot-checks the first, a middle and the last keyword of each writer, each exactly once.
        for (int w = 0; w < 4; ++w)
            for (const int i : {1, 100, 200})
                QCOMPARE(store.Readings({u"writer%1 %2"_s.arg(w).arg(i), {}, {}}).value.size(), 1);
    }

    // A writer killed while it records: the store opens, whole, and every reading the writer
    // reported done is there.
    void killedWriterLeavesEveryReportedReading()
    {
        const QString home = m_dir->path();
        QProcess writer;
        writer.setProcessEnvironment(CliEnvironment(home));
        // 5000 keywords keep the writer busy long enough to be killed in the middle of recording.
        writer.start(QStringLiteral(KWDESK_CLI_PATH),
            {u"batch"_s, KeywordFile(home, u"killed"_s, 5000), u"--out"_s,
                QDir(home).filePath(u"out"_s), u"--jobs"_s, u"4"_s});
        QVERIFY(writer.waitForStarted());
        QByteArray reported;
        // Matches a progress line on the error output and captures its keyword, "killed" and a
        // number, in the form KeywordFile wrote it.
        static const QRegularExpression done(u"^\\d+/\\d+ \\d+ (killed \\d+): "_s);
        // Re-parses everything read so far on each call; a line split across reads matches once
        // its end arrives.
        const auto reportedKeywords = [&] {
            QStringList keywords;
            for (const QByteArray &line : reported.split('\n'))
                if (const auto match = done.match(QString::fromUtf8(line)); match.hasMatch())
                    keywords.append(match.captured(1));
            return keywords;
        };
        QElapsedTimer clock;
        clock.start();
        // Reads error output in 100 ms waits until at least 100 keywords are reported, giving up
        // after 120 s.
        while (reportedKeywords().size() < 100 && clock.elapsed() < 120000) {
            writer.waitForReadyRead(100);
            reported += writer.readAllStandardError();
        }
        QVERIFY(reportedKeywords().size() >= 100);
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(30000));
        // Collects what was written before the kill, so keywords reported late must also be
        // stored.
        reported += writer.readAllStandardError();

        const QString file = Location(u"file"_s).file;
        // Checked before the store opens the file, so a store that set a damaged file aside could
        // not make this pass.
        QCOMPARE(IntegrityCheck(file), u"ok"_s);
        TimelineStore store(Location(u"file"_s));
        QStringList stored;
        for (const TimelineReading &reading : store.Readings({}).value)
            stored.append(reading.keyword);
        for (const QString &keyword : reportedKeywords())
            QVERIFY2(stored.contains(keyword), qPrintable(keyword));
        // A new recording must succeed, so the killed writer left no lock that blocks later
        // writers.
        TimelineReading after = Reading(u"after"_s, Day(1), u"1"_s);
        QCOMPARE(store.Record(after), QString());
    }

    void damagedFileIsPutAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        // One row has no SQLite header at all; the other has a valid-looking header followed by
        // filler.
        QTest::newRow("not a database") << QByteArray(5000, 'x');
        QByteArray header("SQLite format 3\0", 16);
        QTest::newRow("header, then garbage") << header + QByteArray(8192, '\xA5');
    }
    void damagedFileIsPutAside()
    {
        QFETCH(QByteArray, content);
        const QString file = Location(u"file"_s).file;
        QVERIFY(kwtest::WriteFile(file, content));
        QStringList told;
        std::mutex lock;
        // The receiver captures locals by reference, so it is reset below before they go out of
        // scope.
        kw::SetTimelineNoticeReceiver([&](const QString &text) {
            std::lock_guard guard(lock);
            told.append(text);
        });
        TimelineReading reading = Reading(u"a"_s, Day(1), u"1"_s);
        QString error;
        {
            // The store lives only in this block, so its file is closed before the directory is
            // inspected.
            TimelineStore store(Location(u"file"_s));
            error = store.Record(reading);
        }
        kw::SetTimelineNoticeReceiver(nullptr);
        // The recording succeeds because the damaged file was moved and a fresh store made in its
        // place.
        QCOMPARE(error, QString());
        const QStringList aside
            = QDir(m_dir->path()).entryList({u"timeline.damaged-*.sqlite"_s}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        // The set-aside copy holds the damaged bytes unchanged.
        QCOMPARE(kwtest::ReadFile(m_dir->filePath(aside[0])), content);
        QCOMPARE(told.size(), 1);
        // Exactly one notice is given, and it names the set-aside file.
        QVERIFY2(told[0].contains(aside[0]), qPrintable(told[0]));
        QCOMPARE(CountRows(file, u"timeline_readings"_s), 1);
    }

    // The disk fills up (a file-size limit on the program): the query is printed as ever, the
    // failed recording is told once, and the store holds what it held.
    void fullDiskFailsTheRecordingOnly()
    {
        const QString home = m_dir->path();
        {
            // Writes one reading and closes the store before the command-line program starts, so
            // that reading is the only thing the store should hold afterwards.
            TimelineStore store(Location(u"file"_s));
            TimelineReading before = Reading(u"before"_s, Day(1), u"1"_s);
            QCOMPARE(store.Record(before), QString());
        }
        QProcess cli;
        cli.setProcessEnvironment(CliEnvironment(home));
        // Runs in the child after fork and before exec, so the limits bind the program and not the
        // test.
        cli.setChildProcessModifier([] {
            // Ignored, a write past the limit fails (EFBIG) rather than ending the program.
            std::signal(SIGXFSZ, SIG_IGN);
            // Caps any file the child writes at 8192 bytes.
            const rlimit limit {8192, 8192};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        cli.start(QStringLiteral(KWDESK_CLI_PATH),
            {u"batch"_s, KeywordFile(home, u"full"_s, 3), u"--out"_s,
                QDir(home).filePath(u"out"_s)});
        QVERIFY(cli.waitForFinished(120000));
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        const QByteArray err = cli.readAllStandardError();
        // Exit status 3 follows the other tests: every service step failed, and no other error
        // raised it.
        QCOMPARE(cli.exitCode(), 3); // every step failed: no service answers here
        // The recording-failure message appears once, not once per keyword.
        QVERIFY2(err.count("时间线记录失败") == 1, err.constData());
        QVERIFY2(err.contains("3/3"), err.constData()); // every keyword ran to its end
        // The summary is still written, so only the timeline recording was hit by the limit.
        QVERIFY(QFile::exists(QDir(home).filePath(u"out/summary.json"_s)));

        TimelineStore store(Location(u"file"_s));
        const auto readings = store.Readings({});
        QCOMPARE(readings.error, QString());
        // The store still opens without error and holds just "before", nothing partly written.
        QCOMPARE(readings.value.size(), 1);
        QCOMPARE(readings.value[0].keyword, u"before"_s);
    }

    void olderLayoutMovesForward_data() { addKinds(); }
    void olderLayoutMovesForward()
    {
        QFETCH(QString, kind);
        // A version 1 layout with one row of its own; the stored offset of 32400 seconds is nine
        // hours, which is why the time reads back as 09:00 at +09:00.
        QVERIFY(makeOldStore(kind, 1,
            {u"INSERT INTO timeline_readings (utc, utcOffset, source, keyword, categoryPath, "
             "itemscout, pandarank, errors, failedSteps) VALUES (1767225600, 32400, 'batch', "
             "'old', '', '{\"搜索量\": \"7\"}', '{\"搜索量\": null}', '[]', '')"_s}));
        // Opening the store moves the layout forward before the first recording.
        TimelineStore store(Location(kind));
        TimelineReading reading = Reading(u"old"_s, Day(1), u"8"_s);
        reading.yearGrowth = -0.5;
        reading.seasonal = false;
        QCOMPARE(store.Record(reading), QString());
        const auto readings = store.Readings({u"old"_s, {}, {}});
        QCOMPARE(readings.error, QString());
        QCOMPARE(readings.value.size(), 2);
        const TimelineReading &old = readings.value[0];
        QCOMPARE(kw::ReadingTimeText(old.time), u"2026-01-01T09:00:00+09:00"_s);
        QCOMPARE(old.itemscout, (kw::ReadingFigures {{u"搜索量"_s, u"7"_s}}));
        QCOMPARE(old.pandarank, (kw::ReadingFigures {{u"搜索量"_s, std::nullopt}}));
        // Columns the old layout lacked read back as empty optionals, not as zero or false.
        QVERIFY(!old.yearGrowth && !old.seasonal && !old.season);
        // The old row's time is earlier than day 1 of the test's month, so it sorts first and the
        // new reading second.
        QCOMPARE(readings.value[1], reading);
        // The tracked keywords came with the newest layout.
        QCOMPARE(store.Track({u"old"_s}).value, 1);
        QCOMPARE(store.Tracked().value.size(), 1);
    }

    // The tracked keywords live beside the readings: added once each, in the order added,
    // their last round noted, removed without their readings.
    void trackedKeywordsKeptWithTheReadings_data() { addKinds(); }
    void trackedKeywordsKeptWithTheReadings()
    {
        QFETCH(QString, kind);
        TimelineStore store(Location(kind));
        // The trailing-space keyword is counted apart, so all three are new.
        const auto added = store.Track({u"원피스"_s, u"캠핑 의자"_s, u"원피스 "_s});
        QCOMPARE(added.error, QString());
        QCOMPARE(added.value, 3);
        // Only "여름" is new; a keyword already tracked is skipped and not counted.
        QCOMPARE(store.Track({u"캠핑 의자"_s, u"여름"_s}).value, 1);
        QCOMPARE(store.MarkTrackedRun(u"캠핑 의자"_s, Day(5, 7)), QString());
        // Marking a keyword that is not tracked returns no error and adds nothing; the loop below
        // shows it did not appear.
        QCOMPARE(store.MarkTrackedRun(u"not tracked"_s, Day(5, 7)), QString());
        auto tracked = store.Tracked();
        QCOMPARE(tracked.error, QString());
        QStringList keywords;
        for (const kw::TrackedKeyword &keyword : tracked.value) {
            keywords.append(keyword.keyword);
            QVERIFY(keyword.since.isValid());
            // since is set for every tracked keyword, lastRun only for the one marked.
            QCOMPARE(keyword.lastRun.isValid(), keyword.keyword == u"캠핑 의자");
        }
        // The order is that of adding, the second Track call's new keyword last.
        QCOMPARE(keywords, (QStringList {u"원피스"_s, u"캠핑 의자"_s, u"원피스 "_s, u"여름"_s}));
        QCOMPARE(kw::ReadingTimeText(tracked.value[1].lastRun), kw::ReadingTimeText(Day(5, 7)));

        // Recorded out of time order (days 3, 5, 4), so the newest-first result below cannot come
        // from insertion order.
        QList<TimelineReading> readings {Reading(u"원피스"_s, Day(3), u"1"_s),
            Reading(u"원피스"_s, Day(5), u"3"_s), Reading(u"원피스"_s, Day(4), u"2"_s)};
        QCOMPARE(store.Record(readings), QString());
        // The unknown keyword is ignored; one is removed, and its readings stay.
        const auto removed = store.Untrack({u"원피스"_s, u"없는"_s});
        QCOMPARE(removed.error, QString());
        QCOMPARE(removed.value, 1);
        QCOMPARE(store.Tracked().value.size(), 3);
        // Newest first, as many as asked.
        QCOMPARE(store.LatestReadings(u"원피스"_s, 2).value,
            (QList<TimelineReading> {readings[1], readings[2]}));
    }

    // timeline/store = database puts the process's timeline on the configured server, for the
    // window's recordings and kwdesk-cli alike.
    void settingPutsTheTimelineOnTheServer()
    {
        // Holds the setting for the test's duration; unlike CliEnvironment, the copy taken below
        // still carries it, so the child also uses the server.
        kwtest::ScopedEnvironment environment;
        environment.Set("KWDESK_TIMELINE_STORE", u"database"_s);
        // Default builds the store from the process settings; its location must equal the test
        // server's coordinates.
        const auto store = TimelineStore::Default();
        QCOMPARE(store->Location(), Location(u"database"_s));
        TimelineReading reading = Reading(u"공유"_s, Day(2), u"3"_s);
        // Recording through the default store returns true on success, and the row is then read
        // straight from the server.
        QVERIFY(kw::RecordTimelineReading(reading));
        QCOMPARE(m_server.Rows(u"SELECT keyword, source FROM `qelmarn1`.`timeline_readings`"_s),
            (QList<QStringList> {{u"공유"_s, u"query"_s}}));

        QProcessEnvironment cli = QProcessEnvironment::systemEnvironment();
        cli.insert(u"KWDESK_HOME"_s, m_dir->path());
        QProcess history;
        history.setProcessEnvironment(cli);
        history.start(QStringLiteral(KWDESK_CLI_PATH), {u"history"_s});
        QVERIFY(history.waitForFinished(60000));
        QCOMPARE(history.exitCode(), 0);
        // The history command lists the keyword with one reading, read from the server.
        QVERIFY(history.readAllStandardOutput().contains("\"keyword\": \"공유\", \"readings\": 1"));
        // No timeline file was made in the data directory, so neither process fell back to the
        // file.
        QVERIFY(!QFile::exists(Location(u"file"_s).file));
    }

    // A store written by a newer program is not written to.
    void newerLayoutIsRefused()
    {
        // Builds the current layout, then marks it as version 99, above any this program knows.
        QVERIFY(makeOldStore(
            u"file"_s, kw::TimelineSchemaVersion, {u"UPDATE timeline_schema SET version = 99"_s}));
        TimelineStore store(Location(u"file"_s));
        TimelineReading reading = Reading(u"a"_s, Day(1), u"1"_s);
        // The error names the version found, and nothing is written: the count stays zero.
        QVERIFY(store.Record(reading).contains(u"99"_s));
        QCOMPARE(CountRows(Location(u"file"_s).file, u"timeline_readings"_s), 0);
    }

    // The export hands rows from the store's thread to the writing one in batches: every row
    // arrives once, in order, its empty cells kept in their places, across batches and the
    // part of one at the end.
    void exportKeepsEveryRowInItsPlace()
    {
        TimelineStore store(Location(u"file"_s));
        // 1300 rows are enough for several batches and a partial one at the end.
        constexpr int Count = 1300;
        QList<TimelineReading> readings;
        for (int i = 0; i < Count; ++i) {
            // Days cycle through 1 to 28, so rows span the month and repeat days.
            TimelineReading reading = Reading(u"k%1"_s.arg(i), Day(1 + i % 28), QString::number(i));
            // Every third row has an empty category and every fifth an empty second figure; row 15
            // has both, row 7 neither ("k7", category present, "7", "14").
            if (i % 3 == 0)
                reading.categoryPath.clear();
            reading.itemscout[1].value = QString::number(2 * i);
            if (i % 5 == 0)
                reading.itemscout[1].value.reset();
            readings.append(reading);
        }
        QCOMPARE(store.Record(readings), QString());
        const QStringList labels {u"搜索量"_s, u"商品数"_s, u"竞争率"_s};
        const QString file = m_dir->filePath(u"all.csv"_s);
        const auto exported = kw::ExportTimeline(store, file, {}, labels, labels);
        QCOMPARE(exported.error, QString());
        QCOMPARE(exported.value.readings, Count);
        // Skips the three bytes before the title line; splitting on '\n' leaves the titles, 1300
        // rows and an empty piece after the last newline.
        QList<QByteArray> lines = kwtest::ReadFile(file).mid(3).split('\n');
        QCOMPARE(lines.size(), Count + 2); // titles, the readings, the end of the last line
        for (int i = 0; i < Count; ++i) {
            // Drops each row's trailing byte before splitting; a plain split on ',' works because
            // no value here contains a comma.
            const QList<QByteArray> fields = lines[i + 1].chopped(1).split(',');
            // Twelve columns: four leading ones, two figures per label for three labels, and two
            // more.
            QCOMPARE(fields.size(), 4 + 2 * labels.size() + 2);
            QCOMPARE(fields[2], QByteArray("k") + QByteArray::number(i));
            QCOMPARE(fields[3].isEmpty(), i % 3 == 0);
            QCOMPARE(fields[4], QByteArray::number(i));
            // An empty figure stays an empty field in its place, so later columns do not shift.
            QCOMPARE(fields[5], i % 5 == 0 ? QByteArray() : QByteArray::number(2 * i));
        }
    }
};

QTEST_GUILESS_MAIN(tst_TimelineStore)
#include "tst_timelinestore.moc"
