/*
 * Exercises saving lists as .xlsx workbooks and reading them back, end to end. Tables built in
 * ResultTable are written with SaveListTexts, then read back through ReadFirstSheet,
 * ReadFirstSheetFromData or ImportWorkbook, and compared cell by cell. Helpers in the anonymous
 * namespace build favourites tables, flatten tables and sheets into rows of texts, and
 * hand-assemble minimal workbook packages from XML fragments that kwtest::WritePackage zips. Every
 * slot writes into the one temporary folder m_dir, so each test picks its own file names.
 * Data-driven slots pair a _data function that adds columns and rows with a body that fetches them
 * in the same order.
 */
#include "core/results/ListSpreadsheet.h"
#include "core/results/ResultListTexts.h"
#include "core/results/ResultTable.h"
#include "support/spreadsheets/SpreadsheetFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using kw::ResultTable;
using kw::SheetContent;
using kw::SpreadsheetError;
using kw::SpreadsheetStatus;
using kwtest::PackagePart;

// Lets QTest::addColumn and QFETCH carry the error enum in the data tables below; without it those
// columns do not compile.
Q_DECLARE_METATYPE(kw::SpreadsheetError)

namespace {

// The SpreadsheetML namespace is put on the worksheet, shared strings and workbook roots built
// below, and is also bound to the x: prefix in the prefixed-names case, so elements are matched by
// namespace rather than by prefix.
const QString Main = u"http://schemas.openxmlformats.org/spreadsheetml/2006/main"_s;
// Bound to the r: prefix on the workbook root, so each sheet's r:id resolves to a relationship Id
// in workbook.xml.rels.
const QString RelationshipNs
    = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships"_s;

// A list like the favourites: its twelve columns, and `rows` rows of texts.
void MakeFavourites(ResultTable &table, const QList<QStringList> &rows = {})
{
    // The column titles come from the favourites kind, and rows appended afterwards are laid out
    // against them.
    table.LoadColumnsText(kw::ColumnsTextFor(kw::ResultListKind::Favourites));
    // Rows may hold fewer texts than there are columns; the tests compare them only after AllRows
    // pads them.
    table.AppendRows(rows);
}

// Flattens a table into its row texts, each sized to ColumnCount, so comparisons do not depend on
// how many texts a row was stored with.
QList<QStringList> AllRows(const ResultTable &table)
{
    QList<QStringList> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        QStringList texts = table.RowTexts(r);
        // Pads with empty strings or cuts; with the favourites' twelve columns, a row {"1",
        // "alpha"} becomes those two texts and ten empty ones.
        texts.resize(table.ColumnCount());
        rows.append(texts);
    }
    return rows;
}

// The texts of a sheet, row by row up to its last row and column: what a reader of our files
// sees. Cells that are not text cells read as "<not text>".
QList<QStringList> SheetTexts(const SheetContent &sheet)
{
    // lastRow and lastColumn size the grid, and row.index and cell.column index it from zero; a
    // sheet whose only cell is B2 gives lastRow 2, lastColumn 2, and the text at [1][1]. Cells
    // never written stay empty strings.
    QList<QStringList> texts(sheet.lastRow, QStringList(sheet.lastColumn));
    for (const kw::SheetRow &row : sheet.rows)
        for (const kw::SheetCell &cell : row.cells)
            texts[row.index][cell.column] = cell.isText ? cell.text : u"<not text>"_s;
    return texts;
}

// A minimal workbook's parts around the given sheets; the first sheet of `order` is the
// workbook's first.
QList<PackagePart> Workbook(const QList<QByteArray> &sheets, const QByteArray &sharedStrings = {},
                            const QList<int> &order = {})
{
    // The package's root relationships point at xl/workbook.xml, the part a reader starts from.
    QList<PackagePart> parts;
    parts.append({u"_rels/.rels"_s,
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                  "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas."
                  "openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                  "Target=\"xl/workbook.xml\"/></Relationships>"});
    // Filled while looping over the sheets; closed only after the optional shared-strings entry is
    // added.
    QByteArray sheetList;
    QByteArray relationships = "<Relationships xmlns=\"http://schemas.openxmlformats.org/"
                               "package/2006/relationships\">";
    // Sheet i gets relationship rId(i+1) and part worksheets/sheet(i+1).xml, wrapped in worksheet
    // and sheetData, so callers pass only row markup.
    for (int i = 0; i < sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        relationships += "<Relationship Id=\"rId" + n
                         + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                           "relationships/worksheet\" Target=\"worksheets/sheet"
                         + n + ".xml\"/>";
        parts.append({u"xl/worksheets/sheet%1.xml"_s.arg(i + 1),
                      "<worksheet xmlns=\"" + Main.toUtf8() + "\"><sheetData>" + sheets[i]
                          + "</sheetData></worksheet>"});
    }
    // Without an order only sheet index 0 is listed in workbook.xml. With {1, 0}, s2 is listed
    // first, so the workbook's first sheet is sheet2.xml. With no sheets and {0}, the workbook
    // lists a sheet whose rId1 has neither a relationship nor a part.
    const QList<int> sheetOrder = order.isEmpty() ? QList<int>{0} : order;
    for (int i : sheetOrder)
        sheetList += "<sheet name=\"s" + QByteArray::number(i + 1) + "\" sheetId=\""
                     + QByteArray::number(i + 1) + "\" r:id=\"rId" + QByteArray::number(i + 1)
                     + "\"/>";
    // isNull rather than isEmpty: the default argument is null and adds no strings part, while a
    // non-null empty array would add an empty one.
    if (!sharedStrings.isNull()) {
        // This target is absolute while the worksheet targets are relative to xl/, so the
        // shared-strings cases exercise both forms.
        relationships += "<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/"
                         "officeDocument/2006/relationships/sharedStrings\" "
                         "Target=\"/xl/sharedStrings.xml\"/>";
        parts.append({u"xl/sharedStrings.xml"_s,
                      "<sst xmlns=\"" + Main.toUtf8() + "\">" + sharedStrings + "</sst>"});
    }
    parts.append({u"xl/_rels/workbook.xml.rels"_s, relationships + "</Relationships>"});
    parts.append({u"xl/workbook.xml"_s, "<workbook xmlns=\"" + Main.toUtf8() + "\" xmlns:r=\""
                                            + RelationshipNs.toUtf8() + "\"><sheets>" + sheetList
                                            + "</sheets></workbook>"});
    return parts;
}

// An inline-string cell at the given reference. The text goes in unescaped, so callers can pass
// entities, escapes, CDATA or nothing as they stand.
QByteArray Inline(const char *reference, const QByteArray &text)
{
    return "<c r=\"" + QByteArray(reference) + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

} // namespace

// Saving lists as .xlsx workbooks and importing favourites from them: what our files hold,
// what we read of files other programs wrote, and files we refuse.
class tst_Spreadsheet : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, removed with the test object; files written by earlier slots
    // remain while later ones run.
    QTemporaryDir m_dir;

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // Goes through ListSheetTexts, the same texts layoutOfASavedList compares the read sheet
    // against.
    SpreadsheetStatus Save(const ResultTable &table, const QString &name)
    {
        return kw::SaveListTexts(kw::ListSheetTexts(table), Path(name));
    }

private Q_SLOTS:
    // Every slot writes into m_dir, so the run stops here if it could not be made.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // WorkbookPathFor adds .xlsx unless the file name already ends with it in any letter case.
    // Only the file name counts, so "/d.xlsx/a" still gains the extension, and "a.xls" gets
    // ".xlsx" appended rather than replaced.
    void pathForTheChosenName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << u"/d/收藏"_s << u"/d/收藏.xlsx"_s;
        QTest::newRow("already .xlsx") << u"/d/a.xlsx"_s << u"/d/a.xlsx"_s;
        QTest::newRow("upper case") << u"/d/a.XLSX"_s << u"/d/a.XLSX"_s;
        QTest::newRow("mixed case") << u"/d/a.XlSx"_s << u"/d/a.XlSx"_s;
        QTest::newRow("another extension") << u"/d/a.xls"_s << u"/d/a.xls.xlsx"_s;
        QTest::newRow("a dot in the folder") << u"/d.xlsx/a"_s << u"/d.xlsx/a.xlsx"_s;
    }

    void pathForTheChosenName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(kw::WorkbookPathFor(chosen), written);
    }

    // Every text comes back as the same text cell; an import numbers the rows after those
    // already in the list.
    void roundTrip_data()
    {
        // "read" is what comes back; it differs from "text" only where the stored form would pass
        // 32,767 characters.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        // Exactly 32,767 characters whose last one differs from the rest, so any cut would show.
        const QString long32k = QString(32766, u'가') + u'끝';
        QTest::newRow("Hangul") << u"블루투스 이어폰"_s << u"블루투스 이어폰"_s;
        QTest::newRow("Chinese") << u"连衣裙 夏季"_s << u"连衣裙 夏季"_s;
        QTest::newRow("emoji") << u"👗 dress 👠"_s << u"👗 dress 👠"_s;
        QTest::newRow("two-byte letters") << u"café Москва ß"_s << u"café Москва ß"_s;
        QTest::newRow("blanks at both ends") << u"  two  "_s << u"  two  "_s;
        QTest::newRow("only blanks") << u"   "_s << u"   "_s;
        QTest::newRow("formula") << u"=1+1"_s << u"=1+1"_s;
        QTest::newRow("formula-like") << u"+SUM(A1:A9)"_s << u"+SUM(A1:A9)"_s;
        QTest::newRow("number with commas") << u"1,234,567"_s << u"1,234,567"_s;
        QTest::newRow("leading zeros") << u"007"_s << u"007"_s;
        QTest::newRow("percent") << u"12.5%"_s << u"12.5%"_s;
        QTest::newRow("markup") << u"<b>&amp;</b> \"q\" 'a'"_s << u"<b>&amp;</b> \"q\" 'a'"_s;
        QTest::newRow("line breaks and tab") << u"a\nb\r\nc\td"_s << u"a\nb\r\nc\td"_s;
        QTest::newRow("control characters") << u"a\u0001b\u001Fc"_s << u"a\u0001b\u001Fc"_s;
        QTest::newRow("escape-like text") << u"_x0041_ and _x"_s << u"_x0041_ and _x"_s;
        QTest::newRow("32,767 characters") << long32k << long32k;
        // Plain letters need no escapes, so the cut falls at exactly 32,767 characters.
        QTest::newRow("longer: cut at 32,767") << QString(40000, u'a') << QString(32767, u'a');
        // The limit counts characters, not UTF-16 units: 32,766 letters and one emoji make 32,767
        // characters but 32,768 units. The second emoji is dropped whole rather than split into
        // half a surrogate pair.
        QTest::newRow("cut keeps a character whole")
            << QString(32766, u'a') + u"😀😀"_s << QString(32766, u'a') + u"😀"_s;
        // Escapes lengthen what is stored (_x0001_ for one character): the cut counts them, and
        // never falls inside one.
        const QString controls = QString(QChar(1)) + QChar(2);
        // 32,760 letters plus QChar(1) stored as a seven-character escape reach 32,767; QChar(2)
        // would need seven more, so it and the ten b's are dropped.
        QTest::newRow("long, escapes at the cut") << QString(32760, u'a') + controls
                + QString(10, u'b') << QString(32760, u'a') + QChar(1);
        // Each control character costs seven stored characters: 32,767 / 7 gives 4,681, and 4,681
        // × 7 is exactly 32,767.
        QTest::newRow("long, all control characters")
            << QString(20000, QChar(1)) << QString(32767 / 7, QChar(1));
        // The numbers fit each underscore being stored as a seven-character escape: 4,095 pairs at
        // eight characters each make 32,760, and one more underscore makes 32,767.
        QTest::newRow("long, escape-like text throughout")
            << u"_x"_s.repeated(20000) << u"_x"_s.repeated(4095) + u"_"_s;
        // Escaped whole, "_x0041_" would not fit after 32,761 letters. What comes back is the
        // letters and a bare underscore, which on its own is stored as one character.
        QTest::newRow("long, an escape-like \"_x\" at the cut needs no escape")
            << QString(32761, u'a') + u"_x0041_"_s << QString(32761, u'a') + u"_"_s;
    }

    // Each case is saved, read as a sheet, then imported into a list that already has rows.
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        ResultTable saved;
        // The third column holds the same text with a prefix, so the text also appears away from
        // the keyword column.
        MakeFavourites(saved, {{u"1"_s, text, u"x"_s + text}});
        QVERIFY(Save(saved, u"round.xlsx"_s).Ok());

        SheetContent sheet;
        QVERIFY(kw::ReadFirstSheet(Path(u"round.xlsx"_s), &sheet).Ok());
        // The titles row plus the one saved row.
        QCOMPARE(sheet.lastRow, 2);
        const QList<QStringList> texts = SheetTexts(sheet);
        QCOMPARE(texts[1][1], read);
        QCOMPARE(texts[1][0], u"1"_s);

        ResultTable imported;
        // Two rows already there, so the imported row becomes the third.
        MakeFavourites(imported, {{u"1"_s, u"old"_s}, {u"2"_s, u"older"_s}});
        int added = 0;
        QVERIFY(kw::ImportWorkbook(Path(u"round.xlsx"_s), imported, &added).Ok());
        // A row is only imported when its keyword is non-empty; the expected count follows that
        // rule.
        const bool keyword = !read.isEmpty();
        QCOMPARE(added, keyword ? 1 : 0);
        // The first column is renumbered after the existing rows rather than copied: the saved "1"
        // comes in as "3".
        QCOMPARE(imported.GetCellText(2, 0), u"3"_s);
        QCOMPARE(imported.GetCellText(2, 1), read);
    }

    // The file as the user gets it: one sheet "分析", the titles, then every row with all
    // columns, each cell text; an empty list gives the titles alone.
    void layoutOfASavedList()
    {
        // Rows shorter than the column count check that the file still holds every column.
        ResultTable table;
        MakeFavourites(table, {{u"1"_s, u"원피스"_s, u"12,345"_s}, {u"2"_s, u"캠핑 의자"_s}});
        QVERIFY(Save(table, u"layout.xlsx"_s).Ok());
        SheetContent sheet;
        QVERIFY(kw::ReadFirstSheet(Path(u"layout.xlsx"_s), &sheet).Ok());
        QCOMPARE(sheet.lastRow, 3);
        // The titles row spans all columns, so lastColumn reaches ColumnCount however short the
        // data rows are.
        QCOMPARE(sheet.lastColumn, table.ColumnCount());
        // Read back, the sheet equals ListSheetTexts cell for cell: titles first, then each row at
        // full width.
        QCOMPARE(SheetTexts(sheet), kw::ListSheetTexts(table));

        ResultTable empty;
        MakeFavourites(empty);
        QVERIFY(Save(empty, u"empty.xlsx"_s).Ok());
        // Reading into the same SheetContent replaces what it held: lastRow drops from 3 to 1.
        QVERIFY(kw::ReadFirstSheet(Path(u"empty.xlsx"_s), &sheet).Ok());
        QCOMPARE(sheet.lastRow, 1);
        QCOMPARE(SheetTexts(sheet)[0].size(), empty.ColumnCount());
        QCOMPARE(SheetTexts(sheet)[0], kw::ListSheetTexts(empty)[0]);
    }

    // A new workbook is made like any new file, with the umask's permissions; a file replaced
    // keeps its own.
    void permissionsOfASavedWorkbook_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("existing"); // -1: no file there before
        QTest::addColumn<int>("mode");
        // A new file gets 0666 minus the umask's bits: 0666 with 077 masked off is 0600, with 022
        // it is 0644, with 002 it is 0664.
        QTest::newRow("new, umask 077") << 0077 << -1 << 0600;
        QTest::newRow("new, umask 022") << 0022 << -1 << 0644;
        QTest::newRow("new, umask 002") << 0002 << -1 << 0664;
        // A replaced file keeps its mode whatever the umask, whether the umask is looser or
        // stricter than that mode.
        QTest::newRow("replaced 0640, umask 022") << 0022 << 0640 << 0640;
        QTest::newRow("replaced 0666, umask 077") << 0077 << 0666 << 0666;
    }
    // Sets the process umask around one save and checks the resulting mode bits.
    void permissionsOfASavedWorkbook()
    {
        QFETCH(int, umask);
        QFETCH(int, existing);
        QFETCH(int, mode);
        const QString target = Path(u"modes.xlsx"_s);
        // Removes the previous row's file so a row with no existing file really starts without
        // one.
        QFile::remove(target);
        if (existing >= 0) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.close();
            // chmod after creating the file, because open itself applies the umask in force.
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(existing)), 0);
        }
        // The umask is process-wide, so it is restored straight after the save and before any
        // check can return early and leave it set.
        const mode_t before = ::umask(mode_t(umask));
        const SpreadsheetStatus status = kw::SaveListTexts({{u"a"_s}}, target);
        ::umask(before);
        QVERIFY(status.Ok());
        // Zero-initialised, so a failing stat leaves no stray values to compare.
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
        // Masks off the file-type bits and keeps only the permission bits.
        QCOMPARE(int(info.st_mode & 0777), mode);
    }

    // A failed or stopped save leaves the file that was there, and nothing beside it.
    void aFailedSaveKeepsTheOldFile()
    {
        const QString folder = Path(u"keep"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + u"/list.xlsx"_s;
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
        old.close();

        // 5,000 rows make the save report progress more than once, so the second callback comes
        // before the write is done.
        QList<QStringList> texts{{u"序号"_s, u"关键词"_s}};
        for (int i = 0; i < 5000; ++i)
            texts.append({QString::number(i + 1), u"keyword %1"_s.arg(i)});
        int calls = 0;
        // The first call makes calls 1 and returns true; the second makes it 2 and returns false,
        // which stops the save.
        const SpreadsheetStatus stopped = kw::SaveListTexts(texts, target, [&](qsizetype, qsizetype) {
            return ++calls < 2;
        });
        QCOMPARE(stopped.error, SpreadsheetError::Cancelled);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the old file"));
        old.close();
        // Hidden files are listed as well, so a leftover temporary file with a leading dot would
        // also fail the check.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"list.xlsx"_s});

        // A save that runs through replaces the old file in the same folder.
        QVERIFY(kw::SaveListTexts(texts, target).Ok());
        SheetContent sheet;
        QVERIFY(kw::ReadFirstSheet(target, &sheet).Ok());
        // The titles row plus 5,000 rows.
        QCOMPARE(sheet.lastRow, 5001);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"list.xlsx"_s});
    }

    // Each path fails differently: a folder stands at the target, a regular file is used as a
    // folder, a folder does not exist, and /proc accepts no new files.
    void savesThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a folder") << u"folder.xlsx"_s;
        QTest::newRow("below a file") << u"plain-file/list.xlsx"_s;
        QTest::newRow("a missing folder") << u"no-such-folder/list.xlsx"_s;
        QTest::newRow("where nobody writes") << u"/proc/kwdesk-list.xlsx"_s;
    }

    void savesThatCannotBeWritten()
    {
        QFETCH(QString, path);
        // mkpath also succeeds when the folder is already there, so each row can rebuild the
        // setup.
        QVERIFY(QDir().mkpath(Path(u"folder.xlsx"_s)));
        QFile plain(Path(u"plain-file"_s));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // Absolute paths are used as they stand; the others go inside m_dir.
        const QString target = path.startsWith(u'/') ? path : Path(path);
        const SpreadsheetStatus status = kw::SaveListTexts({{u"a"_s}}, target);
        // Every kind of failure is reported as the same CannotWrite error.
        QCOMPARE(status.error, SpreadsheetError::CannotWrite);
        QVERIFY(!kw::SpreadsheetMessage(status, target).isEmpty());
        // A failed save does not remove the folder that stands at its target.
        QVERIFY(QFileInfo(Path(u"folder.xlsx"_s)).isDir());
    }

    // Our files as other programs read them: every cell a text cell with the same text.
    void otherProgramsReadOurFiles()
    {
        // Texts that a program could turn into numbers, percentages or formulas if they were not
        // stored as text cells.
        const QList<QStringList> rows{
            {u"1"_s, u"원피스"_s, u"12,345"_s, u"=1+1"_s},
            {u"2"_s, u"连衣裙 👗"_s, u"  blanks  "_s, u"007"_s},
            {u"3"_s, u"men's shoes, \"big\""_s, u"0.31"_s, u"12%"_s},
        };
        ResultTable table;
        MakeFavourites(table, rows);
        QVERIFY(Save(table, u"ours.xlsx"_s).Ok());
        const QList<QStringList> expected = kw::ListSheetTexts(table);

        // OpenpyxlRead hands back the first sheet's name and its cells as [row, column, type,
        // value] arrays, indexed from zero like expected.
        const QJsonObject read = kwtest::OpenpyxlRead(Path(u"ours.xlsx"_s));
        QVERIFY2(!read.isEmpty(), "openpyxl could not read the file");
        QCOMPARE(read[u"sheet"_s].toString(), u"分析"_s);
        int cells = 0;
        for (const QJsonValue &value : read[u"cells"_s].toArray()) {
            const QJsonArray cell = value.toArray();
            const int r = cell[0].toInt();
            const int c = cell[1].toInt();
            // "s" is openpyxl's type for a string cell.
            QCOMPARE(cell[2].toString(), u"s"_s);
            QCOMPARE(cell[3].toString(), expected[r][c]);
            ++cells;
        }
        // Empty texts produce no cell, so openpyxl should report one cell per non-empty text, no
        // more and no fewer.
        int nonEmpty = 0;
        for (const QStringList &row : expected)
            for (const QString &text : row)
                nonEmpty += !text.isEmpty();
        QCOMPARE(cells, nonEmpty);

        // The same file converted to CSV by LibreOffice.
        const QList<QStringList> csv = kwtest::LibreOfficeCsv(Path(u"ours.xlsx"_s), Path(u"lo"_s));
        QVERIFY2(!csv.isEmpty(), "LibreOffice could not convert the file");
        QCOMPARE(csv.size(), expected.size());
        for (int r = 0; r < expected.size(); ++r) {
            QStringList want = expected[r];
            // Trailing empty fields are trimmed on both sides, so only the texts are compared and
            // not how many empty fields a row ends with.
            while (!want.isEmpty() && want.last().isEmpty())
                want.removeLast();
            QStringList got = csv[r];
            while (!got.isEmpty() && got.last().isEmpty())
                got.removeLast();
            QCOMPARE(got, want);
        }
    }

    // A workbook openpyxl wrote: inline strings, numbers, dates, booleans, gaps between rows,
    // columns beyond the list's, formulas.
    void importsWhatOpenpyxlWrote()
    {
        // The helper writes its own workbook; the expected rows below are what its content imports
        // as.
        const QString file = kwtest::OpenpyxlWrite(Path(u"openpyxl"_s));
        QVERIFY2(!file.isEmpty(), "openpyxl could not write its workbook");
        ResultTable list;
        MakeFavourites(list, {{u"1"_s, u"already here"_s}});
        int added = 0;
        QVERIFY(kw::ImportWorkbook(file, list, &added).Ok());
        // Three of its rows carry a keyword and are imported, numbered 2 to 4 after the row
        // already there.
        QCOMPARE(added, 3);
        QList<QStringList> expected{
            {u"1"_s, u"already here"_s},
            {u"2"_s, u"원피스"_s, u"12,345"_s, u"여름"_s},
            {u"3"_s, u"连衣裙 👗"_s, {}, {}, {}, u"extra 6"_s, u"extra 7"_s, u"extra 8"_s,
             u"extra 9"_s, u"extra 10"_s, u"extra 11"_s, u"extra 12"_s},
            {u"4"_s, u"  blanks kept  "_s}, // the formula beside it has no cached text
        };
        // Each expected row is padded to the list's columns, like the rows AllRows returns.
        for (QStringList &row : expected)
            row.resize(list.ColumnCount());
        QList<QStringList> got = AllRows(list);
        QCOMPARE(got, expected);
    }

    // A workbook LibreOffice made from a CSV file: shared strings, numbers as numbers.
    void importsWhatLibreOfficeWrote()
    {
        // Header, then four rows. "4567" becomes a number and the third row has no keyword, so
        // only two rows carry a text keyword; the quoted "1,234" stays a text.
        const QString file = kwtest::LibreOfficeXlsx(
            u"序号,关键词,搜索量\n1,블루투스 이어폰,\"1,234\"\n2,4567,9\n3,,5\n4,캠핑 의자,0.5\n"_s,
            Path(u"lo-import"_s));
        QVERIFY2(!file.isEmpty(), "LibreOffice could not convert the CSV file");
        ResultTable list;
        MakeFavourites(list);
        int added = 0;
        QVERIFY(kw::ImportWorkbook(file, list, &added).Ok());
        QCOMPARE(added, 2);
        // The first column is the import's own numbering, and "1,234" comes in as the text it was.
        QCOMPARE(list.RowTexts(0).mid(0, 3), (QStringList{u"1"_s, u"블루투스 이어폰"_s, u"1,234"_s}));
        // Numbers in other columns are not text cells: they import as empty texts.
        QCOMPARE(list.GetCellText(1, 0), u"2"_s);
        QCOMPARE(list.GetCellText(1, 1), u"캠핑 의자"_s);
        QCOMPARE(list.GetCellText(1, 2), QString());
    }

    // Hand-made workbooks for what a file may hold: each shape and the rows it imports.
    void handMadeWorkbooks_data()
    {
        // Parts built by Workbook and Inline; "imported" is what a favourites list that starts
        // empty holds afterwards, before padding.
        QTest::addColumn<QList<PackagePart>>("parts");
        QTest::addColumn<QList<QStringList>>("imported");

        // Row 1 is taken as the header whatever it holds, and column A is replaced by the import's
        // numbering.
        QTest::newRow("inline strings, header skipped")
            << Workbook({"<row r=\"1\">" + Inline("A1", "#") + Inline("B1", "kw") + "</row>"
                         "<row r=\"2\">" + Inline("A2", "x") + Inline("B2", "alpha") + "</row>"})
            << QList<QStringList>{{u"1"_s, u"alpha"_s}};
        // Shared string 0 joins its two runs, and xml:space keeps the leading blank of " and
        // plain"; the rPh phonetic text is left out.
        QTest::newRow("shared strings, rich text runs, phonetic runs left out")
            << Workbook({"<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"C2\" t=\"s\">"
                         "<v>1</v></c></row>"},
                        "<si><r><rPr><b/></rPr><t>bold</t></r><r><t xml:space=\"preserve\"> "
                        "and plain</t></r><rPh sb=\"0\" eb=\"1\"><t>PHONETIC</t></rPh></si>"
                        "<si><t>second</t></si>")
            << QList<QStringList>{{u"1"_s, u"bold and plain"_s, u"second"_s}};
        // t="str" marks a cached formula result as text; the cell with a numeric cached value
        // reads as no text.
        QTest::newRow("formula with a cached text result counts as text")
            << Workbook({"<row r=\"2\"><c r=\"B2\" t=\"str\"><f>UPPER(\"a\")</f><v>A</v></c>"
                         "<c r=\"C2\"><f>1+1</f><v>2</v></c></row>"})
            << QList<QStringList>{{u"1"_s, u"A"_s, QString()}};
        // Without r attributes, rows count from 1 and cells from column A in document order: the
        // first row is the header, and a, b and c land in A, B and C.
        QTest::newRow("references missing: cells and rows follow in order")
            << Workbook({"<row><c t=\"inlineStr\"><is><t>h0</t></is></c></row>"
                         "<row><c t=\"inlineStr\"><is><t>a</t></is></c>"
                         "<c t=\"inlineStr\"><is><t>b</t></is></c>"
                         "<c t=\"inlineStr\"><is><t>c</t></is></c></row>"})
            << QList<QStringList>{{u"1"_s, u"b"_s, u"c"_s}};
        // Rows are imported in row-number order, not file order, and a gap up to row 5000 adds no
        // empty rows.
        QTest::newRow("rows skip numbers and come out of order")
            << Workbook({"<row r=\"9\">" + Inline("B9", "nine") + "</row>"
                         "<row r=\"3\">" + Inline("B3", "three") + "</row>"
                         "<row r=\"5000\">" + Inline("B5000", "far") + "</row>"})
            << QList<QStringList>{{u"1"_s, u"three"_s}, {u"2"_s, u"nine"_s}, {u"3"_s, u"far"_s}};
        QTest::newRow("cells out of order within a row")
            << Workbook({"<row r=\"2\">" + Inline("C2", "c") + Inline("B2", "b") + "</row>"})
            << QList<QStringList>{{u"1"_s, u"b"_s, u"c"_s}};
        // Lists sheet2.xml first, so reading sheet1.xml would give the wrong text.
        QTest::newRow("sheet 0 is the workbook's first, not the first file")
            << Workbook({"<row r=\"2\">" + Inline("B2", "from sheet1.xml") + "</row>",
                         "<row r=\"2\">" + Inline("B2", "from the first sheet") + "</row>"},
                        QByteArray(), {1, 0})
            << QList<QStringList>{{u"1"_s, u"from the first sheet"_s}};
        // _x000D_ decodes to a carriage return, and _x005F_ is an escaped underscore, so the
        // "_x0041_" after it stays as literal text.
        QTest::newRow("escaped characters")
            << Workbook({"<row r=\"2\">" + Inline("B2", "a_x000D_b_x005F_x0041_") + "</row>"})
            << QList<QStringList>{{u"1"_s, u"a\rb_x0041_"_s}};
        // Empty text, the number 12, a boolean, a row without column B, and shared string 7 in a
        // workbook with no strings part are all skipped; only B7 is imported.
        QTest::newRow("empty, numeric, boolean and missing keyword cells are skipped")
            << Workbook({"<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t></t></is></c></row>"
                         "<row r=\"3\"><c r=\"B3\"><v>12</v></c></row>"
                         "<row r=\"4\"><c r=\"B4\" t=\"b\"><v>1</v></c></row>"
                         "<row r=\"5\">" + Inline("C5", "no keyword") + "</row>"
                         "<row r=\"6\"><c r=\"B6\" t=\"s\"><v>7</v></c></row>"
                         "<row r=\"7\">" + Inline("B7", "kept") + "</row>"})
            << QList<QStringList>{{u"1"_s, u"kept"_s}};
        // Character references and the predefined entities decode, CDATA text joins the text after
        // it, and a row written with another prefix for the same namespace is read like the rest.
        QTest::newRow("character references, CDATA, prefixed names")
            << Workbook({"<row r=\"2\">" + Inline("B2", "&#50896;&#xD53C;&#49828; &lt;&amp;&gt;")
                         + "<c r=\"C2\" t=\"inlineStr\"><is><t><![CDATA[<raw> & ]]>text</t></is></c>"
                         "</row><x:row xmlns:x=\"" + Main.toUtf8() + "\" r=\"3\"><x:c r=\"B3\" "
                         "t=\"inlineStr\"><x:is><x:t>prefixed</x:t></x:is></x:c></x:row>"})
            << QList<QStringList>{{u"1"_s, u"원피스 <&>"_s, u"<raw> & text"_s}, {u"2"_s, u"prefixed"_s}};
        // A file holding only the header imports nothing and is still not refused.
        QTest::newRow("only a header") << Workbook({"<row r=\"1\">" + Inline("B1", "kw") + "</row>"})
                                       << QList<QStringList>{};
        // L is the list's twelfth and last column; M is dropped, and XFD, the last column a sheet
        // allows, is dropped without an error.
        QTest::newRow("columns beyond the list's are dropped")
            << Workbook({"<row r=\"2\">" + Inline("B2", "k") + Inline("L2", "last")
                         + Inline("M2", "dropped") + Inline("XFD2", "far") + "</row>"})
            << QList<QStringList>{{u"1"_s, u"k"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"last"_s}};
    }

    // Imports each hand-made package, then checks that reading from a file and from its bytes
    // agree.
    void handMadeWorkbooks()
    {
        QFETCH(QList<PackagePart>, parts);
        QFETCH(QList<QStringList>, imported);
        const QString file = Path(u"hand-made.xlsx"_s);
        QVERIFY(kwtest::WritePackage(file, parts));
        ResultTable list;
        MakeFavourites(list);
        // Called without a count pointer.
        const SpreadsheetStatus status = kw::ImportWorkbook(file, list);
        // On failure, the message for the status is printed.
        QVERIFY2(status.Ok(), qPrintable(kw::SpreadsheetMessage(status, file)));
        QList<QStringList> expected = imported;
        for (QStringList &row : expected)
            row.resize(list.ColumnCount());
        QCOMPARE(AllRows(list), expected);

        // The same bytes read from memory give the same sheet.
        QFile bytes(file);
        QVERIFY(bytes.open(QIODevice::ReadOnly));
        SheetContent fromFile;
        SheetContent fromData;
        QVERIFY(kw::ReadFirstSheet(file, &fromFile).Ok());
        QVERIFY(kw::ReadFirstSheetFromData(bytes.readAll(), &fromData).Ok());
        QCOMPARE(SheetTexts(fromData), SheetTexts(fromFile));
    }

    // The scanner steps over comments and processing instructions in a loop: any number of them
    // in a row reads, whatever the build's optimisation makes of the code (200,000 of them
    // once took a frame of the stack each).
    void manyCommentsInARow()
    {
        // 200,000 empty comments and 200,000 processing instructions in a row, inside a worksheet
        // root without a namespace.
        const QByteArray sheetXml = "<worksheet><sheetData><row r=\"2\">"
            + QByteArray("<!---->").repeated(200'000) + QByteArray("<?pi?>").repeated(200'000)
            + Inline("B2", "after") + "</row></sheetData></worksheet>";
        SheetContent sheet;
        const SpreadsheetStatus status = kw::ReadSheetXml(sheetXml, {}, &sheet);
        QVERIFY2(status.Ok(), qPrintable(status.detail));
        // B2 alone: a two-by-two grid with the text at row 1, column 1.
        QCOMPARE(SheetTexts(sheet), (QList<QStringList> {{{}, {}}, {{}, u"after"_s}}));
    }

    // A workbook whose relationships name the same strings part many times: it is read once,
    // so the strings' numbers are those of the part (the third refers to nothing), and the file
    // costs what one read costs.
    void aPartNamedManyTimesIsReadOnce()
    {
        // Three cells refer to strings 0, 1 and 2, but the part holds only two.
        QList<PackagePart> parts
            = Workbook({"<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"C2\" t=\"s\">"
                        "<v>1</v></c><c r=\"D2\" t=\"s\"><v>2</v></c></row>"},
                "<si><t>first</t></si><si><t>second</t></si>");
        QByteArray more;
        // 400 more relationships to the same part, with a relative target where the first one is
        // absolute.
        for (int i = 0; i < 400; ++i)
            more += "<Relationship Id=\"rIdS" + QByteArray::number(i)
                + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                  "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        // Spliced into the workbook's relationships before the package is written.
        for (PackagePart &part : parts)
            if (part.name == u"xl/_rels/workbook.xml.rels"_s)
                part.content.replace("</Relationships>", more + "</Relationships>");
        const QString file = Path(u"strings-400-times.xlsx"_s);
        QVERIFY(kwtest::WritePackage(file, parts));
        SheetContent sheet;
        const SpreadsheetStatus status = kw::ReadFirstSheet(file, &sheet);
        QVERIFY2(status.Ok(), qPrintable(kw::SpreadsheetMessage(status, file)));
        // D2 refers to string 2, which does not exist, so it reads as not text.
        QCOMPARE(
            SheetTexts(sheet)[1], (QStringList {{}, u"first"_s, u"second"_s, u"<not text>"_s}));
        // Its parts unpack to a few kilobytes in all: within a budget of just that.
        qint64 unpacked = 0;
        for (const PackagePart &part : parts)
            unpacked += part.content.size();
        // The budget is the parts' total size in bytes and 5 items, the two strings plus the three
        // cells; the read stays within it.
        QVERIFY(kw::ReadFirstSheet(file, &sheet, kw::SheetColumnLimit, {unpacked, 5}).Ok());
    }

    // The whole file is held to one budget: the bytes unpacked from all parts together, and the
    // strings and cells together. Past it the file is refused as damaged.
    void wholeFileBudget_data()
    {
        QTest::addColumn<qint64>("bytesMore"); // budget beyond what the parts unpack to
        QTest::addColumn<qint64>("items"); // strings and cells; the file holds 2 and 3
        QTest::addColumn<kw::SpreadsheetError>("error");
        // Items are 5, the two strings plus the three cells B2 to D2; the styled empty E2 is not
        // counted.
        QTest::newRow("exactly the budget") << qint64(0) << qint64(5) << SpreadsheetError::None;
        QTest::newRow("one byte short") << qint64(-1) << qint64(5) << SpreadsheetError::Damaged;
        QTest::newRow("one cell short") << qint64(0) << qint64(4) << SpreadsheetError::Damaged;
        // With one item, the budget runs out while the two strings are read, before any cell.
        QTest::newRow("room for one string only")
            << qint64(0) << qint64(1) << SpreadsheetError::Damaged;
    }
    // Reads one fixed workbook under budgets around its exact cost.
    void wholeFileBudget()
    {
        QFETCH(qint64, bytesMore);
        QFETCH(qint64, items);
        QFETCH(kw::SpreadsheetError, error);
        const QList<PackagePart> parts
            = Workbook({"<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"C2\" t=\"s\">"
                        "<v>1</v></c>"
                           + Inline("D2", "third") + "<c r=\"E2\" s=\"1\"/></row>"},
                "<si><t>first</t></si><si><t>second</t></si>");
        // What the parts unpack to, summed over their XML.
        qint64 unpacked = 0;
        for (const PackagePart &part : parts)
            unpacked += part.content.size();
        const QString file = Path(u"budget.xlsx"_s);
        QVERIFY(kwtest::WritePackage(file, parts));
        SheetContent sheet;
        const SpreadsheetStatus status
            = kw::ReadFirstSheet(file, &sheet, kw::SheetColumnLimit, {unpacked + bytesMore, items});
        QCOMPARE(status.error, error);
        if (error == SpreadsheetError::None) {
            // Four columns: the styled empty E2 does not widen the sheet.
            QCOMPARE(SheetTexts(sheet)[1], (QStringList {{}, u"first"_s, u"second"_s, u"third"_s}));
        } else {
            // The Damaged message begins by naming the file.
            QVERIFY(kw::SpreadsheetMessage(status, file).startsWith(u"文件 %1 已损坏"_s.arg(file)));
            // A refused read keeps none of the rows read before the budget ran out.
            QVERIFY(sheet.rows.isEmpty());
        }
    }

    // Files an import refuses, with the reason; the list stays as it was.
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // written as the file unless null
        QTest::addColumn<QList<PackagePart>>("parts"); // else a package of these
        QTest::addColumn<kw::SpreadsheetError>("error");
        // A null array, unlike QByteArray(""), which still writes an empty file.
        const QByteArray none;

        // Nothing is written for this name, so the file is missing.
        QTest::newRow("missing file") << u"missing.xlsx"_s << none << QList<PackagePart>{}
                                      << SpreadsheetError::CannotRead;
        // The test body creates this folder, and reading it fails like a missing file.
        QTest::newRow("a folder") << u"folder.xlsx"_s << none << QList<PackagePart>{}
                                  << SpreadsheetError::CannotRead;
        // A file that is present but is no zip at all is NotWorkbook rather than CannotRead.
        QTest::newRow("empty file") << u"empty.xlsx"_s << QByteArray("") << QList<PackagePart>{}
                                    << SpreadsheetError::NotWorkbook;
        QTest::newRow("a text file") << u"text.xlsx"_s << QByteArray("序号,关键词\n1,a\n")
                                     << QList<PackagePart>{} << SpreadsheetError::NotWorkbook;
        QTest::newRow("a zip without a workbook")
            << u"zip.xlsx"_s << none << QList<PackagePart>{{u"hello.txt"_s, "hello"}}
            << SpreadsheetError::NotWorkbook;
        // A workbook that lists no sheets is NotWorkbook, not Damaged.
        QTest::newRow("a workbook without sheets")
            << u"nosheet.xlsx"_s << none
            << QList<PackagePart>{{u"xl/workbook.xml"_s, "<workbook><sheets/></workbook>"}}
            << SpreadsheetError::NotWorkbook;
        // The workbook lists s1 with rId1, but there is neither a relationship nor a part, so this
        // is Damaged rather than NotWorkbook.
        QTest::newRow("a sheet whose part is missing")
            << u"nopart.xlsx"_s << none
            << Workbook({}, QByteArray(), {0}) << SpreadsheetError::Damaged;
        // The c and is elements are never closed.
        QTest::newRow("malformed XML")
            << u"malformed.xlsx"_s << none
            << Workbook({"<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>a</t></row>"})
            << SpreadsheetError::Damaged;
        // A document type declaration is refused as Damaged, even though its entities are defined.
        QTest::newRow("a document type declaration")
            << u"dtd.xlsx"_s << none
            << QList<PackagePart>{{u"xl/workbook.xml"_s,
                                   "<?xml version=\"1.0\"?><!DOCTYPE workbook [<!ENTITY a "
                                   "\"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                                   "<workbook><sheets>&b;</sheets></workbook>"}}
            << SpreadsheetError::Damaged;
        // An entity no declaration defines is Damaged.
        QTest::newRow("an entity nobody defined")
            << u"entity.xlsx"_s << none << Workbook({"<row r=\"2\">" + Inline("B2", "&bomb;") + "</row>"})
            << SpreadsheetError::Damaged;
        // The same refusal when the declaration sits in the sheet rather than in the workbook.
        QList<PackagePart> sheetWithDtd = Workbook({QByteArray()});
        for (PackagePart &part : sheetWithDtd)
            if (part.name == u"xl/worksheets/sheet1.xml"_s)
                part.content = "<!DOCTYPE worksheet [<!ENTITY a \"b\">]><worksheet><sheetData>"
                               "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>&a;</t></is></c>"
                               "</row></sheetData></worksheet>";
        QTest::newRow("a document type declaration in the sheet")
            << u"sheetdtd.xlsx"_s << none << sheetWithDtd << SpreadsheetError::Damaged;
        QTest::newRow("tags that do not match")
            << u"mismatch.xlsx"_s << none
            << Workbook({"<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>a</is></t></c></row>"})
            << SpreadsheetError::Damaged;
        // A fault in a later row fails the whole read, and the good row before it is not imported.
        QTest::newRow("a fault after good rows")
            << u"late-fault.xlsx"_s << none
            << Workbook({"<row r=\"2\">" + Inline("B2", "good") + "</row><row r=\"3\">"
                         + Inline("B3", "&bad;") + "</row>"})
            << SpreadsheetError::Damaged;
        // 50,000 x's with each run of five replaced gives 10,000 "<a>" tags opened and never
        // closed.
        QTest::newRow("endless nesting")
            << u"nested.xlsx"_s << none
            << Workbook({"<row r=\"2\">" + QByteArray(10000 * 5, 'x').replace("xxxxx", "<a>")
                         + "</row>"})
            << SpreadsheetError::Damaged;
        // One past row 1,048,576, the last a sheet allows.
        QTest::newRow("a row beyond the sheet")
            << u"row.xlsx"_s << none << Workbook({"<row r=\"1048577\">" + Inline("B1", "a") + "</row>"})
            << SpreadsheetError::Damaged;
        // XFE is one past XFD, the last column a sheet allows.
        QTest::newRow("a column beyond the sheet")
            << u"column.xlsx"_s << none << Workbook({"<row r=\"2\">" + Inline("XFE2", "a") + "</row>"})
            << SpreadsheetError::Damaged;
        // 3 MiB of one repeated letter packs to very little, so the part unpacks to far more than
        // its packed size.
        QTest::newRow("unpacks 1000 times its size")
            << u"ratio.xlsx"_s << none
            << Workbook({"<row r=\"2\">" + Inline("B2", QByteArray(3 * 1024 * 1024, 'a')) + "</row>"})
            << SpreadsheetError::TooLarge;
    }

    // Writes each refused file, checks the import error and message, and checks that the list and
    // a read sheet keep nothing.
    void refusedFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QList<PackagePart>, parts);
        QFETCH(kw::SpreadsheetError, error);
        // Needed by the "a folder" row; harmless for the others.
        QVERIFY(QDir().mkpath(Path(u"folder.xlsx"_s)));
        const QString file = Path(name);
        // Non-null content is written raw, even when empty; otherwise the parts are zipped; with
        // neither, the file is left missing.
        if (!content.isNull()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // out closes when the block ends, before the import opens the file.
            out.write(content);
        } else if (!parts.isEmpty()) {
            QVERIFY(kwtest::WritePackage(file, parts));
        }
        ResultTable list;
        MakeFavourites(list, {{u"1"_s, u"stays"_s}});
        const SpreadsheetStatus status = kw::ImportWorkbook(file, list);
        QCOMPARE(status.error, error);
        // Every message names the file it is about.
        QVERIFY(kw::SpreadsheetMessage(status, file).contains(file));
        QCOMPARE(list.RowCount(), 1);
        // A failed read hands back nothing, not the rows before the fault.
        SheetContent sheet;
        // Preset so the check below shows a failed read resets lastRow to 0 rather than leaving it
        // as it was.
        sheet.lastRow = 7;
        QCOMPARE(kw::ReadFirstSheet(file, &sheet).error, error);
        QVERIFY(sheet.rows.isEmpty());
        QCOMPARE(sheet.lastRow, 0);
        QCOMPARE(sheet.lastColumn, 0);
    }

    // Damage inside the package: a cut file, a part whose checksum fails, a part that claims
    // to unpack beyond the limit.
    void damagedPackages()
    {
        // 2,000 rows make the sheet's packed data long enough that 200 bytes past its name still
        // lies inside it.
        ResultTable table;
        QList<QStringList> rows;
        for (int i = 0; i < 2000; ++i)
            rows.append({QString::number(i + 1), u"keyword %1 키워드"_s.arg(i)});
        MakeFavourites(table, rows);
        QVERIFY(Save(table, u"whole.xlsx"_s).Ok());
        QFile whole(Path(u"whole.xlsx"_s));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();

        SheetContent sheet;
        // Keeping the first half loses the zip's central directory, which comes at the end of the
        // file.
        QByteArray cut = bytes.left(bytes.size() / 2);
        QCOMPARE(kw::ReadFirstSheetFromData(cut, &sheet).error, SpreadsheetError::Damaged);

        // Flip a byte inside the sheet's packed data (its local header comes first).
        const QByteArray part = "xl/worksheets/sheet1.xml";
        // indexOf finds the first occurrence of the name, the local header's, which comes before
        // that part's packed data.
        const qsizetype inside = bytes.indexOf(part) + part.size() + 200;
        QVERIFY(inside > 200 && inside < bytes.size());
        QByteArray flipped = bytes;
        // XOR with 0x55 always changes the byte, so the part no longer unpacks or its checksum
        // fails.
        flipped[inside] = char(flipped[inside] ^ 0x55);
        QCOMPARE(kw::ReadFirstSheetFromData(flipped, &sheet).error, SpreadsheetError::Damaged);

        const QString huge = Path(u"huge.xlsx"_s);
        // A small, valid package whose header is then rewritten to claim 300,000,000 bytes
        // unpacked.
        QVERIFY(kwtest::WritePackage(huge, Workbook({"<row r=\"2\">" + Inline("B2", "a") + "</row>"})));
        QVERIFY(kwtest::ClaimUnpackedSize(huge, u"xl/worksheets/sheet1.xml"_s, 300'000'000));
        const SpreadsheetStatus status = kw::ReadFirstSheet(huge, &sheet);
        // The real content is tiny, so TooLarge comes from the claimed size alone.
        QCOMPARE(status.error, SpreadsheetError::TooLarge);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_Spreadsheet)
#include "tst_spreadsheet.moc"
