/*
 * Tests kwdesk-cli history against a timeline store that init fills directly through TimelineStore
 * before each test. KWDESK_HOME points at a temporary folder, so the CLI child process opens the
 * same timeline.sqlite. Every run goes through history(), which puts the history command first and
 * passes the prepared environment. Object then parses stdout for the checks on keyword documents,
 * the keyword list, exports and forgetting. The store holds three readings, two of them for 원피스
 * and one for x, plus two rank readings for 원피스, and the expected counts throughout depend on
 * this.
 */
#include "core/research/BatchSummary.h"
#include "core/timeline/TimelineStore.h"

#include "CliRun.h"
#include "support/TestFiles.h"
#include "support/spreadsheets/SpreadsheetFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kw::RankReading;
using kw::TimelineReading;
using kwtest::CliOutcome;

namespace {

// Builds a time at the given hour on the given day of one fixed month, noon by default. The rank
// readings use hour 13.
QDateTime Day(int day, int hour = 12)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0));
}

// Every reading built here shares one category path, one error JSON and one failed step. The
// category path contains a comma and quotes, which the CSV test needs quoted. The itemscout
// figures are searches for 搜索量 and 0.25 for every other label, and every pandarank figure is
// unknown.
TimelineReading Reading(const QString &keyword, const QDateTime &time, const QString &searches)
{
    TimelineReading r;
    r.time = time;
    r.source = u"batch"_s;
    r.keyword = keyword;
    r.categoryPath = u" > 패션의류, 잡화 > \"여성\""_s;
    // The summary window's labels: 搜索量 first, 竞争率 third.
    for (const QString &label : kw::BatchSummaryLabels()) {
        r.itemscout.append({label, label == u"搜索量" ? searches : u"0.25"_s});
        r.pandarank.append({label, std::nullopt});
    }
    r.errors
        = R"([{"error":"超时","httpStatus":0,"kind":"timeout","service":"pandarank","step":"realtime","stepName":"实时数据"}])";
    r.failedSteps = u"PANDA 实时数据: 超时"_s;
    return r;
}

// On a parse error it logs the message and the first 300 bytes, so a failing comparison shows what
// the CLI printed. It still returns an empty object.
QJsonObject Object(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << error.errorString() << json.left(300);
    return document.object();
}

} // namespace

// kwdesk-cli history: the keyword's readings and rank readings, the keyword list, the export to
// .xlsx and .csv and forgetting, with the documents and exit statuses the README gives.
class tst_CliHistory : public QObject
{
    Q_OBJECT

private:
    // The home folder for every child run; timeline.sqlite in it is the store.
    QTemporaryDir m_home;
    // Copied once and adjusted in initTestCase, then passed to every history run.
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();

    CliOutcome history(const QStringList &arguments) const
    {
        return kwtest::RunCli(QStringList {u"history"_s} + arguments, m_environment);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_environment.insert(u"KWDESK_HOME"_s, m_home.path());
        // Removed so the outer environment's value never reaches the child runs.
        m_environment.remove(u"KWDESK_TIMELINE_STORE"_s);
    }

    void init()
    {
        // Deletes the previous test's store, so forget and the exports start each time from the
        // same three readings and two ranks.
        QFile::remove(m_home.filePath(u"timeline.sqlite"_s));
        kw::TimelineLocation location;
        location.file = m_home.filePath(u"timeline.sqlite"_s);
        kw::TimelineStore store(location);
        // The readings are recorded out of time order, day 5 before day 3, so the tests can check
        // that the CLI sorts them.
        QList<TimelineReading> readings {Reading(u"원피스"_s, Day(5), u"900"_s),
            Reading(u"원피스"_s, Day(3), u"823400"_s), Reading(u"x"_s, Day(4), u"1"_s)};
        // Set after building, so the day-3 reading has a real 0 for 搜索량 instead of a number.
        readings[1].itemscout[0].value = u"0"_s; // a true zero stays "0"
        readings[2].yearGrowth = 0.5;
        readings[2].seasonal = true;
        readings[2].season = QStringList {u"2025-07"_s};
        for (TimelineReading &reading : readings)
            QCOMPARE(store.Record(reading), QString());
        // The second rank has no rank or rank text, only an error.
        QList<RankReading> ranks {
            {0, Day(3, 13), u"원피스"_s, u"켈마른"_s, u"3"_s, u"1페이지 3위"_s, std::nullopt},
            {0, Day(6, 13), u"원피스"_s, u"켈마른"_s, std::nullopt, std::nullopt,
                u"查询排名失败：服务返回错误状态 500"_s}};
        QCOMPARE(store.Record(ranks), QString());
    }

    void keywordHistoryDocument()
    {
        const CliOutcome run = history({u"원피스"_s});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject document = Object(run.out);
        QCOMPARE(document.value(u"keyword"_s).toString(), u"원피스"_s);
        const QJsonArray readings = document.value(u"readings"_s).toArray();
        // x's reading is left out of 원피스's document.
        QCOMPARE(readings.size(), 2);
        // Oldest first, whatever order they were recorded in.
        const QJsonObject first = readings[0].toObject();
        QCOMPARE(first.value(u"time"_s).toString(), kw::ReadingTimeText(Day(3)));
        QCOMPARE(first.value(u"source"_s).toString(), u"batch"_s);
        QCOMPARE(first.value(u"categoryPath"_s).toString(), u" > 패션의류, 잡화 > \"여성\""_s);
        QCOMPARE(first.value(u"itemscout"_s).toObject().value(u"搜索量"_s).toString(), u"0"_s);
        // An unknown figure is a JSON null, but its label is still present as a key.
        QVERIFY(first.value(u"pandarank"_s).toObject().value(u"搜索量"_s).isNull());
        QVERIFY(first.value(u"pandarank"_s).toObject().contains(u"竞争率"_s));
        QCOMPARE(first.value(u"errors"_s).toArray()[0].toObject().value(u"step"_s).toString(),
            u"realtime"_s);
        // yearGrowth is null when it was never set, as on every reading built by Reading.
        QVERIFY(first.value(u"yearGrowth"_s).isNull());
        QCOMPARE(readings[1].toObject().value(u"itemscout"_s).toObject().value(u"搜索量"_s),
            QJsonValue(u"900"_s));
        const QJsonArray ranks = document.value(u"ranks"_s).toArray();
        QCOMPARE(ranks.size(), 2);
        QCOMPARE(ranks[0].toObject(),
            (QJsonObject {{u"time"_s, kw::ReadingTimeText(Day(3, 13))}, {u"mall"_s, u"켈마른"_s},
                {u"rank"_s, u"3"_s}, {u"rankText"_s, u"1페이지 3위"_s},
                {u"error"_s, QJsonValue()}}));
        QVERIFY(ranks[1].toObject().value(u"rank"_s).isNull());
        QVERIFY(ranks[1].toObject().value(u"rankText"_s).isNull());
        QCOMPARE(ranks[1].toObject().value(u"error"_s).toString(),
            u"查询排名失败：服务返回错误状态 500"_s);

        // Days, both ends included.
        const QJsonObject since = Object(history({u"원피스"_s, u"--since"_s, u"2026-03-04"_s}).out);
        QCOMPARE(since.value(u"readings"_s).toArray().size(), 1);
        QCOMPARE(since.value(u"ranks"_s).toArray().size(), 1);
        // --until day 5 keeps the noon reading of day 5 and drops the day-6 rank. Options may also
        // come before the keyword.
        const QJsonObject until = Object(history({u"--until"_s, u"2026-03-05"_s, u"원피스"_s}).out);
        QCOMPARE(until.value(u"readings"_s).toArray().size(), 2);
        QCOMPARE(until.value(u"ranks"_s).toArray().size(), 1);
        // An unknown keyword gives empty lists, not an error.
        const QJsonObject none = Object(history({u"nobody"_s}).out);
        QCOMPARE(none.value(u"readings"_s).toArray().size(), 0);

        // x's one reading carries the growth and season fields set on it in init.
        const QJsonObject seasonal
            = history({u"x"_s}).out.isEmpty() ? QJsonObject() : Object(history({u"x"_s}).out);
        const QJsonObject x = seasonal.value(u"readings"_s).toArray()[0].toObject();
        QCOMPARE(x.value(u"yearGrowth"_s).toDouble(), 0.5);
        QCOMPARE(x.value(u"seasonal"_s), QJsonValue(true));
        QCOMPARE(x.value(u"season"_s).toArray(), QJsonArray {u"2025-07"_s});
    }

    void keywordList()
    {
        // With no arguments the command lists keywords: x first, then 원피스 with its counts. first
        // is its oldest reading, and last is its latest record, which is the day-6 rank.
        const CliOutcome run = history({});
        QCOMPARE(run.exitCode, 0);
        const QJsonArray keywords = Object(run.out).value(u"keywords"_s).toArray();
        QCOMPARE(keywords.size(), 2);
        const QJsonObject first = keywords[0].toObject();
        QCOMPARE(first.value(u"keyword"_s).toString(), u"x"_s);
        const QJsonObject second = keywords[1].toObject();
        QCOMPARE(second.value(u"keyword"_s).toString(), u"원피스"_s);
        QCOMPARE(second.value(u"readings"_s).toInt(), 2);
        QCOMPARE(second.value(u"ranks"_s).toInt(), 2);
        QCOMPARE(QDateTime::fromString(second.value(u"first"_s).toString(), Qt::ISODate), Day(3));
        QCOMPARE(
            QDateTime::fromString(second.value(u"last"_s).toString(), Qt::ISODate), Day(6, 13));
    }

    void exportCsv()
    {
        // --keyword limits the export to 원피스. A .csv receives readings only, so ranks is 0 even
        // though the keyword has two.
        const QString file = m_home.filePath(u"h.csv"_s);
        const CliOutcome run = history({u"export"_s, file, u"--keyword"_s, u"원피스"_s});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(Object(run.out),
            (QJsonObject {{u"file"_s, file}, {u"readings"_s, 2}, {u"ranks"_s, 0}}));
        const QByteArray text = kwtest::ReadFile(file);
        // The file begins with the UTF-8 byte order mark, which mid(3) skips.
        QVERIFY(text.startsWith("\xEF\xBB\xBF"));
        const QList<QByteArray> lines = text.mid(3).split('\n');
        QCOMPARE(lines.size(), 4); // titles, two readings, the end of the last line
        QVERIFY(lines[0].startsWith("时间,来源,关键词,分类,itemscout 搜索量,itemscout 商品数,"));
        QVERIFY(lines[0].endsWith("\r"));
        // Unknown figures are empty fields; a comma or quote is quoted as RFC 4180 says.
        const int labels = int(kw::BatchSummaryLabels().size());
        // In the order they were recorded.
        QCOMPARE(QString::fromUtf8(lines[1]),
            kw::ReadingTimeText(Day(5))
                + u",batch,원피스,\" > 패션의류, 잡화 > \"\"여성\"\"\",900"_s
                + u",0.25"_s.repeated(labels - 1) + u","_s.repeated(labels)
                + u",PANDA 实时数据: 超时,\r"_s);
    }

    void exportXlsx()
    {
        const QString file = m_home.filePath(u"h.xlsx"_s);
        // --since day 4 takes x's day-4 reading, 원피스's day-5 reading and the day-6 rank.
        const CliOutcome run = history({u"export"_s, file, u"--since"_s, u"2026-03-04"_s});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(Object(run.out),
            (QJsonObject {{u"file"_s, file}, {u"readings"_s, 2}, {u"ranks"_s, 1}}));
        // Read back by another program.
        QProcess python;
        // A separate Python process reads the workbook with openpyxl and prints every sheet's rows
        // as JSON, so the file is checked by a reader other than the application's own.
        python.start(kwtest::DebianPython(),
            {u"-c"_s,
                u"import json, sys, openpyxl\n"
                "book = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
                "print(json.dumps({s.title: [list(r) for r in s.iter_rows(values_only=True)]"
                " for s in book.worksheets}, ensure_ascii=False))"_s,
                file});
        QVERIFY(python.waitForFinished(60000));
        QCOMPARE(python.exitCode(), 0);
        const QJsonObject book = Object(python.readAllStandardOutput());
        // QJsonObject keeps its keys sorted, so this checks the two sheet names, not the order of
        // the sheets.
        QCOMPARE(book.keys(), (QStringList {u"排名"_s, u"读数"_s}));
        const QJsonArray readings = book.value(u"读数"_s).toArray();
        // A title row plus the two readings.
        QCOMPARE(readings.size(), 3);
        QCOMPARE(readings[0].toArray()[4].toString(), u"itemscout 搜索量"_s);
        // In the order recorded.
        QCOMPARE(readings[1].toArray()[4].toString(), u"900"_s);
        QCOMPARE(readings[2].toArray()[2].toString(), u"x"_s);
        // The four leading columns and one itemscout column per label come before the first
        // pandarank column.
        const int panda = 4 + int(kw::BatchSummaryLabels().size());
        QCOMPARE(readings[0].toArray()[panda].toString(), u"PANDA 搜索量"_s);
        QVERIFY(readings[1].toArray()[panda].isNull()); // unknown: an empty cell
        const QJsonArray ranks = book.value(u"排名"_s).toArray();
        // A title row plus the single day-6 rank, whose error sits in column 5.
        QCOMPARE(ranks.size(), 2);
        QCOMPARE(ranks[1].toArray()[5].toString(), u"查询排名失败：服务返回错误状态 500"_s);
    }

    void forget()
    {
        CliOutcome run = history({u"forget"_s, u"원피스"_s});
        QCOMPARE(run.exitCode, 0);
        // 4 is 원피스's two readings plus its two ranks. Forgetting again removes 0 and still exits
        // 0.
        QCOMPARE(Object(run.out), (QJsonObject {{u"removed"_s, 4}}));
        QCOMPARE(Object(history({u"원피스"_s}).out).value(u"readings"_s).toArray().size(), 0);
        // Only x is left in the list.
        QCOMPARE(Object(history({}).out).value(u"keywords"_s).toArray().size(), 1);
        run = history({u"forget"_s, u"원피스"_s});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(Object(run.out), (QJsonObject {{u"removed"_s, 0}}));
    }

    // kwdesk-cli query and rank record what they found; with no service to answer, every
    // figure is unknown and the rank lookup's failure is kept.
    void queryAndRankAreRecorded()
    {
        QProcessEnvironment environment = m_environment;
        environment.insert(u"KWDESK_ITEMSCOUT_URL"_s, u"http://127.0.0.1:9"_s);
        environment.insert(u"KWDESK_PANDARANK_URL"_s, u"http://127.0.0.1:9"_s);
        // query exits 0 even when every figure is unknown, while a failed rank lookup exits 3.
        // Both are recorded in the timeline.
        QCOMPARE(kwtest::RunCli({u"query"_s, u"새 키워드"_s}, environment).exitCode, 0);
        QCOMPARE(kwtest::RunCli({u"rank"_s, u"새 키워드"_s}, environment).exitCode, 3);
        const CliOutcome run = history({u"새 키워드"_s});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject document = Object(run.out);
        const QJsonArray readings = document.value(u"readings"_s).toArray();
        QCOMPARE(readings.size(), 1);
        const QJsonObject reading = readings[0].toObject();
        QCOMPARE(reading.value(u"source"_s).toString(), u"query"_s);
        for (const QString &service : {u"itemscout"_s, u"pandarank"_s}) {
            const QJsonObject figures = reading.value(service).toObject();
            // Every summary label is present for both services, and each one is null.
            QCOMPARE(figures.keys().size(), kw::BatchSummaryLabels().size());
            for (const QJsonValue &figure : figures)
                QVERIFY(figure.isNull());
        }
        QVERIFY(!reading.value(u"errors"_s).toArray().isEmpty());
        const QJsonArray ranks = document.value(u"ranks"_s).toArray();
        QCOMPARE(ranks.size(), 1);
        QVERIFY(ranks[0].toObject().value(u"rank"_s).isNull());
        QVERIFY(ranks[0].toObject().value(u"error"_s).toString().startsWith(u"查询排名失败"_s));
    }

    void wrongCommandLine_data()
    {
        // Each row is a usage error, such as a malformed date, a date with no keyword, extra or
        // unknown arguments, a missing option value, a wrong export ending, an empty --keyword, or
        // forget without a keyword or with an option.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("bad date") << QStringList {u"a"_s, u"--since"_s, u"2026-13-01"_s};
        QTest::newRow("date without keyword") << QStringList {u"--since"_s, u"2026-01-01"_s};
        QTest::newRow("two keywords") << QStringList {u"a"_s, u"b"_s};
        QTest::newRow("unknown option") << QStringList {u"a"_s, u"--from"_s, u"2026-01-01"_s};
        QTest::newRow("missing value") << QStringList {u"a"_s, u"--until"_s};
        QTest::newRow("export without file") << QStringList {u"export"_s};
        QTest::newRow("export, other ending") << QStringList {u"export"_s, u"h.json"_s};
        QTest::newRow("export, empty keyword")
            << QStringList {u"export"_s, u"h.csv"_s, u"--keyword"_s, u""_s};
        QTest::newRow("forget without keyword") << QStringList {u"forget"_s};
        QTest::newRow("forget with an option")
            << QStringList {u"forget"_s, u"a"_s, u"--since"_s, u"2026-01-01"_s};
    }
    void wrongCommandLine()
    {
        QFETCH(QStringList, arguments);
        const CliOutcome run = history(arguments);
        // Usage errors exit 2, print nothing on stdout and give a message on stderr.
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
    }

    void storeOrFileCannotBeUsed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("storeIsFolder");
        QTest::newRow("history, store unreadable") << QStringList {u"a"_s} << true;
        QTest::newRow("list, store unreadable") << QStringList {} << true;
        QTest::newRow("forget, store unreadable") << QStringList {u"forget"_s, u"a"_s} << true;
        QTest::newRow("export to a missing folder")
            << QStringList {u"export"_s, u"/nonexistent/folder/h.xlsx"_s} << false;
        QTest::newRow("csv to a missing folder")
            << QStringList {u"export"_s, u"/nonexistent/folder/h.csv"_s} << false;
    }
    void storeOrFileCannotBeUsed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, storeIsFolder);
        // A folder in the store's place makes the store impossible to open.
        if (storeIsFolder) {
            QVERIFY(QFile::remove(m_home.filePath(u"timeline.sqlite"_s)));
            QVERIFY(QDir(m_home.path()).mkdir(u"timeline.sqlite"_s));
        }
        const CliOutcome run = history(arguments);
        // Removed right after the run because the next init deletes the store with QFile::remove,
        // which cannot delete a folder.
        if (storeIsFolder)
            QVERIFY(QDir(m_home.filePath(u"timeline.sqlite"_s)).removeRecursively());
        // A store or output file that cannot be used exits 1, and the message begins with the
        // command's prefix.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.startsWith("kwdesk-cli: history: "));
    }
};

QTEST_GUILESS_MAIN(tst_CliHistory)
#include "tst_clihistory.moc"
