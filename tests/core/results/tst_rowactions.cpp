/*
 * Tests row-action helpers that need no table: building two web addresses from a base address and
 * a keyword, mapping a source row's cells to favourite cells by list kind, and joining a row's
 * texts with tabs. NumberedRow names each source cell after its column, so an expected mapping
 * shows directly which source column lands in each favourite position.
 */
#include "core/results/RowActions.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kw::ResultListKind;

namespace {

// "c0", "c1", ... as the texts of a source row.
QStringList NumberedRow(int columns)
{
    QStringList row;
    for (int c = 0; c < columns; ++c)
        row.append(u"c"_s + QString::number(c));
    return row;
}

} // namespace

class tst_RowActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addresses_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("encoded");
        // Non-ASCII keywords are written as percent-escaped UTF-8 bytes.
        QTest::newRow("Hangul as UTF-8") << u"원피스"_s << u"%EC%9B%90%ED%94%BC%EC%8A%A4"_s;
        // A blank becomes %20, not "+".
        QTest::newRow("blanks and apostrophe") << u"men's shoes"_s << u"men%27s%20shoes"_s;
        // Each character that could end or alter the query is escaped, including "%" itself and
        // "+".
        QTest::newRow("characters that would change the address")
            << u"a&b#c?d%e=f/g+h"_s << u"a%26b%23c%3Fd%25e%3Df%2Fg%2Bh"_s;
        QTest::newRow("unreserved characters stay") << u"A-z_0.9~"_s << u"A-z_0.9~"_s;
        // An empty keyword leaves each address ending just after "=".
        QTest::newRow("empty keyword: the bare address") << QString() << QString();
    }

    void addresses()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, encoded);
        QCOMPARE(kw::NaverSearchAddress(u"https://search.shopping.naver.com"_s, keyword),
            u"https://search.shopping.naver.com/search/all?query="_s + encoded);
        QCOMPARE(kw::PapagoAddress(u"https://papago.naver.com"_s, keyword),
            u"https://papago.naver.com/?sk=auto&tk=zh-CN&st="_s + encoded);

        // Addresses with a path, with and without a trailing "/".
        QCOMPARE(kw::NaverSearchAddress(u"http://127.0.0.1:8080/naver/"_s, keyword),
            u"http://127.0.0.1:8080/naver/search/all?query="_s + encoded);
        QCOMPARE(kw::PapagoAddress(u"http://127.0.0.1:8080/papago"_s, keyword),
            u"http://127.0.0.1:8080/papago/?sk=auto&tk=zh-CN&st="_s + encoded);
    }

    void favouriteMapping_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("cells");
        // Twelve favourite cells from an 18-column source: position 1 takes c1, position 2 takes
        // c5, and so on. Positions 0, 10 and 11 stay empty.
        const QStringList fromItemscout {QString(), u"c1"_s, u"c5"_s, u"c3"_s, u"c9"_s, u"c8"_s,
            u"c10"_s, u"c14"_s, u"c12"_s, u"c17"_s, QString(), QString()};
        QTest::newRow("itemscout related")
            << int(ResultListKind::ItemscoutRelated) << 18 << fromItemscout;
        QTest::newRow("itemscout category")
            << int(ResultListKind::ItemscoutCategory) << 18 << fromItemscout;
        QTest::newRow("PANDA category (11 columns)")
            << int(ResultListKind::PandaCategory) << 11
            << QStringList {QString(), u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s, u"c5"_s, u"c6"_s,
                   u"c7"_s, u"c8"_s, u"c9"_s, QString(), QString()};
        // The source has no c9, so position 9 is left empty instead of failing, and the result
        // still has twelve entries.
        QTest::newRow("PANDA related (9 columns: nothing for column 9)")
            << int(ResultListKind::PandaRelated) << 9
            << QStringList {QString(), u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s, u"c5"_s, u"c6"_s,
                   u"c7"_s, u"c8"_s, QString(), QString(), QString()};
        // An empty source row gives twelve empty cells.
        QTest::newRow("no row selected")
            << int(ResultListKind::PandaRelated) << 0 << QStringList(12);
        // This kind has no mapping, so the result is an empty list, not twelve empty cells.
        QTest::newRow("summary has no mapping")
            << int(ResultListKind::Summary) << 3 << QStringList();
    }

    void favouriteMapping()
    {
        QFETCH(int, source);
        QFETCH(int, columns);
        QFETCH(QStringList, cells);
        QCOMPARE(kw::FavouriteCellsFrom(ResultListKind(source), NumberedRow(columns)), cells);
    }

    void rowAsTabSeparatedText()
    {
        // Tabs, carriage returns and line feeds inside a cell each become one blank, so
        // "a\tb\r\nc" gives "a b  c". The empty cell leaves two adjacent tabs.
        QCOMPARE(kw::RowAsTabSeparatedText({u"1"_s, u"원피스"_s, QString(), u"a\tb\r\nc"_s}),
            u"1\t원피스\t\ta b  c"_s);
    }
};

QTEST_GUILESS_MAIN(tst_RowActions)
#include "tst_rowactions.moc"
