/*
 * Drives the chart class on the real browser engine through a shown window. Canned graph answers
 * are parsed into a search trend, the chart's options are built from it and rendered, and the
 * page's live ECharts instance is then read back as JSON to compare with what was sent. Each test
 * makes its own window through ShowChart, except that all rows of themes share one page kept in
 * m_themed. Waits poll the page rather than sleep, because drawing happens in the renderer and may
 * be asked for before the page has loaded.
 */
#include "ChartTesting.h"

#include "core/research/SearchTrend.h"
#include "gui/charts/ChartEngine.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QWidget>

#include <csignal>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;
using kwtest::Evaluate;
using kwtest::PageJson;
using kwtest::WaitInPage;
using rg_Kavel_ECharts::rg_ECSheXianTu1;

namespace {

// Turns a raw graph answer into the trend that the option builder takes. WaitForValues and the
// axis checks call it again rather than keeping one, so each call parses the same bytes afresh.
kw::SearchTrend Trend(const QByteArray &answer)
{
    kw::SearchTrend trend;
    kw::ReadSearchGraph(QString::fromUtf8(answer), trend);
    return trend;
}

// The three values 310, 120 and 480 all differ, so the maximum (480) and the minimum (120) mark
// points fall on different days. SecondAnswer has other days and another length, so data from the
// first answer cannot pass for the second.
const QByteArray FirstAnswer = R"({"items":{"keys":["2024-02-26","2024-02-27","2024-02-28"],)"
                               R"("values":[310,120,480]}})";
const QByteArray SecondAnswer = R"({"items":{"keys":["2023-05-01","2023-05-02"],)"
                                R"("values":[7,9]}})";

// This script guard is true only while the page holds a live chart instance. Prefixing it to
// queries keeps them from throwing a reference error before the first render or after a dispose.
const auto ChartDrawn = u"typeof myChart !== 'undefined' && !!myChart && !myChart.isDisposed()"_s;

} // namespace

// The chart view on the real browser engine: what reaches the page, when it is drawn again, the
// themes, and what the page may not do.
class tst_ChartView : public QObject
{
    Q_OBJECT

private:
    // A chart in a shown window of its own.
    struct ShownChart
    {
        // The window is declared first, so it is constructed before the chart that is created
        // inside it and destroyed after it.
        QWidget window;
        rg_ECSheXianTu1 chart;
    };

    // Creates the chart filling the whole window from the origin, then shows the window. The
    // result is returned through a unique_ptr because a QWidget can be neither copied nor moved.
    static std::unique_ptr<ShownChart> ShowChart(QSize size = {728, 320})
    {
        auto shown = std::make_unique<ShownChart>();
        shown->window.resize(size);
        shown->chart.Create(&shown->window, 0, 0, size.width(), size.height(), 102);
        shown->window.show();
        return shown;
    }

    // Rebuilds the chart's options from the parsed answer and asks for a render. Whether the page
    // draws at once or later is up to the chart, so callers wait with WaitForValues.
    static void DrawTrend(rg_ECSheXianTu1 &chart, const QByteArray &answer)
    {
        kw::BuildSearchTrendOption(chart.Options(), Trend(answer));
        chart.Render();
    }

    // Waits until the chart in the page shows these values.
    static bool WaitForValues(rg_ECSheXianTu1 &chart, const QByteArray &answer)
    {
        // Polls the first series' data in the page until it equals the answer's values, giving up
        // after 60000. While the guard fails, the script yields null, and its array() is empty, so
        // it never matches a non-empty answer.
        const QJsonArray values = kwtest::ArrayOf(Trend(answer).valuesText);
        return kwtest::SpinUntil(
            [&] {
                return PageJson(
                           chart, ChartDrawn + u" ? myChart.getOption().series[0].data : null"_s)
                           .array()
                    == values;
            },
            60000);
    }

    // Created by the first themes row and then kept, so every later row redraws the same page.
    // This is why each row resets the options and waits for its own title.
    std::unique_ptr<ShownChart> m_themed; // one page for the table of themes

public:
    // Runs before the application object is built, which is where browser-engine setup has to
    // happen.
    static void initMain() { kwtest::PrepareBrowserEngine(); }

private Q_SLOTS:
    // Drops the shared themed page after the last test, rather than leaving it to the test
    // object's destruction.
    void cleanupTestCase() { m_themed.reset(); }

    // Drawn at once, before the page has even loaded: the drawing is kept and made once the
    // library runs in the page.
    void renderBeforeReadyIsDrawnWhenReady()
    {
        auto shown = ShowChart();
        int readyEvents = 0;
        // Counts Ready signals, so the test can show that the deferred render followed exactly one
        // ready notification.
        shown->chart.Ready.Bind([&](CKavObject *, CKavObject *, std::int64_t) { ++readyEvents; });
        // Checked right after showing, before the event loop has run, so the render below is
        // issued to a page that has not loaded yet.
        QVERIFY(!shown->chart.IsDocumentReady());
        DrawTrend(shown->chart, FirstAnswer);
        QVERIFY(WaitForValues(shown->chart, FirstAnswer));
        QCOMPARE(readyEvents, 1);
        QVERIFY(shown->chart.IsDocumentReady());
        QVERIFY(shown->chart.IsRendered());

        const QJsonObject option = PageJson(shown->chart, u"myChart.getOption()"_s).object();
        QCOMPARE(option[u"title"].toArray()[0].toObject()[u"text"].toString(), u"趋势图"_s);
        QCOMPARE(
            option[u"title"].toArray()[0].toObject()[u"textStyle"].toObject()[u"color"].toString(),
            u"#f27705"_s);
        const QJsonObject series = option[u"series"].toArray()[0].toObject();
        QCOMPARE(series[u"name"].toString(), u"搜索量"_s);
        QCOMPARE(series[u"type"].toString(), u"line"_s);
        const QJsonArray marks = series[u"markPoint"].toObject()[u"data"].toArray();
        // Exactly two mark points are expected, maximum first and minimum second.
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks[0].toObject()[u"name"].toString(), u"最大值"_s);
        QCOMPARE(marks[0].toObject()[u"type"].toString(), u"max"_s);
        QCOMPARE(marks[1].toObject()[u"name"].toString(), u"最小值"_s);
        QCOMPARE(marks[1].toObject()[u"type"].toString(), u"min"_s);
        QCOMPARE(option[u"xAxis"].toArray()[0].toObject()[u"data"].toArray(),
            kwtest::ArrayOf(Trend(FirstAnswer).keysText));
        QCOMPARE(option[u"xAxis"].toArray()[0].toObject()[u"name"].toString(), u"时间"_s);
        QCOMPARE(option[u"yAxis"].toArray()[0].toObject()[u"name"].toString(), u"趋势图"_s);
        QCOMPARE(option[u"tooltip"].toArray()[0].toObject()[u"trigger"].toString(), u"axis"_s);
        // ECharts' own texts (the data view's buttons) follow the page's language.
        QCOMPARE(Evaluate(shown->chart, u"navigator.language"_s).value_or(QVariant()).toString(),
            u"zh-CN"_s);
    }

    void secondDrawingReplacesTheFirst()
    {
        auto shown = ShowChart();
        DrawTrend(shown->chart, FirstAnswer);
        QVERIFY(WaitForValues(shown->chart, FirstAnswer));
        // Keeps a handle to the first instance in the page, so the check below can tell a new
        // instance apart from the old one redrawn.
        QVERIFY(Evaluate(shown->chart, u"window.firstChart = myChart; true"_s));
        DrawTrend(shown->chart, SecondAnswer);
        QVERIFY(WaitForValues(shown->chart, SecondAnswer));
        // A second draw must dispose the first instance and make a new one, not merge into it.
        QVERIFY(WaitInPage(shown->chart, u"myChart !== firstChart && firstChart.isDisposed()"_s));
        const QJsonObject option = PageJson(shown->chart, u"myChart.getOption()"_s).object();
        // Only one series, so nothing of the first drawing's series is left over.
        QCOMPARE(option[u"series"].toArray().size(), 1);
        QCOMPARE(option[u"xAxis"].toArray()[0].toObject()[u"data"].toArray(),
            kwtest::ArrayOf(Trend(SecondAnswer).keysText));
    }

    void resizeDrawsAgainAtTheNewSize()
    {
        auto shown = ShowChart();
        // Moves to 700 by 300 before drawing, so the first instance has a known width to compare
        // against.
        shown->chart.Move(0, 0, 700, 300);
        DrawTrend(shown->chart, FirstAnswer);
        QVERIFY(WaitForValues(shown->chart, FirstAnswer));
        QVERIFY(WaitInPage(shown->chart, u"myChart.getWidth() === 700"_s));
        QVERIFY(Evaluate(shown->chart, u"window.beforeResize = myChart; true"_s));
        // The resize must replace the instance with one of the new size, 600 by 250. The values
        // check that follows shows the first answer's data survived the redraw.
        shown->chart.Move(0, 0, 600, 250);
        QVERIFY(WaitInPage(shown->chart,
            ChartDrawn
                + u" && myChart !== beforeResize && myChart.getWidth() === 600"
                  " && myChart.getHeight() === 250"_s));
        QVERIFY(WaitForValues(shown->chart, FirstAnswer));
    }

    void themes_data()
    {
        // Each row gives a theme name, an optional custom theme's name and text, and the first
        // palette colour the page should end up with. Rows with no usable theme expect the same
        // colour as the none row.
        QTest::addColumn<QString>("themeName");
        QTest::addColumn<QString>("customName");
        QTest::addColumn<QString>("customText");
        QTest::addColumn<QString>("firstColour");
        QTest::newRow("none") << u"none"_s << QString() << QString() << u"#5470c6"_s;
        // Theme names are matched case-sensitively, so Dark is not dark and falls back like an
        // unknown name.
        QTest::newRow("names are exact") << u"Dark"_s << QString() << QString() << u"#5470c6"_s;
        QTest::newRow("a theme the library does not ship")
            << u"westeros"_s << QString() << QString() << u"#5470c6"_s;
        QTest::newRow("dark") << u"dark"_s << QString() << QString() << u"#4992ff"_s;
        QTest::newRow("vintage") << u"vintage"_s << QString() << QString() << u"#d87c7c"_s;
        // A custom theme's text applied over no theme gives its own first colour, #123456.
        QTest::newRow("custom") << u"none"_s << u"mine"_s << u"{color:['#123456']}"_s
                                << u"#123456"_s;
        // A custom name with no text leaves the named built-in theme in force.
        QTest::newRow("custom name without its text")
            << u"macarons"_s << u"mine2"_s << QString() << u"#2ec7c9"_s;
    }

    void themes()
    {
        QFETCH(QString, themeName);
        QFETCH(QString, customName);
        QFETCH(QString, customText);
        QFETCH(QString, firstColour);
        if (!m_themed)
            m_themed = ShowChart();
        auto &chart = m_themed->chart;
        // Clears the previous row's options first, since the page and the chart are reused across
        // rows.
        chart.ResetOptions(false);
        chart.Options().SetThemeName(themeName);
        chart.Options().SetCustomTheme(customName, customText);
        chart.Options().Title().SetTitleText(themeName);
        chart.Render();
        // Waiting for this row's title, which is the theme name, makes sure the colour read below
        // comes from this render and not from the previous row's.
        QVERIFY(WaitInPage(chart,
            ChartDrawn + u" && myChart.getOption().title[0].text === '"_s + themeName + u"'"_s));
        const auto colour = Evaluate(chart, u"myChart.getOption().color[0]"_s);
        QVERIFY(colour);
        // Lower-cased because the page may report the colour in either case.
        QCOMPARE(colour->toString().toLower(), firstColour);
    }

    void pageNeverNavigates_data()
    {
        QTest::addColumn<QString>("script");
        // Four ways a script might leave the page: setting the location, clicking a link, loading
        // a file URL and reloading.
        QTest::newRow("location change") << u"location.href = 'http://127.0.0.1:9/away'"_s;
        QTest::newRow("link clicked")
            << u"var a = document.createElement('a'); a.href = 'http://127.0.0.1:9/link';"
               " document.body.appendChild(a); a.click()"_s;
        QTest::newRow("file opened") << u"location.assign('file:///etc/hostname')"_s;
        QTest::newRow("reload") << u"location.reload()"_s;
    }

    void pageNeverNavigates()
    {
        QFETCH(QString, script);
        auto shown = ShowChart();
        DrawTrend(shown->chart, FirstAnswer);
        QVERIFY(WaitForValues(shown->chart, FirstAnswer));
        auto *page = shown->chart.View()->ChartPage();
        const QUrl url = page->url();
        // The refusal count before the script runs; the page must refuse at least once more.
        const int refused = page->Refusals();
        // Appending "; true" gives the script a value to return even when its last statement
        // yields none.
        QVERIFY(Evaluate(shown->chart, script + u"; true"_s));
        QTRY_VERIFY_WITH_TIMEOUT(page->Refusals() > refused, 30000);
        // The URL is unchanged, and below the library and the values are still present, so the
        // page was neither left nor reloaded.
        QCOMPARE(page->url(), url);
        QVERIFY(WaitInPage(shown->chart, ChartDrawn + u" && typeof echarts === 'object'"_s));
        QVERIFY(WaitForValues(shown->chart, FirstAnswer));
    }

    void noNewWindows()
    {
        auto shown = ShowChart();
        QVERIFY(WaitInPage(shown->chart, u"typeof echarts === 'object'"_s));
        // The top-level widgets before the popup attempt; this list must be the same after the
        // refusal.
        const QWidgetList windows = QApplication::topLevelWidgets();
        auto *page = shown->chart.View()->ChartPage();
        const int refused = page->Refusals();
        QVERIFY(Evaluate(shown->chart, u"window.open('http://127.0.0.1:9/'); true"_s));
        QTRY_VERIFY_WITH_TIMEOUT(page->Refusals() > refused, 30000);
        QCOMPARE(QApplication::topLevelWidgets(), windows);
        // The page still shows content from a data URL.
        QCOMPARE(page->url().scheme(), u"data"_s);
    }

    // The renderer ends: the chart's place says so in one line, the rest goes on.
    void engineStoppingShowsTheNotice()
    {
        auto shown = ShowChart();
        QVERIFY(WaitInPage(shown->chart, u"typeof echarts === 'object'"_s));
        // The renderer's process id. Killing it with SIGKILL ends it with no clean-up, as a crash
        // would.
        const qint64 renderer = shown->chart.View()->ChartPage()->renderProcessPid();
        QVERIFY(renderer > 0);
        QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
        // The chart drops its view once the renderer has gone; the wait is up to 30000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!shown->chart.View(), 30000);
        QCOMPARE(shown->chart.NoticeText(), u"趋势图无法显示：浏览器引擎未能运行"_s);
        auto *notice = shown->chart.Widget()->findChild<QLabel *>();
        QVERIFY(notice);
        QCOMPARE(notice->text(), shown->chart.NoticeText());
        QVERIFY(notice->isVisible());
        // Drawing without an engine is nothing more than a kept wish.
        DrawTrend(shown->chart, FirstAnswer);
        QVERIFY(!shown->chart.IsRendered());
    }

    // Started as root with the sandbox on, Chromium would end the whole process: the chart
    // stays a notice and no engine starts.
    void rootWithSandboxShowsTheNotice()
    {
        // Skipped unless the effective user is root, the only case in which the sandbox is
        // refused.
        if (geteuid() != 0)
            QSKIP("only a process running as root finds its sandbox refused");
        // Saves and clears the variable, so the reason and the chart are both computed with the
        // sandbox on.
        const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        const QString reason = kw::gui::ChartEngineUnavailableReason();
        auto shown = ShowChart();
        // Restored before any check, because a failing QVERIFY returns from the test and would
        // leave the variable unset for the rest of the run.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
        QVERIFY(reason.contains(u"QTWEBENGINE_DISABLE_SANDBOX=1"_s));
        QCOMPARE(shown->chart.NoticeText(), reason);
        // No view was made, because the engine never started.
        QVERIFY(!shown->chart.View());
        QVERIFY(shown->chart.Widget()->findChild<QLabel *>()->isVisible());
    }
};

QTEST_MAIN(tst_ChartView)
#include "tst_chartview.moc"
