/*
 * Runs the windowless chart drawing command. It reads the options after "--draw-chart" and a
 * drawing request from standard input. It then starts a QApplication on the offscreen platform and
 * renders the chart in a hidden host widget. A 50 ms timer asks the page whether the chart has
 * finished. Once it has, the page is asked for a PNG data URL, which WritePicture decodes and
 * commits to the requested file. Failures go to standard error through Report and end the event
 * loop with status 1. A one-minute timer ends it with 1 if drawing never finishes.
 */
#include "gui/charts/ChartDrawing.h"

#include "core/charts/ChartDrawingRequest.h"
#include "gui/charts/ChartEngine.h"
#include "gui/charts/EChartsControl.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace kw::gui {
namespace {

// The finished check runs every 50 ms, and drawing is abandoned after 60 000 ms.
constexpr int PollMs = 50;
constexpr int GiveUpMs = 60'000;

void Report(const QString &text)
{
    // Flushed at once so the line is not lost when the process exits right after.
    std::fprintf(stderr, "kwdesk: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

// True once the chart drawn last has finished drawing (its animation included). A chart that
// had finished before this asked is made to draw once more, which reports it again.
const auto FinishedScript
    = u"(function(){if(typeof myChart==='undefined'||!myChart||myChart.isDisposed())return false;"
      "if(!myChart.kwdeskWatched){myChart.kwdeskWatched=true;"
      "myChart.on('finished',function(){myChart.kwdeskFinished=true;});myChart.getZr().refresh();}"
      "return myChart.kwdeskFinished===true;})()"_s;

// The chart's own picture of itself, on the option's background (white without one).
const auto PictureScript = u"(function(){var b=myChart.getOption().backgroundColor;"
                           "return myChart.getDataURL({type:'png',pixelRatio:1,"
                           "backgroundColor:(b&&b!=='transparent')?b:'#ffffff'});})()"_s;

bool WritePicture(const QString &path, const QString &dataUrl)
{
    const QString prefix = u"data:image/png;base64,"_s;
    // Anything that is not a PNG data URL fails, including an empty string from a script that
    // returned no text.
    if (!dataUrl.startsWith(prefix))
        return false;
    const QByteArray png
        = QByteArray::fromBase64(QStringView(dataUrl).mid(prefix.size()).toLatin1());
    // QSaveFile replaces the file only on commit, so a failed write leaves any existing file as it
    // was. An empty decode fails before the file is opened.
    QSaveFile file(path);
    return !png.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(png) == png.size()
        && file.commit();
}

} // namespace

bool IsChartDrawingCommand(int argc, char **argv)
{
    return argc > 1 && std::strcmp(argv[1], "--draw-chart") == 0;
}

int RunChartDrawing(int argc, char **argv)
{
    QStringList words;
    // Index 0 is the program and index 1 is "--draw-chart", so the options start at 2.
    for (int i = 2; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    const std::optional<ChartPictureOptions> arguments = ParseChartPictureOptions(words);
    if (!arguments) {
        Report(u"usage: kwdesk --draw-chart --png FILE [--size WIDTHxHEIGHT] < drawing"_s);
        return 2;
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    const std::optional<ChartDrawingRequest> request = DrawingRequestFromJson(input.readAll());
    if (!request) {
        Report(u"standard input holds no chart drawing"_s);
        return 1;
    }

    // Drawn where no screen shows it, whatever display there is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // This attribute has to be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Checked only after the application exists, because the reason is translated and looks at the
    // application's arguments.
    if (const QString reason = ChartEngineUnavailableReason(); !reason.isEmpty()) {
        Report(reason);
        return 1;
    }

    QWidget host;
    // The host is shown, so it is laid out and painted, but it never appears on a screen.
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(arguments->size);
    rg_Kavel_ECharts::rg_ECSheXianTu1 chart;
    chart.Create(&host, 0, 0, arguments->size.width(), arguments->size.height(), 102);
    chart.StartEngine();
    chart.RunRenderScripts(rg_Kavel_ECharts::MakeRenderScripts(request->option, request->themeName,
        request->customThemeName, request->customThemeText, BuiltInThemeScript));
    host.show();

    const auto fail = [&app](const QString &text) {
        Report(text);
        app.exit(1);
    };
    // Evaluation is asynchronous, so `asking` keeps ticks from starting a second check while one
    // is pending.
    bool asking = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        // A chart without a view could not start its engine, and its notice text says why.
        if (!chart.View()) {
            fail(chart.NoticeText());
            return;
        }
        if (asking)
            return;
        asking = true;
        chart.Evaluate(FinishedScript, [&](const QVariant &finished) {
            if (!finished.toBool()) {
                // Not finished yet, so the next tick asks again.
                asking = false;
                return;
            }
            // Polling stops before the picture is requested, so no further finished checks follow.
            poll.stop();
            chart.Evaluate(PictureScript, [&](const QVariant &picture) {
                if (WritePicture(arguments->png, picture.toString()))
                    app.exit(0);
                else
                    fail(u"the picture could not be written to "_s + arguments->png);
            });
        });
    });
    poll.start(PollMs);
    // Ends with status 1 unless the loop has already exited.
    QTimer::singleShot(GiveUpMs, &app, [&] { fail(u"the chart was not drawn within a minute"_s); });
    // Every lambda captures locals by reference, which stay valid because they all outlive exec.
    return app.exec();
}

} // namespace kw::gui
