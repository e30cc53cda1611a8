// How soon the first search-trend chart is on screen after start-up, and how long a redraw of
// three years of days (1,095 points) takes, on the real browser engine.
//
//   build/bench/charts/bench_trendchart [rounds]
//
// Needs a display (Xvfb will do); as root, QTWEBENGINE_DISABLE_SANDBOX=1. Each first-chart
// round is a fresh process (this program again, with --first-chart): main() starts, the main
// window is shown, the query button is pressed at once, and the chart's first frame and the end
// of its animation are taken from the page's own 'rendered' and 'finished' events. The
// simulator answers at once.
#include "core/charts/ChartOptions.h"
#include "core/research/KeywordQuery.h"
#include "core/research/SearchTrend.h"
#include "gui/app/MainWindow.h"
#include "gui/charts/ChartTesting.h"

#include "bench/BenchFigures.h"
#include "support/simulator/SimulatedWorld.h"
#include "support/simulator/SyntheticAnswers.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Stamps each chart made from now on: when it was made, first drawn, and done animating.
const auto StampCharts
    = u"(function(){var init=echarts.init;echarts.init=function(){var c=init.apply(this,arguments);"
      "window.kwTimes={init:Date.now()};c.on('rendered',function(){if(!kwTimes.rendered)"
      "kwTimes.rendered=Date.now();});c.on('finished',function(){if(!kwTimes.finished)"
      "kwTimes.finished=Date.now();});return c;};})()"_s;

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The page's stamps once the chart made after `since` has finished drawing.
QJsonObject WaitForStamps(rg_Kavel_ECharts::rg_ECJiChuTuBiao &chart, qint64 since)
{
    QJsonObject stamps;
    (void)kwtest::SpinUntil(
        [&] {
            stamps = kwtest::PageJson(chart, u"window.kwTimes || null"_s).object();
            return stamps[u"init"].toDouble() >= double(since) && stamps.contains(u"finished");
        },
        120000);
    return stamps;
}

// One fresh process: prints "window ready firstFrame finished", in ms since main() began.
int FirstChart(qint64 mainStart)
{
    rg_Kavel_ChengXu::rg_WoDeZhuChuangKou window;
    auto &chart = window.SummaryWindow().Chart();
    qint64 ready = 0;
    chart.Ready.Bind([&](CKavObject *, CKavObject *, std::int64_t) {
        ready = Now();
        chart.View()->RunScript(StampCharts); // before any drawing: scripts run in order
    });
    window.Create();
    window.Show();
    if (!QTest::qWaitForWindowExposed(window.Window()))
        return 1;
    const qint64 shown = Now();
    window.KeywordBox().SetText(u"원피스"_s);
    QTest::mouseClick(window.QueryButton().Widget(), Qt::LeftButton);
    const QJsonObject stamps = WaitForStamps(chart, mainStart);
    if (!stamps.contains(u"finished"))
        return 1;
    std::printf("%lld %lld %lld %lld\n", shown - mainStart, ready - mainStart,
        qint64(stamps[u"rendered"].toDouble()) - mainStart,
        qint64(stamps[u"finished"].toDouble()) - mainStart);
    (void)kwtest::SpinUntil([] { return kw::KeywordQuery::RunningCount() == 0; }, 60000);
    return 0;
}

void FirstCharts(int rounds)
{
    QList<double> shown, ready, frame, finished;
    for (int r = 0; r < rounds; ++r) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {u"--first-chart"_s});
        child.waitForFinished(180000);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || figures.size() != 4) {
            std::printf("first-chart round failed\n");
            continue;
        }
        shown.append(figures[0].toDouble());
        ready.append(figures[1].toDouble());
        frame.append(figures[2].toDouble());
        finished.append(figures[3].toDouble());
    }
    kwbench::Report("main() to main window shown", shown);
    kwbench::Report("main() to chart page loaded (library sent to it)", ready);
    kwbench::Report("main() to first chart frame (press at once)", frame);
    kwbench::Report("main() to chart finished (1 s animation)", finished);
}

void Redraws(int rounds)
{
    QWidget host;
    host.resize(728, 320);
    rg_Kavel_ECharts::rg_ECSheXianTu1 chart;
    chart.Ready.Bind(
        [&](CKavObject *, CKavObject *, std::int64_t) { chart.View()->RunScript(StampCharts); });
    chart.Create(&host, 0, 0, 728, 320, 102);
    host.show();
    if (!kwtest::SpinUntil([&] { return chart.IsDocumentReady(); }, 60000)) {
        std::printf("the chart page did not load\n");
        return;
    }

    const QDate start(2021, 1, 1);
    QList<double> build, frame, finished;
    for (int r = 0; r < rounds; ++r) {
        kw::SearchTrend trend;
        // A different line each round: 1,095 days.
        kw::ReadSearchGraph(QString::fromUtf8(kwtest::synthetic::GraphAnswer(
                                u"keyword %1"_s.arg(r), start, start.addDays(1094))),
            trend);
        const qint64 asked = Now();
        QElapsedTimer clock;
        clock.start();
        kw::BuildSearchTrendOption(chart.Options(), trend);
        chart.Render();
        build.append(clock.nsecsElapsed() / 1e6);
        const QJsonObject stamps = WaitForStamps(chart, asked);
        frame.append(stamps[u"rendered"].toDouble() - double(asked));
        finished.append(stamps[u"finished"].toDouble() - double(asked));
    }
    kwbench::Report("redraw 1,095 points: option built and sent", build);
    kwbench::Report("redraw 1,095 points: to first frame", frame);
    kwbench::Report("redraw 1,095 points: to finished (1 s animation)", finished);
}

} // namespace

int main(int argc, char **argv)
{
    const qint64 mainStart = Now();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--first-chart") == 0)
        return FirstChart(mainStart);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    kwtest::SimulatedWorld world; // its addresses reach the child processes too
    if (!world.Start())
        return 1;
    FirstCharts(rounds);
    Redraws(rounds);
    return 0;
}
