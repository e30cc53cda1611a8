/*
 * Runs the kwdesk-cli expand command as a child process against a SimulatedWorld whose simulator
 * gets a small keyword graph from makeGraph. The tests then check what the run leaves behind: the
 * expand.json map, the numbered query documents, the keyword history and the simulator's request
 * log. Each test takes a fresh output folder from freshDir, and init resets the world, so the
 * counts AskedCounts reads belong to that test's runs. interruptedAndResumed clears the request
 * log itself between its runs. Place turns each map row into one text, so a whole expected map can
 * be compared in a single QCOMPARE.
 */
#include "cli/CliRun.h"
#include "core/app/KeywordHistory.h"
#include "core/research/ValueFormat.h"
#include "support/simulator/SimulatedWorld.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kwtest::KeywordLinks;
using kwtest::Scenario;
using kwtest::ServiceSimulator;
using kwtest::SimulatedService;

namespace {

// Gives an empty object when the file cannot be opened or does not hold a JSON object, so reading
// a missing document yields empty strings and zeros instead of stopping the test.
QJsonObject ReadJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A missing file gives empty bytes, so comparing a missing map with a present one fails on
// content.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How often each keyword was asked for (its itemscout keyword id: one request per query).
QHash<QString, int> AskedCounts(const ServiceSimulator &simulator)
{
    QHash<QString, int> counts;
    // Only requests to /api/keyword whose body begins with keyword= are counted. mid(8) drops
    // those eight characters and percent-decodes the rest, so a body keyword=red%20hat adds one to
    // "red hat". Each spelling is counted as it was sent, so two spellings of one keyword would
    // show up as two entries.
    for (const kwtest::ServiceRequest &request : simulator.Requests(SimulatedService::Itemscout))
        if (request.Path() == "/api/keyword" && request.body.startsWith("keyword="))
            ++counts[QString::fromUtf8(QByteArray::fromPercentEncoding(request.body.mid(8)))];
    return counts;
}

// A row of expand.json as the tests compare it: depth, where it was found, its document.
QString Place(const QJsonObject &row)
{
    // Null from and document fields are written as the word null, so the seed gives "0 <- null
    // 0001.json" and a keyword that failed entirely gives "1 <- seed word null".
    return u"%1 <- %2 %3"_s.arg(row.value(u"depth"_s).toInt())
        .arg(row.value(u"from"_s).isNull() ? u"null"_s : row.value(u"from"_s).toString(),
            row.value(u"document"_s).isNull() ? u"null"_s : row.value(u"document"_s).toString());
}

using Places = QMap<QString, QString>; // keyword -> Place

} // namespace

// kwdesk-cli expand over a graph of related keywords the simulator is given.
class tst_CliExpand : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and reset before every test function.
    kwtest::SimulatedWorld m_world;
    // A reference into m_world, which is declared first and so is constructed before this member
    // is bound.
    ServiceSimulator &m_simulator = m_world.Simulator();
    // Parent of every run's output folder; each run's folder goes away with the test object.
    QTemporaryDir m_dir;
    // Counts freshDir calls, so the folders are named run1, run2, and so on, and none is used
    // twice.
    int m_runs = 0;

    // The folder is only named here, not created, so commandLine can check that a rejected run did
    // not make it.
    QString freshDir() { return m_dir.filePath(u"run%1"_s.arg(++m_runs)); }

    // seed word leads (itemscout and PANDA related, then PANDA category keywords) to keywords
    // that come back in other spellings and lead back to it; "fail word" fails entirely (it is
    // only in a category list, so no other keyword's requests name it), "red hat" fails one
    // step and still leads on.
    void makeGraph()
    {
        // The first list of each KeywordLinks is followed before the second. Here "Blue  Shirt",
        // "RED HAT" and "seed word" are other spellings of keywords already found, and they add no
        // rows.
        m_simulator.SetKeywordLinks(u"seed word"_s,
            KeywordLinks {{u"blue shirt"_s, u"red hat"_s, u"Blue  Shirt"_s, u"seed word"_s},
                {u"green sock"_s, u"fail word"_s, u"RED HAT"_s}});
        m_simulator.SetKeywordLinks(u"blue shirt"_s,
            KeywordLinks {{u"tall boot"_s, u"SEED WORD"_s, u"red hat"_s}, {u"Tall Boot"_s}});
        m_simulator.SetKeywordLinks(
            u"red hat"_s, KeywordLinks {{u"wool cap"_s, u"blue shirt"_s}, {u"linen bag"_s}});
        m_simulator.SetKeywordLinks(u"green sock"_s, KeywordLinks {{u"silk tie"_s}, {}});
        // The three depth-two keywords lead to "deep one" and "deeper", which sit at depth 3 and
        // never appear in the maps below.
        for (const QString &leaf : {u"tall boot"_s, u"wool cap"_s, u"linen bag"_s})
            m_simulator.SetKeywordLinks(leaf, KeywordLinks {{u"deep one"_s}, {u"deeper"_s}});
        // silk tie leads back to the seed, which closes a cycle that must not be asked twice.
        m_simulator.SetKeywordLinks(u"silk tie"_s, KeywordLinks {{u"seed word"_s}, {}});
        // Every request for fail word fails, so it gets a failed row and no document.
        m_simulator.SetKeywordScenario(u"fail word"_s, Scenario::ServerError);
        // Only red hat's table path on the Pandarank service fails, so red hat is marked failed
        // but still leads to wool cap and linen bag. The path percent-encodes the keyword, so it
        // must match the encoding the CLI puts in the request path.
        m_simulator.SetScenario(SimulatedService::Pandarank,
            "/api/keywords/" + kw::PercentEncode(u"red hat"_s).toLatin1() + "/table",
            Scenario::ServerError);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }
    void init() { m_world.Reset(); }

    // Each row is one rejected command line, covering a missing folder or seed, a blank or second
    // seed, option values out of range, a non-number and an unknown option.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no folder") << QStringList {u"seed"_s};
        QTest::newRow("no seed") << QStringList {u"--out"_s, u"DIR"_s};
        QTest::newRow("blank seed") << QStringList {u"  "_s, u"--out"_s, u"DIR"_s};
        QTest::newRow("two seeds") << QStringList {u"a"_s, u"b"_s, u"--out"_s, u"DIR"_s};
        QTest::newRow("negative depth")
            << QStringList {u"a"_s, u"--out"_s, u"DIR"_s, u"--depth"_s, u"-1"_s};
        QTest::newRow("limit 0") << QStringList {
            u"a"_s, u"--out"_s, u"DIR"_s, u"--limit"_s, u"0"_s};
        QTest::newRow("too many jobs")
            << QStringList {u"a"_s, u"--out"_s, u"DIR"_s, u"--jobs"_s, u"9"_s};
        QTest::newRow("min-volume not a number")
            << QStringList {u"a"_s, u"--out"_s, u"DIR"_s, u"--min-volume"_s, u"many"_s};
        QTest::newRow("unknown option") << QStringList {u"a"_s, u"--out"_s, u"DIR"_s, u"--wide"_s};
    }

    // A rejected command line must exit 2 with a message, create no output folder and send no
    // request, so every check has to come before any work starts.
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        const QString dir = freshDir();
        arguments.replaceInStrings(u"DIR"_s, dir);
        const kwtest::CliOutcome outcome = kwtest::RunCli(QStringList {u"expand"_s} + arguments);
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY(!outcome.err.isEmpty());
        QVERIFY(!QDir(dir).exists());
        QCOMPARE(m_simulator.Requests().size(), 0);
    }

    // Breadth first over the graph: cycles and other spellings asked once, the first spelling
    // found; a depth and a limit that cut in the middle of a depth.
    void graph_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<Places>("places");
        // Depth 1 follows seed word's lists in order: blue shirt and red hat, then green sock and
        // fail word. fail word uses up number 0005 without writing a document, so tall boot gets
        // 0006. Depth 2 comes from the depth-1 keywords in their order. blue shirt gives tall
        // boot, red hat gives wool cap and linen bag, and green sock gives silk tie. Links to
        // keywords already found are skipped.
        const Places whole {{u"seed word"_s, u"0 <- null 0001.json"_s},
            {u"blue shirt"_s, u"1 <- seed word 0002.json"_s},
            {u"red hat"_s, u"1 <- seed word 0003.json"_s},
            {u"green sock"_s, u"1 <- seed word 0004.json"_s},
            {u"fail word"_s, u"1 <- seed word null"_s},
            {u"tall boot"_s, u"2 <- blue shirt 0006.json"_s},
            {u"wool cap"_s, u"2 <- red hat 0007.json"_s},
            {u"linen bag"_s, u"2 <- red hat 0008.json"_s},
            {u"silk tie"_s, u"2 <- green sock 0009.json"_s}};
        QTest::newRow("defaults: depth 2") << QStringList {} << whole;
        Places depth1 = whole;
        for (const QString &k : {u"tall boot"_s, u"wool cap"_s, u"linen bag"_s, u"silk tie"_s})
            depth1.remove(k);
        QTest::newRow("depth 1") << QStringList {u"--depth"_s, u"1"_s} << depth1;
        QTest::newRow("depth 0: the seed alone") << QStringList {
            u"--depth"_s, u"0"_s} << Places {{u"seed word"_s, u"0 <- null 0001.json"_s}};
        // Counting seed word and the four depth-1 keywords gives 5. tall boot and wool cap make 7,
        // so the limit cuts linen bag out of red hat's own list and silk tie never comes. The run
        // uses 4 jobs, so the cut must not depend on which answers arrive first.
        Places seven = whole;
        seven.remove(u"linen bag"_s);
        seven.remove(u"silk tie"_s);
        QTest::newRow("limit 7 cuts inside depth 2 and inside a keyword's list")
            << QStringList {u"--limit"_s, u"7"_s, u"--jobs"_s, u"4"_s} << seven;
        // With one job the limit stops after blue shirt and red hat, so green sock and fail word
        // never get rows.
        Places three {{u"seed word"_s, u"0 <- null 0001.json"_s},
            {u"blue shirt"_s, u"1 <- seed word 0002.json"_s},
            {u"red hat"_s, u"1 <- seed word 0003.json"_s}};
        QTest::newRow("limit 3 cuts inside depth 1")
            << QStringList {u"--limit"_s, u"3"_s, u"--jobs"_s, u"1"_s} << three;
    }

    void graph()
    {
        QFETCH(QStringList, options);
        QFETCH(Places, places);
        makeGraph();
        const QString dir = freshDir();
        const QStringList historyBefore = kw::KeywordHistory::Default().Lines();
        // The seed is passed with spaces around it and must come back trimmed in the map.
        const kwtest::CliOutcome outcome = kwtest::RunCli(
            QStringList {u"expand"_s, u" seed word "_s, u"--out"_s, dir} + options);
        // Every expected map that holds fail word also holds red hat, so red hat alone decides
        // between exit 3 for a partly failed run and 0.
        const bool anyFailed = places.contains(u"red hat"_s);
        QCOMPARE(outcome.exitCode, anyFailed ? 3 : 0);

        const QJsonObject map = ReadJson(dir + u"/expand.json"_s);
        QCOMPARE(map.value(u"seed"_s).toString(), u"seed word"_s);
        // asked counts every keyword in the map, including the ones that failed.
        QCOMPARE(map.value(u"asked"_s).toInt(), int(places.size()));
        const QJsonArray rows = map.value(u"rows"_s).toArray();
        Places found;
        int failed = 0;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QJsonObject row = rows[i].toObject();
            found.insert(row.value(u"keyword"_s).toString(), Place(row));
            // Ranks run 1, 2, 3 and so on in row order, with no gaps.
            QCOMPARE(row.value(u"rank"_s).toInt(), int(i) + 1);
            QVERIFY(row.value(u"trend"_s).isObject());
            const bool rowFailed = row.value(u"failed"_s).toBool();
            // Failures come last.
            QVERIFY(failed == 0 || rowFailed);
            failed += rowFailed ? 1 : 0;
            if (rowFailed)
                QVERIFY(!row.value(u"errors"_s).toArray().isEmpty());
        }
        QCOMPARE(found, places);
        QCOMPARE(map.value(u"failed"_s).toInt(), failed);
        // Only the two keywords makeGraph makes fail may be failed, and only when they are in the
        // map.
        QCOMPARE(failed, int(places.contains(u"red hat"_s)) + int(places.contains(u"fail word"_s)));

        // Every keyword of the map asked exactly once, nothing else asked.
        const QHash<QString, int> asked = AskedCounts(m_simulator);
        // The same number of asked keywords as expected ones, together with each expected keyword
        // being asked exactly once below, means no other spelling and no deeper keyword was sent.
        QCOMPARE(asked.size(), places.size());
        // Each query recorded in the history file as a batch's are.
        const QStringList history = kw::KeywordHistory::Default().Lines();
        // Only the growth over historyBefore is checked, so lines left by earlier runs do not
        // matter.
        QCOMPARE(history.size(), historyBefore.size() + places.size());
        for (const QString &keyword : places.keys()) {
            QVERIFY2(asked.value(keyword) == 1, qPrintable(keyword));
            QCOMPARE(history.count(keyword), historyBefore.count(keyword) + 1);
        }
        // The documents are the batch's: the keyword's query document, by number.
        QCOMPARE(ReadJson(dir + u"/0002.json"_s).value(u"keyword"_s).toString(),
            places.contains(u"blue shirt"_s) ? u"blue shirt"_s : QString());
    }

    // A partly failed run's figures and the workbook.
    void workbookAndFigures()
    {
        makeGraph();
        const QString dir = freshDir();
        const kwtest::CliOutcome outcome = kwtest::RunCli(
            {u"expand"_s, u"seed word"_s, u"--out"_s, dir, u"--depth"_s, u"1"_s, u"--xlsx"_s});
        // Depth 1 takes in fail word and red hat, so the run partly fails with exit 3 and must
        // still write the workbook.
        QCOMPARE(outcome.exitCode, 3);
        QVERIFY(QFile::exists(dir + u"/expand.xlsx"_s));
        // Each query recorded in the timeline as coming from expand.
        const kwtest::CliOutcome history = kwtest::RunCli({u"history"_s, u"green sock"_s});
        QCOMPARE(history.exitCode, 0);
        const QJsonArray readings
            = QJsonDocument::fromJson(history.out).object().value(u"readings"_s).toArray();
        QVERIFY(!readings.isEmpty());
        for (const QJsonValue &reading : readings)
            QCOMPARE(reading.toObject().value(u"source"_s).toString(), u"expand"_s);
        const QJsonArray rows = ReadJson(dir + u"/expand.json"_s).value(u"rows"_s).toArray();
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            const QString keyword = row.value(u"keyword"_s).toString();
            const QJsonObject document
                = ReadJson(dir + u"/"_s + row.value(u"document"_s).toString());
            // fail word's document field is null, so the path above is the output folder itself.
            // ReadJson cannot open it and gives an empty object.
            if (keyword == u"fail word") {
                QVERIFY(document.isEmpty());
                QCOMPARE(
                    row.value(u"itemscout"_s).toObject().value(u"搜索量"_s).toString(), QString());
                continue;
            }
            // The summary window's figures of the keyword's own document.
            const QJsonArray summary = document.value(u"lists"_s)
                                           .toObject()
                                           .value(u"summary"_s)
                                           .toObject()
                                           .value(u"rows"_s)
                                           .toArray();
            // The map must copy the figures at these cells of the document's summary rows: 搜索量 at
            // row 1, column 1 and 竞争率 at row 3, column 2. Changing the summary layout means
            // changing both.
            QCOMPARE(
                row.value(u"itemscout"_s).toObject().value(u"搜索量"_s), summary[1].toArray()[1]);
            QCOMPARE(
                row.value(u"pandarank"_s).toObject().value(u"竞争率"_s), summary[3].toArray()[2]);
            QCOMPARE(row.value(u"errors"_s).toArray(), document.value(u"errors"_s).toArray());
        }
    }

    // The map cannot be written: status 1 with the reason, the documents stay.
    void mapNotWritten()
    {
        makeGraph();
        const QString dir = freshDir();
        // A folder named expand.json makes the map impossible to write while the output folder
        // itself stays usable.
        QVERIFY(QDir().mkpath(dir + u"/expand.json"_s));
        const kwtest::CliOutcome outcome
            = kwtest::RunCli({u"expand"_s, u"seed word"_s, u"--out"_s, dir, u"--depth"_s, u"0"_s});
        // Exit 1 marks a failure to write, which is distinct from usage errors (2) and partly
        // failed runs (3). The seed's document, written before the map, must remain.
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(outcome.err.contains("expand.json"));
        QCOMPARE(ReadJson(dir + u"/0001.json"_s).value(u"keyword"_s).toString(), u"seed word"_s);
    }

    // Killed part of the way and run again: nothing complete is asked again, and the map is
    // the one an uninterrupted run makes.
    void interruptedAndResumed()
    {
        // A first uninterrupted run in its own folder produces the map the resumed run must match
        // byte for byte. The counts below expect the limit of 40 to be reached.
        const QStringList options {u"--limit"_s, u"40"_s, u"--jobs"_s, u"2"_s, u"--xlsx"_s};
        const QString whole = freshDir();
        QCOMPARE(kwtest::RunCli(QStringList {u"expand"_s, u"원피스"_s, u"--out"_s, whole} + options)
                     .exitCode,
            0);
        m_simulator.ClearRequests();

        const QString dir = freshDir();
        const QStringList arguments
            = QStringList {u"expand"_s, u"원피스"_s, u"--out"_s, dir} + options;
        // Slowing every answer lets the process be killed after eight documents and before all
        // forty.
        m_simulator.SetLatency(40);
        QProcess first;
        first.start(QStringLiteral(KWDESK_CLI_PATH), arguments);
        QVERIFY(first.waitForStarted());
        // Waits up to 60 seconds for at least eight numbered documents.
        QTRY_VERIFY_WITH_TIMEOUT(QDir(dir).entryList({u"0*.json"_s}).size() >= 8, 60000);
        first.kill(); // as a crash or a power cut would stop it
        QVERIFY(first.waitForFinished());
        // The map is written only at the end, so a killed run leaves none.
        QVERIFY(!QFile::exists(dir + u"/expand.json"_s));
        QStringList complete;
        // Each document names its keyword, and these keywords count as complete.
        for (const QString &name : QDir(dir).entryList({u"0*.json"_s}))
            complete.append(ReadJson(dir + u'/' + name).value(u"keyword"_s).toString());
        QVERIFY(complete.size() >= 8 && complete.size() < 40);

        m_simulator.SetLatency(0);
        m_simulator.ClearRequests();
        // The rerun in the same folder must skip every keyword that already has a document and ask
        // each remaining one exactly once, which is 40 minus the complete ones in all.
        QCOMPARE(kwtest::RunCli(arguments).exitCode, 0);
        const QHash<QString, int> asked = AskedCounts(m_simulator);
        for (const QString &keyword : complete)
            QVERIFY2(!asked.contains(keyword), qPrintable(keyword));
        QCOMPARE(asked.size(), 40 - complete.size());
        for (auto count = asked.cbegin(); count != asked.cend(); ++count)
            QCOMPARE(count.value(), 1);
        // A byte comparison means the order, ranks and document numbers also match the
        // uninterrupted run.
        QCOMPARE(ReadBytes(dir + u"/expand.json"_s), ReadBytes(whole + u"/expand.json"_s));
    }
};

QTEST_GUILESS_MAIN(tst_CliExpand)
#include "tst_cliexpand.moc"
