#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace rg_Kavel_ECharts {
class ChartOptions;
}

// A chart to be drawn into a picture by kwdesk's windowless drawing mode
// (`kwdesk --draw-chart --png FILE [--size WIDTHxHEIGHT]`), which reads it as one JSON object
// on its standard input. kwdesk-cli builds it with the same core code as the window's chart.
namespace kw {

// The trend chart's size in the summary window.
inline constexpr QSize DefaultChartSize {728, 320};

struct ChartDrawingRequest
{
    QString option; // the text assigned to `window.option`
    QString themeName;
    QString customThemeName;
    QString customThemeText;

    bool operator==(const ChartDrawingRequest &) const = default;
};

// The option text and theme of a chart.
ChartDrawingRequest DrawingRequestOf(const rg_Kavel_ECharts::ChartOptions &chart);

QByteArray ToJson(const ChartDrawingRequest &request);
// Null unless the text is a JSON object whose "option" is a non-empty string.
std::optional<ChartDrawingRequest> DrawingRequestFromJson(const QByteArray &json);

// "WIDTHxHEIGHT", each from 16 to 8192 pixels.
std::optional<QSize> ParseChartSize(QStringView text);

// Where a picture of a chart goes and its size.
struct ChartPictureOptions
{
    QString png; // absolute
    QSize size = DefaultChartSize;
};

// "--png FILE [--size WIDTHxHEIGHT]" in any order; null when anything else is there, the file
// is missing or the size is no size.
std::optional<ChartPictureOptions> ParseChartPictureOptions(const QStringList &arguments);

} // namespace kw
