/*
 * Drives the keyword discovery engine against a simulated world in which each keyword's links are
 * set by hand, so the keywords a run must find are known in advance. The world starts once and is
 * reset before each test. Each run writes its documents into a subdirectory of one temporary
 * directory, so runs with the same name share documents. The tests check the progress reports, a
 * cancel sent from another thread, and how settings become options.
 */
#include "core/research/KeywordExpansion.h"
#include "core/settings/Settings.h"

#include "support/simulator/SimulatedWorld.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <future>

using namespace Qt::StringLiterals;
using kwtest::KeywordLinks;

// The discovery engine as the window will drive it: progress from the workers, a cancel from
// another thread, options from the settings.
class tst_KeywordExpansion : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedWorld m_world;
    QTemporaryDir m_dir;

    // Every run is seeded with "root", the top of the tree that makeTree builds; the name picks
    // the subdirectory.
    kw::ExpandOptions options(const QString &name, int jobs) const
    {
        kw::ExpandOptions o;
        o.seed = u"root"_s;
        o.directory = m_dir.filePath(name);
        o.jobs = jobs;
        return o;
    }

    // Seven distinct keywords can be reached: root, a, b, c, a1, a2 and b1.
    void makeTree()
    {
        // root -> a, b, c; a -> a1, a2; b -> b1; c -> (nothing); the rest lead nowhere new.
        auto &s = m_world.Simulator();
        s.SetKeywordLinks(u"root"_s, KeywordLinks {{u"a"_s, u"b"_s}, {u"c"_s}});
        // a names root again, yet the expected totals stay at 7, so root is not queried a second
        // time.
        s.SetKeywordLinks(u"a"_s, KeywordLinks {{u"a1"_s, u"root"_s}, {u"a2"_s}});
        s.SetKeywordLinks(u"b"_s, KeywordLinks {{u"b1"_s}, {}});
        for (const QString &leaf : {u"c"_s, u"a1"_s, u"a2"_s, u"b1"_s})
            s.SetKeywordLinks(leaf, KeywordLinks {});
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }
    void init() { m_world.Reset(); }

    // With three jobs the callbacks still arrive one at a time, and done counts 1 to 7; total may
    // grow as keywords are found but never falls below done.
    void progress()
    {
        makeTree();
        QList<kw::ExpandProgress> told;
        kw::KeywordExpansion expansion(
            options(u"progress"_s, 3), [&told](const kw::ExpandProgress &p) { told.append(p); });
        const kw::ExpandResult result = expansion.Run();
        QVERIFY(result.error.isEmpty());
        QVERIFY(!result.cancelled);
        QCOMPARE(result.rows.size(), 7);
        QCOMPARE(told.size(), 7);
        QHash<QString, std::pair<int, QString>> places;
        for (qsizetype i = 0; i < told.size(); ++i) {
            const kw::ExpandProgress &p = told[i];
            QCOMPARE(p.batch.done, int(i) + 1);
            QVERIFY(p.batch.total >= p.batch.done && p.batch.total <= 7);
            QCOMPARE(p.batch.state, kw::BatchKeywordState::Done);
            places.insert(p.batch.keyword.keyword, {p.depth, p.from});
        }
        QCOMPARE(told.last().batch.total, 7);
        // c appears only in root's second list and still counts as depth 1.
        QCOMPARE(places.value(u"root"_s), std::make_pair(0, QString()));
        QCOMPARE(places.value(u"a2"_s), std::make_pair(2, u"a"_s));
        QCOMPARE(places.value(u"b1"_s), std::make_pair(2, u"b"_s));
        QCOMPARE(places.value(u"c"_s), std::make_pair(1, u"root"_s));
    }

    // A cancel while queries wait for their answers: Run() answers soon, nothing is written,
    // and a run after it asks for everything.
    void cancel()
    {
        makeTree();
        kwtest::ServiceSimulator &simulator = m_world.Simulator();
        simulator.HoldAnswers(u"c"_s); // only in a category list: no other query names it
        kw::KeywordExpansion expansion(options(u"cancel"_s, 2));
        // Run blocks, so it runs on its own thread and leaves the test thread free to cancel it.
        auto running = std::async(std::launch::async, [&expansion] { return expansion.Run(); });
        // Waits up to 20 s until the simulator holds at least two answers, so the cancel lands
        // while queries are waiting.
        QTRY_VERIFY_WITH_TIMEOUT(simulator.PendingAnswers() >= 2, 20000);
        QElapsedTimer clock;
        clock.start();
        expansion.Cancel();
        QCOMPARE(running.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        const kw::ExpandResult result = running.get();
        qInfo("Run() answered %lld ms after the cancel", qint64(clock.elapsed()));
        QVERIFY(result.cancelled);
        const QDir dir(m_dir.filePath(u"cancel"_s));
        QVERIFY(dir.exists(u"0001.json"_s));
        QVERIFY(!dir.exists(u"0004.json"_s)); // c, given up
        QVERIFY(!dir.exists(u"expand.json"_s));
        // These are the documents written before the cancel; the second run should query only the
        // other keywords.
        const QStringList before = dir.entryList({u"0*.json"_s});
        simulator.ReleaseAnswers();
        // Cleared so that the count below sees only the second run's requests.
        simulator.ClearRequests();

        // Same directory, so this run finds the first run's documents.
        kw::KeywordExpansion again(options(u"cancel"_s, 2));
        const kw::ExpandResult second = again.Run();
        QVERIFY(!second.cancelled);
        QCOMPARE(second.rows.size(), 7);
        QVERIFY(dir.exists(u"expand.json"_s));
        QCOMPARE(dir.entryList({u"0*.json"_s}).size(), 7);
        // Only what had no document was asked again.
        const auto idRequests = simulator.Requests(kwtest::SimulatedService::Itemscout);
        // Each keyword asked again makes one /api/keyword request: with 3 documents left, 4
        // lookups.
        QCOMPARE(std::count_if(idRequests.cbegin(), idRequests.cend(),
                     [](const auto &r) { return r.Path() == "/api/keyword"; }),
            7 - before.size());
    }

    void fromSettings_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("limit");
        QTest::addColumn<double>("minVolume");
        QTest::newRow("defaults") << QStringList {} << 2 << 300 << 500.0;
        QTest::newRow("set") << QStringList {u"KWDESK_EXPAND_DEPTH=3"_s,
            u"KWDESK_EXPAND_LIMIT=50"_s, u"KWDESK_EXPAND_MIN_VOLUME=0"_s}
                             << 3 << 50 << 0.0;
        // Depth -1 and limit 0 are rejected, while the row above accepts a minimum volume of 0.
        QTest::newRow("not numbers or out of range keep the defaults") << QStringList {
            u"KWDESK_EXPAND_DEPTH=-1"_s, u"KWDESK_EXPAND_LIMIT=0"_s,
            u"KWDESK_EXPAND_MIN_VOLUME=many"_s} << 2 << 300 << 500.0;
    }

    void fromSettings()
    {
        QFETCH(QStringList, environment);
        QFETCH(int, depth);
        QFETCH(int, limit);
        QFETCH(double, minVolume);
        QProcessEnvironment env;
        // Points the configuration at a file the test never creates, so only the environment and
        // the defaults decide.
        env.insert(u"KWDESK_CONFIG"_s, m_dir.filePath(u"none.ini"_s));
        for (const QString &pair : environment)
            env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        const kw::ExpandOptions o = kw::ExpandOptions::FromSettings(kw::Settings::Load(env));
        QCOMPARE(o.depth, depth);
        QCOMPARE(o.limit, limit);
        QCOMPARE(o.minVolume, minVolume);
    }
};

QTEST_GUILESS_MAIN(tst_KeywordExpansion)
#include "tst_keywordexpansion.moc"
