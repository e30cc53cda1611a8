// Text work of one keyword query on lists of 2,000 keywords: collecting the keywords of a
// related-keywords answer with the keyword pattern, percent-encoding them into the data-list
// body, and making the number texts of 2,000 list rows.

#include "core/research/RegularExpression.h"
#include "core/research/ValueFormat.h"
#include "support/simulator/SyntheticAnswers.h"

#include <QTest>

using namespace Qt::StringLiterals;

class bench_ResearchText : public QObject
{
    Q_OBJECT

private:
    static constexpr int Records = 2000;

private Q_SLOTS:
    void collectKeywordsOf2000()
    {
        const QByteArray answer = kwtest::synthetic::RelatedKeywordsAnswer(u"원피스"_s, Records);
        rg_Kavel_YuanChuangRuanJian::rg_ZhengZeBiaoDaShiLeif regex;
        QStringList keywords;
        QBENCHMARK
        {
            regex.FindAllGroups(answer, u"keyword\":\"(.*?)\""_s, keywords);
        }
        QCOMPARE(keywords.size(), Records + 1);
    }

    void encodeBodyOf2000()
    {
        QStringList keywords;
        for (int i = 0; i < Records; ++i)
            keywords.append(kwtest::synthetic::RelatedKeyword(u"여름 원피스"_s, i));
        QString body;
        QBENCHMARK
        {
            body = u"keyword="_s + kw::PercentEncode(u"여름 원피스"_s) + u'&';
            for (const QString &keyword : std::as_const(keywords))
                body += u"keywords="_s + kw::PercentEncode(keyword) + u'&';
        }
        QVERIFY(body.size() > Records * 20);
    }

    // The cells a related-list row gets from numbers: 8 integers, 3 decimals, 1 competition.
    void numberTextsOf2000Rows()
    {
        qsizetype total = 0;
        QBENCHMARK
        {
            total = 0;
            for (int i = 0; i < Records; ++i) {
                const QString products = kw::IntText(1000 + i * 7919);
                const QString searches = kw::IntText(100 + i * 31);
                total += products.size() + searches.size();
                for (int c = 0; c < 6; ++c)
                    total += kw::IntText(i * c).size();
                total += kw::NumberText(0.0005 * i, 3, false).size();
                total += kw::NumberText(0.01 * i, 2, false).size();
                total += kw::NumberText(0.02 * i, 2, false).size();
                total += kw::CompetitionText(products, searches).size();
            }
        }
        QVERIFY(total > 0);
    }
};

QTEST_GUILESS_MAIN(bench_ResearchText)
#include "bench_researchtext.moc"
