/*
 * Tests the list sorting and cell colouring functions over a ResultTable. Fill writes each row's
 * original position into column 0 and the text under test into column 1, so Order reads back the
 * permutation a sort produced. The colour tests call ColourByThresholds and HeaderClick, then read
 * what the CellColourRegistry singleton holds for that table. Each of them clears the table's
 * colours at the end, because the registry is shared by every test. The last two tests check that
 * the registry keeps tables apart, that a snapshot keeps its content after later clears, and that
 * concurrent writers and a reader finish with no colours left.
 */
#include "core/app/ProgramState.h"
#include "core/results/CellColours.h"
#include "core/results/ListSorting.h"
#include "core/results/ResultTable.h"

#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;
using kw::CellColour;
using kw::CellColourRegistry;
using kw::ColouredCell;
using kw::ResultTable;

namespace {

// A three-column table whose column 1 holds the given texts and column 0 the row's original
// position, so that an order can be read back.
void Fill(ResultTable &table, const QStringList &texts, int columns = 3)
{
    // Only the titles differ between columns ("c0", "c1", ...), so the default of three columns
    // leaves column 2 as an empty spare in every row.
    QList<kw::ListColumn> list;
    for (int c = 0; c < columns; ++c)
        list.append({u"c%1"_s.arg(c), 50, 0, -1, false});
    // Columns are set before the rows are replaced. Rows given only two texts leave every later
    // column empty, which the colour tests rely on when they write column 6 of an eight-column
    // table.
    table.SetColumns(list);
    // Clearing first lets one table be filled twice, as sortByColumn does before its descending
    // pass.
    table.DeleteAllRows();
    QList<QStringList> rows;
    for (int i = 0; i < texts.size(); ++i)
        rows.append({QString::number(i), texts[i]});
    table.AppendRows(rows);
}

QStringList Order(const ResultTable &table)
{
    // After sorting {"10", "2", "0.5", "-3"} ascending, this returns {"3", "2", "1", "0"}: the
    // original positions in their new order.
    return table.ColumnTexts(0);
}

} // namespace

class tst_ListSorting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and clears the program-wide keyword that
    // headerClickTogglesAndRecolours sets, so that it cannot colour rows in a later test.
    void cleanup() { kw::CurrentKeyword().Set(QString()); }

    void sortByColumn_data()
    {
        QTest::addColumn<QStringList>("texts");
        // Worked example for the first row: ascending gives -3 (position 3), 0.5 (2), 2 (1) and 10
        // (0), so the expected list is {3, 2, 1, 0}.
        QTest::addColumn<QStringList>("ascending");  // original positions, in sorted order
        QTest::addColumn<QStringList>("descending");
        QTest::newRow("canonical numbers")
            << QStringList{u"10"_s, u"2"_s, u"0.5"_s, u"-3"_s}
            << QStringList{u"3"_s, u"2"_s, u"1"_s, u"0"_s} << QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s};
        // The sort is stable in both directions. Ascending puts the ones first (positions 1 and
        // 3), then the fives (0, 2 and 4). Descending lists the fives as 0, 2, 4 before the ones
        // as 1, 3, which is not the ascending list reversed.
        QTest::newRow("equal keys keep their order both ways")
            << QStringList{u"5"_s, u"1"_s, u"5"_s, u"1"_s, u"5"_s}
            << QStringList{u"1"_s, u"3"_s, u"0"_s, u"2"_s, u"4"_s}
            << QStringList{u"0"_s, u"2"_s, u"4"_s, u"1"_s, u"3"_s};
        // "1,234" is 1234 once its separator goes; "12%" is 12; "3" and "3.0" are equal.
        QTest::newRow("separators, percent signs, words and 3.0")
            << QStringList{u"1,234"_s, u"12%"_s, u"word"_s, u"3.0"_s, u"3"_s, u"가방"_s}
            << QStringList{u"3"_s, u"4"_s, u"1"_s, u"0"_s, u"2"_s, u"5"_s}
            << QStringList{u"5"_s, u"2"_s, u"0"_s, u"1"_s, u"3"_s, u"4"_s};
        // The empty text (position 4) sorts straight after the number 7 and before every word.
        // Descending reverses the words but keeps the number last.
        QTest::newRow("words in text order after the numbers")
            << QStringList{u"pear"_s, u"7"_s, u"Apple"_s, u"banana"_s, u""_s}
            << QStringList{u"1"_s, u"4"_s, u"2"_s, u"3"_s, u"0"_s}
            << QStringList{u"0"_s, u"3"_s, u"2"_s, u"4"_s, u"1"_s};
        // " 5" is read despite its leading blank. 5E-07 is the smallest number and 1E+20 the
        // largest, and "nan" is text, so ascending reads 2, 0, 1, 3.
        QTest::newRow("exponents and blanks read as numbers")
            << QStringList{u" 5"_s, u"1E+20"_s, u"5E-07"_s, u"nan"_s}
            << QStringList{u"2"_s, u"0"_s, u"1"_s, u"3"_s} << QStringList{u"3"_s, u"1"_s, u"0"_s, u"2"_s};
        // A number is decimal digits with an optional sign, point with digits and exponent:
        // no hexadecimal, no infinity, no leading point. "0x1F case" begins with the number 0,
        // "1e3x" with 1000; "infinix phone", "INF", "nan" and ".5" are texts.
        QTest::newRow("only decimal numbers are numbers")
            << QStringList {u"infinix phone"_s, u"0x1F case"_s, u"20"_s, u"nan"_s, u"INF"_s,
                   u"+7"_s, u".5"_s, u"1e3x"_s, u"-2.5e-1"_s}
            << QStringList {u"8"_s, u"1"_s, u"5"_s, u"2"_s, u"7"_s, u"6"_s, u"4"_s, u"0"_s, u"3"_s}
            << QStringList {u"3"_s, u"0"_s, u"4"_s, u"6"_s, u"7"_s, u"2"_s, u"5"_s, u"1"_s, u"8"_s};
        // A single row stays where it is in both directions.
        QTest::newRow("one row") << QStringList{u"x"_s} << QStringList{u"0"_s} << QStringList{u"0"_s};
    }

    void sortByColumn()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        ResultTable table;
        Fill(table, texts);
        // Sorts on column 1, the text column. Column 0 only records where each row came from.
        kw::SortByColumn(table, 1, kw::SortOrder::Ascending);
        QCOMPARE(Order(table), ascending);
        // Refilling makes the descending check start from the original order. This matters for the
        // stability row, where the result depends on the order before the sort.
        Fill(table, texts);
        kw::SortByColumn(table, 1, kw::SortOrder::Descending);
        QCOMPARE(Order(table), descending);
        // Rows move whole: each row still holds its own text.
        for (int r = 0; r < table.RowCount(); ++r)
            QCOMPARE(table.GetCellText(r, 1), texts[table.GetCellText(r, 0).toInt()]);
    }

    void sortByAMissingColumnMovesNothing()
    {
        ResultTable table;
        Fill(table, {u"3"_s, u"1"_s, u"2"_s});
        // Column 7 is beyond the three columns Fill made, so the call must leave the order
        // untouched rather than fail.
        kw::SortByColumn(table, 7, kw::SortOrder::Ascending);
        QCOMPARE(Order(table), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
    }

    void coloursByThresholds_data()
    {
        QTest::addColumn<QString>("value");
        // The colours set on the value's cell, in the order they were set. When both rules apply,
        // the registry keeps only the last one.
        QTest::addColumn<QList<CellColour>>("colours"); // of the value's cell, in the order set
        // These hex values are passed as given. The row names call them green and blue.
        const CellColour green{0x008000, 0xFFFFFF};
        const CellColour blue{0xFF0000, 0xFFFFFF};
        QTest::newRow("0.2 green") << u"0.2"_s << QList<CellColour>{green};
        QTest::newRow("0.25 green") << u"0.25"_s << QList<CellColour>{green};
        QTest::newRow("0.305 green then blue") << u"0.305"_s << QList<CellColour>{green, blue};
        QTest::newRow("0.5 blue") << u"0.5"_s << QList<CellColour>{blue};
        // Zero and values from the upper threshold 1.0 up get no colour, while 0.2 through 0.5 do.
        QTest::newRow("0 uncoloured") << u"0"_s << QList<CellColour>{};
        QTest::newRow("1.0 uncoloured") << u"1.0"_s << QList<CellColour>{};
        QTest::newRow("1.5 uncoloured") << u"1.5"_s << QList<CellColour>{};
        QTest::newRow("word uncoloured") << u"n/a"_s << QList<CellColour>{};
        // The raw text is read: a separator ends the number.
        QTest::newRow("0,5 reads as 0") << u"0,5"_s << QList<CellColour>{};
    }

    void coloursByThresholds()
    {
        QFETCH(QString, value);
        QFETCH(QList<CellColour>, colours);
        ResultTable table;
        // Eight columns, so that column 6 exists. The row's text "other" differs from the keyword,
        // so only the threshold rule can colour anything.
        Fill(table, {u"other"_s}, 8);
        table.SetCellText(0, 6, value);
        // Column 6 is compared with the thresholds 0.3 and 1.0. The keyword is compared with the
        // row texts, as currentKeywordRowIsRedOnBlue shows.
        kw::ColourByThresholds(table, 6, 0.3, 1.0, u"원피스"_s);
        const auto cells = CellColourRegistry::Instance().CellsOf(&table);
        if (colours.isEmpty()) {
            // An uncoloured value leaves no registry entry for this table at all.
            QVERIFY(cells.isEmpty());
        } else {
            // The later rule wins where both apply.
            QCOMPARE(cells, (QList<ColouredCell>{{0, 6, colours.last()}}));
        }
        // The registry outlives the local table, so the test clears it before the table's address
        // can be reused by another test.
        kw::ClearCellColours(table);
    }

    void currentKeywordRowIsRedOnBlue()
    {
        ResultTable table;
        // Only row 1's text equals the keyword exactly. The other two rows hold it with extra text
        // or a trailing blank, so the match is on the whole text, with no trimming.
        Fill(table, {u"원피스 여름"_s, u"원피스"_s, u"원피스 "_s}, 8);
        table.SetCellText(1, 6, u"0.5"_s);
        kw::ColourByThresholds(table, 6, 0.3, 1.0, u"원피스"_s);
        const auto cells = CellColourRegistry::Instance().CellsOf(&table);
        // Eight cells: every column of row 1. Seven carry the keyword colour, and column 6 carries
        // the threshold colour instead, because its value 0.5 falls inside the thresholds.
        QCOMPARE(cells.size(), 8);
        for (const ColouredCell &cell : cells) {
            QCOMPARE(cell.row, 1);
            const CellColour expected = cell.column == 6 ? CellColour{0xFF0000, 0xFFFFFF}
                                                         : CellColour{0x0000FF, 0xFF8800};
            QCOMPARE(cell.colour, expected);
        }
        kw::ClearCellColours(table);
    }

    void headerClickTogglesAndRecolours()
    {
        // The list's keyword is handed over, whatever keyword the program queried last.
        kw::CurrentKeyword().Set(u"a"_s);
        ResultTable table;
        Fill(table, {u"c"_s, u"a"_s, u"b"_s}, 8);
        for (int r = 0; r < 3; ++r)
            table.SetCellText(r, 6, QStringList{u"0.5"_s, u"2"_s, u"0.1"_s}[r]);
        // This colour sits at row 0, column 0 before the click. The assertion below shows that a
        // header click drops it rather than moving it with its row.
        kw::SetCellColour(table, 0, 0, 1, 2); // an earlier colour goes with the sort

        // The returned flag is passed back on the next click. Flag 0 gives an ascending sort and
        // returns 1; flag 1 gives a descending sort and returns 0.
        int flag = kw::HeaderClick(table, 6, 0, 6, u"b"_s);
        QCOMPARE(flag, 1);
        // Sorted ascending by column 6: 0.1 (from row 2), 0.5, then 2.
        QCOMPARE(table.ColumnTexts(6), (QStringList{u"0.1"_s, u"0.5"_s, u"2"_s}));
        auto cells = CellColourRegistry::Instance().CellsOf(&table);
        QVERIFY(!cells.contains(ColouredCell{0, 0, {1, 2}}));
        // Row 0 now holds 0.1 and row 1 holds 0.5, so they get the two threshold colours, while
        // the row holding 2 gets none.
        QVERIFY(cells.contains(ColouredCell{0, 6, {0x008000, 0xFFFFFF}}));
        QVERIFY(cells.contains(ColouredCell{1, 6, {0xFF0000, 0xFFFFFF}}));
        // The keyword colour follows the keyword given to HeaderClick, "b", and not the
        // program-wide "a".
        QVERIFY(cells.contains(ColouredCell{0, 1, {0x0000FF, 0xFF8800}})); // "b" moved to row 0
        QVERIFY(!cells.contains(ColouredCell{2, 1, {0x0000FF, 0xFF8800}})); // "a", not the list's

        flag = kw::HeaderClick(table, 6, flag, 6, u"b"_s);
        QCOMPARE(flag, 0);
        // The descending sort moves 0.1 and "b" to row 2, so the threshold colour and the keyword
        // colour are recomputed there, for example on column 3.
        QCOMPARE(table.ColumnTexts(6), (QStringList{u"2"_s, u"0.5"_s, u"0.1"_s}));
        cells = CellColourRegistry::Instance().CellsOf(&table);
        QVERIFY(cells.contains(ColouredCell{2, 6, {0x008000, 0xFFFFFF}}));
        QVERIFY(cells.contains(ColouredCell{2, 3, {0x0000FF, 0xFF8800}}));
        kw::ClearCellColours(table);
    }

    void registryKeepsListsApartAndSnapshotsStay()
    {
        ResultTable a;
        ResultTable b;
        auto &registry = CellColourRegistry::Instance();
        kw::SetCellColour(a, 2, 3, 0x11, 0x22);
        // Setting the same cell again replaces its colour rather than adding a second entry.
        kw::SetCellColour(a, 2, 3, 0x33, 0x44); // replaces
        kw::SetCellColour(b, 0, 0, 0x55, 0x66);
        // The snapshot is looked up by table address, row and column. Find(&a, 3, 2) failing shows
        // that row and column are not interchangeable.
        const auto snapshot = registry.TakeSnapshot();
        QCOMPARE(snapshot.Find(&a, 2, 3), std::optional<CellColour>(CellColour{0x33, 0x44}));
        QVERIFY(!snapshot.Find(&a, 3, 2));
        QVERIFY(!snapshot.Find(&a, 0, 0));
        kw::ClearCellColours(a);
        // The snapshot taken before still answers as it was; a new one does not.
        QVERIFY(snapshot.Find(&a, 2, 3).has_value());
        // Only a fresh snapshot sees the clear.
        QVERIFY(!registry.TakeSnapshot().Find(&a, 2, 3));
        QVERIFY(registry.TakeSnapshot().Find(&b, 0, 0).has_value());
        kw::ClearCellColours(b);
        // Clearing a table that has no colours leaves the registry as it was.
        kw::ClearCellColours(b); // nothing left: nothing happens
    }

    void registryUnderConcurrentWritersAndReaders()
    {
        // Each writer thread owns one of the four tables, while one reader takes snapshots of all
        // four until every writer has finished.
        ResultTable lists[4];
        std::atomic<bool> stop{false};
        std::thread reader([&] {
            while (!stop)
                for (const ResultTable &list : lists)
                    CellColourRegistry::Instance().TakeSnapshot().Find(&list, 1, 1);
        });
        std::vector<std::thread> writers;
        for (ResultTable &list : lists)
            writers.emplace_back([&list] {
                for (int i = 0; i < 2000; ++i) {
                    kw::SetCellColour(list, i % 50, i % 7, 1, 2);
                    if (i % 500 == 499)
                        kw::ClearCellColours(list);
                }
            });
        for (auto &w : writers)
            w.join();
        // Set only after every writer has joined, so the reader overlaps all of the writes.
        stop = true;
        reader.join();
        for (const ResultTable &list : lists) {
            QVERIFY(CellColourRegistry::Instance().CellsOf(&list).isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(tst_ListSorting)
#include "tst_listsorting.moc"
