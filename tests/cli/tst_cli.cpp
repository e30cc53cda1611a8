#include "core/net/CurlGlobal.h"
#include "core/research/PandaRankClient.h"
#include "core/research/SearchTrend.h"
#include "core/research/ValueFormat.h"
#include "support/mariadb/MariaDbServer.h"
#include "support/simulator/SimulatedWorld.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;
using kwtest::ServiceSimulator;

namespace {

struct Outcome
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Outcome RunCli(const QStringList &arguments)
{
    QProcess cli;
    cli.start(QStringLiteral(KWDESK_CLI_PATH), arguments);
    if (!cli.waitForFinished(120000) || cli.exitStatus() != QProcess::NormalExit)
        return {};
    return {cli.exitCode(), cli.readAllStandardOutput(), cli.readAllStandardError()};
}

} // namespace

// kwdesk-cli as a user runs it: its exit status, its output, what it leaves in the database.
class tst_Cli : public QObject
{
    Q_OBJECT

private:
    kw::CurlGlobal m_curl;
    kwtest::SimulatedWorld m_world;
    ServiceSimulator &m_simulator = m_world.Simulator();

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("outContains");
        QTest::addColumn<QString>("errContains");
        QTest::newRow("help") << QStringList{u"--help"_s} << 0 << u"query KEYWORD"_s << QString();
        QTest::newRow("help names the settings")
            << QStringList{u"--help"_s} << 0 << u"KWDESK_DB_PASSWORD"_s << QString();
        QTest::newRow("help after the command")
            << QStringList{u"query"_s, u"--help"_s} << 0 << u"query KEYWORD"_s << QString();
        QTest::newRow("nothing") << QStringList{} << 2 << QString() << u"Usage"_s;
        QTest::newRow("unknown command") << QStringList{u"fetch"_s} << 2 << QString() << u"Usage"_s;
        QTest::newRow("empty keyword") << QStringList{u"query"_s, QString()} << 2 << QString()
                                       << u"请输入关键词"_s;
        QTest::newRow("no keyword") << QStringList{u"query"_s} << 2 << QString() << u"请输入关键词"_s;
        QTest::newRow("help names the chart command")
            << QStringList {u"--help"_s} << 0 << u"chart KEYWORD --png FILE"_s << QString();
        QTest::newRow("chart without a picture file")
            << QStringList {u"chart"_s, u"원피스"_s} << 2 << QString() << u"usage"_s;
        QTest::newRow("chart with a size too small")
            << QStringList {u"chart"_s, u"원피스"_s, u"--png"_s, u"a.png"_s, u"--size"_s, u"8x8"_s}
            << 2 << QString() << u"usage"_s;
        QTest::newRow("chart with a size that is no size")
            << QStringList {u"chart"_s, u"원피스"_s, u"--png"_s, u"a.png"_s, u"--size"_s, u"big"_s}
            << 2 << QString() << u"usage"_s;
        QTest::newRow("chart with an empty keyword") << QStringList {u"chart"_s, QString(),
            u"--png"_s, u"a.png"_s} << 2 << QString() << u"请输入关键词"_s;
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, outContains);
        QFETCH(QString, errContains);
        const Outcome outcome = RunCli(arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY(QString::fromUtf8(outcome.out).contains(outContains));
        QVERIFY(QString::fromUtf8(outcome.err).contains(errContains));
        if (exitCode != 0)
            QVERIFY(outcome.out.isEmpty());
    }

    void queryPrintsTheDocument()
    {
        const Outcome outcome = RunCli({u"query"_s, u"원피스"_s});
        QCOMPARE(outcome.exitCode, 0);
        QJsonParseError error;
        const QJsonObject document = QJsonDocument::fromJson(outcome.out, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(document.value(u"keyword"_s).toString(), u"원피스"_s);
        QCOMPARE(document.value(u"categoryPath"_s).toString(), u" > 패션의류 > 여성의류 > 원피스"_s);
        QCOMPARE(document.value(u"historyInsert"_s).toInt(-1), 0); // no database configured
        QCOMPARE(document.value(u"serviceCookie"_s).toString(), u"none"_s);

        const QJsonObject lists = document.value(u"lists"_s).toObject();
        QCOMPARE(lists.keys(), (QStringList{u"category"_s, u"pandaList"_s, u"pandaTable"_s,
                                            u"related"_s, u"summary"_s}));
        const QJsonObject summary = lists.value(u"summary"_s).toObject();
        QCOMPARE(summary.value(u"columns"_s).toArray(),
                 (QJsonArray{u"序号"_s, u"itemscout"_s, u"PANDA"_s}));
        const QJsonArray summaryRows = summary.value(u"rows"_s).toArray();
        QCOMPARE(summaryRows.size(), 22);
        QCOMPARE(summaryRows[0].toArray(), (QJsonArray{u"关键词"_s, u"원피스"_s, u"원피스"_s}));
        QCOMPARE(summaryRows[17].toArray()[1].toString(), u"--"_s);

        const QJsonObject category = lists.value(u"category"_s).toObject();
        QCOMPARE(category.value(u"columns"_s).toArray().size(), 18);
        QCOMPARE(category.value(u"rows"_s).toArray().size(), 1200);
        for (const QJsonValue &row : category.value(u"rows"_s).toArray())
            QCOMPARE(row.toArray().size(), 18);
        QCOMPARE(lists.value(u"pandaTable"_s).toObject().value(u"rows"_s).toArray().size(), 41);
        QCOMPARE(lists.value(u"pandaList"_s).toObject().value(u"rows"_s).toArray().size(), 61);

        // Colours: [row, column, text, back], sorted by row and column, each naming a cell
        // whose value lies in its band.
        const QJsonArray table = lists.value(u"pandaTable"_s).toObject().value(u"rows"_s).toArray();
        const QJsonArray colours
            = lists.value(u"pandaTable"_s).toObject().value(u"colours"_s).toArray();
        QVERIFY(!colours.isEmpty());
        std::pair<int, int> previous{-1, -1};
        for (const QJsonValue &value : colours) {
            const QJsonArray c = value.toArray();
            QCOMPARE(c.size(), 4);
            const std::pair place{c[0].toInt(), c[1].toInt()};
            QVERIFY(previous < place);
            previous = place;
            const double x = table[place.first].toArray()[6].toString().toDouble();
            if (c[2].toInt() == 0x008000)
                QVERIFY(x > 0 && x < 0.31);
            else if (c[2].toInt() == 0xFF0000)
                QVERIFY(x > 0.3 && x < 1);
        }

        const QJsonObject images = document.value(u"images"_s).toObject();
        for (const auto &name : {u"itemscout"_s, u"panda"_s}) {
            const QJsonObject image = images.value(name).toObject();
            QVERIFY(image.value(u"url"_s).toString().startsWith(m_simulator.BaseUrl()));
            QVERIFY(image.value(u"bytes"_s).toInt() > 0);
        }

        // The chart: the option the window draws for the graph of those days.
        const QJsonObject chart = document.value(u"chart"_s).toObject();
        kw::SearchTrend trend;
        trend.startDate = chart.value(u"startDate"_s).toString();
        trend.endDate = chart.value(u"endDate"_s).toString();
        // Yesterday, and the same day as today three years before.
        const QDate today = QDate::fromString(trend.endDate, u"yyyy.MM.dd"_s).addDays(1);
        QCOMPARE(QDate::fromString(trend.startDate, u"yyyy.MM.dd"_s), today.addYears(-3));
        kw::ReadSearchGraph(
            kw::GetSearchGraph(kw::PercentEncode(u"원피스"_s), trend.startDate, trend.endDate),
            trend);
        QVERIFY(!trend.valuesText.isEmpty());
        QCOMPARE(chart.value(u"option"_s).toString(), kw::SearchTrendOptionText(trend));
    }

    void queryWithServicesDown()
    {
        m_simulator.SetScenario(kwtest::Scenario::Close);
        const Outcome outcome = RunCli({u"query"_s, u"원피스"_s});
        m_simulator.SetScenario(kwtest::Scenario::Normal);
        QCOMPARE(outcome.exitCode, 0); // the query ran, whatever the services answered
        const QJsonObject document = QJsonDocument::fromJson(outcome.out).object();
        QCOMPARE(document.value(u"lists"_s).toObject().value(u"related"_s).toObject()
                     .value(u"rows"_s).toArray().size(), 0);
        QCOMPARE(document.value(u"images"_s).toObject().value(u"panda"_s).toObject()
                     .value(u"bytes"_s).toInt(-1), 0);
        // A chart without a line.
        const QJsonObject chart = document.value(u"chart"_s).toObject();
        kw::SearchTrend noGraph;
        noGraph.startDate = chart.value(u"startDate"_s).toString();
        noGraph.endDate = chart.value(u"endDate"_s).toString();
        QCOMPARE(chart.value(u"option"_s).toString(), kw::SearchTrendOptionText(noGraph));
    }

    void queryRecordsHistoryAndReadsTheCookie()
    {
        kwtest::MariaDbServer database;
        const QString started = database.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        QVERIFY(database.Exec(u"INSERT INTO `qelmarn1`.`cookies` VALUES ('%1', 'sid=secret-cookie-value')"_s.arg(today)));

        const Outcome outcome = RunCli({u"query"_s, u"men's shoes"_s});
        QCOMPARE(outcome.exitCode, 0);
        const QJsonObject document = QJsonDocument::fromJson(outcome.out).object();
        QCOMPARE(document.value(u"historyInsert"_s).toInt(-1), 1);
        QCOMPARE(document.value(u"serviceCookie"_s).toString(), u"loaded"_s);
        QVERIFY(!outcome.out.contains("secret-cookie-value"));
        QVERIFY(!outcome.err.contains("secret-cookie-value"));
        QVERIFY(!outcome.out.contains(database.Password().toUtf8()));
        const auto rows = database.Rows(u"SELECT `关键词` FROM `qelmarn1`.`keyword`"_s);
        QCOMPARE(rows, (QList<QStringList>{{u"men's shoes"_s}}));
    }
};

QTEST_GUILESS_MAIN(tst_Cli)
#include "tst_cli.moc"
