// How long the window stops answering while the 关键词历史 window fills with a long history.
//
//   build/bench/app/bench_historystall [readings] [ranks] [rounds]
//
// With QT_QPA_PLATFORM=xcb (and QTWEBENGINE_DISABLE_SANDBOX=1 as root) under a display, the
// chart is drawn by the browser engine as well.
//
// The timeline (an SQLite file in a temporary data directory) holds `readings` readings of one
// keyword (default 5,000) and `ranks` rank readings (default 500), with unknown figures here and
// there. The main window (offscreen platform) then shows that keyword's history `rounds` times
// (default 5), each from "查看历史" until the list and the chart are in; and a new reading of the
// keyword recorded meanwhile comes in at the top. A timer on the GUI thread, due every
// millisecond, measures the longest gap between its calls: the longest time the window could
// not answer.
#include "core/timeline/TimelineStore.h"
#include "gui/app/MainWindow.h"

#include "support/TestEnvironment.h"

#include "bench/GuiStall.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const auto Keyword = u"여름 원피스"_s;

kw::ReadingFigures Figures(int i, bool unknown)
{
    auto figure = [&](int value) {
        return unknown ? std::optional<QString>() : std::optional<QString>(u"%L1"_s.arg(value));
    };
    return {{u"搜索量"_s, figure(10000 + (i * 37) % 5000)}, {u"商品数"_s, figure(3000 + i % 700)},
        {u"竞争率"_s, unknown ? std::nullopt : std::optional<QString>(u"%1"_s.arg((i % 90) / 100.0))},
        {u"平均单价"_s, figure(25000)}, {u"6个月销售额"_s, figure(123456789)}};
}

bool Fill(int readings, int ranks)
{
    const QDateTime start(QDate(2024, 1, 1), QTime(9, 0), QTimeZone(9 * 3600));
    QList<kw::TimelineReading> list;
    for (int i = 0; i < readings; ++i) {
        kw::TimelineReading r;
        r.keyword = Keyword;
        r.time = start.addSecs(qint64(i) * 3 * 3600);
        r.source = u"batch"_s;
        r.categoryPath = u"패션의류 > 여성의류 > 원피스"_s;
        r.itemscout = Figures(i, i % 50 == 7);
        r.pandarank = Figures(i + 3, i % 40 == 5);
        list.append(r);
    }
    QList<kw::RankReading> rankList;
    for (int i = 0; i < ranks; ++i) {
        kw::RankReading k;
        k.keyword = Keyword;
        k.time = start.addSecs(qint64(i) * 30 * 3600 + 60);
        k.mall = u"켈마른"_s;
        k.rank = u"%1"_s.arg(1 + i % 40);
        k.rankText = k.rank;
        rankList.append(k);
    }
    QString error;
    std::thread writer([&] {
        const auto store = kw::TimelineStore::Default();
        error = store->Record(list);
        if (error.isEmpty())
            error = store->Record(rankList);
    });
    writer.join();
    if (!error.isEmpty())
        std::fprintf(stderr, "recording failed: %s\n", qPrintable(error));
    return error.isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform unless one is given (QT_QPA_PLATFORM=xcb under a display draws
    // the chart too).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int readings = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    const int ranks = argc > 2 ? std::max(0, atoi(argv[2])) : 500;
    const int rounds = argc > 3 ? std::max(1, atoi(argv[3])) : 5;

    kwtest::TemporaryHome home;
    QElapsedTimer clock;
    clock.start();
    if (!Fill(readings, ranks))
        return 1;
    std::printf("timeline: %d readings and %d rank readings of one keyword, recorded in %.0f ms\n",
        readings, ranks, clock.nsecsElapsed() / 1e6);

    rg_Kavel_ChengXu::rg_WoDeZhuChuangKou window;
    window.Create();
    window.Show();
    if (!QTest::qWaitForWindowExposed(window.Window()))
        return 1;
    auto &history = window.HistoryWindow();
    QTest::qWait(3000); // the summary's chart engine starts

    // For comparison: the longest gap while the window has nothing to do (a loaded machine
    // takes the GUI thread away now and then).
    QList<double> idle;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer wait;
        const kwbench::StallRound r
            = kwbench::MeasureGuiStall([&] { wait.start(); }, [&] { return wait.elapsed() > 200; });
        idle.append(r.longestStallMs);
    }
    kwbench::Report("idle for 200 ms: longest GUI-thread stall", idle);

    QList<double> stalls;
    QList<double> totals;
    for (int round = 0; round < rounds; ++round) {
        const kwbench::StallRound r = kwbench::MeasureGuiStall(
            [&] { window.ShowHistory(Keyword); }, [&] { return !history.IsLoading(); });
        if (history.List().RowCount() != readings + ranks) {
            std::fprintf(stderr, "the list holds %d rows\n", history.List().RowCount());
            return 1;
        }
        stalls.append(r.longestStallMs);
        totals.append(r.totalMs);
    }
    kwbench::Report("history shown: longest GUI-thread stall", stalls);
    kwbench::Report("history shown: from 查看历史 until filled", totals);

    // A reading recorded while the history is shown comes in at the top.
    QList<double> addStalls;
    for (int round = 0; round < rounds; ++round) {
        const int before = history.List().RowCount();
        std::thread writer;
        const kwbench::StallRound r = kwbench::MeasureGuiStall(
            [&] {
                writer = std::thread([] {
                    kw::TimelineReading reading;
                    reading.keyword = Keyword;
                    reading.source = u"window"_s;
                    reading.itemscout = Figures(1, false);
                    reading.pandarank = Figures(2, false);
                    kw::TimelineStore::Default()->Record(reading);
                });
            },
            [&] { return history.List().RowCount() == before + 1; });
        writer.join();
        addStalls.append(r.longestStallMs);
    }
    kwbench::Report("a new reading added: longest GUI-thread stall", addStalls);
    return 0;
}
