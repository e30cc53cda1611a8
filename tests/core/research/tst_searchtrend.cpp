/*
 * Checks the search trend feature: the date range derived from the current time and the graph
 * request FetchSearchTrend sends to the simulated rank service. It also checks how answers of
 * various shapes become the pretty-printed keys and values texts, and the chart option text built
 * from them. A pinned clock installed through SetClockForTesting fixes the requested dates, and
 * cleanup removes it after each test.
 */
#include "ServiceClientTesting.h"

#include "core/charts/ChartOptions.h"
#include "core/research/SearchTrend.h"
#include "core/runtime/DateTime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using kwtest::SimulatedService;

namespace {

// Read by PinnedClock; a test sets it before installing the clock.
QDateTime PinnedNow;
QDateTime PinnedClock()
{
    return PinnedNow;
}

// The answer the option below is built from, and the pretty texts it gives.
const QByteArray SmallAnswer
    = R"({"success":true,"items":{"keys":["2024-02-27","2024-02-28"],"values":[120,98]}})";
// The expected pretty form: one element per line, indented four spaces.
const QString SmallKeys = u"[\n    \"2024-02-27\",\n    \"2024-02-28\"\n]"_s;
const QString SmallValues = u"[\n    120,\n    98\n]"_s;

// Everything of the trend chart except its data.
QString TrendOption(const QString &keys, const QString &values)
{
    // A data member with its trailing comma appears only for non-empty text, so a chart without
    // data has no data members at all.
    const auto data = [](const QString &text) {
        return text.isEmpty() ? QString() : u"\"data\":"_s + text + u',';
    };
    // Compared verbatim, so the member order, spacing and quoting here must match the built option
    // exactly.
    return uR"({"title":{"text":"趋势图","textStyle":{"color":"#f27705"}},)"
           uR"("legend":{"data":['Naver排名', 'Pand排名']},"tooltip":{"trigger":"axis"},)"
           uR"("toolbox":{"feature":{"dataView":{"show":true}},"show":true},"series":[{)"_s
        + data(values)
        + uR"("markPoint":{"data":[{"name":"最大值","type":"max"},)"
          uR"({"name":"最小值","type":"min"}]},"name":"搜索量","type":"line"}],)"
          uR"("grid":[{"left":"5%","right":"8%"}],"xAxis":[{)"_s
        + data(keys)
        + uR"("name":"时间","type":"category"}],"yAxis":[{"axisLabel":{"formatter":"{value}"},)"
          uR"("name":"趋势图","type":"value"}]})"_s;
}

} // namespace

// The trend chart's days, its graph request and the option built from the answer.
class tst_SearchTrend : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedServices m_services;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_services.Start()); }
    void init() { m_services.Reset(); }
    // Only the clock is undone here; init resets the simulator.
    void cleanup() { kw::SetClockForTesting(nullptr); }

    void dates_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        const auto at = [](int y, int m, int d, QTime time = QTime(14, 30)) {
            return QDateTime(QDate(y, m, d), time);
        };
        // The start is the same day three years back, clamped to 28 February when that year has no
        // 29th, and the end is yesterday: 2024-02-29 gives 2021.02.28 to 2024.02.28.
        QTest::newRow("29 February") << at(2024, 2, 29) << u"2021.02.28"_s << u"2024.02.28"_s;
        QTest::newRow("1 January") << at(2023, 1, 1) << u"2020.01.01"_s << u"2022.12.31"_s;
        // The end is 30 March and the start 31 March 2020, so the start follows today and not the
        // end date.
        QTest::newRow("31 March") << at(2023, 3, 31) << u"2020.03.31"_s << u"2023.03.30"_s;
        QTest::newRow("1 March of a leap year")
            << at(2024, 3, 1) << u"2021.03.01"_s << u"2024.02.29"_s;
        QTest::newRow("1 March of a common year")
            << at(2023, 3, 1) << u"2020.03.01"_s << u"2023.02.28"_s;
        // The time of day is ignored: one second after midnight counts as the whole day.
        QTest::newRow("just after midnight")
            << at(2023, 1, 1, QTime(0, 0, 1)) << u"2020.01.01"_s << u"2022.12.31"_s;
    }

    void dates()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const kw::SearchTrend trend = kw::SearchTrendDates(now);
        QCOMPARE(trend.startDate, start);
        QCOMPARE(trend.endDate, end);
    }

    // The days asked for come from the clock; the simulator answers one value a day.
    void fetchAsksForThreeYearsUpToYesterday()
    {
        PinnedNow = QDateTime(QDate(2024, 2, 29), QTime(9, 0));
        // Installed after PinnedNow is set; cleanup removes it.
        kw::SetClockForTesting(PinnedClock);
        const kw::SearchTrend trend = kw::FetchSearchTrend(u"men's shoes"_s);
        const auto requests = m_services.Requests(SimulatedService::Pandarank);
        QCOMPARE(requests.size(), 1);
        // In the path, the apostrophe becomes %27 and the space %20.
        QCOMPARE(requests.first().target,
            "/api/keywords/men%27s%20shoes/graph?startDate=2021.02.28&endDate=2024.02.28"
            "&period=date"_ba);
        QCOMPARE(trend.startDate, u"2021.02.28"_s);
        QCOMPARE(trend.endDate, u"2024.02.28"_s);
        const QJsonArray keys = QJsonDocument::fromJson(trend.keysText.toUtf8()).array();
        const QJsonArray values = QJsonDocument::fromJson(trend.valuesText.toUtf8()).array();
        // 2021.02.28 to 2024.02.28 is 3 x 365 = 1095 days apart, since no 29 February lies between
        // them, and both ends count, so 1096.
        QCOMPARE(keys.size(), 1096);
        QCOMPARE(values.size(), 1096);
        QCOMPARE(keys.first().toString(), u"2021.02.28"_s); // days as PANDA Rank writes them
        QCOMPARE(keys.last().toString(), u"2024.02.28"_s);
        QVERIFY(trend.keysText.contains(u'\n')); // the answer's arrays as pretty text
    }

    void answerShapes_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("values");
        QTest::newRow("keys and values") << SmallAnswer << SmallKeys << SmallValues;
        QTest::newRow("empty arrays")
            << R"({"items":{"keys":[],"values":[]}})"_ba << u"[]"_s << u"[]"_s;
        // Missing arrays leave their text null, not "[]"; an empty array is kept as [].
        QTest::newRow("items an empty object")
            << R"({"success":true,"items":{}})"_ba << QString() << QString();
        QTest::newRow("no items") << R"({"success":false})"_ba << QString() << QString();
        // Each array is read on its own: values alone still fill the values text.
        QTest::newRow("values only")
            << R"({"items":{"values":[1]}})"_ba << QString() << u"[\n    1\n]"_s;
        QTest::newRow("not JSON") << "<html>502</html>"_ba << QString() << QString();
        // The first 40 bytes of a valid answer are not JSON, so nothing is kept.
        QTest::newRow("cut") << SmallAnswer.left(40) << QString() << QString();
        QTest::newRow("empty") << QByteArray("") << QString() << QString();
    }

    void answerShapes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, keys);
        QFETCH(QString, values);
        m_services.AnswerWith(SimulatedService::Pandarank, answer);
        const kw::SearchTrend trend = kw::FetchSearchTrend(u"원피스"_s);
        QCOMPARE(trend.keysText, keys);
        QCOMPARE(trend.valuesText, values);
    }

    void option_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("option");
        QTest::newRow("two days") << SmallAnswer << TrendOption(SmallKeys, SmallValues);
        // No data: the axes, title, legend and toolbox without a line.
        QTest::newRow("no items") << R"({"items":{}})"_ba << TrendOption(QString(), QString());
    }

    void option()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, option);
        kw::SearchTrend trend;
        // ReadSearchGraph fills trend from the answer text; no request is made here.
        kw::ReadSearchGraph(QString::fromUtf8(answer), trend);
        QCOMPARE(kw::SearchTrendOptionText(trend), option);
    }

    // A chart drawn before is rebuilt from nothing: nothing of the earlier keyword stays.
    void secondDrawingReplacesTheFirst()
    {
        rg_Kavel_ECharts::ChartOptions chart;
        // A theme set before drawing must survive the rebuild.
        chart.SetThemeName(u"macarons"_s);
        kw::SearchTrend first;
        kw::ReadSearchGraph(QString::fromUtf8(SmallAnswer), first);
        kw::BuildSearchTrendOption(chart, first);
        // A series left over from an earlier drawing must be gone after the second build.
        chart.AddSeries(u"bar"_s, u"extra"_s, u"[1]"_s);
        kw::SearchTrend second;
        kw::ReadSearchGraph(u"{\"items\":{\"keys\":[\"d\"],\"values\":[7]}}"_s, second);
        kw::BuildSearchTrendOption(chart, second);
        // Only the second keyword's data remains.
        QCOMPARE(chart.ToText(), TrendOption(u"[\n    \"d\"\n]"_s, u"[\n    7\n]"_s));
        QCOMPARE(chart.ThemeName(), u"macarons"_s);
    }
};

QTEST_GUILESS_MAIN(tst_SearchTrend)
#include "tst_searchtrend.moc"
