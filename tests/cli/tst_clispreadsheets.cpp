/*
 * Runs kwdesk-cli query with --xlsx, and favourites import and export, as child processes against
 * a SimulatedWorld started once for the class. Each test gets its own TemporaryHome. The resulting
 * workbooks are read back with kw::ReadFirstSheet through SheetTexts and compared with the JSON
 * the command printed or with what was put into FavouritesStore. Favourites are seeded through a
 * store opened at its default path, reloaded and appended to inside its own block. The block ends
 * before the CLI runs, so the store object is destroyed first.
 */
#include "cli/CliRun.h"
#include "core/results/FavouritesStore.h"
#include "core/results/ListSpreadsheet.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/simulator/SimulatedWorld.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using kw::FavouritesStore;
using kwtest::RunCli;

namespace {

// A sheet's texts row by row, as far as its last row and column.
QList<QStringList> SheetTexts(const QString &path)
{
    // Builds a lastRow by lastColumn grid of empty texts and fills each stored cell by its row
    // index and column, so cells the file leaves out read as empty. An unreadable file gives an
    // empty list, which the callers treat as a failure.
    kw::SheetContent sheet;
    if (!kw::ReadFirstSheet(path, &sheet).Ok())
        return {};
    QList<QStringList> texts(sheet.lastRow, QStringList(sheet.lastColumn));
    for (const kw::SheetRow &row : sheet.rows)
        for (const kw::SheetCell &cell : row.cells)
            texts[row.index][cell.column] = cell.text;
    return texts;
}

// Values that are not strings become empty texts.
QStringList Strings(const QJsonArray &array)
{
    QStringList texts;
    for (const QJsonValue &value : array)
        texts.append(value.toString());
    return texts;
}

} // namespace

// kwdesk-cli's workbooks: a query's lists saved with --xlsx, and the favourites imported from
// and exported to .xlsx files.
class tst_CliSpreadsheets : public QObject
{
    Q_OBJECT

private:
    // Started once for the class and not reset between tests.
    kwtest::SimulatedWorld m_world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }

    // The five workbooks hold what the document lists, as the window would save them.
    void queryWithWorkbooks()
    {
        kwtest::TemporaryHome home;
        const QString folder = home.FilePath(u"out/원피스"_s); // made by the command
        const kwtest::CliOutcome outcome = RunCli({u"query"_s, u"원피스"_s, u"--xlsx"_s, folder});
        QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
        // The command reports five lists. Each list must be saved as a workbook named after it,
        // with its columns as the first row and its rows in order.
        const QJsonObject lists = QJsonDocument::fromJson(outcome.out).object()[u"lists"_s].toObject();
        QCOMPARE(lists.size(), 5);
        for (const QString &name : lists.keys()) {
            const QList<QStringList> sheet = SheetTexts(folder + u'/' + name + u".xlsx"_s);
            const QJsonObject list = lists[name].toObject();
            QVERIFY2(!sheet.isEmpty(), qPrintable(name));
            QCOMPARE(sheet[0], Strings(list[u"columns"_s].toArray()));
            const QJsonArray rows = list[u"rows"_s].toArray();
            QCOMPARE(sheet.size(), rows.size() + 1);
            for (int r = 0; r < rows.size(); ++r)
                QCOMPARE(sheet[r + 1], Strings(rows[r].toArray()));
        }
        // The folder holds those five workbooks and no other file.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 5);
    }

    void queryCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("errContains");
        // Usage errors must exit 2, and a folder that cannot be created must exit 1. Either way
        // stderr must mention the given text.
        QTest::newRow("--xlsx without a folder")
            << QStringList {u"query"_s, u"원피스"_s, u"--xlsx"_s} << 2 << u"--xlsx"_s;
        QTest::newRow("--xlsx before the keyword, no keyword")
            << QStringList {u"query"_s, u"--xlsx"_s, u"/tmp"_s} << 2 << u"请输入关键词"_s;
        QTest::newRow("two keywords") << QStringList {u"query"_s, u"a"_s, u"b"_s} << 2
                                      << u"one keyword"_s;
        QTest::newRow("an unknown option") << QStringList {u"query"_s, u"a"_s, u"--json"_s} << 2
                                           << u"--json"_s;
        QTest::newRow("a folder that cannot be made")
            << QStringList {u"query"_s, u"원피스"_s, u"--xlsx"_s, u"/proc/kwdesk"_s} << 1
            << u"/proc/kwdesk"_s;
    }

    void queryCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, errContains);
        kwtest::TemporaryHome home;
        const kwtest::CliOutcome outcome = RunCli(arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(outcome.err).contains(errContains), outcome.err.constData());
    }

    // Exported, cleared and imported again: the same favourites, numbered anew after those there.
    void favouritesExportAndImport()
    {
        kwtest::TemporaryHome home;
        {
            FavouritesStore store(FavouritesStore::DefaultFilePath());
            store.Reload();
            // The first field is left empty in both favourites. The second favourite holds a
            // formula-like text and a number with a comma, and both must survive export and import
            // as plain texts.
            QCOMPARE(store.Append({{QString(), u"원피스"_s, u"패션의류"_s},
                                   {QString(), u"=1+1"_s, QString(), u"12,345"_s}}),
                     FavouritesStore::Status::Done);
        }
        // The name is given without an ending, so .xlsx is added, and the printed file path shows
        // the added ending.
        kwtest::CliOutcome outcome = RunCli({u"favourites"_s, u"export"_s, home.FilePath(u"mine"_s)});
        QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
        const QJsonObject written = QJsonDocument::fromJson(outcome.out).object();
        QCOMPARE(written[u"file"_s].toString(), home.FilePath(u"mine.xlsx"_s));
        QCOMPARE(written[u"rows"_s].toInt(), 2);
        const QList<QStringList> sheet = SheetTexts(home.FilePath(u"mine.xlsx"_s));
        // A title row plus the two favourites.
        QCOMPARE(sheet.size(), 3);
        QCOMPARE(sheet[0], FavouritesStore::ColumnTitles());

        // The store was not cleared, so the imported two come after the existing two and are
        // numbered 3 and 4.
        outcome = RunCli({u"favourites"_s, u"import"_s, home.FilePath(u"mine.xlsx"_s)});
        QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
        const QJsonArray rows = QJsonDocument::fromJson(outcome.out).object()[u"rows"_s].toArray();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(Strings(rows[2].toArray()).mid(0, 4),
                 (QStringList {u"3"_s, u"원피스"_s, u"패션의류"_s, QString()}));
        QCOMPARE(Strings(rows[3].toArray()).mid(0, 4),
                 (QStringList {u"4"_s, u"=1+1"_s, QString(), u"12,345"_s}));
    }

    // Errors: the reason on stderr, exit status 1, the favourites as they were.
    // A favourite longer than a cell, with characters the file escapes, is saved cut to fit
    // after escaping (exit 0), not refused by the writer.
    void aLongEscapedFavouriteIsExported()
    {
        kwtest::TemporaryHome home;
        // The 32760 plain characters plus QChar(1), which the file writes as the seven-character
        // escape _x0001_, make 32767. So QChar(2) and "_x" no longer fit, and the cell reads back
        // as keyword.left(32761).
        const QString keyword = QString(32760, u'가') + QChar(1) + QChar(2) + u"_x"_s;
        {
            FavouritesStore store(FavouritesStore::DefaultFilePath());
            store.Reload();
            QCOMPARE(
                store.Append({{QString(), keyword, u"패션의류"_s}}), FavouritesStore::Status::Done);
        }
        const kwtest::CliOutcome outcome
            = RunCli({u"favourites"_s, u"export"_s, home.FilePath(u"long.xlsx"_s)});
        QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
        const QList<QStringList> sheet = SheetTexts(home.FilePath(u"long.xlsx"_s));
        QCOMPARE(sheet.size(), 2);
        QCOMPARE(sheet[1].mid(1, 2), (QStringList {keyword.left(32761), u"패션의류"_s}));
    }

    void favouritesFileErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("errContains");
        QTest::newRow("import a text file")
            << QStringList {u"favourites"_s, u"import"_s, u"notes.txt"_s} << 1 << u"不是 Excel"_s;
        QTest::newRow("import a missing file")
            << QStringList {u"favourites"_s, u"import"_s, u"gone.xlsx"_s} << 1 << u"gone.xlsx"_s;
        QTest::newRow("export into a missing folder")
            << QStringList {u"favourites"_s, u"export"_s, u"no/such/folder/f"_s} << 1
            << u"f.xlsx"_s;
        QTest::newRow("import without a file") << QStringList {u"favourites"_s, u"import"_s} << 2
                                               << u"import FILE"_s;
        QTest::newRow("export with two files")
            << QStringList {u"favourites"_s, u"export"_s, u"a"_s, u"b"_s} << 2 << u"export FILE"_s;
    }

    void favouritesFileErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, errContains);
        kwtest::TemporaryHome home;
        {
            FavouritesStore store(FavouritesStore::DefaultFilePath());
            store.Reload();
            // One favourite is stored, so the check at the end compares a file that is not empty.
            QCOMPARE(store.Append({{QString(), u"stays"_s}}), FavouritesStore::Status::Done);
        }
        QVERIFY(kwtest::WriteFile(home.FilePath(u"notes.txt"_s), "not a workbook"));
        // Arguments with a dot or slash are file names and are moved under the temporary home.
        // Plain words such as a and b stay as they are.
        for (QString &argument : arguments)
            if (argument.contains(u'.') || argument.contains(u'/'))
                argument = home.FilePath(argument);
        const QByteArray before = kwtest::ReadFile(FavouritesStore::DefaultFilePath());
        const kwtest::CliOutcome outcome = RunCli(arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(outcome.err).contains(errContains), outcome.err.constData());
        // No failed or rejected command may change the stored favourites by a single byte.
        QCOMPARE(kwtest::ReadFile(FavouritesStore::DefaultFilePath()), before);
    }
};

QTEST_GUILESS_MAIN(tst_CliSpreadsheets)
#include "tst_clispreadsheets.moc"
