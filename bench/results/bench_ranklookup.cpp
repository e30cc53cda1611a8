// How long "查询所有排名" takes for a favourites list, and how long the window stops answering
// meanwhile.
//
//   build/bench/results/bench_ranklookup [rows] [latency ms] [rounds]
//
// The main window (offscreen platform) holds `rows` favourites (default 50); the service
// simulator answers each rank request after `latency` ms (default 200). A timer on the GUI
// thread, due every millisecond, measures the longest gap between its calls from the command
// until the last rank is shown: the longest time the window could not answer. For comparison,
// the same lookups one after another on the GUI thread, as a lookup that blocks the window
// would make them (run once: it takes rows x latency).
#include "core/app/MenuTexts.h"
#include "core/research/RankLookup.h"
#include "gui/app/MainWindow.h"

#include "support/simulator/SimulatedWorld.h"

#include "bench/GuiStall.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using rg_Kavel_ChengXu::FavouritesWindow;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const int latency = argc > 2 ? std::max(0, atoi(argv[2])) : 200;
    const int rounds = argc > 3 ? std::max(1, atoi(argv[3])) : 5;

    kwtest::SimulatedWorld world;
    if (!world.Start())
        return 1;
    world.Simulator().SetLatency(latency);
    rg_Kavel_ChengXu::rg_WoDeZhuChuangKou window;
    window.Create();
    window.Show();
    if (!QTest::qWaitForWindowExposed(window.Window()))
        return 1;
    kw::gui::FavouritesList &favourites = FavouritesWindow().Favourites();
    favourites.Clear();
    QList<QStringList> cells;
    for (int i = 0; i < rows; ++i)
        cells.append({QString(), u"키워드 %1"_s.arg(i)});
    favourites.Store().Append(cells);
    favourites.Sync();

    std::printf("%d favourites, %d ms per answer\n", rows, latency);
    QList<double> totals;
    QList<double> stalls;
    for (int r = 0; r < rounds; ++r) {
        const kwbench::StallRound round = kwbench::MeasureGuiStall(
            [] { FavouritesWindow().OnMenuCommand(kw::RowCommand::QueryAllRanks); },
            [&] { return !favourites.IsLookingUpRanks(); });
        totals.append(round.totalMs);
        stalls.append(round.longestStallMs);
        std::printf("  round %d: all ranks shown after %7.1f ms, longest GUI stall %6.1f ms (%s)\n",
            r + 1, round.totalMs, round.longestStallMs, qPrintable(window.StatusBar().PaneText(2)));
    }
    std::printf(
        "查询所有排名: median %.1f ms to the last rank, GUI stall median %.1f ms, max %.1f ms\n",
        kwbench::Median(totals), kwbench::Median(stalls),
        *std::max_element(stalls.cbegin(), stalls.cend()));

    // One after another on the GUI thread: the window stands still for all of it.
    const QString mall = kw::ConfiguredMallName();
    const kwbench::StallRound sequential = kwbench::MeasureGuiStall(
        [&] {
            for (const QStringList &row : std::as_const(cells))
                kw::LookupRank(row[1], mall);
        },
        [] { return true; });
    std::printf("one after another on the GUI thread: %.1f ms, longest GUI stall %.1f ms\n",
        sequential.totalMs, sequential.longestStallMs);
    return 0;
}
