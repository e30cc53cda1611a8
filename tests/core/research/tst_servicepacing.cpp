#include "core/net/CurlGlobal.h"
#include "core/research/KeywordBatch.h"
#include "core/research/KeywordQuery.h"
#include "core/research/MemoryQueryTarget.h"
#include "core/research/QueryRun.h"
#include "core/research/ServicePacing.h"
#include "support/http/NetworkTestTools.h"
#include "support/simulator/SimulatedWorld.h"

#include <QTemporaryDir>
#include <QTest>

#include <mutex>

using namespace Qt::StringLiterals;
using kw::QueryService;
using kwtest::ServiceSimulator;
using kwtest::SimulatedService;
using std::chrono::milliseconds;

namespace {

QList<kw::BatchKeyword> Keywords(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += u"페이스%1\n"_s.arg(i, 2, 10, QChar(u'0')).toUtf8();
    return kw::ParseBatchKeywords(text);
}

struct Wait
{
    QueryService service;
    int status;
    milliseconds wait;
    int retry;
    bool operator==(const Wait &) const = default;
};

} // namespace

Q_DECLARE_METATYPE(QList<Wait>)

// Batch runs within the services' limits, against the simulator: each service's pace held by
// all the jobs together, a refusal asked again and told, and the window's query left unpaced.
class tst_ServicePacing : public QObject
{
    Q_OBJECT

private:
    kw::CurlGlobal m_curl;
    kwtest::SimulatedWorld m_world;
    ServiceSimulator &m_simulator = m_world.Simulator();
    kwtest::ArrivalTimes m_itemscout;
    kwtest::ArrivalTimes m_pandarank;
    QTemporaryDir m_dir;

    void SetRates(
        const QString &itemscout, const QString &pandarank, kwtest::ScopedEnvironment &env)
    {
        env.Set("KWDESK_ITEMSCOUT_RATE", itemscout);
        env.Set("KWDESK_PANDARANK_RATE", pandarank);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }

    void init()
    {
        m_world.Reset();
        m_itemscout.Clear();
        m_pandarank.Clear();
        m_simulator.SetRequestObserver([this](const kwtest::ServiceRequest &request) {
            if (request.service == SimulatedService::Itemscout)
                m_itemscout.Note();
            else if (request.service == SimulatedService::Pandarank)
                m_pandarank.Note();
        });
    }

    void cleanup() { m_simulator.SetRequestObserver({}); }

    // Which requests are paced, and at what rate: a rate that is no number of 0 or more
    // counts as the default, an endpoint's trailing "/" changes nothing, and an address that
    // merely begins like an endpoint is not below it.
    void ratesAndServices_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("itemscoutRate");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("service"); // -1: none
        const int itemscout = int(QueryService::Itemscout);
        const int panda = int(QueryService::Pandarank);
        QTest::newRow("default") << QString() << 5.0 << u"https://a.example/is"_s
                                 << u"https://a.example/is/api/keyword"_s << itemscout;
        QTest::newRow("decimal, endpoint with /") << u"0.5"_s << 0.5 << u"https://a.example/is/"_s
                                                  << u"https://a.example/is?x=1"_s << itemscout;
        QTest::newRow("zero: unpaced")
            << u"0"_s << 0.0 << u"https://a.example/is"_s << u"https://a.example/is"_s << itemscout;
        QTest::newRow("negative") << u"-2"_s << 5.0 << u"https://a.example/is"_s
                                  << u"https://a.example/isx/api"_s << -1;
        QTest::newRow("word") << u"fast"_s << 5.0 << u"https://a.example/is"_s
                              << u"https://b.example/is/api"_s << -1;
        QTest::newRow("PANDA Rank") << u"7"_s << 7.0 << u"https://a.example/is"_s
                                    << u"https://p.example/pr/api/keywords/x"_s << panda;
    }

    void ratesAndServices()
    {
        QFETCH(QString, rate);
        QFETCH(double, itemscoutRate);
        QFETCH(QString, endpoint);
        QFETCH(QString, url);
        QFETCH(int, service);
        kwtest::ScopedEnvironment env;
        if (rate.isNull())
            env.Unset("KWDESK_ITEMSCOUT_RATE");
        else
            env.Set("KWDESK_ITEMSCOUT_RATE", rate);
        env.Set("KWDESK_ITEMSCOUT_URL", endpoint);
        env.Set("KWDESK_PANDARANK_URL", u"https://p.example/pr"_s);
        QCOMPARE(kw::ServiceRate(QueryService::Itemscout), itemscoutRate);
        const auto found = kw::ServiceOfUrl(url);
        QCOMPARE(found ? int(*found) : -1, service);
        const kw::ServicePacing pacing;
        QCOMPARE(
            pacing.PacerFor(url), service < 0 ? nullptr : &kw::ServicePacer(QueryService(service)));
        QCOMPARE(kw::ServicePacer(QueryService::Itemscout).Rate(), itemscoutRate);
    }

    // Four jobs share each service's pace: in no second more than the rate + 1 requests reach
    // it, and the progress tells the time the rest takes at that pace.
    void paceHeldWithSeveralJobs()
    {
        kwtest::ScopedEnvironment env;
        SetRates(u"5"_s, u"4"_s, env);
        m_simulator.SetLatency(20);
        kw::BatchOptions options;
        options.directory = m_dir.filePath(u"paced"_s);
        options.jobs = 4;
        QList<kw::BatchProgress> told;
        const kw::BatchResult result = kw::RunKeywordBatch(
            Keywords(5), options, [&told](const kw::BatchProgress &p) { told.append(p); });
        QCOMPARE(result.failed, 0);
        QCOMPARE(told.size(), 5);
        QVERIFY(m_itemscout.Times().size() >= 5 * 6);
        QVERIFY(m_pandarank.Times().size() >= 5 * 4);
        QVERIFY2(m_itemscout.MostInOneSecond() <= 6,
            qPrintable(u"itemscout: %1 in one second"_s.arg(m_itemscout.MostInOneSecond())));
        QVERIFY2(m_pandarank.MostInOneSecond() <= 5,
            qPrintable(u"PANDA: %1 in one second"_s.arg(m_pandarank.MostInOneSecond())));
        // Four keywords left after the first: at least 4 x 6 itemscout requests at 5 a second.
        QVERIFY2(told.first().paceLeft >= milliseconds(4500),
            qPrintable(u"%1 ms"_s.arg(told.first().paceLeft.count())));
        for (qsizetype i = 1; i < told.size(); ++i)
            QVERIFY(told[i].paceLeft <= told[i - 1].paceLeft + milliseconds(1500));
        QCOMPARE(told.last().paceLeft, milliseconds(0));
    }

    // A refused request is asked again after the service's wait and the wait is told; one
    // refused more than three times fails its step as an error status.
    void refusedRequestAskedAgain_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<int>("refusals");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("retryAfter");
        QTest::addColumn<QList<Wait>>("waits");
        QTest::addColumn<bool>("failed");
        const auto ms = [](int n) { return milliseconds(n); };
        QTest::newRow("PANDA 503, Retry-After 1")
            << int(SimulatedService::Pandarank) << QByteArray("/api/keywords/") << 1 << 503
            << QByteArray("1") << QList<Wait> {{QueryService::Pandarank, 503, ms(1000), 1}}
            << false;
        QTest::newRow("itemscout 429 twice, no Retry-After")
            << int(SimulatedService::Itemscout) << QByteArray("/api/keyword") << 2 << 429
            << QByteArray()
            << QList<Wait> {{QueryService::Itemscout, 429, ms(1000), 1},
                   {QueryService::Itemscout, 429, ms(2000), 2}}
            << false;
        QTest::newRow("itemscout refused four times")
            << int(SimulatedService::Itemscout) << QByteArray("/api/keyword/data/list") << 4 << 429
            << QByteArray("0")
            << QList<Wait> {{QueryService::Itemscout, 429, ms(0), 1},
                   {QueryService::Itemscout, 429, ms(0), 2},
                   {QueryService::Itemscout, 429, ms(0), 3}}
            << true;
    }

    void refusedRequestAskedAgain()
    {
        QFETCH(int, service);
        QFETCH(QByteArray, prefix);
        QFETCH(int, refusals);
        QFETCH(int, status);
        QFETCH(QByteArray, retryAfter);
        QFETCH(QList<Wait>, waits);
        QFETCH(bool, failed);
        m_simulator.RefuseRequests(SimulatedService(service), prefix, refusals, status, retryAfter);
        std::mutex lock;
        QList<Wait> told;
        kw::BatchOptions options;
        options.directory = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        options.waitReport = [&](const kw::PacingWait &w) {
            std::lock_guard guard(lock);
            told.append({w.service, w.status, w.wait, w.retry});
        };
        QList<kw::BatchProgress> progress;
        const kw::BatchResult result = kw::RunKeywordBatch(
            Keywords(1), options, [&progress](const kw::BatchProgress &p) { progress.append(p); });
        QCOMPARE(told, waits);
        QCOMPARE(result.failed, failed ? 1 : 0);
        QCOMPARE(progress.size(), 1);
        if (failed) {
            QCOMPARE(progress[0].errors.size(), 1);
            QCOMPARE(progress[0].errors[0].httpStatus, status);
        }
    }

    // A paced query whose answers are no longer wanted (a cancelled run) stops waiting out a
    // refusal at once, and its step ends as given up.
    void abandonedQueryStopsWaiting()
    {
        m_simulator.RefuseRequests(SimulatedService::Pandarank, "/api/keywords/", 1, 429, "60");
        std::mutex lock;
        int waits = 0;
        const auto pacing = std::make_shared<kw::ServicePacing>([&](const kw::PacingWait &) {
            std::lock_guard guard(lock);
            ++waits;
        });
        const auto target = std::make_shared<kw::MemoryQueryTarget>(u"원피스"_s);
        const auto query = kw::KeywordQuery::Start(
            target, u"원피스"_s, {kw::ReadingSource::Query.toString(), false, pacing});
        QVERIFY(query);
        QTRY_VERIFY([&] {
            std::lock_guard guard(lock);
            return waits == 1;
        }());
        target->Supersede();
        QVERIFY2(query->Wait(20000), "the query went on waiting after it was given up");
        QVERIFY(query->Outcomes().AnyAbandoned());
    }

    // The window's query sends at once whatever its workers ask, however slow the pace, and
    // takes a refusal as the answer.
    void windowQueryUnpaced()
    {
        kwtest::ScopedEnvironment env;
        SetRates(u"0.5"_s, u"0.5"_s, env);
        m_simulator.RefuseRequests(SimulatedService::Pandarank, "/api/keywords/", 1, 429, "0");
        const kw::FinishedQuery query = kw::RunQueryToEnd(u"원피스"_s);
        QCOMPARE(m_pandarank.Times().size(), 4); // realtime, table, list, graph: no retry
        QVERIFY(m_pandarank.MostInOneSecond() >= 3);
        const auto failures = query.outcomes.Failures();
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures[0].outcome.httpStatus, 429);
    }
};

QTEST_GUILESS_MAIN(tst_ServicePacing)
#include "tst_servicepacing.moc"
