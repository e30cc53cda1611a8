#include "core/net/CurlGlobal.h"
#include "core/net/RequestAbandon.h"
#include "core/net/RequestFunctions.h"
#include "core/net/RequestPacer.h"
#include "support/http/LocalHttpServer.h"
#include "support/http/NetworkTestTools.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using kwtest::HttpRequest;
using kwtest::HttpResponse;
using kwtest::LocalHttpServer;
using std::chrono::milliseconds;
using Clock = kw::RequestPacer::Clock;

namespace {

// A refusal the server gives: the status, and the Retry-After value (none when empty).
struct Refusal
{
    int status = 429;
    QByteArray retryAfter;
};

// Paces the requests below the server's "/paced" path with one pacer; the others go unpaced.
class TestPacing final : public kw::PacedRequests
{
public:
    TestPacing(QString pacedPrefix, kw::RequestPacer *pacer, kw::RetryPolicy retries)
        : m_prefix(std::move(pacedPrefix))
        , m_pacer(pacer)
        , m_retries(retries)
    { }

    kw::RequestPacer *PacerFor(const QString &url) const override
    {
        return url.startsWith(m_prefix) ? m_pacer : nullptr;
    }
    kw::RetryPolicy Retries() const override { return m_retries; }
    void Waiting(const QString &, int status, milliseconds wait, int retry) const override
    {
        std::lock_guard guard(m_lock);
        m_waits.append({status, wait, retry});
    }

    struct Wait
    {
        int status;
        milliseconds wait;
        int retry;
        bool operator==(const Wait &) const = default;
    };
    QList<Wait> Waits() const
    {
        std::lock_guard guard(m_lock);
        return m_waits;
    }

private:
    QString m_prefix;
    kw::RequestPacer *m_pacer;
    kw::RetryPolicy m_retries;
    mutable std::mutex m_lock;
    mutable QList<Wait> m_waits; // guarded by m_lock
};

} // namespace

Q_DECLARE_METATYPE(Refusal)

// Requests kept within a service's limits: the pace held across threads, refusals (429, 503)
// asked again after the service's wait, bounded, and given up when the work is abandoned.
class tst_RequestPacer : public QObject
{
    Q_OBJECT

private:
    kw::CurlGlobal m_curl;
    LocalHttpServer m_server;
    std::mutex m_lock;
    QList<Refusal> m_refusals; // guarded by m_lock: the next requests' answers
    kwtest::ArrivalTimes m_arrivals;

    QString Paced() const { return m_server.BaseUrl() + u"/paced"_s; }
    QString PacedUrl() const { return Paced() + u"/api?q=1"_s; }
    void Refuse(const QList<Refusal> &refusals)
    {
        std::lock_guard guard(m_lock);
        m_refusals = refusals;
    }
    QList<Clock::time_point> Arrivals() const { return m_arrivals.Times(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_server.SetHandler([this](const HttpRequest &) {
            m_arrivals.Note();
            std::lock_guard guard(m_lock);
            if (m_refusals.isEmpty())
                return HttpResponse::Json("{\"ok\":true}");
            const Refusal refusal = m_refusals.takeFirst();
            HttpResponse r = HttpResponse::Text("busy");
            r.status = refusal.status;
            if (!refusal.retryAfter.isEmpty())
                r.headerLines.append("Retry-After: " + refusal.retryAfter);
            return r;
        });
        QVERIFY(m_server.Start());
    }

    void init()
    {
        Refuse({});
        m_arrivals.Clear();
    }

    void parseRetryAfter_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("waitMs"); // -1: not a Retry-After value
        QTest::newRow("seconds") << QByteArray("5") << qint64(5000);
        QTest::newRow("zero") << QByteArray("0") << qint64(0);
        QTest::newRow("blanks around") << QByteArray(" 12 ") << qint64(12000);
        QTest::newRow("date ahead") << QByteArray("Mon, 14 Dec 2026 12:00:30 GMT") << qint64(30000);
        QTest::newRow("date gone by") << QByteArray("Mon, 14 Dec 2026 11:59:00 GMT") << qint64(0);
        QTest::newRow("date, day of week not checked")
            << QByteArray("Sun, 14 Dec 2026 12:01:00 GMT") << qint64(60000);
        QTest::newRow("date not in GMT")
            << QByteArray("Mon, 14 Dec 2026 12:00:30 +0000") << qint64(-1);
        QTest::newRow("date, no such day")
            << QByteArray("Mon, 32 Dec 2026 12:00:30 GMT") << qint64(-1);
        QTest::newRow("negative") << QByteArray("-1") << qint64(-1);
        QTest::newRow("fraction") << QByteArray("1.5") << qint64(-1);
        QTest::newRow("word") << QByteArray("soon") << qint64(-1);
        QTest::newRow("empty") << QByteArray("") << qint64(-1);
        QTest::newRow("beyond any number")
            << QByteArray("99999999999999999999999") << qint64(1'000'000'000'000);
    }

    void parseRetryAfter()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, waitMs);
        const QDateTime now(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
        const auto wait = kw::ParseRetryAfter(value, now);
        QCOMPARE(wait.has_value(), waitMs >= 0);
        if (wait)
            QCOMPARE(wait->count(), waitMs);
    }

    // Each refusal is asked again after the wait it names (bounded), or after a backoff that
    // doubles from 1 s; the waits are told before they begin, and the server sees the retry
    // no sooner.
    void refusedRequestWaits_data()
    {
        QTest::addColumn<QList<Refusal>>("refusals");
        QTest::addColumn<int>("longestWaitMs");
        QTest::addColumn<QList<int>>("waitsMs");
        QTest::newRow("429, Retry-After 1 s")
            << QList<Refusal> {{429, "1"}} << 120000 << QList<int> {1000};
        QTest::newRow("503, Retry-After 1 s")
            << QList<Refusal> {{503, "1"}} << 120000 << QList<int> {1000};
        QTest::newRow("Retry-After beyond the longest wait")
            << QList<Refusal> {{429, "100"}} << 1000 << QList<int> {1000};
        QTest::newRow("Retry-After as a date") << QList<Refusal> {{429,
            QLocale::c()
                .toString(QDateTime::currentDateTimeUtc().addSecs(3600),
                    u"ddd, dd MMM yyyy hh:mm:ss 'GMT'"_s)
                .toLatin1()}} << 1000 << QList<int> {1000};
        QTest::newRow("no Retry-After: 1 s, then 2 s")
            << QList<Refusal> {{429, {}}, {503, {}}} << 120000 << QList<int> {1000, 2000};
        QTest::newRow("unreadable Retry-After: backoff")
            << QList<Refusal> {{429, "later"}} << 120000 << QList<int> {1000};
    }

    void refusedRequestWaits()
    {
        QFETCH(QList<Refusal>, refusals);
        QFETCH(int, longestWaitMs);
        QFETCH(QList<int>, waitsMs);
        Refuse(refusals);
        kw::RequestPacer pacer(0);
        kw::RetryPolicy policy;
        policy.longestWait = milliseconds(longestWaitMs);
        const auto pacing = std::make_shared<TestPacing>(Paced(), &pacer, policy);
        kw::RequestOutcome outcome;
        QString answer;
        {
            const kw::ScopedPacedRequests scope(pacing);
            answer = kw::GetJsonText(PacedUrl(), &outcome);
        }
        QCOMPARE(answer, u"{\"ok\":true}"_s);
        QVERIFY(!outcome.Failed());
        QList<TestPacing::Wait> expected;
        for (int i = 0; i < waitsMs.size(); ++i)
            expected.append({refusals[i].status, milliseconds(waitsMs[i]), i + 1});
        QCOMPARE(pacing->Waits(), expected);
        const QList<Clock::time_point> arrivals = Arrivals();
        QCOMPARE(arrivals.size(), refusals.size() + 1);
        for (int i = 0; i < waitsMs.size(); ++i)
            QVERIFY2(arrivals[i + 1] - arrivals[i] >= milliseconds(waitsMs[i]),
                qPrintable(u"retry %1 came early"_s.arg(i + 1)));
    }

    // Three times at most: the fourth refusal is the answer, an error status like any other.
    // Other error statuses are answers at once.
    void retriesEnd_data()
    {
        QTest::addColumn<QList<Refusal>>("refusals");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("status");
        const Refusal again {429, "0"};
        QTest::newRow("four refusals") << QList<Refusal> {again, again, again, again} << 4 << 429;
        QTest::newRow("500 is not asked again") << QList<Refusal> {{500, "0"}} << 1 << 500;
        QTest::newRow("404 is not asked again") << QList<Refusal> {{404, "0"}} << 1 << 404;
    }

    void retriesEnd()
    {
        QFETCH(QList<Refusal>, refusals);
        QFETCH(int, requests);
        QFETCH(int, status);
        Refuse(refusals);
        kw::RequestPacer pacer(0);
        const auto pacing = std::make_shared<TestPacing>(Paced(), &pacer, kw::RetryPolicy {});
        kw::RequestOutcome outcome;
        {
            const kw::ScopedPacedRequests scope(pacing);
            kw::GetJsonText(PacedUrl(), &outcome);
        }
        QCOMPARE(Arrivals().size(), requests);
        QCOMPARE(pacing->Waits().size(), requests - 1);
        QCOMPARE(outcome.failure, kw::RequestFailure::HttpStatus);
        QCOMPARE(outcome.httpStatus, status);
    }

    // Requests outside any scope, and those the scope leaves unpaced (the window's query), are
    // neither paced nor asked again.
    void unpacedRequestsAreNotRetried_data()
    {
        QTest::addColumn<bool>("inScope");
        QTest::newRow("no scope") << false;
        QTest::newRow("not the paced service") << true;
    }

    void unpacedRequestsAreNotRetried()
    {
        QFETCH(bool, inScope);
        Refuse({{429, "0"}});
        kw::RequestPacer pacer(0.5);
        const auto pacing = std::make_shared<TestPacing>(Paced(), &pacer, kw::RetryPolicy {});
        std::optional<kw::ScopedPacedRequests> scope;
        if (inScope)
            scope.emplace(pacing);
        kw::RequestOutcome outcome;
        // Outside a scope even the paced service's address goes unpaced.
        const QString url = inScope ? m_server.BaseUrl() + u"/elsewhere"_s : PacedUrl();
        for (int i = 0; i < 3; ++i)
            kw::GetJsonText(url, &outcome);
        QCOMPARE(Arrivals().size(), 3);
        QVERIFY(pacing->Waits().isEmpty());
        // Three requests within a second that a pace of one in two seconds would have spread.
        QCOMPARE(m_arrivals.MostInOneSecond(), 3);
    }

    // Many threads share one pacer: in no second do more than rate + 1 requests arrive.
    void paceHeldAcrossThreads()
    {
        // Turns 200 ms apart: a request sent late by less than that cannot crowd a second.
        constexpr double Rate = 5;
        kw::RequestPacer pacer(Rate);
        const auto pacing = std::make_shared<TestPacing>(Paced(), &pacer, kw::RetryPolicy {});
        std::atomic<int> failed {0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 5; ++t)
            threads.emplace_back([&] {
                const kw::ScopedPacedRequests scope(pacing);
                for (int i = 0; i < 4; ++i) {
                    kw::RequestOutcome outcome;
                    kw::GetJsonText(PacedUrl(), &outcome);
                    failed += outcome.Failed() ? 1 : 0;
                }
            });
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(failed.load(), 0);
        const QList<Clock::time_point> arrivals = Arrivals();
        QCOMPARE(arrivals.size(), 20);
        const int most = m_arrivals.MostInOneSecond();
        QVERIFY2(most <= int(Rate) + 1, qPrintable(u"%1 requests in one second"_s.arg(most)));
        // The turns are spaced: 20 requests take at least 19 intervals.
        QVERIFY(arrivals.last() - arrivals.first() >= milliseconds(3800 - 50));
    }

    // A thread whose work is abandoned stops waiting, for a refusal's wait and for its turn
    // alike, and its request ends as abandoned.
    void waitsEndWhenAbandoned_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("waiting to ask again") << true;
        QTest::newRow("waiting for its turn") << false;
    }

    void waitsEndWhenAbandoned()
    {
        QFETCH(bool, refused);
        if (refused)
            Refuse({{429, "60"}});
        kw::RequestPacer pacer(refused ? 0 : 1.0 / 60);
        // The first turn is now, the next in a minute.
        if (!refused)
            QVERIFY(pacer.WaitForTurn());
        const auto pacing = std::make_shared<TestPacing>(Paced(), &pacer, kw::RetryPolicy {});
        std::atomic<bool> abandon {false};
        kw::RequestOutcome outcome;
        QElapsedTimer clock;
        clock.start();
        std::thread worker([&] {
            const kw::ScopedRequestAbandon abandoned([&] { return abandon.load(); });
            const kw::ScopedPacedRequests scope(pacing);
            kw::GetJsonText(PacedUrl(), &outcome);
        });
        QTRY_COMPARE(Arrivals().size() + pacing->Waits().size(), refused ? 2 : 0);
        QTest::qWait(200);
        abandon = true;
        worker.join();
        QCOMPARE(outcome.failure, kw::RequestFailure::Abandoned);
        QCOMPARE(Arrivals().size(), refused ? 1 : 0);
        QVERIFY2(clock.elapsed() < 30000, "the wait went on after the work was abandoned");
    }
};

QTEST_GUILESS_MAIN(tst_RequestPacer)
#include "tst_requestpacer.moc"
