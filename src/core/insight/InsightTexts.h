#pragma once

#include "core/insight/TrendInsight.h"
#include "core/runtime/TextShown.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The insight as kwdesk-cli's documents carry it and as the window and the batch summary
// show it. The texts are Chinese; a window passes `shown` to show their words in its language.
namespace kw {

// The "trend" member of a query document: one JSON object, the figures in their fixed order,
// the lines after the first indented by `indent` and four blanks.
QByteArray TrendInsightJson(const TrendInsight &insight, const QByteArray &indent);
// The insight of a "trend" member read back (a missing member reads as a trend not answered).
TrendInsight ReadTrendInsight(const QJsonObject &trend);

// A growth as a percentage with one decimal and its sign ("+12.5%", "-3.0%", "0.0%"); empty
// for null.
QString GrowthText(std::optional<double> growth);
// The season's months ("6月-8月", "7月", "12月-1月"); "无" when not seasonal; empty for null.
QString SeasonText(const TrendInsight &insight, const TextShown &shown = {});
// The peak month ("7月"); empty for null.
QString PeakMonthText(const TrendInsight &insight, const TextShown &shown = {});
// The disagreeing figures joined ("搜索量、竞争率").
QString DisagreementText(const TrendInsight &insight, const TextShown &shown = {});
// Why a summary figure is marked as a disagreement.
QString DisagreementTip(const QString &figure, const TextShown &shown = {});

// The line the summary window shows under the trend chart:
// "季节性：6月-8月 · 年增长 +12.5% · 近3月增长 -3.0% · 下次旺季 2027-06" ("--" for a null
// figure); empty when the trend request failed.
QString InsightLine(const TrendInsight &insight, const TextShown &shown = {});

} // namespace kw
