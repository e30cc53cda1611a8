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

} // namespace kwtest
