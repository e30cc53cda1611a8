#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <functional>

// Search-trend graphs made in a test, answered as PANDA Rank answers them.
namespace kwtest {

struct TrendSeries
{
    QJsonArray keys; // days "yyyy.MM.dd"
    QJsonArray values; // counts

    // The graph answer: {"success": true, "items": {"keys": [...], "values": [...]}}.
    QByteArray Answer() const
    {
        const QJsonObject items {
            {QStringLiteral("keys"), keys}, {QStringLiteral("values"), values}};
        return QJsonDocument(
            QJsonObject {{QStringLiteral("success"), true}, {QStringLiteral("items"), items}})
            .toJson();
    }
};

inline QString TrendKey(QDate day)
{
    return day.toString(QStringLiteral("yyyy.MM.dd"));
}

// Every day from `from` to `to` with its count.
inline TrendSeries DailyTrend(QDate from, QDate to, const std::function<double(QDate)> &count)
{
    TrendSeries series;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        series.keys.append(TrendKey(day));
        series.values.append(count(day));
    }
    return series;
}

// Every day from `from` to `to`: a month's whole count (`total` of its first day) on its first
// day, 0 on the others.
inline TrendSeries MonthlyTrend(QDate from, QDate to, const std::function<double(QDate)> &total)
{
    return DailyTrend(from, to, [&](QDate day) { return day.day() == 1 ? total(day) : 0.0; });
}

// Three years to 12 December 2026 (a query made on 13 December 2026) with one summer peak: June
// 300, July 1000, August 300, the other months 100, everything twice as much in 2026.
inline TrendSeries SummerPeakTrend()
{
    return MonthlyTrend(QDate(2023, 12, 13), QDate(2026, 12, 12), [](QDate month) {
        const double base = month.month() == 7         ? 1000
            : month.month() == 6 || month.month() == 8 ? 300
                                                       : 100;
        return month.year() == 2026 ? 2 * base : base;
    });
}

} // namespace kwtest
