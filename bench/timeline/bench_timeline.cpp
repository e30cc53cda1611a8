// The keyword timeline with a million readings of 2,000 keywords: making the store, its size,
// recording one reading, one keyword's history by kwdesk-cli, and exporting everything.
//
//   bench_timeline [DIR]   (DIR holds timeline.sqlite; made once and kept for later runs)

#include "bench/BenchFigures.h"

#include "core/research/BatchSummary.h"
#include "core/research/ResearchReadings.h"
#include "core/timeline/TimelineDocuments.h"
#include "core/timeline/TimelineStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// Readings are spread over the keywords by i % Keywords, so the fill gives each of the 2,000
// keywords 1,000,000 / 2,000 = 500 readings.
constexpr int Readings = 1000000;
constexpr int Keywords = 2000;

// The same n always gives the same text, so the later lookups by KeywordOf(i * 7) and KeywordOf(i
// * 13) find keywords the fill made: the largest, 19 * 13 = 247, is below 2,000.
QString KeywordOf(int n)
{
    return u"여름 원피스 %1"_s.arg(n);
}

// Each reading is built from i alone. The time goes up 60 s for each index, so a larger i is
// always later. The source is "window" when i % 3 is 0 (i = 0, 3, 6, ...) and "batch" for the
// other two in three.
kw::TimelineReading MakeReading(int i, const QStringList &labels)
{
    kw::TimelineReading r;
    r.time = QDateTime::fromSecsSinceEpoch(1700000000 + qint64(i) * 60);
    r.source = i % 3 ? u"batch"_s : u"window"_s;
    r.keyword = KeywordOf(i % Keywords);
    r.categoryPath = u" > 패션의류 > 여성의류 > 원피스"_s;
    // There are thirteen sample texts. values.value(l) gives an empty string for any label past
    // the thirteenth, so such a label gets only its number prefix in the first list and an empty
    // text in the second.
    const QStringList values {u"823400"_s, u"1234567"_s, u"1.5"_s, u"32,500"_s, u"1,234,567,000"_s,
        u"38211"_s, u"540"_s, u"41%"_s, u"3%"_s, u"12%"_s, u"--"_s, u"3----2"_s, u"좋음----4"_s};
    for (qsizetype l = 0; l < labels.size(); ++l) {
        // Prefixing i % 997 keeps the texts from being the same across readings. For example, i =
        // 1000 gives "3" + "823400" = "3823400" for the first label.
        r.itemscout.append({labels[l], QString::number(i % 997) + values.value(l)});
        // One reading in ten has a failed PANDA Rank step: unknown figures.
        r.pandarank.append({labels[l], i % 10 ? std::optional(values.value(l)) : std::nullopt});
    }
    // The test is the same i % 10 that left the second list's figures unknown above, so exactly
    // those readings carry the error JSON and the failed-step text.
    if (i % 10 == 0) {
        r.errors
            = R"([{"error":"超时","httpStatus":0,"kind":"timeout","service":"pandarank","step":"realtime","stepName":"实时数据"}])";
        r.failedSteps = u"PANDA 实时数据: 超时"_s;
    }
    return r;
}

// Adds user and system time in milliseconds. For example, user 1 s 250000 µs and system 0 s 500000
// µs give 1000 + 750 = 1750. RUSAGE_CHILDREN counts only children that have been waited for.
double CpuMs(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// Sums the main file and its "-wal" and "-shm" side files. QFileInfo reports 0 for a file that is
// not there, so a missing side file adds nothing.
qint64 FilesSize(const QString &file)
{
    qint64 size = 0;
    for (const QString &part : {QString(), u"-wal"_s, u"-shm"_s})
        size += QFileInfo(file + part).size();
    return size;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The default directory is a fixed name under the temp folder, so later runs find the store
    // already filled.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QDir::temp().filePath(u"kwdesk-bench-timeline"_s);
    QDir().mkpath(dir);
    kw::TimelineLocation location;
    location.file = QDir(dir).filePath(u"timeline.sqlite"_s);
    const QStringList labels = kw::BatchSummaryLabels();

    auto store = std::make_unique<kw::TimelineStore>(location);
    // Listing the keywords is the first use of the store, so its error also reports a file that
    // cannot be opened.
    const auto keywords = store->Keywords();
    if (!keywords.Ok()) {
        std::printf("cannot open %s: %s\n", qPrintable(location.file), qPrintable(keywords.error));
        return 1;
    }
    // The store is filled only when it holds fewer than Keywords keywords. A store filled on an
    // earlier run goes straight to the measurements.
    if (keywords.value.size() < Keywords) {
        QElapsedTimer clock;
        clock.start();
        // The fill makes 100 Record calls of 10,000 readings each. The first error ends the
        // program with exit code 1.
        for (int first = 0; first < Readings; first += 10000) {
            QList<kw::TimelineReading> part;
            for (int i = first; i < first + 10000; ++i)
                part.append(MakeReading(i, labels));
            if (const QString error = store->Record(part); !error.isEmpty()) {
                std::printf("recording failed: %s\n", qPrintable(error));
                return 1;
            }
        }
        std::printf("made %d readings of %d keywords in %.1f s\n", Readings, Keywords,
            clock.elapsed() / 1000.0);
    }
    store.reset(); // the log goes into the file when the last connection closes
    std::printf("file size: %.1f MB for %d readings (%.0f bytes a reading)\n",
        FilesSize(location.file) / 1048576.0, Readings,
        double(FilesSize(location.file)) / Readings);

    // The store is reopened, so the timings start on a fresh connection.
    store = std::make_unique<kw::TimelineStore>(location);
    {
        // The first statement opens the file; the recordings after it are what a query costs.
        kw::TimelineReading first = MakeReading(Readings, labels);
        store->Record(first);
        QList<double> ms;
        for (int i = 0; i < 200; ++i) {
            // Each timed reading uses an index past Readings, so its time is later than every
            // filled reading.
            kw::TimelineReading reading = MakeReading(Readings + 1 + i, labels);
            QElapsedTimer clock;
            clock.start();
            store->Record(reading);
            // nsecsElapsed() / 1e6 gives fractional milliseconds, finer than elapsed() would.
            ms.append(clock.nsecsElapsed() / 1e6);
        }
        kwbench::Report("record one reading (1M store)", ms);
    }
    {
        QList<double> ms;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer clock;
            clock.start();
            // Asks for keywords 0, 7, ..., 133, leaving the other two request members empty. The
            // timing covers both reading the history and writing its JSON.
            const kw::TimelineHistory history = store->History({KeywordOf(i * 7), {}, {}});
            const QByteArray json = kw::TimelineHistoryJson(history);
            ms.append(clock.nsecsElapsed() / 1e6);
            if (i == 0)
                std::printf("one keyword: %lld readings, %lld bytes of JSON\n",
                    qlonglong(history.readings.size()), qlonglong(json.size()));
        }
        kwbench::Report("history of one keyword, read and written (in process)", ms);
    }
    // Closed here, so no connection from this process is open while the child processes use the
    // file.
    store.reset();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // KWDESK_HOME points the child at this directory. Removing KWDESK_TIMELINE_STORE keeps an
    // inherited value of it from reaching the child.
    environment.insert(u"KWDESK_HOME"_s, dir);
    environment.remove(u"KWDESK_TIMELINE_STORE"_s);
    // Child processor time is the change in RUSAGE_CHILDREN. It only includes the child once
    // waitForFinished(-1), which has no timeout, has reaped it. Output goes to the null device, so
    // the child never waits on a full pipe.
    const auto runCli = [&](const QStringList &arguments, QList<double> &wall, QList<double> &cpu) {
        QProcess cli;
        cli.setProcessEnvironment(environment);
        cli.setStandardOutputFile(QProcess::nullDevice());
        const double before = CpuMs(RUSAGE_CHILDREN);
        QElapsedTimer clock;
        clock.start();
        cli.start(QStringLiteral(KWDESK_CLI_PATH), arguments);
        cli.waitForFinished(-1);
        wall.append(clock.nsecsElapsed() / 1e6);
        cpu.append(CpuMs(RUSAGE_CHILDREN) - before);
        return cli.exitCode();
    };
    {
        QList<double> wall;
        QList<double> cpu;
        QList<double> baseWall;
        QList<double> baseCpu;
        for (int i = 0; i < 20; ++i) {
            // Each history run is paired with a --version run, so start-up and exit cost can be
            // read against the query's own cost.
            runCli({u"history"_s, KeywordOf(i * 13)}, wall, cpu);
            runCli({u"--version"_s}, baseWall, baseCpu);
        }
        kwbench::Report("kwdesk-cli history KEYWORD: wall", wall);
        kwbench::Report("kwdesk-cli history KEYWORD: processor time", cpu);
        kwbench::Report("kwdesk-cli --version (start and end alone): wall", baseWall);
        kwbench::Report("kwdesk-cli --version: processor time", baseCpu);
    }
    {
        // Reopened for the export, which runs in this process, so its processor time comes from
        // RUSAGE_SELF.
        store = std::make_unique<kw::TimelineStore>(location);
        const QString xlsx = QDir(dir).filePath(u"all.xlsx"_s);
        const double cpuBefore = CpuMs(RUSAGE_SELF);
        QElapsedTimer clock;
        clock.start();
        const auto exported = kw::ExportReadings(*store, xlsx, {});
        const double wall = clock.elapsed() / 1000.0;
        // The count of readings is printed even when the export fails, with the error appended.
        std::printf(
            "export all to .xlsx: %lld readings, %.1f s wall, %.1f s processor, %.1f MB%s\n",
            qlonglong(exported.value.readings), wall, (CpuMs(RUSAGE_SELF) - cpuBefore) / 1000,
            QFileInfo(xlsx).size() / 1048576.0,
            exported.Ok() ? "" : qPrintable(u" FAILED: "_s + exported.error));
        // The workbook is removed, so the directory keeps only the store for later runs.
        QFile::remove(xlsx);
    }
    return 0;
}
