#include "ChartTesting.h"

#include "core/net/CurlGlobal.h"
#include "core/research/SearchTrend.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MainWindowTesting.h"

#include "support/simulator/SimulatedWorld.h"

#include <QJsonObject>

#include <memory>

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
};

QTEST_MAIN(tst_TrendChart)
#include "tst_trendchart.moc"
