#include "cli/CliRun.h"
#include "core/app/KeywordHistory.h"
#include "core/insight/InsightTexts.h"
#include "core/research/QueryDocument.h"
#include "core/research/ValueFormat.h"
#include "core/results/SpreadsheetReader.h"
#include "support/TestFiles.h"
#include "support/simulator/SimulatedWorld.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using kwtest::Scenario;
using kwtest::ServiceSimulator;
using kwtest::SimulatedService;

namespace {

// Numbered so that no keyword is part of another.
QString Keyword(int i)
{
    return u"상품%1"_s.arg(i, 2, 10, QChar(u'0'));
}

QJsonObject ReadJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The keywords the simulator was asked about (by their encoded form in a path or a body).
bool Asked(const QList<kwtest::ServiceRequest> &requests, const QString &keyword)
{
    const QByteArray encoded = kw::PercentEncode(keyword).toLatin1();
    return std::any_of(requests.cbegin(), requests.cend(), [&](const auto &request) {
        return request.rawTarget.contains(encoded) || request.body.contains(encoded);
    });
}

// The prefix of the request target of one PANDA Rank step about `keyword`.
QByteArray PandaStep(const QString &keyword, const char *step)
{
    const QByteArray encoded = "/api/keywords/" + kw::PercentEncode(keyword).toLatin1();
    return QByteArrayView(step) == "table" ? encoded + "/table" : encoded + "?type=12";
}

// summary.xlsx's last two columns (查询失败, 失败原因) by keyword.
QHash<QString, QStringList> SheetFailures(const QString &path)
{
    kw::SheetContent sheet;
    QHash<QString, QStringList> failures;
    if (!kw::ReadFirstSheet(path, &sheet).Ok())
        return failures;
    // The two columns are found by their titles in the first row.
    int failedColumn = -1;
    int reasonColumn = -1;
    for (const kw::SheetRow &row : sheet.rows) {
        const auto text = [&](int column) {
            const kw::SheetCell *cell = row.Cell(column);
            return cell ? cell->text : QString();
        };
        if (failedColumn < 0) {
            for (int column = 0; column < sheet.lastColumn; ++column) {
                if (text(column) == u"查询失败"_s)
                    failedColumn = column;
                else if (text(column) == u"失败原因"_s)
                    reasonColumn = column;
            }
            continue;
        }
        failures.insert(text(1), {text(failedColumn), text(reasonColumn)});
    }
    return failures;
}

} // namespace

// kwdesk-cli batch as a seller runs it: many keywords, some failing, interrupted and resumed.
class tst_CliBatch : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedWorld m_world;
    ServiceSimulator &m_simulator = m_world.Simulator();
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    void writeKeywords(const QString &name, const QByteArray &text)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }
    void init() { m_world.Reset(); }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no folder") << QStringList {u"FILE"_s};
        QTest::newRow("no file") << QStringList {u"--out"_s, u"DIR"_s};
        QTest::newRow("no jobs") << QStringList {
            u"FILE"_s, u"--out"_s, u"DIR"_s, u"--jobs"_s, u"0"_s};
        QTest::newRow("too many jobs")
            << QStringList {u"FILE"_s, u"--out"_s, u"DIR"_s, u"--jobs"_s, u"9"_s};
        QTest::newRow("jobs not a number")
            << QStringList {u"FILE"_s, u"--out"_s, u"DIR"_s, u"--jobs"_s, u"two"_s};
        QTest::newRow("unknown option")
            << QStringList {u"FILE"_s, u"--out"_s, u"DIR"_s, u"--fast"_s};
        QTest::newRow("two files") << QStringList {u"FILE"_s, u"FILE"_s, u"--out"_s, u"DIR"_s};
        QTest::newRow("missing file") << QStringList {u"missing.txt"_s, u"--out"_s, u"DIR"_s};
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        writeKeywords(u"one.txt"_s, "원피스\n");
        arguments.replaceInStrings(u"FILE"_s, path(u"one.txt"_s));
        arguments.replaceInStrings(u"DIR"_s, path(u"bad"_s));
        arguments.replaceInStrings(u"missing.txt"_s, path(u"missing.txt"_s));
        const kwtest::CliOutcome outcome = kwtest::RunCli(QStringList {u"batch"_s} + arguments);
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY(!outcome.err.isEmpty());
        QVERIFY(!QDir(path(u"bad"_s)).exists());
    }

    // Blank lines, blanks around keywords, a duplicate and a keyword with a slash and quotes:
    // the files are named by line number; everything answered gives 0.
    void everyKeywordAnswered()
    {
        writeKeywords(
            u"small.txt"_s, "\xEF\xBB\xBF원피스\r\n\r\n  a/b \"c\"  \n\t\n원피스\nmen's shoes");
        const QString out = path(u"small"_s);
        const kwtest::CliOutcome outcome
            = kwtest::RunCli({u"batch"_s, path(u"small.txt"_s), u"--out"_s, out, u"--xlsx"_s});
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            (QStringList {u"0001"_s, u"0001.json"_s, u"0002"_s, u"0002.json"_s, u"0004"_s,
                u"0004.json"_s, u"summary.json"_s, u"summary.xlsx"_s}));
        QCOMPARE(QDir(out + u"/0002"_s).entryList(QDir::Files).size(), 5);
        QCOMPARE(ReadJson(out + u"/0002.json"_s).value(u"keyword"_s).toString(), u"a/b \"c\""_s);
        // One line of progress per keyword (stderr is no terminal here).
        const QStringList lines = QString::fromUtf8(outcome.err).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.filter(QRegularExpression(u"^\\d/3 000[124] .*: ok$"_s)).size(), 3);

        const QJsonObject summary = ReadJson(out + u"/summary.json"_s);
        QCOMPARE(summary.value(u"keywords"_s).toInt(), 3);
        QCOMPARE(summary.value(u"failed"_s).toInt(), 0);
        const QJsonArray rows = summary.value(u"rows"_s).toArray();
        QCOMPARE(rows.size(), 3);
        const QJsonObject first = rows[0].toObject();
        QCOMPARE(first.value(u"number"_s).toInt(), 1);
        QCOMPARE(first.value(u"duplicates"_s).toArray(), QJsonArray {3});
        QCOMPARE(first.value(u"document"_s).toString(), u"0001.json"_s);
        QCOMPARE(first.value(u"failed"_s).toBool(), false);
        // The summary window's figures of both services, as the document holds them.
        const QJsonArray summaryRows = ReadJson(out + u"/0001.json"_s)
                                           .value(u"lists"_s)
                                           .toObject()
                                           .value(u"summary"_s)
                                           .toObject()
                                           .value(u"rows"_s)
                                           .toArray();
        QCOMPARE(
            first.value(u"itemscout"_s).toObject().value(u"搜索量"_s), summaryRows[1].toArray()[1]);
        QCOMPARE(
            first.value(u"pandarank"_s).toObject().value(u"竞争率"_s), summaryRows[3].toArray()[2]);
        QCOMPARE(rows[1].toObject().value(u"number"_s).toInt(), 2);
        QCOMPARE(rows[2].toObject().value(u"number"_s).toInt(), 4);

        // The trend's figures, as the document has them, also in summary.xlsx's last columns.
        const QJsonObject trend = ReadJson(out + u"/0001.json"_s).value(u"trend"_s).toObject();
        QVERIFY(trend.value(u"last12"_s).isDouble());
        QCOMPARE(first.value(u"trend"_s).toObject(), trend);
        kw::SheetContent sheet;
        QVERIFY(kw::ReadFirstSheet(out + u"/summary.xlsx"_s, &sheet).Ok());
        QCOMPARE(sheet.rows.size(), 4);
        const auto lastCells = [&](int row) {
            QStringList texts;
            for (int column = sheet.lastColumn - 6; column < sheet.lastColumn; ++column) {
                const kw::SheetCell *cell = sheet.rows[row].Cell(column);
                texts.append(cell ? cell->text : QString());
            }
            return texts;
        };
        QCOMPARE(lastCells(0),
            (QStringList {u"年增长"_s, u"近3月增长"_s, u"季节性"_s, u"旺季"_s, u"下次旺季"_s,
                u"数据分歧"_s}));
        const kw::TrendInsight insight = kw::ReadTrendInsight(trend);
        QCOMPARE(lastCells(1),
            (QStringList {kw::GrowthText(insight.yearGrowth), kw::GrowthText(insight.recent3Growth),
                kw::SeasonText(insight), kw::PeakMonthText(insight),
                insight.nextPeak.value_or(QString()), kw::DisagreementText(insight)}));
        QVERIFY(!lastCells(1)[0].isEmpty()); // three years of made-up counts
    }

    // 30 keywords, two that fail entirely and one that fails a step; the run is killed part of
    // the way and run again: nothing complete is asked for twice, the failed ones are retried.
    void interruptedAndResumed()
    {
        QByteArray text;
        for (int i = 1; i <= 30; ++i)
            text += Keyword(i).toUtf8() + (i % 10 == 0 ? "\n\n" : "\n");
        text += Keyword(5).toUtf8() + '\n'; // line 31: a duplicate
        writeKeywords(u"thirty.txt"_s, text);
        const QString out = path(u"thirty"_s);
        const QStringList arguments {u"batch"_s, path(u"thirty.txt"_s), u"--out"_s, out};
        for (const int failing : {7, 19})
            m_simulator.SetKeywordScenario(Keyword(failing), Scenario::Close);
        m_simulator.SetScenario(SimulatedService::Pandarank,
            "/api/keywords/" + kw::PercentEncode(Keyword(12)).toLatin1() + "/table",
            Scenario::ServerError);
        m_simulator.SetLatency(60);

        QProcess first;
        first.start(QStringLiteral(KWDESK_CLI_PATH), arguments);
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QDir(out).entryList({u"*.json"_s}).size() >= 8, 60000);
        first.kill(); // as a crash or a power cut would stop it
        QVERIFY(first.waitForFinished());
        QVERIFY(!QFile::exists(out + u"/summary.json"_s));
        QStringList complete;
        for (int i = 1; i <= 30; ++i)
            if (ReadJson(out + u"/%1.json"_s.arg(i, 4, 10, QChar(u'0'))).value(u"keyword"_s)
                == Keyword(i))
                complete.append(Keyword(i));
        QVERIFY(complete.size() >= 8 && complete.size() < 28);

        m_simulator.ClearRequests();
        m_simulator.SetLatency(0);
        const kwtest::CliOutcome second = kwtest::RunCli(arguments);
        QCOMPARE(second.exitCode, 3);
        const auto requests = m_simulator.Requests();
        for (int i = 1; i <= 30; ++i)
            QVERIFY2(Asked(requests, Keyword(i)) != complete.contains(Keyword(i)),
                qPrintable(Keyword(i)));

        // Lines are numbered among the non-blank ones; entirely failed keywords have no document.
        QStringList documents = QDir(out).entryList({u"*.json"_s});
        documents.removeOne(u"summary.json"_s);
        QCOMPARE(documents.size(), 28);
        QVERIFY(!QFile::exists(out + u"/0007.json"_s));
        QVERIFY(!QFile::exists(out + u"/0031.json"_s));
        QCOMPARE(ReadJson(out + u"/0030.json"_s).value(u"keyword"_s).toString(), Keyword(30));

        const QJsonObject summary = ReadJson(out + u"/summary.json"_s);
        QCOMPARE(summary.value(u"keywords"_s).toInt(), 30);
        QCOMPARE(summary.value(u"failed"_s).toInt(), 3);
        const QJsonArray rows = summary.value(u"rows"_s).toArray();
        QCOMPARE(rows[6].toObject().value(u"document"_s), QJsonValue());
        QCOMPARE(rows[6].toObject().value(u"failed"_s).toBool(), true);
        QCOMPARE(rows[4].toObject().value(u"duplicates"_s).toArray(), QJsonArray {31});
        const QJsonArray errors = rows[11].toObject().value(u"errors"_s).toArray();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].toObject().value(u"step"_s).toString(), u"keywordTable"_s);
        QCOMPARE(errors[0].toObject().value(u"error"_s).toString(), u"服务器错误 500"_s);
        QVERIFY(QFile::exists(out + u"/summary.xlsx"_s));
        // Each row's trend figures are its document's, of this run or of the interrupted one;
        // a keyword without a document has none.
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            if (row.value(u"document"_s).isString())
                QCOMPARE(row.value(u"trend"_s),
                    ReadJson(out + u'/' + row.value(u"document"_s).toString()).value(u"trend"_s));
        }
        QCOMPARE(
            rows[6].toObject().value(u"trend"_s).toObject().value(u"seasonal"_s), QJsonValue());

        // Now that every service answers, only the two that failed entirely are asked again.
        m_simulator.ClearScenarioRules();
        m_simulator.ClearKeywordScenarios();
        m_simulator.ClearRequests();
        const kwtest::CliOutcome third = kwtest::RunCli(arguments);
        QCOMPARE(third.exitCode, 3); // keyword 12's document still names its failed step
        for (int i = 1; i <= 30; ++i)
            QCOMPARE(Asked(m_simulator.Requests(), Keyword(i)), i == 7 || i == 19);
        QCOMPARE(ReadJson(out + u"/summary.json"_s).value(u"failed"_s).toInt(), 1);
        // Each query was recorded in the history file, as the window records it.
        const QStringList history = kw::KeywordHistory::Default().Lines();
        for (const QString &keyword : complete)
            QCOMPARE(history.count(keyword), 1);
        QVERIFY(history.count(Keyword(7)) >= 2);
    }

    // --retry-failed asks again for the keywords whose document names failed steps, and keeps
    // the new answer only when it failed no more steps; the summary then says what the
    // documents say.
    void retryFailedReplacesOnlyWhatFailedNoMore()
    {
        writeKeywords(u"retry.txt"_s,
            (QStringList {Keyword(1), Keyword(2), Keyword(3), Keyword(4), Keyword(5)}.join(u'\n'))
                .toUtf8());
        const QString out = path(u"retry"_s);
        const QStringList arguments {
            u"batch"_s, path(u"retry.txt"_s), u"--out"_s, out, u"--xlsx"_s, u"--jobs"_s, u"3"_s};
        // First run: every keyword but the third loses its PANDA keyword table.
        for (const int i : {1, 2, 4, 5})
            m_simulator.SetScenario(
                SimulatedService::Pandarank, PandaStep(Keyword(i), "table"), Scenario::ServerError);
        QCOMPARE(kwtest::RunCli(arguments).exitCode, 3);
        const auto document
            = [&](int i) { return ReadJson(out + u"/%1.json"_s.arg(i, 4, 10, QChar(u'0'))); };
        const auto errors
            = [&](int i) { return kw::ReadStepErrors(document(i).value(u"errors"_s).toArray()); };
        for (const int i : {1, 2, 4, 5})
            QCOMPARE(errors(i).size(), 1);
        QVERIFY(errors(3).isEmpty());
        const QByteArray secondBefore = kwtest::ReadFile(out + u"/0002.json"_s);
        const QByteArray fourthBefore = kwtest::ReadFile(out + u"/0004.json"_s);

        // Again, now: 1 answers fully (replaced), 2 fails two steps (kept), 4 fails every step
        // (kept), 5 fails one other step (no more than before: replaced).
        m_simulator.ClearScenarioRules();
        for (const char *step : {"table", "list"})
            m_simulator.SetScenario(
                SimulatedService::Pandarank, PandaStep(Keyword(2), step), Scenario::ServerError);
        m_simulator.SetKeywordScenario(Keyword(4), Scenario::Close);
        m_simulator.SetScenario(
            SimulatedService::Pandarank, PandaStep(Keyword(5), "list"), Scenario::ServerError);
        m_simulator.ClearRequests();
        const kwtest::CliOutcome retry
            = kwtest::RunCli(arguments + QStringList {u"--retry-failed"_s});
        QCOMPARE(retry.exitCode, 3);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(Asked(m_simulator.Requests(), Keyword(i)), i != 3);
        const QStringList lines = QString::fromUtf8(retry.err).split(u'\n');
        QCOMPARE(lines.filter(u"earlier document kept"_s).size(), 2);
        QVERIFY(errors(1).isEmpty());
        QCOMPARE(kwtest::ReadFile(out + u"/0002.json"_s), secondBefore);
        QCOMPARE(kwtest::ReadFile(out + u"/0004.json"_s), fourthBefore);
        QCOMPARE(errors(5).size(), 1);
        QCOMPARE(errors(5).first().step, u"keywordList"_s);

        // The summary's errors are each document's, in summary.json and summary.xlsx alike.
        const QJsonObject summary = ReadJson(out + u"/summary.json"_s);
        QCOMPARE(summary.value(u"failed"_s).toInt(), 3);
        const QHash<QString, QStringList> sheet = SheetFailures(out + u"/summary.xlsx"_s);
        const QJsonArray rows = summary.value(u"rows"_s).toArray();
        QCOMPARE(rows.size(), 5);
        for (int i = 1; i <= 5; ++i) {
            const QJsonObject row = rows[i - 1].toObject();
            QCOMPARE(row.value(u"keyword"_s).toString(), Keyword(i));
            QCOMPARE(row.value(u"errors"_s).toArray(), document(i).value(u"errors"_s).toArray());
            QCOMPARE(row.value(u"failed"_s).toBool(), !errors(i).isEmpty());
            QCOMPARE(sheet.value(Keyword(i)),
                (QStringList {
                    errors(i).isEmpty() ? u"否"_s : u"是"_s, kw::StepErrorsText(errors(i))}));
        }

        // Without the option, a document with failed steps stays complete.
        m_simulator.ClearScenarioRules();
        m_simulator.ClearKeywordScenarios();
        m_simulator.ClearRequests();
        QCOMPARE(kwtest::RunCli(arguments).exitCode, 3);
        QVERIFY(m_simulator.Requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_CliBatch)
#include "tst_clibatch.moc"
