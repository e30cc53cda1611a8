/*
 * Checks single rank lookups and parallel lookup runs against the simulated rank service. The
 * single-lookup tests set the environment, per-keyword scenarios or overridden answers on the
 * simulator, call LookupRank and compare the whole RankAnswer, which the toString overload prints
 * when it differs. The run tests start RankLookupRun with Collected's handlers and hold or release
 * the simulator's answers to count pending requests. They then wait for the run and inspect what
 * the handlers gathered.
 */
#include "ServiceClientTesting.h"

#include "core/research/RankLookupRun.h"
#include "support/TestEnvironment.h"
#include "support/http/NetworkTestTools.h"

#include <QSet>
#include <QTest>

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;
using kw::RankAnswer;
using kw::RankFailure;
using kw::RankLookupRun;
using kwtest::Scenario;
using kwtest::SimulatedService;

namespace kw {

// QCOMPARE finds this overload in namespace kw by argument-dependent lookup and prints the four
// fields when two answers differ; the failure is shown through FailureCode rather than the raw
// member.
char *toString(const RankAnswer &a)
{
    return kwtest::DescribeFields({{"rank", a.rank}, {"rankText", a.rankText},
        {"failure", a.FailureCode()}, {"status", a.status}});
}

} // namespace kw

// Lets RankAnswer be a QTest data column and be read back with QFETCH in answers.
Q_DECLARE_METATYPE(kw::RankAnswer)

namespace {

const QString Mall = u"켈마른"_s;
// The form the default mall takes in a request's query string; requestsAsSent expects it whenever
// the mall setting is left unset.
const QByteArray MallEncoded = "%EC%BC%88%EB%A7%88%EB%A5%B8";

// An expected failed answer: only failure and status are set, and the other members keep a default
// RankAnswer's values.
RankAnswer Failure(RankFailure failure, int status)
{
    RankAnswer answer;
    answer.failure = failure;
    answer.status = status;
    return answer;
}

RankAnswer Ranked(const QString &rank, const QString &text)
{
    // Positional: rank, rank text, no failure and status 200, so an expected successful answer
    // here always carries 200.
    return {rank, text, RankFailure::None, 200};
}

// What a run handed over, checked as it arrives: never two batches at once.
struct Collected
{
    // Guards results, which the batch handler appends to from whatever thread the run calls it on.
    std::mutex lock;
    QList<RankLookupRun::Result> results;
    // Batch handlers running right now; a value above 1 means two batches were handed over at
    // once.
    std::atomic<int> inside = 0;
    std::atomic<bool> overlapped = false;
    // Calls of the run's end handler; a complete run must leave it at exactly 1, a cancelled one
    // at 0.
    std::atomic<int> finished = 0;

    // Builds the run's three callbacks: the keyword of an item index, the receiver of a batch of
    // results, and the end notice. keywords is captured by value, so the first callback does not
    // depend on the caller's list staying alive.
    RankLookupRun::Handlers Handlers(const QStringList &keywords)
    {
        return {[keywords](qsizetype i) { return std::optional<QString>(keywords[i]); },
            [this](const QList<RankLookupRun::Result> &batch) {
                // Counting in before taking the lock catches an overlap even when the second
                // handler would then only wait on the mutex.
                if (++inside > 1)
                    overlapped = true;
                {
                    std::lock_guard locker(lock);
                    results += batch;
                }
                --inside;
            },
            [this] { ++finished; }};
    }

    // The distinct indexes handed over; if its size is smaller than results' size, some item came
    // twice.
    QSet<qsizetype> Indexes()
    {
        std::lock_guard locker(lock);
        QSet<qsizetype> indexes;
        for (const RankLookupRun::Result &result : results)
            indexes.insert(result.index);
        return indexes;
    }
};

// Keywords(3) gives "keyword 0", "keyword 1" and "keyword 2".
QStringList Keywords(int count)
{
    QStringList keywords;
    for (int i = 0; i < count; ++i)
        keywords.append(u"keyword %1"_s.arg(i));
    return keywords;
}

} // namespace

// One rank lookup against the simulated service, and runs of many at once.
class tst_RankLookup : public QObject
{
    Q_OBJECT

private:
    // Started once for all tests and reset before and after each one, so held answers, overrides
    // and scenarios of one test do not reach the next.
    kwtest::SimulatedServices m_services;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_services.Start()); }
    void init() { m_services.Reset(); }
    void cleanup() { m_services.Reset(); }

    // Both texts percent-encoded as UTF-8, the mall from the setting.
    void requestsAsSent_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("mall"); // null: the default
        QTest::addColumn<QByteArray>("target");
        // The space in the keyword is sent as %20, and the default mall is appended in its encoded
        // form.
        QTest::newRow("Hangul with a blank, the default mall")
            << u"여름 원피스"_s << QString()
            << "/api/products/rank?keyword=%EC%97%AC%EB%A6%84%20%EC%9B%90%ED%94%BC%EC%8A%A4"
               "&mallNm="_ba
                + MallEncoded;
        // Reserved characters are escaped: "a&b #1" becomes a%26b%20%231, and a mall containing
        // &mallNm= cannot add a second parameter or cut the query short with #.
        QTest::newRow("& and # in both")
            << u"a&b #1"_s << u"x&mallNm=y#"_s
            << "/api/products/rank?keyword=a%26b%20%231&mallNm=x%26mallNm%3Dy%23"_ba;
        // Even an empty keyword is sent, with the parameter present and its value empty.
        QTest::newRow("empty keyword")
            << QString() << QString() << "/api/products/rank?keyword=&mallNm="_ba + MallEncoded;
    }

    void requestsAsSent()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, mall);
        QFETCH(QByteArray, target);
        // Restores the environment when the test ends, so the mall set here does not leak into
        // other tests.
        kwtest::ScopedEnvironment environment;
        if (!mall.isNull())
            environment.Set("KWDESK_MALL_NAME", mall);
        // The request uses whatever mall ConfiguredMallName reads from KWDESK_MALL_NAME, or its
        // default.
        kw::LookupRank(keyword, kw::ConfiguredMallName());
        m_services.VerifyOnlyRequest(SimulatedService::Pandarank, "GET", target, QByteArray(),
            kwtest::SimulatedServices::Block::Any);
    }

    // What each kind of answer gives: a rank, no rank, or a failure of a kind.
    void answers_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QByteArray>("body"); // null: the fixtures answer
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("scenario");
        QTest::addColumn<RankAnswer>("expected");
        // The status column only matters when a row gives a body; rows driven by a scenario get
        // the status that scenario produces, as "server error" shows with 200 given and 500
        // expected.
        const int normal = int(Scenario::Normal);

        QTest::newRow("rank as number")
            << u"원피스"_s << QByteArray() << 200 << normal << Ranked(u"3"_s, u"1페이지 3위"_s);
        // Both fields come from the first item only and become text whether the service sends a
        // string or a number: rankStr 7 becomes "7", and the second item's rank 9 is ignored.
        QTest::newRow("rank as text, first item only")
            << u"x"_s << R"({"items":[{"rank":"7위","rankStr":7},{"rank":9}]})"_ba << 200 << normal
            << Ranked(u"7위"_s, u"7"_s);
        // A readable answer with nothing ranked is not a failure: it gives an empty rank and text
        // with status 200.
        QTest::newRow("empty items: not ranked")
            << u"men's shoes"_s << QByteArray() << 200 << normal << Ranked({}, {});
        QTest::newRow("a first item without rank")
            << u"x"_s << R"({"items":[{"page":1}]})"_ba << 200 << normal << Ranked({}, {});
        QTest::newRow("no items") << u"x"_s << R"({"success":false})"_ba << 200 << normal
                                  << Failure(RankFailure::Unreadable, 200);
        QTest::newRow("items not an array") << u"x"_s << R"({"items":{"rank":1}})"_ba << 200
                                            << normal << Failure(RankFailure::Unreadable, 200);
        QTest::newRow("not JSON") << u"x"_s << QByteArray() << 200 << int(Scenario::Garbage)
                                  << Failure(RankFailure::Unreadable, 200);
        QTest::newRow("empty body") << u"x"_s << QByteArray() << 200 << int(Scenario::Empty)
                                    << Failure(RankFailure::Unreadable, 200);
        QTest::newRow("half an answer")
            << u"원피스"_s << QByteArray() << 200 << int(Scenario::Truncated)
            << Failure(RankFailure::Unreadable, 200);
        QTest::newRow("server error") << u"x"_s << QByteArray() << 200 << int(Scenario::ServerError)
                                      << Failure(RankFailure::ErrorStatus, 500);
        // A failing status wins over a readable body: items are present, yet the answer fails with
        // 404.
        QTest::newRow("error status with items")
            << u"x"_s << R"({"items":[{"rank":5,"rankStr":"5"}]})"_ba << 404 << normal
            << Failure(RankFailure::ErrorStatus, 404);
        // With no HTTP answer at all, the status is 0.
        QTest::newRow("connection closed") << u"x"_s << QByteArray() << 200 << int(Scenario::Close)
                                           << Failure(RankFailure::NoAnswer, 0);
        QTest::newRow("transfer cut short")
            << u"원피스"_s << QByteArray() << 200 << int(Scenario::CutShort)
            << Failure(RankFailure::NoAnswer, 0);
    }

    void answers()
    {
        QFETCH(QString, keyword);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, scenario);
        QFETCH(RankAnswer, expected);
        // An override replaces the fixture answer for the rank path, and only when the row gives a
        // body.
        if (!body.isNull())
            m_services.Simulator().OverrideAnswer(
                SimulatedService::Pandarank, "/api/products/rank", body, status);
        m_services.Simulator().SetKeywordScenario(keyword, Scenario(scenario));
        const RankAnswer answer = kw::LookupRank(keyword, Mall);
        QCOMPARE(answer, expected);
        // Failure text exists exactly for failed answers.
        QCOMPARE(answer.FailureText().isEmpty(), !expected.Failed());
    }

    void noAnswerInTime()
    {
        // Shortened network time limits, so the NoAnswer scenario fails within seconds instead of
        // at the normal limits.
        const kwtest::ScopedNetworkTimeLimits limits(
            {std::chrono::milliseconds(2000), std::chrono::seconds(1)});
        m_services.Simulator().SetKeywordScenario(u"x"_s, Scenario::NoAnswer);
        const RankAnswer answer = kw::LookupRank(u"x"_s, Mall);
        QCOMPARE(answer, Failure(RankFailure::NoAnswer, 0));
        QCOMPARE(answer.FailureText(), u"查询排名失败：服务没有回答"_s);
    }

    // Four requests wait at once, never more; every item is handed over once, one batch at a
    // time, and the end comes after the last.
    void aRunAsksFourAtOnce()
    {
        const QStringList keywords = Keywords(10);
        m_services.Simulator().HoldAnswers();
        Collected collected;
        const auto run = RankLookupRun::Start(keywords.size(), Mall, collected.Handlers(keywords));
        // QTRY_COMPARE keeps the event loop running until the held requests reach the run's limit
        // or its timeout passes.
        QTRY_COMPARE(m_services.Simulator().PendingAnswers(), RankLookupRun::MostAtOnce);
        // The first four items are the ones asked.
        const QStringList asked = m_services.Simulator().RankKeywords();
        QCOMPARE(QSet<QString>(asked.cbegin(), asked.cend()),
            QSet<QString>(keywords.cbegin(), keywords.cbegin() + 4));
        // Nothing may be handed over while every answer is held.
        QVERIFY(collected.Indexes().isEmpty());
        m_services.Simulator().ReleaseAnswers();
        QVERIFY(run->Wait(60000));

        // The highest pending count ever seen proves the limit held after the release too, not
        // only at the start.
        QCOMPARE(m_services.Simulator().MostPendingAnswers(), RankLookupRun::MostAtOnce);
        QCOMPARE(m_services.Simulator().RankKeywords().size(), keywords.size());
        QCOMPARE(collected.results.size(), keywords.size());
        QCOMPARE(collected.Indexes().size(), keywords.size());
        QVERIFY(!collected.overlapped);
        QCOMPARE(collected.finished.load(), 1);
        for (const RankLookupRun::Result &result : collected.results) {
            QVERIFY(result.answer);
            QVERIFY(!result.answer->Failed());
        }
        // A finished run is no longer counted among the running ones.
        QCOMPARE(RankLookupRun::RunningCount(), 0);
    }

    // Cancelled, a run abandons the requests under way, asks no more and hands nothing over,
    // even what the service answers afterwards.
    void aCancelledRunHandsNothingOver()
    {
        const QStringList keywords = Keywords(8);
        m_services.Simulator().HoldAnswers();
        Collected collected;
        const auto run = RankLookupRun::Start(keywords.size(), Mall, collected.Handlers(keywords));
        QTRY_COMPARE(m_services.Simulator().PendingAnswers(), RankLookupRun::MostAtOnce);
        // Cancelled while its first requests wait; releasing the answers afterwards checks that
        // late answers are dropped.
        run->Cancel();
        m_services.Simulator().ReleaseAnswers();
        QVERIFY(run->Wait(20000));
        // Only requests already under way reached the service: 8 keywords, but no more than
        // MostAtOnce were asked.
        QCOMPARE(m_services.Simulator().RankKeywords().size(), RankLookupRun::MostAtOnce);
        QVERIFY(collected.results.isEmpty());
        QCOMPARE(collected.finished.load(), 0);
    }

    void nothingToLookUp()
    {
        Collected collected;
        const auto run = RankLookupRun::Start(0, Mall, collected.Handlers({}));
        // With zero items the run ends inside Start: no Wait is needed, and the end handler has
        // already run once.
        QVERIFY(run->IsFinished());
        QCOMPARE(collected.finished.load(), 1);
        QVERIFY(m_services.Requests(SimulatedService::Pandarank).isEmpty());
    }

    // An item whose keyword is gone is skipped without a request.
    void skippedItems()
    {
        Collected collected;
        RankLookupRun::Handlers handlers = collected.Handlers({});
        // Replaces the keyword callback so that item 1 reports no keyword.
        handlers.keywordOf = [](qsizetype i) {
            return i == 1 ? std::nullopt : std::optional<QString>(u"원피스"_s);
        };
        const auto run = RankLookupRun::Start(3, Mall, handlers);
        QVERIFY(run->Wait(60000));
        QCOMPARE(m_services.Requests(SimulatedService::Pandarank).size(), 2);
        QCOMPARE(collected.results.size(), 3);
        for (const RankLookupRun::Result &result : collected.results)
            QCOMPARE(bool(result.answer), result.index != 1);
    }
};

QTEST_MAIN(tst_RankLookup)
#include "tst_ranklookup.moc"
