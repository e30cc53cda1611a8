/*
 * Runs the kwdesk-cli executable through RunCli against the service simulator of a SimulatedWorld.
 * It checks the exit status, standard output and standard error, and what a run leaves in the
 * favourites file or a MariaDB server. The statuses expected are 0 on success, 2 for a usage
 * error, 3 when a lookup fails or --strict meets errors, and 1 when the favourites file is locked.
 * Tests that change the simulator either call Reset first or undo their changes right after the
 * run.
 */
#include "cli/CliRun.h"
#include "core/net/CurlGlobal.h"
#include "core/research/PandaRankClient.h"
#include "core/research/SearchTrend.h"
#include "core/research/ValueFormat.h"
#include "core/results/FavouritesStore.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/TrendSeries.h"
#include "support/mariadb/MariaDbServer.h"
#include "support/simulator/SimulatedWorld.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;
using kwtest::ServiceSimulator;

// kwdesk-cli as a user runs it: its exit status, its output, what it leaves in the database.
class tst_Cli : public QObject
{
    Q_OBJECT

private:
    // The test calls the service client itself in queryPrintsTheDocument. Declaring this member
    // before m_world means it is constructed first and destroyed last.
    kw::CurlGlobal m_curl;
    kwtest::SimulatedWorld m_world;
    // The reference is bound after m_world is built, because it is declared after it.
    ServiceSimulator &m_simulator = m_world.Simulator();

private Q_SLOTS:
    // If the world cannot start, QtTest skips every test function that follows.
    void initTestCase() { QVERIFY(m_world.Start()); }

    // Each row gives the arguments, the expected status, and text that must appear in standard
    // output and standard error. An empty QString always matches, because contains with an empty
    // string is true.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("outContains");
        QTest::addColumn<QString>("errContains");
        QTest::newRow("help") << QStringList {u"--help"_s} << 0 << u"query KEYWORD"_s << QString();
        QTest::newRow("help names the settings")
            << QStringList {u"--help"_s} << 0 << u"KWDESK_DB_PASSWORD"_s << QString();
        QTest::newRow("help after the command")
            << QStringList {u"query"_s, u"--help"_s} << 0 << u"query KEYWORD"_s << QString();
        QTest::newRow("nothing") << QStringList {} << 2 << QString() << u"Usage"_s;
        QTest::newRow("unknown command")
            << QStringList {u"fetch"_s} << 2 << QString() << u"Usage"_s;
        QTest::newRow("empty keyword")
            << QStringList {u"query"_s, QString()} << 2 << QString() << u"请输入关键词"_s;
        QTest::newRow("no keyword")
            << QStringList {u"query"_s} << 2 << QString() << u"请输入关键词"_s;
        QTest::newRow("help names favourites")
            << QStringList {u"--help"_s} << 0 << u"favourites list"_s << QString();
        QTest::newRow("favourites without a command")
            << QStringList {u"favourites"_s} << 2 << QString() << u"list, clear"_s;
        QTest::newRow("favourites with an unknown command")
            << QStringList {u"favourites"_s, u"export"_s} << 2 << QString() << u"list, clear"_s;
        QTest::newRow("favourites with two commands") << QStringList {u"favourites"_s, u"list"_s,
            u"clear"_s} << 2 << QString() << u"list, clear"_s;
        QTest::newRow("help names rank")
            << QStringList {u"--help"_s} << 0 << u"rank KEYWORD..."_s << QString();
        QTest::newRow("help names expand")
            << QStringList {u"--help"_s} << 0 << u"expand SEED --out DIR"_s << QString();
        QTest::newRow("help names the expand settings")
            << QStringList {u"--help"_s} << 0 << u"KWDESK_EXPAND_MIN_VOLUME (expand/minVolume)"_s
            << QString();
        QTest::newRow("rank without keywords")
            << QStringList {u"rank"_s} << 2 << QString() << u"one or more keywords"_s;
        // Five rows reject malformed --row forms for favourites rank: no value, a non-number, a
        // negative number, a misspelled option, and an extra argument.
        for (const QStringList &options : {QStringList {u"--row"_s}, {u"--row"_s, u"x"_s},
                 {u"--row"_s, u"-1"_s}, {u"--rows"_s, u"1"_s}, {u"--row"_s, u"1"_s, u"2"_s}})
            QTest::addRow("favourites rank %s", qPrintable(options.join(u' ')))
                << QStringList {u"favourites"_s, u"rank"_s} + options << 2 << QString()
                << u"rank [--row N]"_s;
        QTest::newRow("help names the chart command")
            << QStringList {u"--help"_s} << 0 << u"chart KEYWORD --png FILE"_s << QString();
        // The chart rows cover a missing --png, a size that is too small or unparsable, and an
        // empty keyword.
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
        const kwtest::CliOutcome outcome = kwtest::RunCli(arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY(QString::fromUtf8(outcome.out).contains(outContains));
        QVERIFY(QString::fromUtf8(outcome.err).contains(errContains));
        // A failing run must leave standard output empty, so a script reading it never gets part
        // of a document.
        if (exitCode != 0)
            QVERIFY(outcome.out.isEmpty());
    }

    void queryPrintsTheDocument()
    {
        const kwtest::CliOutcome outcome = kwtest::RunCli({u"query"_s, u"원피스"_s});
        QCOMPARE(outcome.exitCode, 0);
        QJsonParseError error;
        const QJsonObject document = QJsonDocument::fromJson(outcome.out, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(document.value(u"keyword"_s).toString(), u"원피스"_s);
        QCOMPARE(
            document.value(u"categoryPath"_s).toString(), u" > 패션의류 > 여성의류 > 원피스"_s);
        QCOMPARE(document.value(u"historyInsert"_s).toInt(-1), 0); // no database configured
        QCOMPARE(document.value(u"serviceCookie"_s).toString(), u"none"_s);

        const QJsonObject lists = document.value(u"lists"_s).toObject();
        // QJsonObject keeps its keys sorted, so this list checks which members exist, not the
        // order they were written in.
        QCOMPARE(lists.keys(),
            (QStringList {
                u"category"_s, u"pandaList"_s, u"pandaTable"_s, u"related"_s, u"summary"_s}));
        const QJsonObject summary = lists.value(u"summary"_s).toObject();
        QCOMPARE(summary.value(u"columns"_s).toArray(),
            (QJsonArray {u"序号"_s, u"itemscout"_s, u"PANDA"_s}));
        const QJsonArray summaryRows = summary.value(u"rows"_s).toArray();
        QCOMPARE(summaryRows.size(), 22);
        QCOMPARE(summaryRows[0].toArray(), (QJsonArray {u"关键词"_s, u"원피스"_s, u"원피스"_s}));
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
        // Comparing pairs is lexicographic, so the colours must run strictly by row and then
        // column with no cell repeated. The start at {-1, -1} lets the first entry pass.
        std::pair<int, int> previous {-1, -1};
        for (const QJsonValue &value : colours) {
            const QJsonArray c = value.toArray();
            QCOMPARE(c.size(), 4);
            const std::pair place {c[0].toInt(), c[1].toInt()};
            QVERIFY(previous < place);
            previous = place;
            // Column 6 holds the value a colour refers to. Green requires 0 < x < 0.31 and red 0.3
            // < x < 1; any other text colour goes unchecked.
            const double x = table[place.first].toArray()[6].toString().toDouble();
            if (c[2].toInt() == 0x008000)
                QVERIFY(x > 0 && x < 0.31);
            else if (c[2].toInt() == 0xFF0000)
                QVERIFY(x > 0.3 && x < 1);
        }

        const QJsonObject images = document.value(u"images"_s).toObject();
        for (const auto &name : {u"itemscout"_s, u"panda"_s}) {
            const QJsonObject image = images.value(name).toObject();
            // Image addresses must point at the simulator, and each image must have been fetched
            // with some bytes.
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
        // This process fetches the same graph for the same dates and builds the option with
        // SearchTrendOptionText. The CLI's option must equal that text exactly.
        kw::ReadSearchGraph(
            kw::GetSearchGraph(kw::PercentEncode(u"원피스"_s), trend.startDate, trend.endDate),
            trend);
        QVERIFY(!trend.valuesText.isEmpty());
        QCOMPARE(chart.value(u"option"_s).toString(), kw::SearchTrendOptionText(trend));
        // Every step answered.
        QCOMPARE(document.value(u"errors"_s).toArray(), QJsonArray());
    }

    void queryWithServicesDown()
    {
        // Both runs happen under Close, and Normal is restored before any check, because a failing
        // QCOMPARE returns at once and would leave later tests with the services down.
        m_simulator.SetScenario(kwtest::Scenario::Close);
        const kwtest::CliOutcome outcome = kwtest::RunCli({u"query"_s, u"원피스"_s});
        const kwtest::CliOutcome strict = kwtest::RunCli({u"query"_s, u"--strict"_s, u"원피스"_s});
        m_simulator.SetScenario(kwtest::Scenario::Normal);
        QCOMPARE(outcome.exitCode, 0); // the query ran, whatever the services answered
        // --strict changes only the status to 3; its error list must match the plain run's.
        QCOMPARE(strict.exitCode, 3);
        QCOMPARE(QJsonDocument::fromJson(strict.out).object().value(u"errors"_s),
            QJsonDocument::fromJson(outcome.out).object().value(u"errors"_s));
        const QJsonObject document = QJsonDocument::fromJson(outcome.out).object();
        QCOMPARE(document.value(u"lists"_s)
                     .toObject()
                     .value(u"related"_s)
                     .toObject()
                     .value(u"rows"_s)
                     .toArray()
                     .size(),
            0);
        // toInt(-1) tells a missing member from one that is present with 0 bytes; here it must be
        // present and 0.
        QCOMPARE(document.value(u"images"_s)
                     .toObject()
                     .value(u"panda"_s)
                     .toObject()
                     .value(u"bytes"_s)
                     .toInt(-1),
            0);
        // A chart without a line.
        const QJsonObject chart = document.value(u"chart"_s).toObject();
        kw::SearchTrend noGraph;
        noGraph.startDate = chart.value(u"startDate"_s).toString();
        noGraph.endDate = chart.value(u"endDate"_s).toString();
        // With no graph, the option equals the one built from a SearchTrend holding only the
        // dates.
        QCOMPARE(chart.value(u"option"_s).toString(), kw::SearchTrendOptionText(noGraph));

        // Every step that was made is named, in the user's words and without an address.
        const QJsonArray errors = document.value(u"errors"_s).toArray();
        QStringList steps;
        for (const QJsonValue &value : errors) {
            const QJsonObject e = value.toObject();
            steps.append(e.value(u"service"_s).toString() + u'/' + e.value(u"step"_s).toString());
            QCOMPARE(e.value(u"error"_s).toString(), u"连接失败"_s);
            QCOMPARE(e.value(u"kind"_s).toString(), u"connect"_s);
        }
        // The failed steps must match this list exactly and in this order.
        QCOMPARE(steps,
            (QStringList {u"itemscout/keywordId"_s, u"itemscout/keywordStats"_s,
                u"itemscout/tabSection"_s, u"itemscout/relatedKeywords"_s,
                u"itemscout/openMarketKeywords"_s, u"itemscout/keywordData"_s,
                u"itemscout/categoryKeywords"_s, u"pandarank/realtime"_s,
                u"pandarank/keywordTable"_s, u"pandarank/keywordList"_s,
                u"pandarank/searchGraph"_s}));
        // The search starts at "errors" because image addresses earlier in the document may carry
        // the simulator's address legitimately.
        QVERIFY(!outcome.out.mid(outcome.out.indexOf("\"errors\"")).contains("127.0.0.1"));
        QVERIFY(!outcome.err.contains("127.0.0.1"));
    }

    // The trend's figures worked out from the graph, and where the two services' figures
    // disagree; a failed graph request leaves every figure but the disagreement null.
    void queryWorksOutTheTrend_data()
    {
        QTest::addColumn<bool>("graphFails");
        QTest::addColumn<int>("months");
        QTest::addColumn<QByteArray>("figures"); // the "trend" member but "monthly"
        // June 300, July 1000, August 300, the other months 100, all twice as much in 2026
        // (the figures are worked out by hand in tst_trendinsight).
        QTest::newRow("summer peak")
            << false << 35
            << R"({"last12": 4900, "previous12": 2500, "yearGrowth": 0.96, "recent3Growth": 1,
                   "seasonal": true, "season": ["2026-07", "2026-08"], "peakMonth": 7,
                   "nextPeak": "2027-07", "disagreement": ["搜索量", "竞争率"]})"_ba;
        // Without a graph, the monthly list is empty and every figure is null. The disagreement
        // remains because it comes from the realtime answers alone.
        QTest::newRow("graph request failed")
            << true << 0 << R"({"last12": null, "previous12": null, "yearGrowth": null,
                   "recent3Growth": null, "seasonal": null, "season": null, "peakMonth": null,
                   "nextPeak": null, "disagreement": ["搜索量", "竞争率"]})"_ba;
    }

    void queryWorksOutTheTrend()
    {
        QFETCH(bool, graphFails);
        QFETCH(int, months);
        QFETCH(QByteArray, figures);
        // The simulator matches requests on the percent-encoded path, so the keyword is encoded
        // here as well.
        const QByteArray keyword = "/api/keywords/" + kw::PercentEncode(u"원피스"_s).toLatin1();
        // Against itemscout's 823400 searches and competition 17.64 (no colour): fewer than
        // half the searches, and a competition the summary colours blue.
        m_simulator.OverrideAnswer(kwtest::SimulatedService::Pandarank, keyword + "/realtime",
            R"({"success":true,"items":[{"keyword":"원피스","searchCnt":200000,"prodCnt":90000,)"
            R"("keywordComp":0.45}]})");
        // Only the graph path changes: it either fails with a server error or answers with the
        // summer-peak series.
        if (graphFails)
            m_simulator.SetScenario(kwtest::SimulatedService::Pandarank, keyword + "/graph",
                kwtest::Scenario::ServerError);
        else
            m_simulator.OverrideAnswer(kwtest::SimulatedService::Pandarank, keyword + "/graph",
                kwtest::SummerPeakTrend().Answer());
        const kwtest::CliOutcome outcome = kwtest::RunCli({u"query"_s, u"원피스"_s});
        // Overrides and rules are cleared before any check, for the same early-return reason as in
        // queryWithServicesDown.
        m_simulator.ClearOverrides();
        m_simulator.ClearScenarioRules();
        QCOMPARE(outcome.exitCode, 0);

        const QJsonObject document = QJsonDocument::fromJson(outcome.out).object();
        QJsonObject trend = document.value(u"trend"_s).toObject();
        // take removes "monthly", so the rest can be compared with the expected figures as one
        // whole object.
        const QJsonArray monthly = trend.take(u"monthly"_s).toArray();
        QCOMPARE(monthly.size(), months);
        if (months > 0) {
            QCOMPARE(monthly.first(), (QJsonArray {u"2024-01"_s, 100}));
            QCOMPARE(monthly.last(), (QJsonArray {u"2026-11"_s, 200}));
        }
        QCOMPARE(trend, QJsonDocument::fromJson(figures).object());
        // The members in the order of the interface, "monthly" first.
        const QByteArray text = outcome.out.mid(outcome.out.indexOf("\"trend\": {\"monthly\": ["));
        QVERIFY(!text.isEmpty());
        qsizetype previous = 0;
        for (const char *member : {"last12", "previous12", "yearGrowth", "recent3Growth",
                 "seasonal", "season", "peakMonth", "nextPeak", "disagreement"}) {
            const qsizetype at = text.indexOf('"' + QByteArray(member) + "\": ");
            QVERIFY2(at > previous, member);
            previous = at;
        }
        // The chart's option stays the chart's own; the season is no part of it.
        QVERIFY(!document.value(u"chart"_s)
                     .toObject()
                     .value(u"option"_s)
                     .toString()
                     .contains(u"markArea"_s));
    }

    void queryRecordsHistoryAndReadsTheCookie()
    {
        // With a database present, historyInsert becomes 1 instead of the 0 seen when none is
        // configured.
        kwtest::MariaDbServer database;
        const QString started = database.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        // The cookie row is dated today, so it is the one the CLI loads, and serviceCookie must
        // report "loaded".
        QVERIFY(database.Exec(
            u"INSERT INTO `qelmarn1`.`cookies` VALUES ('%1', 'sid=secret-cookie-value')"_s.arg(
                today)));

        const kwtest::CliOutcome outcome = kwtest::RunCli({u"query"_s, u"men's shoes"_s});
        QCOMPARE(outcome.exitCode, 0);
        const QJsonObject document = QJsonDocument::fromJson(outcome.out).object();
        QCOMPARE(document.value(u"historyInsert"_s).toInt(-1), 1);
        QCOMPARE(document.value(u"serviceCookie"_s).toString(), u"loaded"_s);
        // Neither the cookie's value nor the database password may appear in either output stream.
        QVERIFY(!outcome.out.contains("secret-cookie-value"));
        QVERIFY(!outcome.err.contains("secret-cookie-value"));
        QVERIFY(!outcome.out.contains(database.Password().toUtf8()));
        // The keyword, apostrophe included, is stored exactly once.
        const auto rows = database.Rows(u"SELECT `关键词` FROM `qelmarn1`.`keyword`"_s);
        QCOMPARE(rows, (QList<QStringList> {{u"men's shoes"_s}}));
    }

    void favouritesListAndClear()
    {
        kwtest::TemporaryHome home;
        const QJsonArray titles {u"序号"_s, u"关键词"_s, u"分类"_s, u"prodPrcAvg"_s, u"商品数"_s,
            u"流量"_s, u"竞争率"_s, u"转化率"_s, u"广告费"_s, u"平均单价"_s, u"1"_s, u"2"_s};
        // The first list shows the twelve column titles and no rows.
        kwtest::CliOutcome outcome = kwtest::RunCli({u"favourites"_s, u"list"_s});
        QCOMPARE(outcome.exitCode, 0);
        QJsonObject document = QJsonDocument::fromJson(outcome.out).object();
        QCOMPARE(document.value(u"columns"_s).toArray(), titles);
        QCOMPARE(document.value(u"rows"_s).toArray(), QJsonArray());

        // Rows as the window stores them, rank columns included.
        kw::FavouritesStore store(kw::FavouritesStore::DefaultFilePath());
        // A stored row keeps an empty first cell. The list numbers its rows, so the expected first
        // cell becomes "1".
        QStringList ranked {QString(), u"원피스"_s, u"50000803"_s, u"여성의류"_s, u"1234"_s,
            u"56789"_s, u"0.25"_s, u"1.5%"_s, u"300"_s, u"25,000"_s, u"3"_s, u"3위"_s};
        // The second row holds only two cells and must be listed padded to twelve, with its quotes
        // and ampersand unchanged.
        QCOMPARE(store.Append({ranked, {QString(), u"a \"b\" & c"_s}}),
            kw::FavouritesStore::Status::Done);
        outcome = kwtest::RunCli({u"favourites"_s, u"list"_s});
        QCOMPARE(outcome.exitCode, 0);
        document = QJsonDocument::fromJson(outcome.out).object();
        const QJsonArray rows = document.value(u"rows"_s).toArray();
        QCOMPARE(rows.size(), 2);
        ranked[0] = u"1"_s;
        QCOMPARE(rows[0].toArray(), QJsonArray::fromStringList(ranked));
        QCOMPARE(rows[1].toArray().size(), 12);
        QCOMPARE(rows[1].toArray()[1].toString(), u"a \"b\" & c"_s);

        outcome = kwtest::RunCli({u"favourites"_s, u"clear"_s});
        QCOMPARE(outcome.exitCode, 0);
        // clear reports how many rows it removed. Reload rereads the file so the CLI's change
        // shows in this process.
        QCOMPARE(QJsonDocument::fromJson(outcome.out).object().value(u"removed"_s).toInt(), 2);
        store.Reload();
        QCOMPARE(store.RowCount(), 0);
        outcome = kwtest::RunCli({u"favourites"_s, u"list"_s});
        QCOMPARE(
            QJsonDocument::fromJson(outcome.out).object().value(u"rows"_s).toArray().size(), 0);
    }

    // Each keyword's rank in the order given; a failed lookup says why and makes the status 3.
    void rankPrintsEachKeyword()
    {
        // Reset drops the settings earlier tests left in the world before keyword scenarios are
        // set.
        m_world.Reset();
        m_simulator.SetKeywordScenario(u"broken"_s, kwtest::Scenario::ServerError);
        m_simulator.SetKeywordScenario(u"closed"_s, kwtest::Scenario::Close);
        kwtest::CliOutcome outcome = kwtest::RunCli(
            {u"rank"_s, u"원피스"_s, u"broken"_s, u"men's shoes"_s, u"a&b"_s, u"closed"_s});
        // Answers follow the order the keywords were given. Any failed lookup makes the status 3,
        // though every keyword still gets an answer.
        QCOMPARE(outcome.exitCode, 3);
        QJsonParseError error;
        const QJsonArray answers = QJsonDocument::fromJson(outcome.out, &error).array();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(answers.size(), 5);
        QCOMPARE(answers[0].toObject(),
            (QJsonObject {{u"keyword"_s, u"원피스"_s}, {u"rank"_s, u"3"_s},
                {u"rankStr"_s, u"1페이지 3위"_s}}));
        // A server error reports the failure kind and the HTTP status.
        QCOMPARE(answers[1].toObject(),
            (QJsonObject {{u"keyword"_s, u"broken"_s}, {u"rank"_s, QString()},
                {u"rankStr"_s, QString()}, {u"error"_s, u"查询排名失败：服务返回错误状态 500"_s},
                {u"failure"_s, u"errorStatus"_s}, {u"status"_s, 500}}));
        // Not ranked is an answer.
        QCOMPARE(answers[2].toObject(),
            (QJsonObject {{u"keyword"_s, u"men's shoes"_s}, {u"rank"_s, QString()},
                {u"rankStr"_s, QString()}}));
        // A keyword with an ampersand must come back unchanged and answered without error.
        QCOMPARE(answers[3].toObject().value(u"keyword"_s).toString(), u"a&b"_s);
        QVERIFY(!answers[3].toObject().contains(u"error"_s));
        // No answer at all: how the request ended is named.
        QCOMPARE(answers[4].toObject(),
            (QJsonObject {{u"keyword"_s, u"closed"_s}, {u"rank"_s, QString()},
                {u"rankStr"_s, QString()},
                {u"error"_s, u"查询排名失败：服务没有回答（连接失败）"_s},
                {u"failure"_s, u"noAnswer"_s}, {u"status"_s, 0}, {u"cause"_s, u"connect"_s}}));

        // A single successful lookup ends with status 0.
        outcome = kwtest::RunCli({u"rank"_s, u"캠핑 의자"_s});
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(
            QJsonDocument::fromJson(outcome.out).array()[0].toObject().value(u"rank"_s), u"8"_s);
    }

    // The stored favourites ranked with the window's code: stored, printed as the list is,
    // failed rows listed with the reason.
    void favouritesRank()
    {
        m_world.Reset();
        kwtest::TemporaryHome home;
        // Garbage makes the answer for "broken" unreadable, so its row fails to read while the
        // others are ranked.
        m_simulator.SetKeywordScenario(u"broken"_s, kwtest::Scenario::Garbage);
        kw::FavouritesStore store(kw::FavouritesStore::DefaultFilePath());
        store.Append(
            {{QString(), u"원피스"_s}, {QString(), u"broken"_s}, {QString(), u"캠핑 의자"_s}});

        kwtest::CliOutcome outcome = kwtest::RunCli({u"favourites"_s, u"rank"_s});
        QCOMPARE(outcome.exitCode, 3);
        QJsonObject document = QJsonDocument::fromJson(outcome.out).object();
        QJsonArray rows = document.value(u"rows"_s).toArray();
        QCOMPARE(rows.size(), 3);
        // Cells 10 and 11 hold the rank and its text; the failed row's rank is left empty.
        QCOMPARE(rows[0].toArray()[10].toString(), u"3"_s);
        QCOMPARE(rows[0].toArray()[11].toString(), u"1페이지 3위"_s);
        QCOMPARE(rows[1].toArray()[10].toString(), QString());
        QCOMPARE(rows[2].toArray()[11].toString(), u"1페이지 8위"_s);
        QCOMPARE(document.value(u"rankErrors"_s).toArray(),
            (QJsonArray {
                QJsonObject {{u"row"_s, 1}, {u"error"_s, u"查询排名失败：服务的回答无法读取"_s}}}));
        // The ranks and the error are written back to the file, not just printed.
        store.Reload();
        QCOMPARE(store.Rows()[2].cells[10], u"8"_s);
        QCOMPARE(store.Rows()[1].rankError, u"查询排名失败：服务的回答无法读取"_s);

        // One row, answered this time.
        m_simulator.ClearKeywordScenarios();
        m_simulator.OverrideAnswer(kwtest::SimulatedService::Pandarank,
            "/api/products/rank?keyword=broken",
            R"({"items":[{"rank":41,"rankStr":"2페이지 1위"}]})");
        m_simulator.ClearRequests();
        outcome = kwtest::RunCli({u"favourites"_s, u"rank"_s, u"--row"_s, u"1"_s});
        QCOMPARE(outcome.exitCode, 0);
        // --row counts from 0, so row 1 is "broken", and exactly one rank request is made.
        QCOMPARE(m_simulator.Requests(kwtest::SimulatedService::Pandarank).size(), 1);
        document = QJsonDocument::fromJson(outcome.out).object();
        QCOMPARE(document.value(u"rows"_s).toArray()[1].toArray()[11].toString(), u"2페이지 1위"_s);
        QCOMPARE(document.value(u"rankErrors"_s).toArray(), QJsonArray());

        // With three rows, row 3 is out of range and is a usage error.
        outcome = kwtest::RunCli({u"favourites"_s, u"rank"_s, u"--row"_s, u"3"_s});
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(outcome.err.contains("no favourite row 3"));
    }

    void favouritesFromADamagedFile()
    {
        kwtest::TemporaryHome home;
        // The file is cut off mid-row, so its JSON cannot be read.
        QVERIFY(kwtest::WriteFile(kw::FavouritesStore::DefaultFilePath(),
            "{\"format\": 1, \"rows\": [{\"id\": 1, \"cells\""));
        const kwtest::CliOutcome outcome = kwtest::RunCli({u"favourites"_s, u"list"_s});
        // A damaged file still lists as empty with status 0. The warning goes to standard error.
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(
            QJsonDocument::fromJson(outcome.out).object().value(u"rows"_s).toArray().size(), 0);
        const QString err = QString::fromUtf8(outcome.err);
        QVERIFY2(err.contains(u"damaged"_s), qPrintable(err));
        // The path is the text after "kept as " up to the next space. The kept copy must still
        // begin with the damaged content.
        const QString keptAs = err.section(u"kept as "_s, 1).section(u' ', 0, 0);
        QVERIFY2(kwtest::ReadFile(keptAs).startsWith("{\"format\": 1"), qPrintable(keptAs));
    }

    void favouritesClearOfALockedFile()
    {
        kwtest::TemporaryHome home;
        kw::FavouritesStore store(kw::FavouritesStore::DefaultFilePath());
        store.Append({{QString(), u"원피스"_s}});
        QLockFile lock(store.FilePath() + u".lock"_s);
        // This process holds the store's lock, and tryLock(0) returns without waiting.
        QVERIFY(lock.tryLock(0));
        const kwtest::CliOutcome outcome = kwtest::RunCli({u"favourites"_s, u"clear"_s});
        // clear fails with status 1, writes nothing to standard output, and leaves the row in the
        // file.
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(outcome.err.contains("locked"));
        lock.unlock();
        store.Reload();
        QCOMPARE(store.RowCount(), 1);
    }
};

// The tests need no widgets, so a QCoreApplication runs them.
QTEST_GUILESS_MAIN(tst_Cli)
#include "tst_cli.moc"
