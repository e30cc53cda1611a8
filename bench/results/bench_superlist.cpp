// Fills super list views from a worker thread and measures how long the rows take to show, and
// how smoothly a list of 100,000 rows scrolls. Prints its figures; never fails on time.
//
//   bench_superlist [-platform offscreen|xcb] [fill] [calls] [batch] [large] [rounds=N]
//
// Without a choice it runs all four.

#include "gui/results/ResultWindows.h"

#include "bench/BenchFigures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>

using rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6;

namespace {

constexpr int Columns = 18;

// Runs f on a worker while the GUI thread serves events; answers the worker's milliseconds.
double OnWorker(const std::function<void()> &f)
{
    QEventLoop loop;
    QElapsedTimer clock;
    double ms = 0;
    std::thread worker([&] {
        clock.start();
        f();
        ms = double(clock.nsecsElapsed()) / 1e6;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return ms;
}

// Draws the list's rows once; a list that holds its repaints while calls arrive is waited for.
double PaintMs(QAbstractItemView *view)
{
    QElapsedTimer clock;
    clock.start();
    while (!view->viewport()->updatesEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    view->viewport()->repaint();
    QCoreApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

QStringList RowTexts(int row)
{
    QStringList texts;
    texts.reserve(Columns);
    texts.append(QString::number(row + 1));
    texts.append(QStringLiteral("키워드 %1").arg(row));
    for (int c = 2; c < Columns; ++c)
        texts.append(QString::number((row * 31 + c * 17) % 100000));
    return texts;
}

// A fresh itemscout related-words window on screen.
struct Window
{
    rg_Kavel_ChengXu::rg_ChuangKou7 form;
    Window()
    {
        form.Create();
        form.Show();
        QCoreApplication::processEvents();
    }
    rg_ChaoJiLieBiaoKuang6 &list() { return form.List(); }
    QAbstractItemView *view() { return static_cast<QAbstractItemView *>(list().Widget()); }
};

// The query's fill loop: hide, one AddRow and 17 SetCellText calls per row, show.
void FillLoop(kw::ListOperations &list, int rows, bool hide)
{
    if (hide)
        list.SetVisible(false);
    for (int i = 0; i < rows; ++i) {
        const QStringList texts = RowTexts(i);
        const int row = list.AddRow(QString());
        for (int c = 0; c < Columns; ++c)
            list.SetCellText(row, c, texts[c]);
    }
    if (hide)
        list.SetVisible(true);
}

void BenchFillLoop(int rows, bool hide, const char *name)
{
    Window w;
    const double fill = OnWorker([&] { FillLoop(w.list(), rows, hide); });
    const double paint = PaintMs(w.view());
    std::printf("%-58s fill %8.1f ms  paint %6.1f ms  total %8.1f ms  (%d rows shown)\n", name,
        fill, paint, fill + paint, w.view()->model()->rowCount());
}

void BenchBatch(int rows, const char *name)
{
    Window w;
    const double rssBefore = kwbench::ProcessStatus("VmRSS");
    QList<QStringList> batch;
    const double build = OnWorker([&] {
        batch.reserve(rows);
        for (int i = 0; i < rows; ++i)
            batch.append(RowTexts(i));
    });
    const double append = OnWorker([&] { w.list().AppendRows(batch); });
    batch.clear();
    const double paint = PaintMs(w.view());
    std::printf("%-58s texts %7.1f ms  append %6.1f ms  paint %6.1f ms  total %7.1f ms  "
                "(%d rows, +%.0f MiB)\n",
        name, build, append, paint, append + paint, w.view()->model()->rowCount(),
        kwbench::ProcessStatus("VmRSS") - rssBefore);

    if (rows < 10000)
        return;
    // Scrolling: a page at a time through the whole list, and big jumps, each frame painted.
    QScrollBar *bar = w.view()->verticalScrollBar();
    QList<double> frames;
    for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->maximum() / 300)) {
        bar->setValue(value);
        frames.append(PaintMs(w.view()));
    }
    for (int jump : {bar->maximum(), 0, bar->maximum() / 2, bar->maximum() / 3}) {
        bar->setValue(jump);
        frames.append(PaintMs(w.view()));
    }
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double f : frames)
        sum += f;
    std::printf("%-58s %lld frames: mean %.2f ms, median %.2f ms, 99th %.2f ms, max %.2f ms\n",
        "  scrolling the 100,000 rows", qlonglong(frames.size()), sum / frames.size(),
        frames[frames.size() / 2], frames[frames.size() * 99 / 100], frames.last());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the summary window's chart
    QApplication app(argc, argv);
    QStringList chosen = app.arguments().mid(1);
    int rounds = 3;
    for (const QString &arg : std::as_const(chosen))
        if (arg.startsWith(QStringLiteral("rounds=")))
            rounds = arg.mid(7).toInt();
    auto wanted = [&](const char *name) {
        const QStringList known{QStringLiteral("fill"), QStringLiteral("calls"),
                                QStringLiteral("batch"), QStringLiteral("large")};
        bool any = false;
        for (const QString &k : known)
            any = any || chosen.contains(k);
        return !any || chosen.contains(QString::fromLatin1(name));
    };
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    for (int round = 0; round < rounds; ++round) {
        std::printf("round %d\n", round + 1);
        if (wanted("fill"))
            BenchFillLoop(2000, true, "2,000 x 18, fill loop from a worker (list hidden)");
        if (wanted("calls"))
            BenchFillLoop(2000, false, "2,000 x 18, single calls from a worker (list shown)");
        if (wanted("batch"))
            BenchBatch(2000, "2,000 x 18, one AppendRows from a worker (list shown)");
        if (wanted("large"))
            BenchBatch(100000, "100,000 x 18, one AppendRows from a worker (list shown)");
    }
    return 0;
}
