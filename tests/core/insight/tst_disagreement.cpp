/*
 * Table-driven test of kw::Disagreement, which takes a search count and a competition figure from
 * each of two services and returns the names of the figures that disagree, search ("搜索量") before
 * competition ("竞争率"). Each row gives the four input strings and the expected list. Absent, zero
 * or non-numeric inputs are expected never to produce a disagreement.
 */
#include "core/insight/Disagreement.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Where the two services' figures disagree enough to mislead.
class tst_Disagreement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void disagreement_data()
    {
        QTest::addColumn<QString>("itemscoutSearch");
        QTest::addColumn<QString>("pandaSearch");
        QTest::addColumn<QString>("itemscoutCompetition");
        QTest::addColumn<QString>("pandaCompetition");
        QTest::addColumn<QStringList>("figures");
        const QStringList none;
        const QStringList search {u"搜索量"_s};
        const QStringList competition {u"竞争率"_s};

        // Search counts: more than twice, either way round.
        QTest::newRow("exactly twice") << u"1000"_s << u"2000"_s << u"0.5"_s << u"0.5"_s << none;
        // 2001 / 1000 = 2.001, just above the factor of two, while 2000 / 1000 = 2 in the row
        // before is not.
        QTest::newRow("just over twice")
            << u"1000"_s << u"2001"_s << u"0.5"_s << u"0.5"_s << search;
        QTest::newRow("over twice the other way")
            << u"2001"_s << u"1000"_s << u"0.5"_s << u"0.5"_s << search;
        // A zero count gives no usable ratio, so it never disagrees.
        QTest::newRow("a zero count") << u"0"_s << u"5000"_s << u"0.5"_s << u"0.5"_s << none;
        QTest::newRow("a missing count") << QString() << u"5000"_s << u"0.5"_s << u"0.5"_s << none;
        QTest::newRow("a count that is no number")
            << u"12a"_s << u"5000"_s << u"0.5"_s << u"0.5"_s << none;

        // Competition: green (0 < x < 0.31), blue (0.3 < x < 1, also over green) or neither.
        QTest::newRow("0.3 green, 0.31 blue")
            << u"1000"_s << u"1000"_s << u"0.3"_s << u"0.31"_s << competition;
        // 0.305 lies in both bands, so it shares blue with 0.31.
        QTest::newRow("0.305 and 0.31 both blue")
            << u"1000"_s << u"1000"_s << u"0.305"_s << u"0.31"_s << none;
        QTest::newRow("0.29 and 0.3 both green")
            << u"1000"_s << u"1000"_s << u"0.29"_s << u"0.3"_s << none;
        QTest::newRow("0.99 blue, 1 neither")
            << u"1000"_s << u"1000"_s << u"0.99"_s << u"1"_s << competition;
        QTest::newRow("1 and 1.5 neither") << u"1000"_s << u"1000"_s << u"1"_s << u"1.5"_s << none;
        // A competition of 0 counts as no figure at all, unlike 1 or 10000, which are figures in
        // neither band.
        QTest::newRow("0.01 green, 0 is no figure")
            << u"1000"_s << u"1000"_s << u"0.01"_s << u"0"_s << none;
        // A figure in neither band disagrees with one in blue.
        QTest::newRow("10000 (no counts) neither, 0.5 blue")
            << u"1000"_s << u"1000"_s << u"10000"_s << u"0.5"_s << competition;
        QTest::newRow("a missing competition")
            << u"1000"_s << u"1000"_s << QString() << u"0.5"_s << none;

        // 300 / 100 = 3 exceeds two; 17.64 is in neither band while 0.45 is blue, so both names
        // are returned.
        QTest::newRow("both, in the summary's order")
            << u"100"_s << u"300"_s << u"17.64"_s << u"0.45"_s
            << QStringList {u"搜索量"_s, u"竞争率"_s};
    }

    void disagreement()
    {
        QFETCH(QString, itemscoutSearch);
        QFETCH(QString, pandaSearch);
        QFETCH(QString, itemscoutCompetition);
        QFETCH(QString, pandaCompetition);
        QFETCH(QStringList, figures);
        // Each service is passed as a {search, competition} pair, the itemscout pair first.
        QCOMPARE(kw::Disagreement(
                     {itemscoutSearch, itemscoutCompetition}, {pandaSearch, pandaCompetition}),
            figures);
    }
};

QTEST_GUILESS_MAIN(tst_Disagreement)
#include "tst_disagreement.moc"
