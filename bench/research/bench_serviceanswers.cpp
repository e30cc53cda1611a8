// Reading the services' longest answers into records, as the query's workers do after each
// request: a keyword data list and a category of 2,000 keywords (itemscout), and a keyword
// table and list of 2,000 rows (PANDA Rank). Target: each well under 20 ms.

#include "core/research/ItemscoutClient.h"
#include "core/research/PandaRankClient.h"
#include "support/simulator/SyntheticAnswers.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace synthetic = kwtest::synthetic;

class bench_ServiceAnswers : public QObject
{
    Q_OBJECT

private:
    static constexpr int Records = 2000;
    static constexpr int Category = 50000167;

    // The answers as the request functions give them.
    QString m_dataList;
    QString m_category;
    QString m_table;
    QString m_list;

    static QString Answer(const QByteArray &utf8, const char *what)
    {
        qInfo("%s: %lld bytes", what, qlonglong(utf8.size()));
        return QString::fromUtf8(utf8);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QList<QByteArray> records;
        for (int i = 0; i < Records; ++i)
            records.append(
                synthetic::KeywordRecord(synthetic::RelatedKeyword(u"여름 원피스"_s, i), Category));
        m_dataList = Answer(synthetic::KeywordDataListAnswer(records), "keyword data list");
        m_category = Answer(synthetic::CategoryAnswer(Category, Records), "category keywords");
        m_table = Answer(synthetic::TableAnswer(u"원피스"_s, Records), "PANDA keyword table");
        m_list = Answer(synthetic::ListAnswer(u"원피스"_s, Records), "PANDA keyword list");
    }

    void keywordDataListOf2000()
    {
        QList<kw::KeywordRecord> read;
        QBENCHMARK
        {
            read = kw::ReadKeywordDataList(m_dataList);
        }
        QCOMPARE(read.size(), Records);
        QCOMPARE(read.last().firstCategory, Category);
    }

    // Every field of a member is found by a path from the parent object of 2,000 members.
    void categoryOf2000()
    {
        QList<kw::KeywordRecord> read;
        QBENCHMARK
        {
            read = kw::ReadCategoryKeywords(m_category);
        }
        QCOMPARE(read.size(), Records);
        QCOMPARE(read.last().firstCategory, Category);
        QVERIFY(!read.last().keyword.isEmpty());
    }

    void pandaTableOf2000()
    {
        QList<kw::TableRow> read;
        QBENCHMARK
        {
            read = kw::ReadKeywordTable(m_table);
        }
        QCOMPARE(read.size(), Records);
        QVERIFY(!read.last().field0.isEmpty());
    }

    void pandaListOf2000()
    {
        QList<kw::ListRecord> read;
        QBENCHMARK
        {
            read = kw::ReadKeywordList(m_list);
        }
        QCOMPARE(read.size(), Records);
        QVERIFY(!read.last().keyword.isEmpty());
    }
};

QTEST_GUILESS_MAIN(bench_ServiceAnswers)
#include "bench_serviceanswers.moc"
