/*
 * Turns a graph answer of day keys and counts into monthly sums and the trend figures.
 * WorkOutTrend takes the valid, first-seen days from AnsweredDays and sums each calendar month the
 * answered range wholly covers in CompleteMonths. From those months it derives the 12-month sums
 * and the growths. From the last 12 months it takes the season (SeasonOf), the peak month and the
 * peak's next date.
 */
#include "core/insight/TrendInsight.h"

#include <QMap>

#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// How far the season and the peak look back, and the months of the recent growth.
constexpr qsizetype Year = 12;
constexpr qsizetype Recent = 3;

QString MonthName(QDate firstDay)
{
    return firstDay.toString(u"yyyy-MM"_s);
}

double SumOf(const QList<MonthSum> &months, qsizetype first, qsizetype count)
{
    return std::accumulate(months.cbegin() + first, months.cbegin() + first + count, 0.0,
        [](double sum, const MonthSum &m) { return sum + m.sum; });
}

// now / before - 1 to 3 decimals; null without a `before` other than 0.
std::optional<double> Growth(double now, std::optional<double> before)
{
    if (!before || *before == 0)
        return std::nullopt;
    // Rounded to 3 decimals: 1150 against 1000 gives 0.15; 999.9 against 1000 rounds to -0, which
    // is returned as 0.0.
    const double rounded = std::round((now / *before - 1) * 1000) / 1000;
    return rounded == 0 ? 0.0 : rounded; // never "-0"
}

// The first day counted of every day given, the days in order.
QMap<QDate, double> AnsweredDays(const QJsonArray &keys, const QJsonArray &values)
{
    QMap<QDate, double> days;
    // A key or value without a partner at the same position is ignored.
    const qsizetype pairs = std::min(keys.size(), values.size());
    for (qsizetype i = 0; i < pairs; ++i) {
        const QJsonValue value = values.at(i);
        const QDate day = TrendKeyDate(keys.at(i).toString());
        // Invalid keys and non-number values are skipped, and contains() keeps the first pair of a
        // repeated day.
        if (day.isValid() && value.isDouble() && !days.contains(day))
            days.insert(day, value.toDouble());
    }
    return days;
}

QList<MonthSum> CompleteMonths(const QMap<QDate, double> &days)
{
    QList<MonthSum> months;
    if (days.isEmpty())
        return months;
    const QDate first = days.firstKey();
    const QDate last = days.lastKey();
    QDate month(first.year(), first.month(), 1);
    // A range that starts mid-month skips that month: a first day of 2024-03-15 starts the sums at
    // April.
    if (month < first)
        month = month.addMonths(1);
    // A month counts only when its last day is within the range, so a last day of 2024-06-29 stops
    // before June; a day missing inside a counted month adds nothing.
    for (; month.addMonths(1).addDays(-1) <= last; month = month.addMonths(1)) {
        const QDate end = month.addMonths(1);
        double sum = 0;
        for (auto day = days.lowerBound(month); day != days.cend() && day.key() < end; ++day)
            sum += day.value();
        months.append({MonthName(month), sum});
    }
    return months;
}

// The shortest run of 1 to 3 consecutive months of `year` that holds at least half of its
// sum; of runs as long, the largest sum, of equal sums the latest. Empty when there is none.
QStringList SeasonOf(const QList<MonthSum> &year, double yearSum)
{
    for (qsizetype length = 1; length <= 3; ++length) {
        qsizetype best = -1;
        double bestSum = 0;
        for (qsizetype start = 0; start + length <= year.size(); ++start) {
            const double sum = SumOf(year, start, length);
            // The >= lets a later run with an equal sum replace an earlier one, so ties go to the
            // latest run.
            if (best < 0 || sum >= bestSum) {
                best = start;
                bestSum = sum;
            }
        }
        // E.g. with a year sum of 100, one month of 50 is a one-month season; if no month reaches
        // 50 but two adjacent months sum to 60, those two are the season.
        if (best >= 0 && 2 * bestSum >= yearSum) {
            QStringList season;
            for (qsizetype i = best; i < best + length; ++i)
                season.append(year[i].month);
            return season;
        }
    }
    return {};
}

} // namespace

QDate TrendKeyDate(const QString &key)
{
    if (key.size() != 10 || key[4] != u'.' || key[7] != u'.')
        return {};
    for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (key[i] < u'0' || key[i] > u'9')
            return {};
    // QDate gives an invalid date for an impossible day such as "2024.02.30".
    return QDate(key.first(4).toInt(), key.sliced(5, 2).toInt(), key.sliced(8, 2).toInt());
}

TrendInsight TrendNotAnswered()
{
    return {};
}

TrendInsight WorkOutTrend(const QJsonArray &keys, const QJsonArray &values)
{
    const QMap<QDate, double> days = AnsweredDays(keys, values);
    TrendInsight insight;
    insight.monthly = CompleteMonths(days);
    const QList<MonthSum> &months = insight.monthly;
    const qsizetype count = months.size();
    // With fewer than 12 months, last12 stays null and so does yearGrowth; previous12 needs 24.
    if (count >= Year)
        insight.last12 = SumOf(months, count - Year, Year);
    if (count >= 2 * Year)
        insight.previous12 = SumOf(months, count - 2 * Year, Year);
    if (insight.last12)
        insight.yearGrowth = Growth(*insight.last12, insight.previous12);
    if (count >= Year + Recent)
        insight.recent3Growth = Growth(
            SumOf(months, count - Recent, Recent), SumOf(months, count - Year - Recent, Recent));

    // Set before the early return, so an answered trend with no months or a zero year reads as not
    // seasonal rather than as unanswered.
    insight.seasonal = false;
    insight.season = QStringList();
    if (!insight.last12 || *insight.last12 == 0)
        return insight;
    const QList<MonthSum> year = months.sliced(count - Year);
    insight.season = SeasonOf(year, *insight.last12);
    insight.seasonal = !insight.season->isEmpty();

    // The >= makes the latest of equal months the peak.
    qsizetype peak = 0;
    for (qsizetype i = 1; i < year.size(); ++i)
        if (year[i].sum >= year[peak].sum)
            peak = i;
    const int month = year[peak].month.sliced(5).toInt();
    insight.peakMonth = month;
    // Peak month in the year of the last answered day, moved a year on unless it is after that
    // day: a last day of 2024-07-10 and peak 7 give 2025-07; peak 9 gives 2024-09.
    QDate next(days.lastKey().year(), month, 1);
    if (next <= days.lastKey())
        next = next.addYears(1);
    insight.nextPeak = MonthName(next);
    return insight;
}

} // namespace kw
