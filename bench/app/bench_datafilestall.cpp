// How long the window stops answering while another kwdesk uses the same data directory.
//
//   build/bench/app/bench_datafilestall [favourites] [queries] [historyLines] [jobs]
//
// The data directory holds `favourites` favourites (default 120,000) and a history file of
// `historyLines` lines (default 20,000). `kwdesk-cli batch --jobs 4` runs on the same data
// directory against the service simulator (each of its queries writes a history line, its lock
// file and a document), and meanwhile the main window (offscreen platform) runs `queries`
// queries one after another (default 20; with jobs 0 no batch runs, for comparison), each pressed
// as soon as the one before has settled. A timer on the GUI thread, due every millisecond, measures
// the longest gap between its calls from each press until the query has settled: the longest time
// the window could not answer.
#include "core/research/KeywordQuery.h"
#include "core/results/FavouritesStore.h"
#include "gui/app/MainWindow.h"

#include "support/simulator/SimulatedWorld.h"

#include "bench/GuiStall.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

bool WriteFavourites(int count)
{
    QList<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append({QString(), u"즐겨찾기 키워드 %1"_s.arg(i), u"패션의류 > 여성의류 > 원피스"_s,
            u"32,100"_s, u"%L1"_s.arg(i * 7), u"%L1"_s.arg(i * 13), u"0.27"_s, u"1.4%"_s, u"410"_s,
            u"28,900"_s, QString(), QString()});
    kw::FavouritesStore store(kw::FavouritesStore::DefaultFilePath());
    return store.Append(rows) == kw::FavouritesStore::Status::Done;
}

bool WriteHistory(const QString &path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < lines; ++i)
        file.write(u"지난 키워드 %1\r\n"_s.arg(i).toUtf8());
    return true;
}

// The processor time the calling thread has used.
qint64 ThreadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int favourites = argc > 1 ? std::max(0, atoi(argv[1])) : 120000;
    const int queries = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    const int historyLines = argc > 3 ? std::max(0, atoi(argv[3])) : 20000;
    const int jobs = argc > 4 ? std::clamp(atoi(argv[4]), 0, 8) : 4;

    kwtest::SimulatedWorld world;
    if (!world.Start())
        return 1;
    world.Simulator().SetLatency(100);
    QElapsedTimer clock;
    clock.start();
    if (!WriteFavourites(favourites)
        || !WriteHistory(qEnvironmentVariable("KWDESK_HOME") + u"/log.txt"_s, historyLines))
        return 1;
    std::printf(
        "data directory: %d favourites (%lld bytes), %d history lines, written in %.0f ms\n",
        favourites, static_cast<long long>(QFile(kw::FavouritesStore::DefaultFilePath()).size()),
        historyLines, clock.nsecsElapsed() / 1e6);

    rg_Kavel_ChengXu::rg_WoDeZhuChuangKou window;
    window.Create();
    window.Show();
    if (!QTest::qWaitForWindowExposed(window.Window()))
        return 1;

    // The batch: enough keywords to outlast the window's queries.
    QTemporaryDir work;
    QFile list(work.filePath(u"keywords.txt"_s));
    if (!list.open(QIODevice::WriteOnly))
        return 1;
    for (int i = 0; i < 2000; ++i)
        list.write(u"배치 키워드 %1\n"_s.arg(i).toUtf8());
    list.close();
    QProcess cli;
    cli.setProcessChannelMode(QProcess::MergedChannels);
    if (jobs > 0) {
        cli.start(QStringLiteral(KWDESK_CLI_PATH),
            {u"batch"_s, list.fileName(), u"--out"_s, work.filePath(u"out"_s), u"--jobs"_s,
                QString::number(jobs)});
        if (!cli.waitForStarted()
            || !QTest::qWaitFor([&] { return cli.bytesAvailable() > 0; }, 60000))
            return 1;
    }

    // Each query from its press until it has settled, the next pressed at once.
    QList<double> stalls;
    QList<double> queryMs;
    QList<double> cpuMs;
    for (int q = 0; q < queries; ++q) {
        const qint64 cpuBefore = ThreadCpuNs();
        window.KeywordBox().SetText(u"창 키워드 %1"_s.arg(q));
        const kwbench::StallRound round = kwbench::MeasureGuiStall(
            [&] { QTest::mouseClick(window.QueryButton().Widget(), Qt::LeftButton); },
            [] { return kw::KeywordQuery::RunningCount() == 0; });
        stalls.append(round.longestStallMs);
        queryMs.append(round.totalMs);
        cpuMs.append((ThreadCpuNs() - cpuBefore) / 1e6);
    }
    const bool batchRan = cli.state() == QProcess::Running;
    cli.kill();
    cli.waitForFinished();

    QStringList texts;
    for (const double stall : stalls)
        texts.append(QString::number(stall, 'f', 1));
    std::printf("%d queries while kwdesk-cli batch --jobs %d ran%s: longest GUI stall %.1f ms, "
                "median of the queries' longest %.1f ms (%s); query median %.1f ms, GUI thread's "
                "processor time per query median %.1f ms\n",
        queries, jobs, batchRan || jobs == 0 ? "" : " (the batch had ended before the last)",
        *std::max_element(stalls.cbegin(), stalls.cend()), kwbench::Median(stalls),
        qPrintable(texts.join(u' ')), kwbench::Median(queryMs), kwbench::Median(cpuMs));
    return 0;
}
