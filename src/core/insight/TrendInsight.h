#pragma once

#include <QDate>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a query's answers say beyond their figures: the search trend's months, growth and
// season, and where the two services disagree.
namespace kw {

// One complete calendar month of the trend.
struct MonthSum
{
    QString month; // "yyyy-MM"
    double sum = 0;

    bool operator==(const MonthSum &) const = default;
};

// The figures of one query, each named as kwdesk-cli's "trend" member names it. An empty
// optional is null there. When the trend request failed every figure but `disagreement` is
// null (`monthly` empty); a trend that answered without usable days has no months, `seasonal`
// false and `season` empty.
struct TrendInsight
{
    QList<MonthSum> monthly; // every complete month of the answered range, oldest first
    std::optional<double> last12; // sum of the last 12 complete months
    std::optional<double> previous12; // sum of the 12 before them
    std::optional<double> yearGrowth; // last12 / previous12 - 1, 3 decimals
    std::optional<double> recent3Growth; // last 3 months against the same 3 a year before
    std::optional<bool> seasonal;
    std::optional<QStringList> season; // "yyyy-MM" of the season's months
    std::optional<int> peakMonth; // 1-12
    std::optional<QString> nextPeak; // "yyyy-MM"
    QStringList disagreement; // labels of the summary's figures: "搜索量", "竞争率"

    bool operator==(const TrendInsight &) const = default;
};

// The trend figures (all but `disagreement`) of an answered graph: its days and counts, paired
// by position. A pair whose key is not a date "yyyy.MM.dd" or whose value is not a JSON number
// is left out; of a day given twice the first pair counts. The answered range runs from the
// earliest to the latest day left, and a day inside it without a count counts as 0.
TrendInsight WorkOutTrend(const QJsonArray &keys, const QJsonArray &values);

// The trend figures of a graph request that failed: all null.
TrendInsight TrendNotAnswered();

// The date a graph key names, or an invalid date when it is not exactly "yyyy.MM.dd".
QDate TrendKeyDate(const QString &key);

} // namespace kw
