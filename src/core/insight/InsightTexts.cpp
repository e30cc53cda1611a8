/*
 * Writes a TrendInsight as the JSON text of a query document's "trend" member, reads it back from
 * a parsed object, and turns its figures into the texts the window shows. Reading uses the same
 * member names the writer emits. Every shown text goes through ShownBy or the shown callback, so a
 * window can put its words into its own language, and a null figure gives an empty text.
 */
#include "core/insight/InsightTexts.h"

#include "core/json/JsonOutput.h"

#include <QJsonArray>
#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// A number as JSON: whole numbers without a point, others in their shortest exact form.
QByteArray NumberJson(double value)
{
    // Whole values below 1e15 in magnitude go through qint64, so 12.0 writes as "12"; the bound
    // keeps the cast in range, and larger ones fall to the 'g' form below.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QByteArray::number(qint64(value));
    // JSON has no NaN or infinity, so such a value is written as null.
    if (!std::isfinite(value))
        return "null";
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray OptionalJson(const std::optional<double> &value)
{
    return value ? NumberJson(*value) : QByteArray("null");
}

std::optional<double> OptionalNumber(const QJsonValue &value)
{
    // A member that is missing or not a number reads as null, not as 0.
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

// "7月" (a month's name as the window shows it).
QString MonthText(int month, const TextShown &shown)
{
    return ShownBy(shown, QString::number(month) + u'月');
}

QString MonthOf(const QString &yearMonth, const TextShown &shown)
{
    // Drops the "yyyy-" of a "yyyy-MM" month, and toInt drops the leading zero, so "2024-07" shows
    // as "7月".
    return MonthText(yearMonth.sliced(5).toInt(), shown);
}

} // namespace

QByteArray TrendInsightJson(const TrendInsight &insight, const QByteArray &indent)
{
    QByteArray monthly = "[";
    for (qsizetype i = 0; i < insight.monthly.size(); ++i)
        monthly += (i ? ", [" : "[") + JsonText(insight.monthly[i].month) + ", "
            + NumberJson(insight.monthly[i].sum) + ']';
    monthly += ']';
    // Splits the object over lines (months, then the sums and growths, then the season figures,
    // then the disagreement), each continuation indented by `indent` plus four blanks.
    const QByteArray next = ",\n" + indent + "    ";
    return "{\"monthly\": " + monthly + next + "\"last12\": " + OptionalJson(insight.last12)
        + ", \"previous12\": " + OptionalJson(insight.previous12)
        + ", \"yearGrowth\": " + OptionalJson(insight.yearGrowth)
        + ", \"recent3Growth\": " + OptionalJson(insight.recent3Growth) + next + "\"seasonal\": "
        + (insight.seasonal ? QByteArray(*insight.seasonal ? "true" : "false") : "null")
        + ", \"season\": " + (insight.season ? JsonTexts(*insight.season) : "null")
        + ", \"peakMonth\": "
        + (insight.peakMonth ? QByteArray::number(*insight.peakMonth) : "null")
        + ", \"nextPeak\": " + (insight.nextPeak ? JsonText(*insight.nextPeak) : "null") + next
        + "\"disagreement\": " + JsonTexts(insight.disagreement) + '}';
}

TrendInsight ReadTrendInsight(const QJsonObject &trend)
{
    TrendInsight insight;
    for (const QJsonValue &month : trend.value(u"monthly"_s).toArray()) {
        const QJsonArray pair = month.toArray();
        insight.monthly.append({pair.at(0).toString(), pair.at(1).toDouble()});
    }
    insight.last12 = OptionalNumber(trend.value(u"last12"_s));
    insight.previous12 = OptionalNumber(trend.value(u"previous12"_s));
    insight.yearGrowth = OptionalNumber(trend.value(u"yearGrowth"_s));
    insight.recent3Growth = OptionalNumber(trend.value(u"recent3Growth"_s));
    if (const QJsonValue seasonal = trend.value(u"seasonal"_s); seasonal.isBool())
        insight.seasonal = seasonal.toBool();
    if (const QJsonValue season = trend.value(u"season"_s); season.isArray()) {
        // Set before the loop so an empty array reads back as an empty season rather than null,
        // which SeasonText tells apart.
        insight.season = QStringList();
        for (const QJsonValue &month : season.toArray())
            insight.season->append(month.toString());
    }
    if (const QJsonValue peak = trend.value(u"peakMonth"_s); peak.isDouble())
        insight.peakMonth = peak.toInt();
    if (const QJsonValue next = trend.value(u"nextPeak"_s); next.isString())
        insight.nextPeak = next.toString();
    for (const QJsonValue &figure : trend.value(u"disagreement"_s).toArray())
        insight.disagreement.append(figure.toString());
    return insight;
}

QString GrowthText(std::optional<double> growth)
{
    if (!growth)
        return {};
    // Rounding comes first: -0.0004 gives "-0.0", shown as "0.0"; 0.0004 gives "0.0", so no plus
    // sign is added although it is above 0; 0.125 gives "+12.5%".
    QString text = QString::number(*growth * 100, 'f', 1);
    if (text == u"-0.0")
        text = u"0.0"_s;
    return (*growth > 0 && text != u"0.0" ? u"+"_s : QString()) + text + u'%';
}

QString SeasonText(const TrendInsight &insight, const TextShown &shown)
{
    if (!insight.seasonal || !insight.season)
        return {};
    const QStringList &season = *insight.season;
    // False seasonal or an empty season both show as 无.
    if (!*insight.seasonal || season.isEmpty())
        return ShownBy(shown, u"无"_s);
    if (season.size() == 1)
        return MonthOf(season.first(), shown);
    // A season is consecutive months, so its ends suffice: ["2023-12", "2024-01"] shows as
    // "12月-1月".
    return MonthOf(season.first(), shown) + u'-' + MonthOf(season.last(), shown);
}

QString PeakMonthText(const TrendInsight &insight, const TextShown &shown)
{
    return insight.peakMonth ? MonthText(*insight.peakMonth, shown) : QString();
}

QString DisagreementText(const TrendInsight &insight, const TextShown &shown)
{
    // Without shown, the labels are joined as they are; with it, each label and the separator are
    // passed through shown.
    if (!shown)
        return insight.disagreement.join(u'、');
    QStringList figures;
    for (const QString &figure : insight.disagreement)
        figures.append(shown(figure));
    return figures.join(shown(u"、"_s));
}

QString DisagreementTip(const QString &figure, const TextShown &shown)
{
    if (figure == u"搜索量")
        return ShownBy(shown, u"数据分歧：itemscout 与 PANDA 的搜索量相差两倍以上"_s);
    // Any label other than 搜索量 takes the banding text, with the label itself, passed through
    // shown, filling %1.
    return ShownBy(shown, u"数据分歧：itemscout 与 PANDA 的%1分级不同（颜色不同）"_s)
        .arg(ShownBy(shown, figure));
}

QString InsightLine(const TrendInsight &insight, const TextShown &shown)
{
    // Only an unanswered trend leaves seasonal null, since WorkOutTrend always sets it; an
    // answered trend therefore shows the line even when every growth is null.
    if (!insight.seasonal)
        return {};
    const auto orDashes = [](const QString &text) { return text.isEmpty() ? u"--"_s : text; };
    return ShownBy(shown, u"季节性：%1 · 年增长 %2 · 近3月增长 %3 · 下次旺季 %4"_s)
        .arg(SeasonText(insight, shown), orDashes(GrowthText(insight.yearGrowth)),
            orDashes(GrowthText(insight.recent3Growth)),
            orDashes(insight.nextPeak.value_or(QString())));
}

} // namespace kw
