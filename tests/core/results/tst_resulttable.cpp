/*
 * Tests ResultTable: its column and row text formats, cell texts and tips, row search, batch
 * edits, reordering, row keys, observer notifications, the column-click event and concurrent row
 * adds. Loaded collects every per-row attribute into a LoadedRows value, so one data row can
 * describe a whole load. ThreeColumns builds a three-column text with ColumnsTextOf for the tests
 * that need fixed columns. RecordingObserver turns each notification into a string, so a test can
 * compare the exact sequence of calls. Several tests state the bounds rules: out-of-range rows,
 * columns and permutations are ignored or rejected rather than extending the table.
 */
#include "core/results/ListDefinitions.h"
#include "core/results/ResultTable.h"

#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;
using kw::ListColumn;
using kw::ResultTable;

namespace {

// What a loaded rows text leaves in a table.
struct LoadedRows
{
    // One list of texts per row, sized to the column count.
    QList<QStringList> cells; // RowTexts of every row
    // RowState after the load. It is 0 when the record's state index is negative or not below the
    // state image count.
    QList<int> states;
    // Icon of column 0, or -1 when the index was out of range.
    QList<int> labelIcons;
    QList<int> indents;
    // Per-row integer read from the fifth field of a row record.
    QList<int> itemData;
    // The row tip read from the seventh field of a row record.
    QStringList tips;
};

LoadedRows Loaded(const ResultTable &table)
{
    LoadedRows loaded;
    for (int r = 0; r < table.RowCount(); ++r) {
        loaded.cells.append(table.RowTexts(r));
        loaded.states.append(table.RowState(r));
        loaded.labelIcons.append(table.CellIcon(r, 0));
        loaded.indents.append(table.RowIndent(r));
        loaded.itemData.append(table.RowItemData(r));
        loaded.tips.append(table.RowTip(r));
    }
    return loaded;
}

QString ThreeColumns()
{
    // Used where the column titles do not matter, only that there are three columns.
    return kw::ColumnsTextOf({{u"序号"_s, 50}, {u"关键词"_s, 200}, {u"分类"_s, 100}});
}

// Records what a table tells its observer.
class RecordingObserver final : public kw::ResultTableObserver
{
public:
    // Every notification in arrival order, so a missing, extra or reordered call fails the
    // comparison.
    QStringList calls;

    void RowsAboutToBeInserted(int first, int last) override
    {
        calls << u"insert %1-%2"_s.arg(first).arg(last);
    }
    void RowsInserted() override { calls << u"inserted"_s; }
    void RowsAboutToBeRemoved(int first, int last) override
    {
        calls << u"remove %1-%2"_s.arg(first).arg(last);
    }
    void RowsRemoved() override { calls << u"removed"_s; }
    void CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) override
    {
        // A batch of cell changes is reported as one bounding block of rows and columns.
        calls
            << u"cells %1-%2 x %3-%4"_s.arg(firstRow).arg(lastRow).arg(firstColumn).arg(lastColumn);
    }
    void RowsAboutToBeReordered() override { calls << u"reorder"_s; }
    void RowsReordered(const QList<int> &) override { calls << u"reordered"_s; }
    void TableAboutToBeReset() override { calls << u"reset"_s; }
    void TableReset() override { calls << u"was reset"_s; }
};

} // namespace

// Lets QTest carry LoadedRows as a data column in rowsText_data.
Q_DECLARE_METATYPE(LoadedRows)

class tst_ResultTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<ListColumn>>("columns");

        // An empty text yields no columns, and the round trip through ColumnsTextOf stays empty.
        QTest::newRow("empty text: no columns") << QString() << QList<ListColumn> {};
        // Each column takes five lines: a flag read as the bool, the fourth member, the third
        // member, the width, then the title. The trailing line feed adds no column.
        QTest::newRow("trailing line feed gives exactly the columns listed")
            << u"0\n-1\n0\n50\n序号\n0\n-1\n0\n200\n关键词\n"_s
            << QList<ListColumn> {{u"序号"_s, 50}, {u"关键词"_s, 200}};
        // Seven lines make one full group of five plus an incomplete second group, which is
        // dropped.
        QTest::newRow("seven fields give one column")
            << u"0\n-1\n2\n80\n商品数\n0\n-1"_s << QList<ListColumn> {{u"商品数"_s, 80, 2}};
        QTest::newRow("untitled columns, header image and image on the right")
            << u"0\n-1\n0\n20\n\n1\n0\n1\n222\n"_s
            << QList<ListColumn> {{QString(), 20}, {QString(), 222, 1, 0, true}};
        // Worked example: "x" has no digits and reads 0, so the bool is false. "+3px" reads 3, "
        // 7" reads 7 and "-40" reads -40. The title keeps its carriage returns exactly as written.
        QTest::newRow("numbers stop at the first non-digit; no digits read 0")
            << u"x\n+3px\n 7\n-40\n\r标题\r"_s
            << QList<ListColumn> {{u"\r标题\r"_s, -40, 7, 3, false}};
    }

    void columnsText()
    {
        QFETCH(QString, text);
        QFETCH(QList<ListColumn>, columns);
        QCOMPARE(kw::ReadColumnsText(text), columns);
        ResultTable table;
        table.LoadColumnsText(text);
        QCOMPARE(table.Columns(), columns);
        QCOMPARE(table.ColumnCount(), columns.size());
        // Writing the columns back and reading them again must give the same list, so the two
        // functions are inverses on these inputs.
        QCOMPARE(kw::ReadColumnsText(kw::ColumnsTextOf(columns)), columns);
    }

    void rowsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("itemImages");
        QTest::addColumn<int>("stateImages");
        QTest::addColumn<bool>("applyIndent");
        QTest::addColumn<LoadedRows>("expected");

        // Each row record has seven lines: flag, icon, state, indent, item data, text and tip. A
        // state of -1 stores 0 and an icon of -1 stays -1.
        QTest::newRow("one row per record, trailing line feed")
            << u"0\n-1\n-1\n0\n0\n关键词\n\n0\n-1\n-1\n0\n0\n搜索量\n\n"_s << 0 << 0 << true
            << LoadedRows {{{u"关键词"_s, {}, {}}, {u"搜索量"_s, {}, {}}}, {0, 0}, {-1, -1}, {0, 0},
                   {0, 0}, {{}, {}}};
        // A record whose flag is non-zero (here 1 and 5) writes its text into the next column of
        // the previous row, and its other fields are ignored. Record "d" would land in column 3 of
        // three, so it is dropped.
        QTest::newRow("continuations fill the next columns; beyond the last they are lost")
            << u"0\n-1\n-1\n0\n7\na\ntip a\n1\n-1\n-1\n9\n9\nb\nx\n5\n-1\n-1\n0\n0\nc\n\n"
               "1\n-1\n-1\n0\n0\nd\n\n"_s
            << 0 << 0 << true
            << LoadedRows {{{u"a"_s, u"b"_s, u"c"_s}}, {0}, {-1}, {0}, {7}, {u"tip a"_s}};
        QTest::newRow("a continuation before any row is lost")
            << u"1\n-1\n-1\n0\n0\nlost\n\n0\n-1\n-1\n0\n0\nrow\n\n"_s << 0 << 0 << true
            << LoadedRows {{{u"row"_s, {}, {}}}, {0}, {-1}, {0}, {0}, {{}}};
        // With two state images, index 1 is stored as 2, and index 2 (equal to the count) and -1
        // are stored as 0. Valid indexes are stored plus one.
        QTest::newRow("state index equal to the image count reads as none")
            << u"0\n-1\n2\n0\n0\na\n\n0\n-1\n1\n0\n0\nb\n\n0\n-1\n-1\n0\n0\nc\n\n"_s << 0 << 2
            << true
            << LoadedRows {{{u"a"_s, {}, {}}, {u"b"_s, {}, {}}, {u"c"_s, {}, {}}}, {0, 2, 0},
                   {-1, -1, -1}, {0, 0, 0}, {0, 0, 0}, {{}, {}, {}}};
        // With three item images, index 1 is kept, while 3 (equal to the count) and -2 both become
        // -1.
        QTest::newRow("icons only below the image count and not negative")
            << u"0\n1\n-1\n0\n0\na\n\n0\n3\n-1\n0\n0\nb\n\n0\n-2\n-1\n0\n0\nc\n\n"_s << 3 << 0
            << true
            << LoadedRows {{{u"a"_s, {}, {}}, {u"b"_s, {}, {}}, {u"c"_s, {}, {}}}, {0, 0, 0},
                   {1, -1, -1}, {0, 0, 0}, {0, 0, 0}, {{}, {}, {}}};
        // With applyIndent false, the indent field 2 is read but stored as 0.
        QTest::newRow("indent only where asked (the report view)")
            << u"0\n-1\n-1\n2\n0\na\n\n"_s << 0 << 0 << false
            << LoadedRows {{{u"a"_s, {}, {}}}, {0}, {-1}, {0}, {0}, {{}}};
        // The second record has only six of its seven lines, so it adds nothing. The first keeps
        // its indent 3 and item data -5.
        QTest::newRow("an incomplete last record is ignored")
            << u"0\n-1\n-1\n3\n-5\na\nt\n0\n-1\n-1\n0\n0\nb"_s << 0 << 0 << true
            << LoadedRows {{{u"a"_s, {}, {}}}, {0}, {-1}, {3}, {-5}, {u"t"_s}};
    }

    void rowsText()
    {
        QFETCH(QString, text);
        QFETCH(int, itemImages);
        QFETCH(int, stateImages);
        QFETCH(bool, applyIndent);
        QFETCH(LoadedRows, expected);

        ResultTable table;
        table.LoadColumnsText(ThreeColumns());
        // Shows that a load replaces the rows already present rather than appending to them.
        table.AddRow(u"replaced by the load"_s);
        table.LoadRowsText(text, itemImages, stateImages, applyIndent);
        const LoadedRows loaded = Loaded(table);
        QCOMPARE(loaded.cells, expected.cells);
        QCOMPARE(loaded.states, expected.states);
        QCOMPARE(loaded.labelIcons, expected.labelIcons);
        QCOMPARE(loaded.indents, expected.indents);
        QCOMPARE(loaded.itemData, expected.itemData);
        QCOMPARE(loaded.tips, expected.tips);
    }

    void tipStore()
    {
        ResultTable table;
        table.LoadColumnsText(ThreeColumns());
        // Besides filling the table, LoadRowsText returns the tip store: the flag and tip of every
        // record, including continuations.
        const QString store = table.LoadRowsText(
            u"0\n-1\n-1\n0\n0\na\ntip a\n1\n-1\n-1\n0\n0\na1\ncell tip\n0\n-1\n-1\n0\n0\nb\n\n"
            "0\n-1\n-1\n0\n0\nc\ntip c\n"_s,
            0, 0, true);
        // Flag and tip of every record, in order.
        QCOMPARE(store, u"0\ntip a\n1\ncell tip\n0\n\n0\ntip c"_s);
        // The second record is cut short after two lines, so only the first record's flag and tip
        // enter the store.
        QCOMPARE(kw::TipStoreText(u"0\n-1\n-1\n0\n0\na\nt\n0\n-1"_s), u"0\nt"_s);

        // A row added later has the tip the store holds at its position, if any.
        QCOMPARE(table.AddRow(u"d"_s), 3);
        // Row 3 has no fourth non-continuation record in the store to take a tip from, so it has
        // none.
        QCOMPARE(table.RowTip(3), QString());
        table.DeleteRow(0);
        table.DeleteRow(0);
        QCOMPARE(table.GetCellText(0, 0), u"c"_s);
        // Store tips belong to positions, not to rows: after "a" and "b" are deleted, "c" at row 0
        // reports "tip a", the first row record's tip.
        QCOMPARE(table.RowTip(0), u"tip a"_s);
        QCOMPARE(table.AddRow(u"e"_s), 2);
        // Row 2 takes the third row record's tip, "tip c". The continuation record's tip is not
        // counted.
        QCOMPARE(table.RowTip(2), u"tip c"_s);
    }

    // A cell's own tip goes before its row's and stays with its row wherever it moves.
    void cellTips()
    {
        ResultTable table;
        table.LoadColumnsText(ThreeColumns());
        table.LoadRowsText(u"0\n-1\n-1\n0\n0\na\ntip a\n0\n-1\n-1\n0\n0\nb\n\n"_s, 0, 0, true);
        table.AddRow(u"c"_s);
        table.SetCellTip(0, 2, u"cell a2"_s);
        table.SetCellTip(2, 1, u"cell c1"_s);
        // A row or column out of range is ignored without adding a tip anywhere.
        table.SetCellTip(5, 1, u"no such row"_s);
        table.SetCellTip(0, -1, u"no such column"_s);
        QCOMPARE(table.CellTip(0, 2), u"cell a2"_s);
        QCOMPARE(table.CellTip(0, 1), QString());
        QCOMPARE(table.RowTip(0), u"tip a"_s); // the row's own tip is another
        // Each entry names the old row that moves to that position: old row 2 ("c") becomes row 0,
        // and its cell tip moves with it.
        QVERIFY(table.ReorderRows({2, 0, 1}));
        QCOMPARE(table.CellTip(0, 1), u"cell c1"_s);
        QCOMPARE(table.CellTip(1, 2), u"cell a2"_s);
        table.DeleteRow(0);
        QCOMPARE(table.CellTip(0, 2), u"cell a2"_s);
        // Setting an empty text removes the cell tip.
        table.SetCellTip(0, 2, QString());
        QCOMPARE(table.CellTip(0, 2), QString());
    }

    void cells()
    {
        ResultTable table;
        table.LoadColumnsText(ThreeColumns());
        // AddRow returns the new row's index. A null label still makes a row.
        QCOMPARE(table.AddRow(u"a"_s), 0);
        QCOMPARE(table.AddRow(QString()), 1);

        const QString long600(600, u'长');
        // A 600-character text is stored and returned whole, with no cut like the one column
        // titles have.
        table.SetCellText(1, 2, long600);
        QCOMPARE(table.GetCellText(1, 2), long600);
        QCOMPARE(table.GetCellText(1, 1), QString());
        QCOMPARE(table.RowTexts(1), (QStringList {QString(), QString(), long600}));

        // Columns that do not exist hold nothing; column 0 always exists.
        table.SetCellText(0, 3, u"x"_s);
        // Row 5 does not exist and row -1 is out of range; neither write creates anything.
        table.SetCellText(5, 0, u"x"_s);
        table.SetCellText(0, -1, u"x"_s);
        QCOMPARE(table.RowTexts(0), (QStringList {u"a"_s, QString(), QString()}));
        QCOMPARE(table.GetCellText(0, 3), QString());
        QCOMPARE(table.GetCellText(-1, 0), QString());
        ResultTable noColumns;
        // With no columns, each row still has its label cell. Column 1 is ignored, so RowTexts
        // holds just one entry.
        noColumns.AddRow(u"label"_s);
        noColumns.SetCellText(0, 0, u"new label"_s);
        noColumns.SetCellText(0, 1, u"x"_s);
        QCOMPARE(noColumns.RowTexts(0), QStringList {u"new label"_s});

        // Deleting a row that does not exist changes nothing; the count stays 2 until the next
        // line.
        table.DeleteRow(7);
        table.DeleteRow(0);
        QCOMPARE(table.RowCount(), 1);
        QCOMPARE(table.GetCellText(0, 2), long600);
        table.DeleteAllRows();
        QCOMPARE(table.RowCount(), 0);
    }

    void columnTitles_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("returned");
        QTest::newRow("short") << 5 << 5;
        QTest::newRow("1,023 characters") << 1023 << 1023;
        // Titles longer than 1,023 characters are returned as their first 1,023. Shorter titles
        // come back whole.
        QTest::newRow("longer titles are cut at 1,023") << 3000 << 1023;
    }

    void columnTitles()
    {
        QFETCH(int, length);
        QFETCH(int, returned);
        ResultTable table;
        const QString title(length, u'题');
        table.SetColumns({{u"序号"_s, 50}, {title, 100}});
        QCOMPARE(table.GetColumnTitle(1), title.left(returned));
        // Past the last column, or negative, the title is empty.
        QCOMPARE(table.GetColumnTitle(2), QString());
        QCOMPARE(table.GetColumnTitle(-1), QString());
    }

    void findRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");

        // Rows: {Apple, 3, x}, {apple, 3.0, 3}, {pear, x, y}
        QTest::newRow("column: first row, in full") << u"3"_s << 1 << 0;
        // Every row holds "x" only in lower case, so searching column 2 for "X" fails.
        QTest::newRow("column: case matters") << u"X"_s << 2 << -1;
        // The search matches whole cell texts only: "3." finds neither "3" nor "3.0".
        QTest::newRow("column: no part matches") << u"3."_s << 1 << -1;
        QTest::newRow("column: later row") << u"y"_s << 2 << 2;
        QTest::newRow("column beyond the last: -1") << u"3"_s << 3 << -1;
        // Column -1 scans each row's columns before moving to the next row. "3" is found in row 0,
        // column 1, before row 1, column 2 is reached.
        QTest::newRow("column -1: row by row, then column by column") << u"3"_s << -1 << 0;
        // "x" sits in row 0, column 2 and in row 2, column 1; the row-first scan returns row 0.
        QTest::newRow("column -1: any column of a later row") << u"x"_s << -1 << 0;
        QTest::newRow("column -1: nothing") << u"z"_s << -1 << -1;
        QTest::newRow("other negative columns: -1") << u"3"_s << -2 << -1;
        // Only column 0 (the labels) ignores case. "APPLE" finds row 0, the first of the two that
        // match.
        QTest::newRow("labels ignore case") << u"APPLE"_s << 0 << 0;
        QTest::newRow("labels in full") << u"pea"_s << 0 << -1;
    }

    void findRow()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(int, row);
        ResultTable table;
        table.LoadColumnsText(ThreeColumns());
        table.AppendRows({{u"Apple"_s, u"3"_s, u"x"_s}, {u"apple"_s, u"3.0"_s, u"3"_s},
            {u"pear"_s, u"x"_s, u"y"_s}});
        QCOMPARE(table.FindRow(text, column), row);
    }

    void batches()
    {
        ResultTable table;
        table.LoadColumnsText(ThreeColumns());
        // An empty batch adds nothing and returns 0.
        QCOMPARE(table.AppendRows({}), 0);
        QCOMPARE(table.AddRow(u"r0"_s), 0);
        // The return value is the index of the first appended row (1 here). Texts beyond the third
        // column are dropped, and empty or short rows are padded to three columns.
        QCOMPARE(table.AppendRows({{u"r1"_s, u"b1"_s, u"c1"_s, u"dropped"_s}, {}, {u"r3"_s}}), 1);
        QCOMPARE(table.RowCount(), 4);
        QCOMPARE(table.RowTexts(1), (QStringList {u"r1"_s, u"b1"_s, u"c1"_s}));
        QCOMPARE(table.RowTexts(2), (QStringList {QString(), QString(), QString()}));

        table.SetCellTexts(
            {{3, 1, u"b3"_s}, {0, 2, u"c0"_s}, {9, 1, u"lost"_s}, {3, 5, u"lost"_s}});
        QCOMPARE(table.ColumnTexts(1), (QStringList {QString(), u"b1"_s, QString(), u"b3"_s}));
        QCOMPARE(table.ColumnTexts(2), (QStringList {u"c0"_s, u"c1"_s, QString(), QString()}));
        // A missing column or row gives an empty list, not a list of empty texts.
        QCOMPARE(table.ColumnTexts(3), QStringList());
        QCOMPARE(table.RowTexts(4), QStringList());

        table.SetRowItemData(1, 42);
        table.SelectRow(1);
        // Item data and the selection follow their row: old row 1 stays at position 1 in this
        // permutation, so both still read at 1.
        QVERIFY(table.ReorderRows({3, 1, 0, 2}));
        QCOMPARE(table.ColumnTexts(0), (QStringList {u"r3"_s, u"r1"_s, u"r0"_s, QString()}));
        QCOMPARE(table.RowItemData(1), 42);
        QCOMPARE(table.GetSelectedRow(), 1);
        // New row 2 is old row 1 ("r1"), so the selection moves to 2.
        QVERIFY(table.ReorderRows({2, 0, 1, 3}));
        QCOMPARE(table.GetSelectedRow(), 2);

        // Anything but a permutation of every row moves nothing.
        for (const QList<int> &bad : {QList<int> {0, 1, 2}, QList<int> {0, 1, 1, 2},
                 QList<int> {0, 1, 2, 4}, QList<int> {-1, 0, 1, 2}})
            QVERIFY(!table.ReorderRows(bad));
        // The rejected lists (too short, duplicate, index 4, index -1) left the order from the
        // second reorder.
        QCOMPARE(table.ColumnTexts(0), (QStringList {u"r0"_s, u"r3"_s, u"r1"_s, QString()}));

        // The selected row follows deletions.
        table.DeleteRow(0);
        // Deleting a row above the selection shifts it from 2 to 1.
        QCOMPARE(table.GetSelectedRow(), 1);
        table.DeleteRow(1);
        // Deleting the selected row clears the selection.
        QCOMPARE(table.GetSelectedRow(), -1);
        // Selecting a row that does not exist leaves no selection.
        table.SelectRow(9);
        QCOMPARE(table.GetSelectedRow(), -1);
    }

    // A row's key stays with it through reorders and the deletion of other rows, and is never
    // given to another row.
    void rowKeysFollowTheirRows()
    {
        ResultTable table;
        table.LoadColumnsText(ThreeColumns());
        table.AppendRows({{u"a"_s}, {u"b"_s}, {u"c"_s}});
        const QList<quint64> keys {table.RowKey(0), table.RowKey(1), table.RowKey(2)};
        // Keys are non-zero and distinct. Out of range, RowKey returns 0, as the next line checks.
        QVERIFY(keys[0] != 0 && keys[0] != keys[1] && keys[1] != keys[2] && keys[0] != keys[2]);
        QCOMPARE(table.RowKey(3), quint64(0));
        QVERIFY(table.ReorderRows({2, 0, 1})); // c a b
        table.DeleteRow(2); // b
        table.AddRow(u"d"_s);
        // The row added after the deletion gets a fresh key, not the deleted row's.
        QVERIFY(!keys.contains(table.RowKey(2)));
        // Asked twice for the same key (a row both selected and current): found both times.
        QCOMPARE(table.RowsOfKeys({keys[2], keys[0], keys[1], keys[0], 0}),
            (QList<int> {0, 1, -1, 1, -1}));
        table.DeleteAllRows();
        table.AppendRows({{u"a"_s}});
        // After all rows are deleted, the old keys match none of the new rows.
        QCOMPARE(table.RowsOfKeys(keys), (QList<int> {-1, -1, -1}));
    }

    void observerIsToldEveryChange()
    {
        ResultTable table;
        RecordingObserver observer;
        table.SetObserver(&observer);
        // RunIfUnobserved runs its function only when no observer is set, and returns whether it
        // ran.
        QVERIFY(!table.RunIfUnobserved([] { QFAIL("ran while observed"); }));

        table.LoadColumnsText(ThreeColumns());
        table.AppendRows({{u"a"_s}, {u"b"_s}});
        // One notification covers rows 0-1 and columns 1-2, the block spanning both valid writes.
        // The row-7 write adds nothing to it.
        table.SetCellTexts({{1, 2, u"x"_s}, {0, 1, u"y"_s}, {7, 1, u"lost"_s}});
        // An out-of-range write sends no notification.
        table.SetCellText(5, 1, u"lost"_s);
        table.ReorderRows({1, 0});
        table.DeleteRow(1);
        // Deleting the last remaining row is reported as a removal of rows 0-0, not as a reset.
        table.DeleteAllRows();
        // The second call finds no rows and sends nothing.
        table.DeleteAllRows();
        // A rows load is reported as a reset, like a columns load, not as an insertion.
        table.LoadRowsText(u"0\n-1\n-1\n0\n0\na\n\n"_s, 0, 0, true);
        QCOMPARE(observer.calls,
            (QStringList {u"reset"_s, u"was reset"_s, u"insert 0-1"_s, u"inserted"_s,
                u"cells 0-1 x 1-2"_s, u"reorder"_s, u"reordered"_s, u"remove 1-1"_s, u"removed"_s,
                u"remove 0-0"_s, u"removed"_s, u"reset"_s, u"was reset"_s}));

        table.SetObserver(nullptr);
        bool ran = false;
        QVERIFY(table.RunIfUnobserved([&] { ran = true; }));
        QVERIFY(ran);
    }

    void columnClickRaisedOnTheCallingThread()
    {
        ResultTable table;
        // The call goes through the ListOperations interface that ResultTable implements.
        kw::ListOperations &list = table;
        QList<int> columns;
        std::thread::id handlerThread;
        table.ColumnClicked.Bind([&](CKavObject *, CKavObject *sender, std::int64_t, int column) {
            QCOMPARE(sender, static_cast<CKavObject *>(&table));
            columns.append(column);
            handlerThread = std::this_thread::get_id();
        });
        // The handler runs inside this call, on the worker thread, rather than being queued to
        // another thread. The checks below compare the thread ids.
        std::thread worker([&] { list.RaiseColumnClicked(10); });
        const std::thread::id workerId = worker.get_id();
        worker.join();
        QCOMPARE(columns, QList<int> {10});
        QCOMPARE(handlerThread, workerId);
        list.SetVisible(true);
        // SetVisible(true) does not make a bare table report itself visible.
        QVERIFY(!list.IsVisible());
    }

    void workersFillOneTable()
    {
        ResultTable table;
        table.LoadColumnsText(ThreeColumns());
        constexpr int Threads = 4;
        constexpr int PerThread = 500;
        std::vector<std::thread> workers;
        // Each thread appends only to its own inner list, which holds the row indexes AddRow
        // returned to it.
        QList<QList<int>> indexes(Threads);
        for (int t = 0; t < Threads; ++t)
            workers.emplace_back([&, t] {
                for (int i = 0; i < PerThread; ++i) {
                    // AddRow's return value is the row this thread must write to. Under concurrent
                    // adds it cannot be predicted from a count taken earlier.
                    const int row = table.AddRow(QString::number(t));
                    table.SetCellText(row, 1, QString::number(i));
                    indexes[t].append(row);
                }
            });
        for (std::thread &worker : workers)
            worker.join();
        QCOMPARE(table.RowCount(), Threads * PerThread);
        QList<bool> seen(Threads * PerThread, false);
        for (int t = 0; t < Threads; ++t)
            for (int i = 0; i < PerThread; ++i) {
                const int row = indexes[t][i];
                // No index may be handed to two threads. With 4 × 500 adds, all 2000 indexes are
                // used exactly once.
                QVERIFY(!seen[row]);
                seen[row] = true;
                // Column 1 must hold the thread's own counter, so no write landed in a row added
                // by another thread.
                QCOMPARE(table.RowTexts(row),
                    (QStringList {QString::number(t), QString::number(i), QString()}));
            }
    }
};

QTEST_GUILESS_MAIN(tst_ResultTable)
#include "tst_resulttable.moc"
