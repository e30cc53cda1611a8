/*
 * Runs whole keyword queries against a simulated world in which one service or path misbehaves,
 * then checks what the query reports. It checks which steps failed, the status-bar texts, the
 * notices on the result lists those steps feed, and the timeline reading stored for the query. Run
 * starts a KeywordQuery on a MemoryQueryTarget, asks for the search trend too, waits up to 60 s
 * and returns the target with the outcomes. Failures are set per service and path prefix after
 * init resets the world. The certificate test instead points both services at a self-signed TLS
 * simulator through environment variables, and one test drives QueryOutcomes directly to check how
 * failures are grouped into text.
 */
#include "core/research/BatchSummary.h"
#include "core/research/KeywordQuery.h"
#include "core/research/MemoryQueryTarget.h"
#include "core/research/QuerySteps.h"
#include "core/research/ValueFormat.h"
#include "core/timeline/TimelineStore.h"

#include "support/http/NetworkTestTools.h"
#include "support/simulator/SimulatedWorld.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kw::KeywordQuery;
using kw::MemoryQueryTarget;
using kw::QueryOutcomes;
using kw::QueryStep;
using kw::ResultListKind;
using kwtest::Scenario;
using kwtest::ServiceSimulator;
using kwtest::SimulatedService;

// Lets these lists serve as QTest data columns.
Q_DECLARE_METATYPE(QList<ResultListKind>)
Q_DECLARE_METATYPE(QList<QueryStep>)

namespace {

// Every query uses this keyword. Its percent-encoded form builds the path prefixes that the
// failures are set on.
const QString Keyword = u"원피스"_s;

// Holds the target by shared_ptr so its status texts and notices can still be read after the query
// has ended.
struct Ran
{
    std::shared_ptr<MemoryQueryTarget> target;
    QueryOutcomes outcomes;
};

// Walks kw::QueryListKinds in order, so the expected lists must be written in that order.
QList<ResultListKind> ListsWithNotices(const MemoryQueryTarget &target)
{
    QList<ResultListKind> lists;
    for (const ResultListKind list : kw::QueryListKinds)
        if (!target.ListNotice(list).isEmpty())
            lists.append(list);
    return lists;
}

// Keeps the order of Failures(), which the expected step lists follow.
QList<QueryStep> FailedSteps(const QueryOutcomes &outcomes)
{
    QList<QueryStep> steps;
    for (const kw::StepFailure &failure : outcomes.Failures())
        steps.append(failure.step);
    return steps;
}

} // namespace

// A query whose services fail tells which steps failed and why: after "查询完毕" in the status
// bar, and over the lists they left incomplete, until the next query.
class tst_QueryFailures : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedWorld m_world;
    // Declared after m_world, so it is initialised from an already constructed world.
    ServiceSimulator *m_simulator = &m_world.Simulator();

    static Ran Run(const QString &keyword,
        std::shared_ptr<MemoryQueryTarget> target = std::make_shared<MemoryQueryTarget>())
    {
        // When Start gives no query, the target is returned with empty outcomes.
        const auto query = KeywordQuery::Start(target, keyword);
        if (!query)
            return {target, {}};
        // Also asks for the search trend, so the trend graph step runs and can fail.
        query->DrawSearchTrend();
        // A time-out only warns. The outcomes so far are still returned, and the comparisons then
        // fail.
        if (!query->Wait(60000))
            qWarning("the query did not end");
        return {target, query->Outcomes()};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }
    void init() { m_world.Reset(); }

    void failedStepIsNamed_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("status"); // above 0: an answer with this status instead
        QTest::addColumn<QList<QueryStep>>("failed");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<QList<ResultListKind>>("lists");

        const QByteArray e = kw::PercentEncode(Keyword).toLatin1();
        const int itemscout = int(SimulatedService::Itemscout);
        const int panda = int(SimulatedService::Pandarank);
        using L = ResultListKind;
        using S = QueryStep;
        // The id step failing also fails the statistics and category keyword steps, which need the
        // id. All three share one text because they failed alike.
        QTest::newRow("itemscout id, server error")
            << itemscout << QByteArray("/api/keyword") << int(Scenario::ServerError) << 0
            << QList<QueryStep> {S::KeywordId, S::KeywordStats, S::CategoryKeywords}
            << u"itemscout 关键词编号、关键词统计、分类关键词: 服务器错误 500"_s
            << QList<L> {L::Summary, L::ItemscoutRelated, L::ItemscoutCategory};
        QTest::newRow("tab section, unreadable")
            << itemscout << "/api/v2/keyword/search_result_tab_section/" + e
            << int(Scenario::Garbage) << 0 << QList<QueryStep> {S::TabSection}
            << u"itemscout 购物排名: 答复无法读取"_s << QList<L> {L::Summary};
        QTest::newRow("related keywords, connection closed")
            << itemscout << "/api/v2/keyword/related_keywords/" + e << int(Scenario::Close) << 0
            << QList<QueryStep> {S::RelatedKeywords} << u"itemscout 相关关键词: 连接失败"_s
            << QList<L> {L::ItemscoutRelated};
        QTest::newRow("open-market keywords, time-out")
            << itemscout << "/api/v2/keyword/open_market_keywords/" + e << int(Scenario::NoAnswer)
            << 0 << QList<QueryStep> {S::OpenMarketKeywords} << u"itemscout 开放市场关键词: 超时"_s
            << QList<L> {L::ItemscoutRelated};
        QTest::newRow("keyword data, cut short")
            << itemscout << QByteArray("/api/keyword/data/list") << int(Scenario::CutShort) << 0
            << QList<QueryStep> {S::KeywordData} << u"itemscout 关键词数据: 连接失败"_s
            << QList<L> {L::ItemscoutRelated};
        QTest::newRow("category keywords, 503")
            << itemscout << QByteArray("/api/category/") << int(Scenario::Normal) << 503
            << QList<QueryStep> {S::CategoryKeywords} << u"itemscout 分类关键词: 服务器错误 503"_s
            << QList<L> {L::ItemscoutCategory};
        QTest::newRow("realtime, empty answer")
            << panda << "/api/keywords/" + e + "/realtime" << int(Scenario::Empty) << 0
            << QList<QueryStep> {S::Realtime} << u"PANDA 实时数据: 答复无法读取"_s
            << QList<L> {L::Summary};
        QTest::newRow("PANDA table, time-out")
            << panda << "/api/keywords/" + e + "/table" << int(Scenario::NoAnswer) << 0
            << QList<QueryStep> {S::KeywordTable} << u"PANDA 相关词: 超时"_s
            << QList<L> {L::PandaRelated};
        QTest::newRow("PANDA list, 503")
            << panda << "/api/keywords/" + e + "?type=12" << int(Scenario::Normal) << 503
            << QList<QueryStep> {S::KeywordList} << u"PANDA 分类词: 服务器错误 503"_s
            << QList<L> {L::PandaCategory};
        QTest::newRow("trend graph, truncated")
            << panda << "/api/keywords/" + e + "/graph" << int(Scenario::Truncated) << 0
            << QList<QueryStep> {S::SearchGraph} << u"PANDA 趋势图: 答复无法读取"_s
            << QList<L> {L::Summary};
        // The image service serves both pictures, so closing it fails two steps. Their texts are
        // joined with the full-width semicolon.
        QTest::newRow("pictures, connection closed")
            << int(SimulatedService::Images) << QByteArray("/") << int(Scenario::Close) << 0
            << QList<QueryStep> {S::ItemscoutPicture, S::PandaPicture}
            << u"itemscout 商品图片: 连接失败；PANDA 商品图片: 连接失败"_s << QList<L> {L::Summary};
    }

    void failedStepIsNamed()
    {
        QFETCH(int, service);
        QFETCH(QByteArray, prefix);
        QFETCH(int, scenario);
        QFETCH(int, status);
        QFETCH(QList<QueryStep>, failed);
        QFETCH(QString, statusText);
        QFETCH(QList<ResultListKind>, lists);
        // Shortens the network limits so the no-answer rows end within seconds.
        const kwtest::ScopedNetworkTimeLimits limits(
            {std::chrono::milliseconds(2000), std::chrono::seconds(1)});
        // "/api/keyword" is also the start of the keyword data's path (the later rule wins).
        if (prefix == "/api/keyword")
            m_simulator->SetScenario(SimulatedService::Itemscout, prefix, Scenario(scenario));
        // Every other row sets its own rule after this one, so its failure wins over this normal
        // rule.
        m_simulator->SetScenario(SimulatedService::Itemscout, "/api/keyword/", Scenario::Normal);
        // A positive status replaces the scenario: the path answers "{}" with that HTTP status.
        if (status > 0)
            m_simulator->OverrideAnswer(SimulatedService(service), prefix, "{}", status);
        else if (prefix != "/api/keyword")
            m_simulator->SetScenario(SimulatedService(service), prefix, Scenario(scenario));

        const Ran ran = Run(Keyword);
        QCOMPARE(FailedSteps(ran.outcomes), failed);
        QVERIFY(ran.outcomes.AnyFailed());
        // One broken path must not look like a query where nothing answered.
        QVERIFY(!ran.outcomes.EveryStepFailed());
        // The cells are those of the design; the status bar names the failures after them.
        QCOMPARE(ran.target->StatusTexts(1).last(), u"查询完毕"_s);
        QCOMPARE(ran.target->StatusTexts(2).last(), statusText);
        QCOMPARE(ListsWithNotices(*ran.target), lists);
        // The notice names the failed steps that touch the list.
        const QString error = statusText.section(u": "_s, -1);
        for (const ResultListKind list : lists) {
            const QString notice = ran.target->ListNotice(list);
            QVERIFY2(notice.startsWith(u"查询失败，数据不完整："_s) && notice.endsWith(error),
                qPrintable(notice));
        }
    }

    void certificateRefused()
    {
        // A local server with a self-signed certificate, which the client does not accept without
        // a CA file.
        ServiceSimulator tls(kwtest::LocalHttpServer::Tls::SelfSigned);
        QVERIFY(tls.Start());
        // Both service addresses are redirected to the TLS simulator through the environment for
        // this test.
        kwtest::ScopedEnvironment environment;
        environment.Set("KWDESK_ITEMSCOUT_URL", tls.ItemscoutUrl());
        environment.Set("KWDESK_PANDARANK_URL", tls.PandarankUrl());

        const Ran ran = Run(Keyword);
        QVERIFY(ran.outcomes.EveryStepFailed());
        // No address came, so no picture was asked for.
        QVERIFY(!ran.outcomes.Outcome(QueryStep::ItemscoutPicture));
        // When every step of a service failed alike, the text names only the service and the
        // reason.
        QCOMPARE(ran.target->StatusTexts(2).last(), u"itemscout: 证书无效；PANDA: 证书无效"_s);
        QCOMPARE(ListsWithNotices(*ran.target).size(), qsizetype(kw::QueryListKinds.size()));
        // Trusted, the same server answers.
        environment.Set("KWDESK_CA_FILE", tls.CaFile());
        const Ran trusted = Run(Keyword);
        QVERIFY(!trusted.outcomes.AnyFailed());
    }

    // Nothing is said when everything answered, and a query takes the notices of the one before
    // away.
    void noticesGoWithTheNextQuery()
    {
        // Closing every PANDA path fails its steps, whose texts are grouped under the service name
        // alone.
        m_simulator->SetScenario(SimulatedService::Pandarank, Scenario::Close);
        const Ran failed = Run(Keyword);
        QCOMPARE(failed.target->StatusTexts(2).last(), u"PANDA: 连接失败"_s);
        QCOMPARE(ListsWithNotices(*failed.target),
            (QList<ResultListKind> {ResultListKind::Summary, ResultListKind::PandaRelated,
                ResultListKind::PandaCategory}));

        m_simulator->SetScenario(Scenario::Normal);
        // Only texts written by the second query are examined.
        const qsizetype before = failed.target->StatusTexts(2).size();
        // Reuses the failed query's target, so the second query itself must take the earlier
        // notices away.
        const Ran answered = Run(Keyword, failed.target);
        QVERIFY(!answered.outcomes.AnyFailed());
        QVERIFY(answered.outcomes.Outcome(QueryStep::Realtime).has_value());
        QVERIFY(ListsWithNotices(*answered.target).isEmpty());
        const QStringList texts = answered.target->StatusTexts(2).mid(before);
        QVERIFY(!texts.isEmpty());
        for (const QString &text : texts)
            QVERIFY2(!text.contains(u"PANDA"_s), qPrintable(text));
        QVERIFY(answered.outcomes.StatusText().isEmpty());
    }

    // The user's texts: by service, steps that failed alike together; no address in them.
    void statusTextGroupsSteps()
    {
        // Built by hand so the grouping is checked without the network. An empty outcome, as for
        // KeywordId, counts as success.
        QueryOutcomes outcomes;
        const auto failure = [](kw::RequestFailure kind, int status = 0) {
            return kw::RequestOutcome {kind, status};
        };
        outcomes.Record(QueryStep::KeywordId, {});
        outcomes.Record(QueryStep::RelatedKeywords, failure(kw::RequestFailure::Timeout));
        outcomes.Record(QueryStep::CategoryKeywords, failure(kw::RequestFailure::Timeout));
        outcomes.Record(QueryStep::TabSection, failure(kw::RequestFailure::HttpStatus, 503));
        outcomes.Record(QueryStep::Realtime, failure(kw::RequestFailure::Connect));
        outcomes.Record(QueryStep::KeywordTable, failure(kw::RequestFailure::Connect));
        // The two time-outs share one entry with both step names. The 503 stands alone with its
        // status. Both PANDA connect failures collapse to the service name.
        QCOMPARE(outcomes.StatusText(),
            u"itemscout 购物排名: 服务器错误 503；itemscout 相关关键词、分类关键词: 超时；"
            u"PANDA: 连接失败"_s);
        // The notice names only the step that feeds this list.
        QCOMPARE(outcomes.ListNotice(ResultListKind::ItemscoutCategory),
            u"查询失败，数据不完整：itemscout 分类关键词: 超时"_s);
        // Neither the realtime nor the table step feeds the PANDA category list, so it gets no
        // notice.
        QVERIFY(outcomes.ListNotice(ResultListKind::PandaCategory).isEmpty());
    }

    // The timeline's reading of a query keeps a figure whose step failed as unknown (null),
    // never as the "0" the cell shows: a failed check never looks like a drop to zero.
    void readingKeepsFailedFiguresUnknown_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QStringList>("unknownItemscout");
        QTest::addColumn<bool>("pandaUnknown");
        QTest::addColumn<QByteArray>("failedStep");

        const QByteArray e = kw::PercentEncode(Keyword).toLatin1();
        // A service of -1 means no failure is set.
        QTest::newRow("every step answered") << -1 << QByteArray() << QStringList() << false
                                             << QByteArray();
        QTest::newRow("PANDA realtime fails")
            << int(SimulatedService::Pandarank) << "/api/keywords/" + e + "/realtime"
            << QStringList() << true << QByteArray("realtime");
        QTest::newRow("itemscout tab section fails")
            << int(SimulatedService::Itemscout)
            << "/api/v2/keyword/search_result_tab_section/" + e
            << QStringList {u"购物排名"_s, u"购物评价"_s} << false << QByteArray("tabSection");
        // The statistics of no id are not the keyword's; the tab section is asked by keyword.
        QStringList statistics = kw::BatchSummaryLabels();
        // These two figures come from the tab section, which is asked by keyword, so an id failure
        // leaves them known.
        statistics.removeAll(u"购物排名"_s);
        statistics.removeAll(u"购物评价"_s);
        QTest::newRow("itemscout id fails: the statistics' figures")
            << int(SimulatedService::Itemscout) << QByteArray("/api/keyword")
            << statistics << false << QByteArray("keywordId");
    }
    void readingKeepsFailedFiguresUnknown()
    {
        QFETCH(int, service);
        QFETCH(QByteArray, prefix);
        QFETCH(QStringList, unknownItemscout);
        QFETCH(bool, pandaUnknown);
        QFETCH(QByteArray, failedStep);
        // Only the named path fails, and the rest of the service answers normally.
        if (service >= 0)
            m_simulator->SetScenario(SimulatedService(service), prefix, Scenario::ServerError);
        const auto store = kw::TimelineStore::Default();
        // Clearing the keyword's stored readings first means exactly one reading, this query's, is
        // found.
        QVERIFY(store->Forget(Keyword).Ok());
        const Ran ran = Run(Keyword);
        const auto readings = store->Readings({Keyword, {}, {}});
        QCOMPARE(readings.error, QString());
        QCOMPARE(readings.value.size(), 1);
        const kw::TimelineReading &reading = readings.value[0];
        QCOMPARE(reading.source, u"window"_s);
        QCOMPARE(reading.categoryPath, ran.target->CategoryLabelText());
        // The errors text names the failed step as a "step" entry only when a step failed.
        QCOMPARE(reading.errors.contains("\"step\":\"" + failedStep + '"'), !failedStep.isEmpty());
        const kw::ResultTable &summary = ran.target->Table(ResultListKind::Summary);
        const QList<std::pair<int, QString>> &rows = kw::SummaryFigureRows();
        QCOMPARE(reading.itemscout.size(), rows.size());
        QCOMPARE(reading.pandarank.size(), rows.size());
        // Each figure row is matched by label. Its value must equal the summary cell (column 1 for
        // itemscout, column 2 for PANDA), or be nullopt where that figure's step failed.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto &[row, label] = rows[i];
            QCOMPARE(reading.itemscout[i].label, label);
            QCOMPARE(reading.pandarank[i].label, label);
            QCOMPARE(reading.itemscout[i].value,
                unknownItemscout.contains(label) ? std::nullopt
                                                 : std::optional(summary.GetCellText(row, 1)));
            QCOMPARE(reading.pandarank[i].value,
                pandaUnknown ? std::nullopt : std::optional(summary.GetCellText(row, 2)));
        }
    }
};

QTEST_GUILESS_MAIN(tst_QueryFailures)
#include "tst_queryfailures.moc"
