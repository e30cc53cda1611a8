// A soak run: hundreds of queries against services that fail at random, through the main window
// and through kwdesk-cli batch.
//
//   build/bench/soak/bench_soak [queries] [window|cli]      (default 500 queries, both parts)
//
// The service simulator answers each request at random: normally (40 %), or with a page that is
// not JSON, an empty body, half a body, a transfer cut short, status 500, a 3 s stall, a closed
// connection or a body trickling out over 2 s.
//
// Window part (a child process, so that a crash is counted instead of ending the run): the main
// window on the offscreen platform presses a new keyword every 50 to 300 ms, each press
// superseding the query before; the database host accepts connections and never answers. A
// timer due every millisecond measures the longest time the GUI thread handled no event over
// the whole run. Memory (resident set) is taken once the queries have settled after query 100
// and after the last. The last query is answered normally; once it has settled, every list of
// the window must hold exactly the rows the same query gives without a window.
//
// Command-line part: kwdesk-cli batch with the same number of keywords, --jobs 4, against the
// simulator answering at random; its memory is taken when it reports keyword 100 and the last.
//
// Prints the figures and the limits (crashes 0, memory growth under 20 MB, longest stall under
// 100 ms, lists right); the exit status is 0 when all hold.

#include "core/research/KeywordQuery.h"
#include "core/research/MemoryQueryTarget.h"
#include "core/results/ListSpreadsheet.h"
#include "gui/app/MainWindow.h"

#include "support/TestEnvironment.h"
#include "support/mariadb/SilentTcpServer.h"
#include "support/simulator/SimulatedWorld.h"

#include "bench/BenchFigures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

using namespace Qt::StringLiterals;
using kw::ResultListKind;

namespace {

constexpr double GrowthLimitMb = 20;
constexpr double StallLimitMs = 100;
constexpr quint64 Seed = 20261213;

QString Keyword(int i)
{
    return u"soak 키워드 %1"_s.arg(i + 1);
}

qint64 ThreadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool Settle(int timeoutMs)
{
    const bool settled
        = QTest::qWaitFor([] { return kw::KeywordQuery::RunningCount() == 0; }, timeoutMs);
    QCoreApplication::processEvents();
    return settled;
}

const ResultListKind QueryLists[] = {ResultListKind::Summary, ResultListKind::ItemscoutRelated,
    ResultListKind::ItemscoutCategory, ResultListKind::PandaRelated, ResultListKind::PandaCategory};

// ---- the window part, in a process of its own

int RunWindowPart(int argc, char **argv, int queries)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    kwtest::SimulatedWorld world;
    if (!world.Start())
        return 10;
    kwtest::ServiceSimulator &simulator = world.Simulator();
    simulator.SetScenario(kwtest::Scenario::Random);
    simulator.SetRandomSeed(Seed);
    kwtest::SilentTcpServer silentDatabase;
    kwtest::ScopedEnvironment environment;
    environment.Set("KWDESK_DB_HOST", u"127.0.0.1"_s);
    environment.Set("KWDESK_DB_PORT", QString::number(silentDatabase.Port()));

    rg_Kavel_ChengXu::rg_WoDeZhuChuangKou window;
    if (!window.Create())
        return 11;
    window.Show();
    if (!QTest::qWaitForWindowExposed(window.Window()))
        return 12;
    QTest::qWait(500); // the window's own start (the chart's engine) is not the soak's business

    // Each gap between ticks is measured twice: on the wall clock, and as the CPU time the
    // GUI thread itself spent in it. On a loaded machine the first also holds the time the
    // thread waited for a core; the second is the work that kept the window from answering.
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 lastCpu = ThreadCpuNs();
    qint64 longest = 0;
    qint64 longestCpu = 0;
    qint64 cpuOfLongest = 0;
    int longestAt = -1;
    int longestCpuAt = -1;
    int over50 = 0;
    int over100 = 0;
    int current = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = ThreadCpuNs();
        const qint64 gap = now - last;
        over50 += gap > 50'000'000 ? 1 : 0;
        over100 += gap > 100'000'000 ? 1 : 0;
        if (gap > longest) {
            longest = gap;
            cpuOfLongest = cpu - lastCpu;
            longestAt = current;
        }
        if (cpu - lastCpu > longestCpu) {
            longestCpu = cpu - lastCpu;
            longestCpuAt = current;
        }
        last = now;
        lastCpu = cpu;
    });
    tick.start();

    QRandomGenerator random(Seed);
    double rssAt100 = -1;
    int unsettled = 0;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (current = 0; current < queries; ++current) {
        if (current == queries - 1)
            simulator.SetScenario(kwtest::Scenario::Normal);
        window.KeywordBox().SetText(Keyword(current));
        QTest::mouseClick(window.QueryButton().Widget(), Qt::LeftButton);
        QTest::qWait(50 + int(random.bounded(251)));
        if (current == std::min(99, queries - 2)) {
            unsettled += Settle(120000) ? 0 : 1;
            rssAt100 = kwbench::ProcessStatus("VmRSS", self);
        }
    }
    unsettled += Settle(120000) ? 0 : 1;
    tick.stop();
    const double rssAtEnd = kwbench::ProcessStatus("VmRSS", self);

    // The same last query without a window: the lists must match it row for row.
    simulator.SetScenario(kwtest::Scenario::Normal);
    auto reference = std::make_shared<kw::MemoryQueryTarget>();
    const auto query = kw::KeywordQuery::Start(reference, Keyword(queries - 1));
    const bool referenceDone = query && query->Wait(60000);
    QStringList wrongLists;
    for (ResultListKind kind : QueryLists) {
        const QList<QStringList> shown = kw::ListSheetTexts(window.ResultWindow(kind).List());
        const QList<QStringList> expected = kw::ListSheetTexts(reference->Table(kind));
        if (!referenceDone || shown != expected || shown.size() < 2)
            wrongLists.append(kw::ListKey(kind));
    }

    QJsonObject result;
    result[u"queries"_s] = queries;
    result[u"rssAt100Mb"_s] = rssAt100;
    result[u"rssAtEndMb"_s] = rssAtEnd;
    result[u"peakRssMb"_s] = kwbench::ProcessStatus("VmHWM", self);
    result[u"threadsAtEnd"_s] = kwbench::ProcessStatus("Threads", self);
    result[u"longestStallMs"_s] = longest / 1e6;
    result[u"longestStallAtQuery"_s] = longestAt + 1;
    result[u"cpuOfLongestStallMs"_s] = cpuOfLongest / 1e6;
    result[u"longestBusyMs"_s] = longestCpu / 1e6;
    result[u"longestBusyAtQuery"_s] = longestCpuAt + 1;
    result[u"gapsOver50Ms"_s] = over50;
    result[u"gapsOver100Ms"_s] = over100;
    result[u"unsettled"_s] = unsettled;
    result[u"wrongLists"_s] = wrongLists.join(u' ');
    result[u"requests"_s] = int(simulator.Requests().size());
    result[u"seconds"_s] = clock.elapsed() / 1000.0;
    std::printf("RESULT %s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return 0;
}

// ---- the parent

struct PartOutcome
{
    bool crashed = false;
    QString why;
};

PartOutcome Ended(const QProcess &process, const QList<int> &goodStatuses)
{
    if (process.exitStatus() == QProcess::CrashExit)
        return {true, u"ended by a signal (%1)"_s.arg(process.exitCode())};
    if (!goodStatuses.contains(process.exitCode()))
        return {true, u"exit status %1"_s.arg(process.exitCode())};
    return {};
}

QString LoadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    if (!file.open(QIODevice::ReadOnly))
        return u"unknown"_s;
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

bool Report(const char *what, double value, const char *unit, bool holds, const char *limit)
{
    std::printf("  %-52s %10.1f %-3s %s (%s)\n", what, value, unit, holds ? "ok" : "FAILED", limit);
    return holds;
}

bool RunWindow(int queries)
{
    std::printf("window: %d presses, 50-300 ms apart, random failures, silent database\n",
        queries);
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
        {u"--window-part"_s, QString::number(queries)});
    if (!child.waitForFinished(60 * 60 * 1000)) {
        child.kill();
        child.waitForFinished();
    }
    const PartOutcome ended = Ended(child, {0});
    QJsonObject result;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("RESULT "))
            result = QJsonDocument::fromJson(line.mid(7)).object();
    bool holds = Report("crashes", ended.crashed ? 1 : 0, "", !ended.crashed && !result.isEmpty(),
        "must be 0");
    if (ended.crashed || result.isEmpty()) {
        std::printf("  the window part %s\n", qPrintable(ended.crashed ? ended.why : u"gave no result"_s));
        return false;
    }
    const double growth = result[u"rssAtEndMb"_s].toDouble() - result[u"rssAt100Mb"_s].toDouble();
    std::printf("  memory after query 100 %.1f MB, after the last %.1f MB, peak %.1f MB; "
                "%d threads at the end; %d requests in %.0f s\n",
        result[u"rssAt100Mb"_s].toDouble(), result[u"rssAtEndMb"_s].toDouble(),
        result[u"peakRssMb"_s].toDouble(), result[u"threadsAtEnd"_s].toInt(),
        result[u"requests"_s].toInt(), result[u"seconds"_s].toDouble());
    holds &= Report("memory growth, query 100 to the last", growth, "MB", growth < GrowthLimitMb,
        "under 20 MB");
    const double stall = result[u"longestStallMs"_s].toDouble();
    std::printf("  longest stall during query %d, %.1f ms of it the GUI thread's own work; "
                "gaps over 50 ms: %d, over 100 ms: %d; the longest the thread worked without "
                "handling an event: %.1f ms (query %d); load average now %s\n",
        result[u"longestStallAtQuery"_s].toInt(), result[u"cpuOfLongestStallMs"_s].toDouble(),
        result[u"gapsOver50Ms"_s].toInt(), result[u"gapsOver100Ms"_s].toInt(),
        result[u"longestBusyMs"_s].toDouble(), result[u"longestBusyAtQuery"_s].toInt(),
        qPrintable(LoadAverage()));
    holds &= Report("longest stall of the GUI thread", stall, "ms", stall < StallLimitMs,
        "under 100 ms");
    holds &= Report("queries that did not settle", result[u"unsettled"_s].toInt(), "",
        result[u"unsettled"_s].toInt() == 0, "must be 0");
    const QString wrong = result[u"wrongLists"_s].toString();
    std::printf("  %-52s %s\n", "lists hold exactly the last keyword's rows",
        wrong.isEmpty() ? "yes" : qPrintable(u"NO: "_s + wrong));
    return holds && wrong.isEmpty();
}

bool RunCli(int queries)
{
    std::printf("kwdesk-cli batch: %d keywords, --jobs 4, random failures\n", queries);
    std::fflush(stdout);
    kwtest::SimulatedWorld world;
    if (!world.Start())
        return false;
    world.Simulator().SetScenario(kwtest::Scenario::Random);
    world.Simulator().SetRandomSeed(Seed + 1);
    QTemporaryDir work;
    QFile list(work.filePath(u"keywords.txt"_s));
    if (!list.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < queries; ++i)
        list.write(Keyword(i).toUtf8() + '\n');
    list.close();

    QProcess cli;
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(KWDESK_CLI_PATH),
        {u"batch"_s, list.fileName(), u"--out"_s, work.filePath(u"out"_s), u"--jobs"_s, u"4"_s});
    if (!cli.waitForStarted())
        return false;
    const QString pid = QString::number(cli.processId());
    int reported = 0;
    double rssAt100 = -1;
    double rssAtEnd = -1;
    double peak = -1;
    QByteArray pending;
    while (cli.state() != QProcess::NotRunning) {
        cli.waitForReadyRead(200);
        pending += cli.readAllStandardError();
        cli.readAllStandardOutput();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            ++reported;
            pending.remove(0, end + 1);
            if (reported == std::min(100, queries - 1))
                rssAt100 = kwbench::ProcessStatus("VmRSS", pid);
            if (reported == queries)
                rssAtEnd = kwbench::ProcessStatus("VmRSS", pid);
        }
        if (const double hwm = kwbench::ProcessStatus("VmHWM", pid); hwm > 0)
            peak = hwm;
        if (clock.elapsed() > 60 * 60 * 1000)
            cli.kill();
    }
    cli.waitForFinished();
    const PartOutcome ended = Ended(cli, {0, 3});
    bool holds = Report("crashes", ended.crashed ? 1 : 0, "", !ended.crashed, "must be 0");
    if (ended.crashed)
        std::printf("  kwdesk-cli %s\n", qPrintable(ended.why));
    const int documents = int(QDir(work.filePath(u"out"_s))
                                  .entryList({u"[0-9][0-9][0-9][0-9].json"_s}, QDir::Files)
                                  .size());
    std::printf("  %d progress lines, %d documents, summary %s, exit status %d, %.0f s; "
                "memory at keyword 100 %.1f MB, at the last %.1f MB, peak %.1f MB\n",
        reported, documents,
        QFile::exists(work.filePath(u"out/summary.json"_s)) ? "written" : "MISSING",
        cli.exitCode(), clock.elapsed() / 1000.0, rssAt100, rssAtEnd, peak);
    if (rssAt100 < 0 || rssAtEnd < 0) {
        std::printf("  the memory was not taken (fewer progress lines than keywords)\n");
        return false;
    }
    const double growth = rssAtEnd - rssAt100;
    holds &= Report("memory growth, keyword 100 to the last", growth, "MB",
        growth < GrowthLimitMb, "under 20 MB");
    return holds && QFile::exists(work.filePath(u"out/summary.json"_s));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--window-part") == 0)
        return RunWindowPart(argc, argv, std::max(2, atoi(argv[2])));
    QCoreApplication app(argc, argv);
    const int queries = argc > 1 ? std::max(2, atoi(argv[1])) : 500;
    const QString part = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    bool holds = true;
    if (part.isEmpty() || part == u"window")
        holds &= RunWindow(queries);
    if (part.isEmpty() || part == u"cli")
        holds &= RunCli(queries);
    std::printf("%s\n", holds ? "soak: every limit holds" : "soak: a limit does not hold");
    return holds ? 0 : 1;
}
