// How long the window stops answering while a query shows large product pictures.
//
//   build/bench/app/bench_picturestall [rounds] [side]
//
// The main window (offscreen platform) queries the service simulator, whose product pictures
// are JPEGs of side x side pixels (default 5000). A timer on the GUI thread, due every
// millisecond, measures the longest gap between its calls from the press of the query button
// until the query has settled: the longest time the window could not answer. The same query
// with the fixtures' small pictures is the baseline.
#include "core/research/KeywordQuery.h"
#include "gui/app/MainWindow.h"

#include "support/simulator/SimulatedWorld.h"

#include "bench/GuiStall.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QByteArray Jpeg(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = qRgb(x * 255 / side, y * 255 / side, (x ^ y) & 0xFF);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

using kwbench::StallRound;

// One press of the query button, measured until every worker has ended and what they sent has
// been shown.
StallRound Query(rg_Kavel_ChengXu::rg_WoDeZhuChuangKou &window, const QString &keyword)
{
    window.KeywordBox().SetText(keyword);
    return kwbench::MeasureGuiStall(
        [&] { QTest::mouseClick(window.QueryButton().Widget(), Qt::LeftButton); },
        [] { return kw::KeywordQuery::RunningCount() == 0; });
}

void Report(const char *what, const QList<StallRound> &rounds)
{
    QList<double> stalls;
    QList<double> totals;
    QStringList texts;
    for (const StallRound &r : rounds) {
        stalls.append(r.longestStallMs);
        totals.append(r.totalMs);
        texts.append(QString::number(r.longestStallMs, 'f', 1));
    }
    std::printf("%-44s longest GUI stall median %7.1f ms, max %7.1f ms (%s); query %6.1f ms\n",
        what, kwbench::Median(stalls), *std::max_element(stalls.cbegin(), stalls.cend()),
        qPrintable(texts.join(u' ')), kwbench::Median(totals));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int side = argc > 2 ? std::max(16, atoi(argv[2])) : 5000;

    kwtest::SimulatedWorld world;
    if (!world.Start())
        return 1;
    rg_Kavel_ChengXu::rg_WoDeZhuChuangKou window;
    window.Create();
    window.Show();
    if (!QTest::qWaitForWindowExposed(window.Window()))
        return 1;

    const QByteArray large = Jpeg(side);
    QElapsedTimer clock;
    clock.start();
    const QImage decoded = QImage::fromData(large);
    std::printf("picture: %d x %d JPEG, %lld bytes, decoded in %.1f ms\n", decoded.width(),
        decoded.height(), static_cast<long long>(large.size()), clock.nsecsElapsed() / 1e6);

    const QStringList keywords {u"원피스"_s, u"여름 원피스"_s};
    QList<StallRound> small;
    QList<StallRound> big;
    for (int r = 0; r < rounds; ++r) {
        world.Reset();
        small.append(Query(window, keywords[r % 2]));
        world.Simulator().OverrideAnswer(kwtest::SimulatedService::Images, "/", large);
        big.append(Query(window, keywords[r % 2]));
    }
    Report("query with the fixtures' small pictures", small);
    Report(qPrintable(u"query with two %1 x %1 JPEG pictures"_s.arg(side)), big);

    // What showing them costs the GUI thread: drawing a picture box with the large picture,
    // stretched to the box.
    QWidget *box = window.SummaryWindow().ItemscoutPicture().Widget();
    QList<double> draws;
    for (int r = 0; r < 5; ++r) {
        clock.start();
        box->repaint();
        draws.append(clock.nsecsElapsed() / 1e6);
    }
    std::sort(draws.begin(), draws.end());
    std::printf("drawing a %d x %d picture box holding it (%s): median %.1f ms\n", box->width(),
        box->height(), box->isVisible() ? "shown" : "hidden", draws[draws.size() / 2]);
    return 0;
}
