#include "core/net/CurlGlobal.h"
#include "core/net/CurlSession.h"
#include "core/research/BatchSummary.h"
#include "core/research/KeywordBatch.h"

#include "support/simulator/SimulatedWorld.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kw::BatchKeyword;

Q_DECLARE_METATYPE(QList<BatchKeyword>)

// Reading a keyword file: what is a keyword, how lines are numbered, what a duplicate is; and
// what a summary row takes from a document; how a batch uses the network.
class tst_KeywordBatch : public QObject
{
    Q_OBJECT

private:
    kw::CurlGlobal m_curl;

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<BatchKeyword>>("keywords");
        using K = QList<BatchKeyword>;
        QTest::newRow("empty") << QByteArray() << K {};
        QTest::newRow("blank lines only") << QByteArray(" \n\t\r\n\n") << K {};
        QTest::newRow("blanks around, CR LF, no final line feed") << QByteArray(
            "  원피스 \r\n\r\n\tmen's shoes") << K {{1, u"원피스"_s, 0}, {2, u"men's shoes"_s, 0}};
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "a\n")
                                         << K {{1, u"a"_s, 0}};
        QTest::newRow("duplicates keep their numbers")
            << QByteArray("a\nb\n\n a\nb\na\n")
            << K {{1, u"a"_s, 0}, {2, u"b"_s, 0}, {3, u"a"_s, 1}, {4, u"b"_s, 2}, {5, u"a"_s, 1}};
        QTest::newRow("case and inner blanks matter") << QByteArray(
            "A b\na b\na  b\n") << K {{1, u"A b"_s, 0}, {2, u"a b"_s, 0}, {3, u"a  b"_s, 0}};
        QTest::newRow("slashes and quotes stay")
            << QByteArray("../x\n\"y\"\n") << K {{1, u"../x"_s, 0}, {2, u"\"y\""_s, 0}};
    }

    void parse()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<BatchKeyword>, keywords);
        QCOMPARE(kw::ParseBatchKeywords(text), keywords);
    }

    void fileNamesComeFromNumbers()
    {
        QCOMPARE(kw::BatchDocumentPath(u"out"_s, 7), u"out/0007.json"_s);
        QCOMPARE(kw::BatchDocumentPath(u"out"_s, 12345), u"out/12345.json"_s);
        QCOMPARE(kw::BatchWorkbookDirectory(u"out"_s, 31), u"out/0031"_s);
    }

    // A summary row takes the document's trend figures; a document written before there were
    // any gives null figures and the disagreement of its summary figures.
    void summaryRowOfADocument()
    {
        QJsonArray rows;
        for (int r = 0; r < 22; ++r)
            rows.append(QJsonArray {QString(), u"1"_s, u"1"_s});
        rows[1] = QJsonArray {u"搜索量"_s, u"1000"_s, u"3000"_s};
        rows[3] = QJsonArray {u"竞争率"_s, u"17"_s, u"0.5"_s};
        QJsonObject document {{u"keyword"_s, u"a"_s},
            {u"lists"_s, QJsonObject {{u"summary"_s, QJsonObject {{u"rows"_s, rows}}}}},
            {u"errors"_s, QJsonArray()}};
        kw::BatchSummaryRow row;
        kw::ReadSummaryFigures(document, row);
        QCOMPARE(row.insight.seasonal, std::nullopt);
        QCOMPARE(row.insight.season, std::nullopt);
        QCOMPARE(row.insight.disagreement, (QStringList {u"搜索量"_s, u"竞争率"_s}));

        document.insert(u"trend"_s,
            QJsonDocument::fromJson(R"({"monthly": [["2026-01", 5]], "last12": null,
                "previous12": null, "yearGrowth": null, "recent3Growth": null,
                "seasonal": false, "season": [], "peakMonth": null, "nextPeak": null,
                "disagreement": []})")
                .object());
        kw::ReadSummaryFigures(document, row);
        QCOMPARE(row.insight.monthly, (QList<kw::MonthSum> {{u"2026-01"_s, 5}}));
        QCOMPARE(row.insight.seasonal, false);
        QCOMPARE(row.insight.disagreement, QStringList());
    }

    // 40 keywords, four queries at once, against services that keep connections alive: later
    // queries reuse the connections of earlier ones, so the services never see more
    // connections than requests ran at once (the simulator is one host for both services and
    // the pictures).
    void connectionsAreReusedAcrossKeywords()
    {
        kwtest::SimulatedWorld world;
        QVERIFY(world.Start());
        world.Simulator().SetLatency(20);
        QByteArray text;
        for (int i = 1; i <= 40; ++i)
            text += u"연결 %1\n"_s.arg(i).toUtf8();
        QTemporaryDir out;
        kw::ResetMostEasyHandlesInUse();
        const kw::BatchResult result
            = kw::RunKeywordBatch(kw::ParseBatchKeywords(text), {out.path(), 4, false, false});
        QCOMPARE(result.total, 40);
        QCOMPARE(result.failed, 0);
        const kw::EasyHandleFigures handles = kw::CurrentEasyHandleFigures();
        const int connections = world.Simulator().ConnectionCount();
        const QString figures
            = u"%1 requests, %2 connections, %3 requests at once (%4 at the "
              u"server), %5 idle handles"_s.arg(world.Simulator().Requests().size())
                  .arg(connections)
                  .arg(handles.mostInUse)
                  .arg(world.Simulator().MostPendingAnswers())
                  .arg(handles.idle);
        qInfo("%s", qPrintable(figures));
        QVERIFY2(connections <= handles.mostInUse, qPrintable(figures));
        QVERIFY2(handles.idle >= handles.mostInUse, qPrintable(figures));
    }
};

QTEST_GUILESS_MAIN(tst_KeywordBatch)
#include "tst_keywordbatch.moc"
