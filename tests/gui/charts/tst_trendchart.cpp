#include "ChartTesting.h"

#include "core/app/MenuTexts.h"
#include "core/net/CurlGlobal.h"
#include "core/research/SearchTrend.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MainWindowTesting.h"

#include "support/simulator/SimulatedWorld.h"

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
