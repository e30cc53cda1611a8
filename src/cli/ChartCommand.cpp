/*
 * Implements the chart subcommand: fetches the keyword's search trend, builds the chart option
 * in-process, and sends it as JSON on the standard input of a kwdesk child process started with
 * --draw-chart and the PNG path and size. The child's standard output is discarded, and its
 * standard error is only read, filtered, when drawing fails. On success a small JSON document
 * describing the picture goes to out, and a failed write of it gives status 1.
 */
#include "cli/ChartCommand.h"

#include "core/charts/ChartDrawingRequest.h"
#include "core/charts/ChartOptions.h"
#include "core/research/SearchTrend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace kw::cli {
namespace {

// Two minutes for the child to draw; past that it is killed and the command ends with status 1.
constexpr int DrawingTimeLimitMs = 120'000;

// kwdesk beside kwdesk-cli (an installed tree), else where the build tree puts it.
QString KwdeskProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    // The installed layout is tried before the build-tree layout; the first executable candidate
    // is used, returned as an absolute path.
    for (const QString &candidate : {here.filePath(u"kwdesk"_s), here.filePath(u"../gui/kwdesk"_s)})
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).absoluteFilePath();
    return {};
}

} // namespace

int RunChartCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // The first argument is the keyword and the rest go to ParseChartPictureOptions; no arguments
    // at all count as a parse failure.
    const std::optional<ChartPictureOptions> parsed
        = arguments.isEmpty() ? std::nullopt : ParseChartPictureOptions(arguments.mid(1));
    if (!parsed) {
        err << u"kwdesk-cli: usage: kwdesk-cli chart KEYWORD --png FILE [--size WIDTHxHEIGHT]"_s
            << Qt::endl;
        return 2;
    }
    // Checked after parsing, so a missing --png is reported with the usage text even when the
    // keyword is also empty.
    const QString keyword = arguments.first();
    if (keyword.isEmpty()) {
        err << u"请输入关键词"_s << Qt::endl;
        return 2;
    }
    const QString program = KwdeskProgram();
    if (program.isEmpty()) {
        err << u"kwdesk-cli: the kwdesk program is not beside kwdesk-cli"_s << Qt::endl;
        return 1;
    }

    // The trend is fetched only after the drawing program is found, so a missing kwdesk costs no
    // request.
    const SearchTrend trend = FetchSearchTrend(keyword);
    rg_Kavel_ECharts::ChartOptions chart;
    BuildSearchTrendOption(chart, trend);

    const QString size = u"%1x%2"_s.arg(parsed->size.width()).arg(parsed->size.height());
    QProcess drawing;
    drawing.setStandardOutputFile(QProcess::nullDevice());
    drawing.start(program, {u"--draw-chart"_s, u"--png"_s, parsed->png, u"--size"_s, size});
    drawing.write(ToJson(DrawingRequestOf(chart)));
    // Closing the write channel signals end of input to the child once the whole request is
    // written.
    drawing.closeWriteChannel();
    const bool ended = drawing.waitForFinished(DrawingTimeLimitMs);
    // Killed before the exit state is read, so a timed-out child does not keep running.
    if (!ended)
        drawing.kill();
    if (!ended || drawing.exitStatus() != QProcess::NormalExit || drawing.exitCode() != 0) {
        // kwdesk's own lines; the browser engine's chatter stays out.
        for (const QByteArray &line : drawing.readAllStandardError().split('\n'))
            if (line.startsWith("kwdesk: "))
                err << u"kwdesk-cli: "_s << QString::fromUtf8(line.mid(8)) << Qt::endl;
        err << u"kwdesk-cli: the chart could not be drawn"_s << Qt::endl;
        return 1;
    }

    // The dates come from the fetched trend, not from the command line.
    const QJsonObject document {{u"keyword"_s, keyword}, {u"startDate"_s, trend.startDate},
        {u"endDate"_s, trend.endDate}, {u"png"_s, parsed->png}, {u"width"_s, parsed->size.width()},
        {u"height"_s, parsed->size.height()}};
    out << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
    out.flush();
    if (out.status() != QTextStream::Ok) {
        err << u"kwdesk-cli: the result could not be written"_s << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace kw::cli
