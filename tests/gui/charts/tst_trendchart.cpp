#include "ChartTesting.h"

#include "core/app/MenuTexts.h"
#include "core/insight/InsightTexts.h"
#include "core/net/CurlGlobal.h"
#include "core/research/SearchTrend.h"
#include "core/research/ValueFormat.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MainWindowTesting.h"

#include "support/TrendSeries.h"
#include "support/simulator/SimulatedWorld.h"

#include <QAbstractItemView>
#include <QJsonObject>
#include <QLabel>

#include <csignal>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;
using kwtest::PageJson;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;

// The trend chart of the summary window drawn by the query, on the real browser engine.
class tst_TrendChart : public QObject
{
    Q_OBJECT

private:
    kw::CurlGlobal m_curl;
    kwtest::SimulatedWorld m_world;
    std::unique_ptr<rg_WoDeZhuChuangKou> m_window;

    rg_Kavel_ECharts::rg_ECSheXianTu1 &chart() { return m_window->SummaryWindow().Chart(); }

    void press(const QString &keyword) { kwtest::PressQuery(*m_window, keyword); }

    // Closes the summary's tab (it is in front), as its × does.
    void closeSummary()
    {
        m_window->Workspace().ActivateWindow(&m_window->SummaryWindow());
        m_window->Workspace().CloseCurrentWindow();
        QTRY_VERIFY(!m_window->SummaryWindow().IsCreated());
    }

    // The days the chart's line marks as the season (its markArea), as drawn in the page.
    QStringList markedSeason()
    {
        const QJsonArray area = PageJson(chart(),
            u"(typeof myChart !== 'undefined' && myChart && myChart.getOption().series[0].markArea"
            " && myChart.getOption().series[0].markArea.data[0]) || []"_s)
                                    .array();
        QStringList days;
        for (const QJsonValue &point : area)
            days.append(point[u"xAxis"_s].toString());
        return days;
    }

    // The tips of the summary's cells of both services, "row,column: tip" where there is one.
    QStringList summaryCellTips()
    {
        auto &list = m_window->SummaryWindow().List();
        const auto *view = list.Widget()->findChild<QAbstractItemView *>();
        if (!view)
            view = qobject_cast<QAbstractItemView *>(list.Widget());
        QStringList tips;
        for (int row = 0; row < list.RowCount(); ++row)
            for (const int column : {1, 2}) {
                const QString tip
                    = view->model()->index(row, column).data(Qt::ToolTipRole).toString();
                if (!tip.isEmpty())
                    tips.append(u"%1,%2: %3"_s.arg(row).arg(column).arg(tip));
            }
        return tips;
    }

    // The chart in the page shows the keyword's graph: its days and its values, one line.
    bool showsTrendOf(const QString &keyword)
    {
        const kw::SearchTrend trend = kw::FetchSearchTrend(keyword);
        const QJsonArray keys = kwtest::ArrayOf(trend.keysText);
        const QJsonArray values = kwtest::ArrayOf(trend.valuesText);
        if (values.size() < 1000)
            return false;
        return kwtest::SpinUntil(
            [&] {
                const QJsonObject option = PageJson(chart(),
                    u"typeof myChart !== 'undefined' && myChart ? myChart.getOption() : null"_s)
                                               .object();
                const QJsonArray series = option[u"series"].toArray();
                return series.size() == 1 && series[0].toObject()[u"data"].toArray() == values
                    && option[u"xAxis"].toArray()[0].toObject()[u"data"].toArray() == keys;
            },
            60000);
    }

public:
    static void initMain() { kwtest::PrepareBrowserEngine(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }

    void init()
    {
        m_world.Reset();
        m_window = kwtest::OpenMainWindow();
        QVERIFY(m_window);
    }

    void cleanup()
    {
        QVERIFY(kwtest::SettleQueries());
        m_window.reset();
    }

    void queryDrawsTheTrend()
    {
        auto &summary = m_window->SummaryWindow();
        QCOMPARE(chart().Widget()->parentWidget(), summary.GroupBox().Widget());
        QCOMPARE(chart().Geometry(), QRect(616, 350, 728, 320));
        press(u"원피스"_s);
        QVERIFY(showsTrendOf(u"원피스"_s));
        QCOMPARE(kwtest::Evaluate(chart(), u"myChart.getWidth()"_s).value_or(0).toInt(), 728);
    }

    void secondQueryReplacesTheLine()
    {
        press(u"원피스"_s);
        QVERIFY(showsTrendOf(u"원피스"_s));
        press(u"캠핑 의자"_s);
        QVERIFY(showsTrendOf(u"캠핑 의자"_s));
    }

    // Under the chart a line of what the trend says; the season marked on the chart by an
    // option merged after the chart's own (which stays the design's); the summary cells of
    // figures the two services disagree on carry a tip. The next query takes them away.
    void insightBesideTheChart()
    {
        auto &simulator = m_world.Simulator();
        const QByteArray path = "/api/keywords/" + kw::PercentEncode(u"원피스"_s).toLatin1();
        const auto answerSummerPeak = [&] {
            // June 300, July 1000, August 300, the others 100, twice as much in 2026 (worked
            // out in tst_trendinsight): July and August hold half of the last twelve months.
            simulator.OverrideAnswer(kwtest::SimulatedService::Pandarank, path + "/graph",
                kwtest::SummerPeakTrend().Answer());
            // Against itemscout's 823400 searches and competition 17.64: under half the
            // searches, and a competition coloured blue.
            simulator.OverrideAnswer(kwtest::SimulatedService::Pandarank, path + "/realtime",
                R"({"success":true,"items":[{"keyword":"원피스","searchCnt":200000,)"
                R"("prodCnt":90000,"keywordComp":0.45}]})");
        };
        const QString line
            = u"季节性：7月-8月 · 年增长 +96.0% · 近3月增长 +100.0% · 下次旺季 2027-07"_s;
        const QStringList tips {u"1,1: "_s + kw::DisagreementTip(u"搜索量"_s),
            u"1,2: "_s + kw::DisagreementTip(u"搜索量"_s),
            u"3,1: "_s + kw::DisagreementTip(u"竞争率"_s),
            u"3,2: "_s + kw::DisagreementTip(u"竞争率"_s)};
        const QStringList season {u"2026.07.01"_s, u"2026.08.31"_s};

        auto &summary = m_window->SummaryWindow();
        QCOMPARE(summary.InsightLine().Widget()->parentWidget(), summary.GroupBox().Widget());
        QCOMPARE(
            summary.InsightLine().Geometry(), rg_Kavel_ChengXu::rg_ChuangKou6::InsightLinePlace);
        answerSummerPeak();
        press(u"원피스"_s);
        QTRY_COMPARE_WITH_TIMEOUT(summary.InsightLine().Text(), line, 60000);
        QVERIFY(kwtest::SpinUntil([&] { return markedSeason() == season; }, 60000));
        // The option of the chart is the trend's own, in the page as well.
        QVERIFY(!chart().Options().ToText().contains(u"markArea"_s));
        QCOMPARE(kwtest::Evaluate(chart(), u"JSON.stringify(window.option).includes('markArea')"_s)
                     .value_or(true)
                     .toBool(),
            false);
        QCOMPARE(summaryCellTips(), tips);

        // A resize draws the chart again, the season with it.
        m_window->Window()->resize(m_window->Window()->size() + QSize(40, 30));
        QVERIFY(kwtest::SpinUntil([&] { return markedSeason() == season; }, 60000));

        // A graph request that fails: no line, no season; the services agree again.
        simulator.ClearOverrides();
        simulator.SetScenario(
            kwtest::SimulatedService::Pandarank, path + "/graph", kwtest::Scenario::ServerError);
        press(u"원피스"_s);
        QVERIFY(kwtest::SettleQueries());
        QTRY_COMPARE_WITH_TIMEOUT(summary.InsightLine().Text(), QString(), 60000);
        QCOMPARE(summary.Chart().MergedOption(), QString());
        QCOMPARE(summaryCellTips(), QStringList());
        QVERIFY(kwtest::SpinUntil([&] { return markedSeason().isEmpty(); }, 60000));

        // Closed and brought back, the window shows the line and the cells' marks again (the
        // chart's return is the chart's own business).
        simulator.ClearScenarioRules();
        answerSummerPeak();
        press(u"원피스"_s);
        QTRY_COMPARE_WITH_TIMEOUT(summary.InsightLine().Text(), line, 60000);
        auto &workspace = m_window->Workspace();
        workspace.ActivateWindow(&summary);
        workspace.CloseCurrentWindow();
        QTRY_VERIFY(!summary.IsCreated());
        m_window->OnMenuCommand(kw::MainMenuCommand::LoadWindow1);
        QVERIFY(summary.IsCreated());
        QCOMPARE(summary.InsightLine().Widget()->property("text").toString(), line);
        QCOMPARE(summaryCellTips(), tips);
    }

    // The first keyword's graph arrives after the second query's: it never reaches the chart.
    void supersededQueryDrawsNothing()
    {
        m_world.Simulator().SetKeywordLatency(u"원피스"_s, 800);
        press(u"원피스"_s);
        press(u"블루투스 이어폰"_s);
        QVERIFY(kwtest::SettleQueries());
        QVERIFY(showsTrendOf(u"블루투스 이어폰"_s));
        m_world.Simulator().ClearKeywordLatencies();
        rg_Kavel_ECharts::ChartOptions expected;
        kw::BuildSearchTrendOption(expected, kw::FetchSearchTrend(u"블루투스 이어폰"_s));
        QCOMPARE(chart().Options().ToText(), expected.ToText());
    }

    // A new press takes the keyword before's line away at once; the new one comes with its days.
    void pressTakesTheLineBeforeAway()
    {
        press(u"원피스"_s);
        QVERIFY(showsTrendOf(u"원피스"_s));
        m_world.Simulator().SetKeywordLatency(u"캠핑 의자"_s, 3000);
        press(u"캠핑 의자"_s);
        QVERIFY(kwtest::WaitInPage(chart(), u"typeof myChart === 'undefined' || !myChart"_s));
        QVERIFY(kw::KeywordQuery::RunningCount() > 0); // before the new answers came
        QVERIFY(!chart().IsRendered());
        QVERIFY(showsTrendOf(u"캠핑 의자"_s));
    }

    void summaryBroughtBackShowsTheChart_data()
    {
        QTest::addColumn<bool>("pressWhileClosed");
        QTest::newRow("drawn, then closed") << false;
        QTest::newRow("pressed while closed") << true;
    }

    // Closed (its tab's ×) and brought back with 载入窗口1, the summary draws the last
    // keyword's trend again.
    void summaryBroughtBackShowsTheChart()
    {
        QFETCH(bool, pressWhileClosed);
        if (!pressWhileClosed) {
            press(u"원피스"_s);
            QVERIFY(showsTrendOf(u"원피스"_s));
        }
        closeSummary();
        if (pressWhileClosed) {
            press(u"원피스"_s);
            QVERIFY(kwtest::SettleQueries());
        }
        m_window->OnMenuCommand(kw::MainMenuCommand::LoadWindow1);
        QVERIFY(m_window->SummaryWindow().IsCreated());
        QVERIFY(showsTrendOf(u"원피스"_s));
    }

    // Where the engine stopped, the summary brought back shows the notice again, not a blank.
    void summaryBroughtBackShowsTheNotice()
    {
        QVERIFY(kwtest::WaitInPage(chart(), u"typeof echarts === 'object'"_s));
        const qint64 renderer = chart().View()->ChartPage()->renderProcessPid();
        QVERIFY(renderer > 0);
        QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!chart().View(), 30000);
        const QString notice = chart().NoticeText();
        QVERIFY(!notice.isEmpty());
        closeSummary();
        m_window->OnMenuCommand(kw::MainMenuCommand::LoadWindow1);
        auto *label = chart().Widget()->findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->text(), notice);
        QTRY_VERIFY(label->isVisible());
        QVERIFY(!chart().View());
    }

    // The main window keeps its one native window from its first show until the chart has been
    // drawn (the browser view comes after the first paint), and when the summary is brought
    // back with a new view.
    void oneNativeWindowFromStartToEnd()
    {
        m_window = std::make_unique<rg_WoDeZhuChuangKou>();
        QVERIFY(m_window->Create());
        m_window->Show();
        const WId shown = m_window->Window()->winId();
        QVERIFY(!chart().View()); // the engine starts after the first paint
        QVERIFY(QTest::qWaitForWindowExposed(m_window->Window()));
        press(u"원피스"_s);
        QVERIFY(showsTrendOf(u"원피스"_s));
        QCOMPARE(m_window->Window()->winId(), shown);
        closeSummary();
        m_window->OnMenuCommand(kw::MainMenuCommand::LoadWindow1);
        QVERIFY(showsTrendOf(u"원피스"_s));
        QCOMPARE(m_window->Window()->winId(), shown);
    }
};

QTEST_MAIN(tst_TrendChart)
#include "tst_trendchart.moc"
