#include "core/insight/InsightTexts.h"
#include "core/insight/TrendInsight.h"
#include "core/research/SearchTrend.h"
#include "support/TrendSeries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

// The expected figures name only the members that are not null; the others are meant to be.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace Qt::StringLiterals;
using kw::MonthSum;
using kw::TrendInsight;

namespace kw {
// Failure messages show the figures as kwdesk-cli writes them.
char *toString(const TrendInsight &insight)
{
    return qstrdup(TrendInsightJson(insight, {}).constData());
}
char *toString(const MonthSum &month)
{
    return qstrdup(qPrintable(month.month + u' ' + QString::number(month.sum)));
}
} // namespace kw

namespace {

using kwtest::DailyTrend;
using kwtest::MonthlyTrend;
using kwtest::TrendKey;
using kwtest::TrendSeries;

// The days of a query made on 13 December 2026: three years back to yesterday.
const QDate From(2023, 12, 13);
const QDate To(2026, 12, 12);

struct Expected
{
    int months = 0;
    MonthSum first;
    MonthSum last;
    QList<MonthSum> monthly; // checked whole when given
    TrendInsight figures; // everything but `monthly`
};

} // namespace

Q_DECLARE_METATYPE(Expected)
Q_DECLARE_METATYPE(kw::TrendInsight)

// The trend's figures worked out from daily series made here, the expectations by hand.
class tst_TrendInsight : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trendFigures_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<Expected>("expected");

        // 35 complete months, 2024-01 to 2026-11; last12 2025-12..2026-11 (365 days),
        // previous12 2024-12..2025-11 (365 days). No run of three months holds half a flat
        // year; of the 31-day months the latest is October.
        QTest::newRow("flat") << DailyTrend(From, To, [](QDate) { return 10.0; }).Answer() << true
                              << Expected {35, {u"2024-01"_s, 310}, {u"2026-11"_s, 300}, {},
                                     {.last12 = 3650,
                                         .previous12 = 3650,
                                         .yearGrowth = 0,
                                         .recent3Growth = 0,
                                         .seasonal = false,
                                         .season = QStringList(),
                                         .peakMonth = 10,
                                         .nextPeak = u"2027-10"_s}};

        // June 300, July 1000, August 300, other months 100; 2026 twice as much. last12:
        // 100 + 1000 + 600 + 2000 + 600 + 600 = 4900; previous12: 100 + 500 + 300 + 1000 + 300
        // + 300 = 2500. Half of 4900 needs two months: June-July and July-August both hold
        // 2600, and of equal sums the later counts.
        QTest::newRow("one summer peak")
            << kwtest::SummerPeakTrend().Answer() << true
            << Expected {35, {u"2024-01"_s, 100}, {u"2026-11"_s, 200}, {},
                   {.last12 = 4900,
                       .previous12 = 2500,
                       .yearGrowth = 0.96,
                       .recent3Growth = 1,
                       .seasonal = true,
                       .season = QStringList {u"2026-07"_s, u"2026-08"_s},
                       .peakMonth = 7,
                       .nextPeak = u"2027-07"_s}};

        // December and January 1000, the others 100: the season runs across the year end
        // inside the last twelve months; of the two equal peaks the later (January) counts.
        const auto yearEnd = [](QDate month) {
            return month.month() == 12 || month.month() == 1 ? 1000.0 : 100.0;
        };
        QTest::newRow("December-January peak across the year end")
            << MonthlyTrend(From, To, yearEnd).Answer() << true
            << Expected {35, {u"2024-01"_s, 1000}, {u"2026-11"_s, 100}, {},
                   {.last12 = 3000,
                       .previous12 = 3000,
                       .yearGrowth = 0,
                       .recent3Growth = 0,
                       .seasonal = true,
                       .season = QStringList {u"2025-12"_s, u"2026-01"_s},
                       .peakMonth = 1,
                       .nextPeak = u"2027-01"_s}};

        // The same peaks where the twelve months are January to December: their last and
        // first month make no run, and no run holds half (at most 1200 of 3000). The range
        // begins on a first and ends on a last day, so both end months count. December is the
        // later peak; the latest day is in December 2025, so the next one is a year on.
        QTest::newRow("year-end peak split by the twelve months' ends")
            << MonthlyTrend(QDate(2024, 1, 1), QDate(2025, 12, 31), yearEnd).Answer() << true
            << Expected {24, {u"2024-01"_s, 1000}, {u"2025-12"_s, 1000}, {},
                   {.last12 = 3000,
                       .previous12 = 3000,
                       .yearGrowth = 0,
                       .recent3Growth = 0,
                       .seasonal = false,
                       .season = QStringList(),
                       .peakMonth = 12,
                       .nextPeak = u"2026-12"_s}};

        // March and September 800, the others 100: 2600 a year, no run holds 1300.
        QTest::newRow("two peaks") << MonthlyTrend(From, To,
            [](QDate month) {
                return month.month() == 3 || month.month() == 9 ? 800.0 : 100.0;
            }).Answer() << true
                                   << Expected {35, {u"2024-01"_s, 100}, {u"2026-11"_s, 100}, {},
                                          {.last12 = 2600,
                                              .previous12 = 2600,
                                              .yearGrowth = 0,
                                              .recent3Growth = 0,
                                              .seasonal = false,
                                              .season = QStringList(),
                                              .peakMonth = 9,
                                              .nextPeak = u"2027-09"_s}};

        QTest::newRow("all zero")
            << DailyTrend(From, To, [](QDate) { return 0.0; }).Answer() << true
            << Expected {35, {u"2024-01"_s, 0}, {u"2026-11"_s, 0}, {},
                   {.last12 = 0, .previous12 = 0, .seasonal = false, .season = QStringList()}};

        // One a day and 100 on 29 February, which completes February 2024: 365 + 100. The
        // largest run of three, December to February, holds 190 of 465.
        QTest::newRow("leap day") << DailyTrend(QDate(2023, 3, 1), QDate(2024, 2, 29),
            [](QDate day) {
                return day == QDate(2024, 2, 29) ? 100.0 : 1.0;
            }).Answer() << true
                                  << Expected {12, {u"2023-03"_s, 31}, {u"2024-02"_s, 128}, {},
                                         {.last12 = 465,
                                             .seasonal = false,
                                             .season = QStringList(),
                                             .peakMonth = 2,
                                             .nextPeak = u"2025-02"_s}};

        // 20 months, 2025-01 to 2026-08: 100 a month in 2025, 150 in 2026. No previous 12;
        // June to August 2026 against 2025: 450 / 300.
        QTest::newRow("fewer than 24 months") << MonthlyTrend(QDate(2025, 1, 1), QDate(2026, 8, 31),
            [](QDate month) {
                return month.year() == 2026 ? 150.0 : 100.0;
            }).Answer() << true
                                              << Expected {20, {u"2025-01"_s, 100},
                                                     {u"2026-08"_s, 150}, {},
                                                     {.last12 = 1600,
                                                         .recent3Growth = 0.5,
                                                         .seasonal = false,
                                                         .season = QStringList(),
                                                         .peakMonth = 8,
                                                         .nextPeak = u"2027-08"_s}};

        QTest::newRow("fewer than 12 months") << DailyTrend(QDate(2026, 1, 15), QDate(2026, 6, 10),
            [](QDate) { return 1.0; }).Answer()
                                              << true
                                              << Expected {4, {u"2026-02"_s, 28},
                                                     {u"2026-05"_s, 31},
                                                     {{u"2026-02"_s, 28}, {u"2026-03"_s, 31},
                                                         {u"2026-04"_s, 30}, {u"2026-05"_s, 31}},
                                                     {.seasonal = false, .season = QStringList()}};

        // Only the 1st and the 15th of each month, 10 each, and 500 on 15 July 2025; the
        // latest day is 15 December 2025, so December is not complete. July alone holds 510
        // of 730.
        TrendSeries sparse;
        for (QDate month(2024, 1, 1); month <= QDate(2025, 12, 1); month = month.addMonths(1))
            for (const int day : {1, 15}) {
                sparse.keys.append(TrendKey(QDate(month.year(), month.month(), day)));
                sparse.values.append(month == QDate(2025, 7, 1) && day == 15 ? 500 : 10);
            }
        QTest::newRow("missing days") << sparse.Answer() << true
                                      << Expected {23, {u"2024-01"_s, 20}, {u"2025-11"_s, 20}, {},
                                             {.last12 = 730,
                                                 .recent3Growth = 0,
                                                 .seasonal = true,
                                                 .season = QStringList {u"2025-07"_s},
                                                 .peakMonth = 7,
                                                 .nextPeak = u"2026-07"_s}};

        // Pairs left out: keys that are no "yyyy.MM.dd" date, values that are no number, a key
        // without a value. Of 1 January given twice the first counts; 31 March's first pair is
        // left out (its value is a text), so its second is the first of that day.
        const TrendSeries odd {
            QJsonArray {u"2025.01.01"_s, u"2025.01.01"_s, u"2025-01-02"_s, u"2025.1.03"_s,
                u"2025.01.03"_s, u"2025.01.04"_s, u"2025.02.30"_s, 20250105, u"2025.03.31"_s,
                u"2025.01.31"_s, u"2025.03.31"_s, u"2025.04.30"_s},
            QJsonArray {5, 7, 100, 100, u"9"_s, QJsonValue(), 100, 100, u"x"_s, 1, 2}};
        QTest::newRow("pairs left out, a day given twice")
            << odd.Answer() << true
            << Expected {3, {u"2025-01"_s, 6}, {u"2025-03"_s, 2},
                   {{u"2025-01"_s, 6}, {u"2025-02"_s, 0}, {u"2025-03"_s, 2}},
                   {.seasonal = false, .season = QStringList()}};

        QTest::newRow("answered without days")
            << "{\"success\":true,\"items\":{}}"_ba << true
            << Expected {0, {}, {}, {}, {.seasonal = false, .season = QStringList()}};

        // Every figure null, the season too.
        QTest::newRow("failed trend request") << QByteArray() << false << Expected {};
    }

    void trendFigures()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, answered);
        QFETCH(Expected, expected);
        kw::SearchTrend trend;
        kw::ReadSearchGraph(QString::fromUtf8(answer), trend);
        const TrendInsight insight = kw::SearchTrendInsight(trend, answered);

        QCOMPARE(insight.monthly.size(), expected.months);
        if (expected.months > 0) {
            QCOMPARE(insight.monthly.first(), expected.first);
            QCOMPARE(insight.monthly.last(), expected.last);
        }
        if (!expected.monthly.isEmpty())
            QCOMPARE(insight.monthly, expected.monthly);
        TrendInsight figures = insight;
        figures.monthly.clear();
        QCOMPARE(figures, expected.figures);

        // The document's "trend" member gives the same figures back.
        const QJsonObject json
            = QJsonDocument::fromJson("{\"trend\": " + kw::TrendInsightJson(insight, "  ") + '}')
                  .object();
        QVERIFY(json.value(u"trend"_s).isObject());
        QCOMPARE(kw::ReadTrendInsight(json.value(u"trend"_s).toObject()), insight);
    }

    void texts_data()
    {
        QTest::addColumn<TrendInsight>("insight");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>(
            "cells"); // 年增长, 近3月增长, 季节性, 旺季, 下次旺季, 数据分歧

        QTest::newRow("summer, grown, recent fall")
            << TrendInsight {.yearGrowth = 0.125,
                   .recent3Growth = -0.03,
                   .seasonal = true,
                   .season = QStringList {u"2026-07"_s, u"2026-08"_s},
                   .peakMonth = 7,
                   .nextPeak = u"2027-07"_s,
                   .disagreement = {u"搜索量"_s, u"竞争率"_s}}
            << u"季节性：7月-8月 · 年增长 +12.5% · 近3月增长 -3.0% · 下次旺季 2027-07"_s
            << QStringList {u"+12.5%"_s, u"-3.0%"_s, u"7月-8月"_s, u"7月"_s, u"2027-07"_s,
                   u"搜索量、竞争率"_s};
        QTest::newRow("across the year end, no recent figure")
            << TrendInsight {.yearGrowth = 0,
                   .seasonal = true,
                   .season = QStringList {u"2025-12"_s, u"2026-01"_s},
                   .peakMonth = 1,
                   .nextPeak = u"2027-01"_s}
            << u"季节性：12月-1月 · 年增长 0.0% · 近3月增长 -- · 下次旺季 2027-01"_s
            << QStringList {u"0.0%"_s, QString(), u"12月-1月"_s, u"1月"_s, u"2027-01"_s, QString()};
        QTest::newRow("one month")
            << TrendInsight {.yearGrowth = 1.5,
                   .seasonal = true,
                   .season = QStringList {u"2025-07"_s},
                   .peakMonth = 7,
                   .nextPeak = u"2026-07"_s}
            << u"季节性：7月 · 年增长 +150.0% · 近3月增长 -- · 下次旺季 2026-07"_s
            << QStringList {u"+150.0%"_s, QString(), u"7月"_s, u"7月"_s, u"2026-07"_s, QString()};
        QTest::newRow("not seasonal, too few months")
            << TrendInsight {.seasonal = false, .season = QStringList()}
            << u"季节性：无 · 年增长 -- · 近3月增长 -- · 下次旺季 --"_s
            << QStringList {QString(), QString(), u"无"_s, QString(), QString(), QString()};
        QTest::newRow("trend request failed, figures disagree")
            << TrendInsight {.disagreement = {u"竞争率"_s}} << QString()
            << QStringList {QString(), QString(), QString(), QString(), QString(), u"竞争率"_s};
    }

    void texts()
    {
        QFETCH(TrendInsight, insight);
        QFETCH(QString, line);
        QFETCH(QStringList, cells);
        QCOMPARE(kw::InsightLine(insight), line);
        QCOMPARE(
            (QStringList {kw::GrowthText(insight.yearGrowth), kw::GrowthText(insight.recent3Growth),
                kw::SeasonText(insight), kw::PeakMonthText(insight),
                insight.nextPeak.value_or(QString()), kw::DisagreementText(insight)}),
            cells);
    }

    // The season marked on the chart: from the first to the last day the chart has of it.
    void seasonMark_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // July 1000, the others 100: July and August (the later of two equal runs).
        QTest::newRow("two whole months") << MonthlyTrend(From, To, [](QDate month) {
            return month.month() == 7 ? 1000.0 : 100.0;
        }).Answer() << u"2026.07.01"_s << u"2026.08.31"_s;
        TrendSeries sparse;
        for (QDate month(2025, 1, 1); month <= QDate(2026, 6, 1); month = month.addMonths(1))
            for (const int day : {2, 20}) {
                sparse.keys.append(TrendKey(QDate(month.year(), month.month(), day)));
                sparse.values.append(month == QDate(2025, 11, 1) ? 500 : 10);
            }
        QTest::newRow("missing days: the days there are")
            << sparse.Answer() << u"2025.11.02"_s << u"2025.11.20"_s;
        QTest::newRow("no season")
            << DailyTrend(From, To, [](QDate) { return 1.0; }).Answer() << QString() << QString();
    }

    void seasonMark()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, from);
        QFETCH(QString, to);
        kw::SearchTrend trend;
        kw::ReadSearchGraph(QString::fromUtf8(answer), trend);
        const QString option = kw::SeasonMarkOption(trend, kw::SearchTrendInsight(trend, true));
        if (from.isEmpty()) {
            QCOMPARE(option, QString());
            return;
        }
        const QJsonArray series
            = QJsonDocument::fromJson(option.toUtf8()).object().value(u"series"_s).toArray();
        QCOMPARE(series.size(), 1);
        QCOMPARE(series[0][u"name"_s].toString(), u"搜索量"_s);
        const QJsonArray area = series[0][u"markArea"_s][u"data"_s].toArray();
        QCOMPARE(area.size(), 1);
        QCOMPARE(area[0][0][u"xAxis"_s].toString(), from);
        QCOMPARE(area[0][1][u"xAxis"_s].toString(), to);
    }
};

QTEST_GUILESS_MAIN(tst_TrendInsight)
#include "tst_trendinsight.moc"
