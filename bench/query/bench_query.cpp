// How fast one query fills, sorts and colours its lists, and how fast a list sorts.
//
//   build/bench/query/bench_query [rounds]
//
// The query runs against the service simulator with 100 ms added to every answer and 2,000
// records in each keyword list, once on memory tables (as kwdesk-cli runs it) and once through
// the main window on the offscreen platform (as a press of the query button runs it).
#include "core/research/KeywordQuery.h"
#include "core/research/MemoryQueryTarget.h"
#include "core/results/ListSorting.h"
#include "core/results/ResultTable.h"
#include "gui/app/MainWindow.h"

#include "bench/BenchFigures.h"
#include "support/simulator/SimulatedWorld.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int Latency = 100;
constexpr int Records = 2000;

// A column of competition-like texts: numbers in several forms, a few words.
QList<QStringList> SortRows(int count)
{
    QRandomGenerator random(7);
    QList<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int kind = random.bounded(10);
        QString text = kind == 0   ? u"--"_s
                       : kind == 1 ? QString::number(random.bounded(100000)) + u"%"_s
                       : kind == 2 ? u"1,"_s + QString::number(100 + random.bounded(900))
                                   : QString::number(random.bounded(100000) / 100.0);
        rows.append({QString::number(i + 1), u"keyword %1"_s.arg(i), text});
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the summary window's chart
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    // Sorting 100,000 rows by a numeric column (with separators, percent signs and words).
    {
        QList<double> tableTimes, listTimes;
        const QList<QStringList> rows = SortRows(100000);
        rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 list;
        list.SetColumnsText(u"0\n-1\n0\n50\nA\n0\n-1\n0\n50\nB\n0\n-1\n0\n50\nC\n"_s);
        list.Properties().ViewType = 3;
        QWidget host;
        host.resize(800, 600);
        list.Create(&host, 0, 0, 800, 600, 1);
        host.show();
        for (int r = 0; r < rounds; ++r) {
            kw::ResultTable table;
            table.LoadColumnsText(u"0\n-1\n0\n50\nA\n0\n-1\n0\n50\nB\n0\n-1\n0\n50\nC\n"_s);
            table.AppendRows(rows);
            QElapsedTimer clock;
            clock.start();
            kw::SortByColumn(table, 2, r % 2 ? kw::SortOrder::Descending : kw::SortOrder::Ascending);
            tableTimes.append(clock.nsecsElapsed() / 1e6);

            list.DeleteAllRows();
            list.AppendRows(rows);
            QCoreApplication::processEvents();
            clock.start();
            kw::HeaderClick(list, 2, r % 2, 6, QString());
            QCoreApplication::processEvents();
            listTimes.append(clock.nsecsElapsed() / 1e6);
        }
        kwbench::Report("sort 100,000 rows (table)", tableTimes);
        kwbench::Report("header click on a shown list of 100,000 rows", listTimes);
    }

    // One query, 100 ms per answer, 2,000 records per keyword list.
    kwtest::SimulatedWorld world;
    if (!world.Start())
        return 1;
    world.Simulator().SetLatency(Latency);
    world.Simulator().SetGeneratedRecords(Records);
    {
        QList<double> times;
        for (int r = 0; r < rounds; ++r) {
            auto target = std::make_shared<kw::MemoryQueryTarget>();
            QElapsedTimer clock;
            clock.start();
            auto query = kw::KeywordQuery::Start(target, u"원피스"_s);
            query->Wait();
            times.append(clock.nsecsElapsed() / 1e6);
        }
        kwbench::Report("query on memory tables (2,000 records, 100 ms answers)", times);
    }
    {
        rg_Kavel_ChengXu::rg_WoDeZhuChuangKou window;
        window.Create();
        window.Show();
        QList<double> times;
        for (int r = 0; r < rounds; ++r) {
            window.KeywordBox().SetText(r % 2 ? u"여름 원피스"_s : u"원피스"_s);
            QElapsedTimer clock;
            clock.start();
            QTest::mouseClick(window.QueryButton().Widget(), Qt::LeftButton);
            while (kw::KeywordQuery::RunningCount() > 0)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::processEvents();
            times.append(clock.nsecsElapsed() / 1e6);
        }
        kwbench::Report("query through the main window (press to lists settled)", times);
    }
    std::printf("answer latency %d ms: 4 latencies + 300 ms = %d ms\n", Latency, 4 * Latency + 300);
    return 0;
}
