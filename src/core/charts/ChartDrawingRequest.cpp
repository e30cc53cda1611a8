/*
 * Turns a chart's option text and theme into the one-line JSON object the windowless drawing mode
 * reads, reads it back, and parses that mode's --png and --size arguments. ToJson and
 * DrawingRequestFromJson use the same four keys, so a request written by one comes back equal from
 * the other.
 */
#include "core/charts/ChartDrawingRequest.h"

#include "core/charts/ChartOptions.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// Both bounds are inclusive: fits accepts 16 and 8192 and rejects 15 and 8193.
constexpr int SmallestSide = 16;
constexpr int LargestSide = 8192;

} // namespace

ChartDrawingRequest DrawingRequestOf(const rg_Kavel_ECharts::ChartOptions &chart)
{
    return {chart.ToText(), chart.ThemeName(), chart.CustomThemeName(), chart.CustomThemeText()};
}

QByteArray ToJson(const ChartDrawingRequest &request)
{
    const QJsonObject object {{u"option"_s, request.option}, {u"theme"_s, request.themeName},
        {u"customThemeName"_s, request.customThemeName},
        {u"customTheme"_s, request.customThemeText}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ChartDrawingRequest> DrawingRequestFromJson(const QByteArray &json)
{
    // Bad JSON gives a null document and object() of a non-object is empty, so the fields are read
    // anyway and come out empty; missing or non-string members also become empty strings, and only
    // an empty "option" or a non-object is rejected.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonObject object = document.object();
    ChartDrawingRequest request {object.value(u"option").toString(),
        object.value(u"theme").toString(), object.value(u"customThemeName").toString(),
        object.value(u"customTheme").toString()};
    if (!document.isObject() || request.option.isEmpty())
        return std::nullopt;
    return request;
}

std::optional<QSize> ParseChartSize(QStringView text)
{
    // The first 'x' splits the text: "800x600" gives 800 by 600, while "800x600x2" fails because
    // "600x2" is no integer, and "x600" fails on the empty width.
    const qsizetype x = text.indexOf(u'x');
    if (x < 0)
        return std::nullopt;
    bool widthOk = false;
    bool heightOk = false;
    const int width = text.left(x).toInt(&widthOk);
    const int height = text.mid(x + 1).toInt(&heightOk);
    const auto fits = [](int side) { return side >= SmallestSide && side <= LargestSide; };
    if (!widthOk || !heightOk || !fits(width) || !fits(height))
        return std::nullopt;
    return QSize(width, height);
}

std::optional<ChartPictureOptions> ParseChartPictureOptions(const QStringList &arguments)
{
    ChartPictureOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // A flag given last has no value and so falls to the else branch, which rejects the whole
        // list; a repeated flag simply overwrites the earlier value.
        const bool hasValue = i + 1 < arguments.size();
        if (arguments[i] == u"--png" && hasValue) {
            // A relative path is made absolute against the current directory at parse time.
            options.png = QFileInfo(arguments[++i]).absoluteFilePath();
        } else if (arguments[i] == u"--size" && hasValue) {
            const auto size = ParseChartSize(arguments[++i]);
            if (!size)
                return std::nullopt;
            options.size = *size;
        } else {
            return std::nullopt;
        }
    }
    // "--size" alone is rejected, while a missing size keeps DefaultChartSize.
    if (options.png.isEmpty())
        return std::nullopt;
    return options;
}

} // namespace kw
