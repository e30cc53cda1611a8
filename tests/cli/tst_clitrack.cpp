/*
 * Drives kwdesk-cli's track command end to end: each test starts from a reset simulator and a
 * fresh temporary home, runs the CLI through Track or kwtest::RunCli, and reads its JSON on
 * stdout, its messages on stderr and the files it leaves in the home. The simulator's figures are
 * set before each round, so a round's alerts come from the difference between what it reads now
 * and what an earlier round stored. initTestCase starts a private dbus-daemon and sets
 * DBUS_SESSION_BUS_ADDRESS to it before any test runs, so the CLI's notifications reach
 * NotificationService; cleanupTestCase takes the bus down in reverse order.
 */
#include "cli/CliRun.h"
#include "core/results/FavouritesStore.h"
#include "support/TestEnvironment.h"
#include "support/http/NetworkTestTools.h"
#include "support/simulator/SimulatedWorld.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;
using kwtest::Scenario;
using kwtest::SimulatedFigures;

namespace {

// Text that is not JSON, or whose top value is an array, yields an empty object, so a later
// value() lookup reads undefined rather than failing.
QJsonObject Json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// An alert as the tests name it: "keyword kind [service] [before>after]"; the figures' texts
// only for the rank, whose texts the test knows exactly.
QString Described(const QJsonObject &alert)
{
    QString text = alert.value(u"keyword"_s).toString() + u' ' + alert.value(u"kind"_s).toString();
    // An alert with a service is named by the service alone, so {keyword alpha, kind volumeUp,
    // service itemscout} reads "alpha volumeUp itemscout", and its before and after figures are
    // left out.
    if (alert.contains(u"service"_s))
        return text + u' ' + alert.value(u"service"_s).toString();
    const auto figure = [&](const QString &name) {
        // A missing figure, such as a rank not found before, is JSON null and reads "null", as in
        // "beta rankFound null>20"; toString gives an empty string for a number, so the rank
        // figures must come as strings for "12>7" to match.
        return alert.value(name).isNull() ? u"null"_s : alert.value(name).toString();
    };
    return text + u' ' + figure(u"before"_s) + u'>' + figure(u"after"_s);
}

// Keeps the array's order, so comparing the result with a list also checks the order in which the
// CLI printed the alerts.
QStringList Described(const QJsonArray &alerts)
{
    QStringList described;
    for (const QJsonValue &alert : alerts)
        described.append(Described(alert.toObject()));
    return described;
}

// A file that cannot be opened reads as empty, so the alert log counts as empty before the CLI has
// created it; the interrupted round polls it this way.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The desktop's notification service, on the test's own session bus: keeps what it is told.
// It lives on a thread of its own, so that it answers while the test waits for kwdesk-cli.
class NotificationService final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // One Notify call's app name, summary and body; the other arguments are dropped.
    struct Notice
    {
        QString app;
        QString summary;
        QString body;
    };

    // Returns a copy taken under the lock, since the test thread reads while the service thread
    // may be appending from a D-Bus call.
    QList<Notice> Received() const
    {
        QMutexLocker guard(&m_lock);
        return m_received;
    }

public Q_SLOTS:
    // Exported as a D-Bus method through ExportAllSlots. The returned id is the count of notices
    // so far, so the first is 1, and since the list only grows, ids do not repeat within a test
    // case.
    uint Notify(const QString &app, uint replaces, const QString &icon, const QString &summary,
        const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        Q_UNUSED(replaces);
        Q_UNUSED(icon);
        Q_UNUSED(actions);
        Q_UNUSED(hints);
        Q_UNUSED(timeout);
        QMutexLocker guard(&m_lock);
        m_received.append({app, summary, body});
        return uint(m_received.size());
    }

private:
    // mutable so that the const Received can lock it.
    mutable QMutex m_lock;
    QList<Notice> m_received; // guarded by m_lock
};

// kwdesk-cli track: the tracked keywords, the round against the simulator with figures that
// change between rounds, its alerts and notification, and the schedule's units.
class tst_CliTrack : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedWorld m_world;
    // Declared after m_world, so it is bound to the simulator of an already constructed world.
    kwtest::ServiceSimulator &m_simulator = m_world.Simulator();
    std::unique_ptr<kwtest::TemporaryHome> m_home; // each test's own data directory
    QProcess m_bus; // the test's private session bus
    QThread m_serviceThread;
    NotificationService *m_notifications = nullptr; // lives on m_serviceThread
    // Lives as long as the test object, so the bus address it sets holds for every test of the
    // case.
    kwtest::ScopedEnvironment m_environment;

    // Prefixes the arguments with track and returns the exit code, stdout and stderr of that run.
    kwtest::CliOutcome Track(const QStringList &arguments)
    {
        return kwtest::RunCli(QStringList {u"track"_s} + arguments);
    }

    // Keeps the order in which list prints the keywords; a failed list gives the single entry
    // "exit N", so a failing comparison shows the exit code instead of an empty list.
    QStringList TrackedKeywords()
    {
        const kwtest::CliOutcome listed = Track({u"list"_s});
        if (listed.exitCode != 0)
            return {u"exit %1"_s.arg(listed.exitCode)};
        QStringList keywords;
        for (const QJsonValue &k : Json(listed.out).value(u"tracked"_s).toArray())
            keywords.append(k.toObject().value(u"keyword"_s).toString());
        return keywords;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_world.Start());
        // A session bus of the test's own, and a notification service on it.
        m_bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
        QVERIFY2(m_bus.waitForStarted(), qPrintable(m_bus.errorString()));
        // With --print-address=1 the daemon writes the bus address as the first line of its
        // stdout; this waits up to 10 s for that line.
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
        const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
        QVERIFY(!address.isEmpty());
        // Set before any test runs, so every kwdesk-cli process started later finds the private
        // bus.
        m_environment.Set("DBUS_SESSION_BUS_ADDRESS", address);
        // A named connection; cleanupTestCase disconnects it by the same name.
        QDBusConnection bus = QDBusConnection::connectToBus(address, u"kwtest-session"_s);
        QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
        // Created without a parent so that it can be moved to another thread; cleanupTestCase
        // deletes it by hand once that thread has stopped.
        m_notifications = new NotificationService;
        m_notifications->moveToThread(&m_serviceThread);
        m_serviceThread.start();
        // Calls from the bus are delivered on the object's own thread, so Notify answers while the
        // test thread is blocked waiting for the CLI.
        QVERIFY(bus.registerObject(
            u"/org/freedesktop/Notifications"_s, m_notifications, QDBusConnection::ExportAllSlots));
        // Claiming the well-known name is what routes the CLI's notifications to this object.
        QVERIFY(bus.registerService(u"org.freedesktop.Notifications"_s));
    }

    void cleanupTestCase()
    {
        // Disconnects first so no more calls arrive, then stops the thread; the object that lives
        // on it is deleted only after wait returns.
        QDBusConnection::disconnectFromBus(u"kwtest-session"_s);
        m_serviceThread.quit();
        m_serviceThread.wait();
        delete m_notifications;
        // The daemon runs with --nofork, so killing this process ends the bus.
        m_bus.kill();
        m_bus.waitForFinished();
    }

    void init()
    {
        m_world.Reset();
        // The old home is released before the new one is made, so the two never exist together.
        m_home.reset();
        m_home = std::make_unique<kwtest::TemporaryHome>();
    }

    // Each row is a track command line the CLI must refuse: missing or extra arguments, an unknown
    // subcommand or option, 9 jobs, hour 25, a time with no minutes and a weekly schedule.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList {};
        QTest::newRow("unknown") << QStringList {u"follow"_s};
        QTest::newRow("add nothing") << QStringList {u"add"_s};
        QTest::newRow("add a blank keyword") << QStringList {u"add"_s, u" "_s};
        QTest::newRow("add with an unknown option") << QStringList {u"add"_s, u"--all"_s};
        QTest::newRow("remove nothing") << QStringList {u"remove"_s};
        QTest::newRow("list with more") << QStringList {u"list"_s, u"a"_s};
        QTest::newRow("run with 9 jobs") << QStringList {u"run"_s, u"--jobs"_s, u"9"_s};
        QTest::newRow("run with a keyword") << QStringList {u"run"_s, u"a"_s};
        QTest::newRow("schedule at 25:00") << QStringList {u"schedule"_s, u"daily"_s, u"25:00"_s};
        QTest::newRow("schedule at 7") << QStringList {u"schedule"_s, u"daily"_s, u"7"_s};
        QTest::newRow("schedule weekly") << QStringList {u"schedule"_s, u"weekly"_s, u"07:00"_s};
        QTest::newRow("unschedule with more") << QStringList {u"unschedule"_s, u"now"_s};
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        const kwtest::CliOutcome outcome = Track(arguments);
        // Exit 2 for a usage error, with stdout empty so no JSON can be taken for a result, and
        // the reason on stderr.
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(!outcome.err.isEmpty());
    }

    void trackedKeywordsAddedAndRemoved()
    {
        // A duplicate within one call counts once and surrounding spaces are trimmed: 원피스 twice
        // plus " 캠핑 의자 " adds 2.
        kwtest::CliOutcome added = Track({u"add"_s, u"원피스"_s, u" 캠핑 의자 "_s, u"원피스"_s});
        QCOMPARE(added.exitCode, 0);
        QCOMPARE(Json(added.out).value(u"added"_s).toInt(), 2);
        // 캠핑 의자 is already tracked, so only 여름 counts.
        added = Track({u"add"_s, u"캠핑 의자"_s, u"여름"_s});
        QCOMPARE(added.exitCode, 0);
        QCOMPARE(Json(added.out).value(u"added"_s).toInt(), 1);

        const kwtest::CliOutcome listed = Track({u"list"_s});
        QCOMPARE(listed.exitCode, 0);
        const QJsonArray tracked = Json(listed.out).value(u"tracked"_s).toArray();
        QCOMPARE(tracked.size(), 3);
        // A newly added keyword has an ISO since time and a null lastRun until a round reads it.
        for (const QJsonValue &k : tracked) {
            QVERIFY(QDateTime::fromString(k[u"since"_s].toString(), Qt::ISODate).isValid());
            QVERIFY(k[u"lastRun"_s].isNull());
        }
        // The list keeps the order in which keywords were added.
        QCOMPARE(TrackedKeywords(), (QStringList {u"원피스"_s, u"캠핑 의자"_s, u"여름"_s}));

        // Removing a keyword that is not tracked is not an error; it just does not count.
        const kwtest::CliOutcome removed = Track({u"remove"_s, u"원피스"_s, u"없는"_s});
        QCOMPARE(removed.exitCode, 0);
        QCOMPARE(Json(removed.out).value(u"removed"_s).toInt(), 1);
        QCOMPARE(TrackedKeywords(), (QStringList {u"캠핑 의자"_s, u"여름"_s}));

        // Every favourite's keyword, once.
        kw::FavouritesStore favourites(m_home->FilePath(u"favourites.json"_s));
        // Favourites 1 and 3 share a keyword, 2's is already tracked and 4's is blank, so
        // --favourites adds only 비치 샌들, at the end of the list.
        QCOMPARE(favourites.Append({{u"1"_s, u"비치 샌들"_s}, {u"2"_s, u"여름"_s},
                     {u"3"_s, u"비치 샌들"_s}, {u"4"_s, u" "_s}}),
            kw::FavouritesStore::Status::Done);
        added = Track({u"add"_s, u"--favourites"_s});
        QCOMPARE(added.exitCode, 0);
        QCOMPARE(Json(added.out).value(u"added"_s).toInt(), 1);
        QCOMPARE(TrackedKeywords(), (QStringList {u"캠핑 의자"_s, u"여름"_s, u"비치 샌들"_s}));
    }

    // Four rounds: the first readings raise nothing; figures moved raise their alerts (on
    // stdout, in alerts.jsonl and in one notification); a keyword that fails raises nothing,
    // and the round after it compares with the last reading known, not the failed one.
    void roundsAlertWhatMoved()
    {
        // The third figure is the rank: 0 for beta reads as no rank, which the second round
        // reports as "null>20". The competition ratios named below are the second figure over the
        // first, e.g. 500/1000 = 0.5.
        m_simulator.SetKeywordFigures(u"alpha"_s, SimulatedFigures {1000, 200, 12});
        m_simulator.SetKeywordFigures(u"beta"_s, SimulatedFigures {1000, 500, 0});
        QCOMPARE(Track({u"add"_s, u"alpha"_s, u"beta"_s, u"gamma"_s}).exitCode, 0);
        const QString alertLog = m_home->FilePath(u"alerts.jsonl"_s);
        // The service outlives each test and keeps every notice of the test case, so counts are
        // taken relative to this.
        const int noticesBefore = int(m_notifications->Received().size());

        kwtest::CliOutcome round = Track({u"run"_s});
        QCOMPARE(round.exitCode, 0);
        QJsonObject printed = Json(round.out);
        // The first round only stores readings: with nothing to compare against it raises no alert
        // and writes no alert log.
        QCOMPARE(printed.value(u"keywords"_s).toInt(), 3);
        QCOMPARE(printed.value(u"failed"_s).toInt(), 0);
        QCOMPARE(printed.value(u"alerts"_s).toArray(), QJsonArray());
        QVERIFY(!QFile::exists(alertLog));
        // Each tracked keyword gets a lastRun once a round has read it.
        for (const QJsonValue &k : Json(Track({u"list"_s}).out).value(u"tracked"_s).toArray())
            QVERIFY(!k[u"lastRun"_s].isNull());

        // alpha: rank 12 -> 7, 搜索量 +30% (competition the same); beta: ranked now, 竞争率 from
        // 0.5 (blue) to 1.5 (no colour); gamma as it was.
        m_simulator.SetKeywordFigures(u"alpha"_s, SimulatedFigures {1300, 260, 7});
        // alpha's competition stays 260/1300 = 0.2, as it was at 200/1000, so alpha raises no
        // competition alert.
        m_simulator.SetKeywordFigures(u"beta"_s, SimulatedFigures {1000, 1500, 20});
        round = Track({u"run"_s, u"--jobs"_s, u"3"_s});
        QCOMPARE(round.exitCode, 0);
        printed = Json(round.out);
        const QStringList moved {u"alpha rankUp 12>7"_s, u"alpha volumeUp itemscout"_s,
            u"alpha volumeUp pandarank"_s, u"beta rankFound null>20"_s,
            u"beta competitionBand itemscout"_s, u"beta competitionBand pandarank"_s};
        // The printed alerts come in exactly this order even with 3 jobs; the log is compared
        // sorted instead, since keywords may end in any order.
        QCOMPARE(Described(printed.value(u"alerts"_s).toArray()), moved);
        // stderr shows the progress: all 3 keywords done and the 6 alerts counted.
        QVERIFY2(round.err.contains("3/3") && round.err.contains("6 alerts so far"),
            round.err.constData());
        // The log holds the same alerts, one a line, as each keyword ended.
        const QList<QByteArray> lines = ReadFile(alertLog).trimmed().split('\n');
        QCOMPARE(lines.size(), 6);
        QJsonArray logged;
        for (const QByteArray &line : lines)
            logged.append(Json(line));
        QStringList loggedOnes = Described(logged);
        loggedOnes.sort();
        QStringList movedOnes = moved;
        movedOnes.sort();
        QCOMPARE(loggedOnes, movedOnes);
        // Each printed alert must equal a logged one field for field, not only by its description.
        for (const QJsonValue &alert : printed.value(u"alerts"_s).toArray())
            QVERIFY(logged.contains(alert));
        // One notification for the round.
        QTRY_COMPARE(m_notifications->Received().size(), noticesBefore + 1);
        const NotificationService::Notice notice = m_notifications->Received().last();
        QCOMPARE(notice.app, u"kwdesk"_s);
        // The summary counts keywords with alerts (2: alpha and beta), while the body gives the
        // total of 6 alerts.
        QCOMPARE(notice.summary, u"kwdesk：2 个关键词有变化"_s);
        QVERIFY2(notice.body.contains(u"beta 排名 无排名 → 20"_s), qPrintable(notice.body));
        QVERIFY2(notice.body.contains(u"共 6 条提醒"_s), qPrintable(notice.body));

        // alpha fails entirely (its rank too): unknown, no alerts; nothing else moved.
        m_simulator.SetKeywordScenario(u"alpha"_s, Scenario::ServerError);
        // While the scenario is set, these new figures are never read: the failed round stores no
        // reading to compare with.
        m_simulator.SetKeywordFigures(u"alpha"_s, SimulatedFigures {600, 120, 12});
        round = Track({u"run"_s});
        // Exit 3 when a keyword failed even though the round finished; the failure itself raises
        // no alert.
        QCOMPARE(round.exitCode, 3);
        printed = Json(round.out);
        QCOMPARE(printed.value(u"failed"_s).toInt(), 1);
        QCOMPARE(printed.value(u"alerts"_s).toArray(), QJsonArray());

        // Compared with the second round's 1300 and 7, not with the failure nor the first.
        m_simulator.ClearKeywordScenarios();
        round = Track({u"run"_s});
        QCOMPARE(round.exitCode, 0);
        QCOMPARE(Described(Json(round.out).value(u"alerts"_s).toArray()),
            (QStringList {u"alpha rankDown 7>12"_s, u"alpha volumeDown itemscout"_s,
                u"alpha volumeDown pandarank"_s}));
        // 6 lines from round two plus these 3.
        QCOMPARE(ReadFile(alertLog).trimmed().split('\n').size(), 9);
        // Only 2 above the start: the failed round, which had no alerts, sent no notification.
        QTRY_COMPARE(m_notifications->Received().size(), noticesBefore + 2);

        // Every reading of the rounds is in the timeline, from source track.
        const QJsonObject history = Json(kwtest::RunCli({u"history"_s, u"alpha"_s}).out);
        const QJsonArray readings = history.value(u"readings"_s).toArray();
        // All four rounds left a reading of alpha, the failed one included; that round's rank
        // entry carries the error.
        QCOMPARE(readings.size(), 4);
        for (const QJsonValue &reading : readings)
            QCOMPARE(reading[u"source"_s].toString(), u"track"_s);
        QCOMPARE(history.value(u"ranks"_s).toArray().size(), 4);
        QVERIFY(!history.value(u"ranks"_s).toArray()[2][u"error"_s].isNull());
    }

    // A round killed part of the way goes on where it stopped: the keywords it finished are
    // not asked again, their alerts are printed and not logged twice.
    void interruptedRoundGoesOn()
    {
        m_simulator.SetKeywordFigures(u"alpha"_s, SimulatedFigures {1000, 200, 12});
        m_simulator.SetKeywordFigures(u"beta"_s, SimulatedFigures {1000, 500, 0});
        QCOMPARE(Track({u"add"_s, u"alpha"_s, u"beta"_s, u"gamma"_s}).exitCode, 0);
        QCOMPARE(Track({u"run"_s}).exitCode, 0);
        m_simulator.SetKeywordFigures(u"alpha"_s, SimulatedFigures {1300, 260, 7});
        m_simulator.SetKeywordFigures(u"beta"_s, SimulatedFigures {1000, 1500, 20});
        // gamma's answers are held, so with 3 jobs alpha and beta can finish and log their 6
        // alerts while the round stays open.
        m_simulator.HoldAnswers(u"gamma"_s);
        const QString alertLog = m_home->FilePath(u"alerts.jsonl"_s);
        QProcess cli;
        cli.start(QStringLiteral(KWDESK_CLI_PATH), {u"track"_s, u"run"_s, u"--jobs"_s, u"3"_s});
        // Waits until the 6 alerts are logged, then kills the CLI mid-round.
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(alertLog).count('\n'), 6, 60000);
        cli.kill();
        QVERIFY(cli.waitForFinished());
        // The held answers are released and drained and the request log is cleared, so the checks
        // below see only the next run's requests.
        m_simulator.ReleaseAnswers();
        QTRY_COMPARE(m_simulator.PendingAnswers(), 0);
        m_simulator.ClearRequests();

        // This run continues the killed round: alpha's and beta's alerts are printed again from
        // what was stored, yet only gamma's rank is asked and no request names alpha.
        const kwtest::CliOutcome round = Track({u"run"_s});
        QCOMPARE(round.exitCode, 0);
        QCOMPARE(Described(Json(round.out).value(u"alerts"_s).toArray()),
            (QStringList {u"alpha rankUp 12>7"_s, u"alpha volumeUp itemscout"_s,
                u"alpha volumeUp pandarank"_s, u"beta rankFound null>20"_s,
                u"beta competitionBand itemscout"_s, u"beta competitionBand pandarank"_s}));
        QCOMPARE(m_simulator.RankKeywords(), QStringList {u"gamma"_s});
        for (const kwtest::ServiceRequest &request : m_simulator.Requests())
            QVERIFY2(!request.rawTarget.contains("alpha") && !request.body.contains("alpha"),
                request.rawTarget.constData());
        // Still 6 lines: the continued round did not log the finished keywords' alerts a second
        // time.
        QCOMPARE(ReadFile(alertLog).count('\n'), 6);
        // The round ended: the next one is a new round that asks every keyword.
        m_simulator.ClearRequests();
        QCOMPARE(Track({u"run"_s}).exitCode, 0);
        // Three rank lookups show that this run asked every keyword again.
        QCOMPARE(m_simulator.RankKeywords().size(), 3);
    }

    // At the default pace (5 requests a second to each service, all jobs together) the rank
    // lookups keep to PANDA Rank's pace too, and a refused one is asked again after its wait.
    void roundKeepsToThePace()
    {
        kwtest::ScopedEnvironment environment;
        // Unset in an environment local to this test, so the CLI runs at its default pace.
        environment.Unset("KWDESK_ITEMSCOUT_RATE");
        environment.Unset("KWDESK_PANDARANK_RATE");
        QCOMPARE(Track({u"add"_s, u"pace one"_s, u"pace two"_s, u"pace three"_s}).exitCode, 0);
        kwtest::ArrivalTimes itemscout;
        kwtest::ArrivalTimes pandarank;
        // Notes the arrival time of each request per service while the CLI runs; the observer is
        // removed as soon as the run returns.
        m_simulator.SetRequestObserver([&](const kwtest::ServiceRequest &request) {
            if (request.service == kwtest::SimulatedService::Itemscout)
                itemscout.Note();
            else if (request.service == kwtest::SimulatedService::Pandarank)
                pandarank.Note();
        });
        // One rank request to PANDA Rank is refused with status 429 and a wait of 1, which stderr
        // reports as 1 s.
        m_simulator.RefuseRequests(
            kwtest::SimulatedService::Pandarank, "/api/products/rank", 1, 429, "1");
        const kwtest::CliOutcome round = Track({u"run"_s, u"--jobs"_s, u"3"_s});
        m_simulator.SetRequestObserver({});
        QCOMPARE(round.exitCode, 0);
        QCOMPARE(Json(round.out).value(u"failed"_s).toInt(), 0);
        QVERIFY2(round.err.contains("PANDA: status 429, asking again in 1 s (1/3)"),
            round.err.constData());
        // 3 keywords plus the refused lookup asked again make 4 rank lookups.
        QCOMPARE(m_simulator.RankKeywords().size(), 4); // one refused, asked again
        // At least 3 * 5 + 1 = 16 PANDA Rank requests, which at 5 a second cannot fit within 3
        // seconds.
        QVERIFY(pandarank.Times().size() >= 3 * 5 + 1);
        // At most 6 in any one second for each service, against a default of 5 a second.
        QVERIFY2(itemscout.MostInOneSecond() <= 6,
            qPrintable(u"itemscout: %1 in one second"_s.arg(itemscout.MostInOneSecond())));
        QVERIFY2(pandarank.MostInOneSecond() <= 6,
            qPrintable(u"PANDA: %1 in one second"_s.arg(pandarank.MostInOneSecond())));
    }

    // Two rounds at once would ask everything twice: the second one stops at once.
    void oneRoundAtATime()
    {
        QCOMPARE(Track({u"add"_s, u"alpha"_s}).exitCode, 0);
        QVERIFY(QDir().mkpath(m_home->FilePath(u"track"_s)));
        // Holding the round lock from the test makes the CLI see a round already running.
        QLockFile running(m_home->FilePath(u"track/round.lock"_s));
        QVERIFY(running.tryLock(0));
        const kwtest::CliOutcome round = Track({u"run"_s});
        // Exit 1 with the reason on stderr, yet stdout is still JSON, with 0 keywords and no
        // request made.
        QCOMPARE(round.exitCode, 1);
        QVERIFY2(round.err.contains("另一轮跟踪正在进行"), round.err.constData());
        QCOMPARE(Json(round.out).value(u"keywords"_s).toInt(), 0); // nothing asked
        QVERIFY(m_simulator.Requests().isEmpty());
        running.unlock();
        // Once the lock is released, a round runs normally.
        QCOMPARE(Track({u"run"_s}).exitCode, 0);
    }

    // A round without tracked keywords asks nothing and tells nothing.
    void roundWithoutKeywords()
    {
        const int noticesBefore = int(m_notifications->Received().size());
        const kwtest::CliOutcome round = Track({u"run"_s});
        QCOMPARE(round.exitCode, 0);
        const QJsonObject printed = Json(round.out);
        QCOMPARE(printed.value(u"keywords"_s).toInt(), 0);
        QCOMPARE(printed.value(u"alerts"_s).toArray(), QJsonArray());
        QVERIFY(m_simulator.Requests().isEmpty());
        // A round with no alerts sends no notification.
        QCOMPARE(m_notifications->Received().size(), noticesBefore);
    }

    // Without a user systemd the units are written and the crontab line printed; systemd reads
    // the units without a complaint; unschedule takes them away.
    void scheduleWritesUnitsSystemdReads()
    {
        QTemporaryDir config;
        QTemporaryDir runtime; // no systemd/private in it: no user systemd runs
        kwtest::ScopedEnvironment environment;
        environment.Set("XDG_CONFIG_HOME", config.path());
        environment.Set("XDG_RUNTIME_DIR", runtime.path());
        // A data directory whose name systemd and the shell would read otherwise.
        const QString home = m_home->FilePath(u"data 100% $HOME's"_s);
        QVERIFY(QDir().mkpath(home));
        environment.Set("KWDESK_HOME", home);

        // Before anything is scheduled, schedule reports a null schedule.
        kwtest::CliOutcome outcome = Track({u"schedule"_s});
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(Json(outcome.out).value(u"schedule"_s).isNull());

        // 7:30 is accepted and printed as 07:30, although "7" alone is a usage error.
        outcome = Track({u"schedule"_s, u"daily"_s, u"7:30"_s});
        QCOMPARE(outcome.exitCode, 0);
        const QJsonObject set = Json(outcome.out);
        const QString units = config.filePath(u"systemd/user"_s);
        QCOMPARE(set.value(u"time"_s).toString(), u"07:30"_s);
        QCOMPARE(set.value(u"timer"_s).toString(), units + u"/kwdesk-track.timer"_s);
        QCOMPARE(set.value(u"service"_s).toString(), units + u"/kwdesk-track.service"_s);
        // No user systemd runs, so the timer is written but not enabled.
        QCOMPARE(set.value(u"enabled"_s).toBool(), false);
        const QString crontab = set.value(u"crontab"_s).toString();
        // Crontab order is minute then hour, so 7:30 gives "30 7"; the data directory is
        // single-quoted in front of the command.
        QVERIFY2(crontab.startsWith(u"30 7 * * * KWDESK_HOME='"_s)
                && crontab.endsWith(u"kwdesk-cli' track run"_s),
            qPrintable(crontab));
        QVERIFY(outcome.err.contains(crontab.toUtf8()));
        const QByteArray service = ReadFile(units + u"/kwdesk-track.service"_s);
        // systemd expands % specifiers in unit files, so the directory's "100%" must be written as
        // "100%%" in Environment=.
        QVERIFY2(service.contains(
                     "Environment=\"KWDESK_HOME=" + home.toUtf8().replace("%", "%%") + "\"\n"),
            service.constData());
        // Persistent=true makes systemd run a trigger missed while the machine was off once the
        // timer starts again.
        QVERIFY(ReadFile(units + u"/kwdesk-track.timer"_s).contains("Persistent=true\n"));

        QProcess verify;
        verify.setProcessChannelMode(QProcess::MergedChannels);
        // systemd-analyze verify checks that both unit files parse; on failure its merged output
        // is shown.
        verify.start(u"systemd-analyze"_s,
            {u"verify"_s, units + u"/kwdesk-track.service"_s, units + u"/kwdesk-track.timer"_s});
        QVERIFY2(verify.waitForFinished(60000), qPrintable(verify.errorString()));
        QVERIFY2(verify.exitCode() == 0, verify.readAll().constData());

        // schedule now reports the daily time that was set.
        outcome = Track({u"schedule"_s});
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(Json(outcome.out).value(u"schedule"_s).toString(), u"daily"_s);
        QCOMPARE(Json(outcome.out).value(u"time"_s).toString(), u"07:30"_s);

        outcome = Track({u"unschedule"_s});
        QCOMPARE(outcome.exitCode, 0);
        // Both unit files are removed, leaving the units folder empty.
        QCOMPARE(Json(outcome.out).value(u"removed"_s).toInt(), 2);
        QVERIFY(QDir(units).isEmpty());
        QVERIFY(Json(Track({u"schedule"_s}).out).value(u"timer"_s).isNull());
    }
};

QTEST_GUILESS_MAIN(tst_CliTrack)
#include "tst_clitrack.moc"
