/*
 * Tests saving a result list to an .xlsx workbook and importing one into a list through
 * SpreadsheetTasks. initTestCase installs answerers once: every message box is recorded and
 * answered Ok, and every file dialog is recorded and answered with m_nextFile, but only for the
 * Excel filter. init clears the recorded statuses, boxes and dialogs before each test. Each test
 * fills a table with Favourites and creates the tasks with a callback that appends status texts to
 * m_status. It then waits on Finished, whose arguments are the SpreadsheetStatus and the file
 * path.
 */
#include "core/results/ListSpreadsheet.h"
#include "core/results/ResultListTexts.h"
#include "core/results/ResultTable.h"
#include "gui/results/SpreadsheetTasks.h"
#include "gui/ui/FileDialogs.h"
#include "gui/ui/MessageBoxes.h"

#include "support/WindowLanguage.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;
using kw::SpreadsheetError;
using kw::SpreadsheetStatus;
using kw::gui::SpreadsheetTasks;

// Lets SpreadsheetError be held in a QVariant so it can be a QTest data column and a QFETCH
// target.
Q_DECLARE_METATYPE(kw::SpreadsheetError)

namespace {

// Uses the favourites column set. Column one numbers rows from 1, column two carries the row
// index, and column three is r*37 in the locale's digit grouping (for r = 2 that is 74).
void Favourites(kw::ResultTable &table, int rows)
{
    table.LoadColumnsText(kw::ColumnsTextFor(kw::ResultListKind::Favourites));
    QList<QStringList> texts;
    for (int r = 0; r < rows; ++r)
        texts.append({QString::number(r + 1), u"키워드 %1"_s.arg(r), u"%L1"_s.arg(r * 37)});
    table.AppendRows(texts);
}

} // namespace

// Saving and importing from a window: dialogs answered by the test, the work off the GUI
// thread, the outcome in the status texts or a message box.
class tst_SpreadsheetTasks : public QObject
{
    Q_OBJECT

private:
    // Holds every file the tests write, and is removed with the test object.
    QTemporaryDir m_dir;
    QWidget m_window;
    QStringList m_status;
    QList<kw::gui::MessageBoxRequest> m_boxes;
    // The path the dialog answerer gives. An empty value makes a dialog act as cancelled.
    QString m_nextFile;
    // Records each dialog opened, so tests can count dialogs and check their mode.
    QList<kw::gui::FileDialogMode> m_dialogs;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Needed so QSignalSpy can store SpreadsheetStatus arguments and
        // value<SpreadsheetStatus>() can read them back.
        qRegisterMetaType<kw::SpreadsheetStatus>();
        kw::gui::SetMessageBoxAnswerer([this](const kw::gui::MessageBoxRequest &request) {
            m_boxes.append(request);
            return QMessageBox::Ok;
        });
        kw::gui::SetFileDialogAnswerer([this](kw::gui::FileDialogMode mode, const QString &filter) {
            m_dialogs.append(mode);
            // Any filter other than the Excel one gets an empty answer, as if cancelled.
            return filter == u"Excel(*.xlsx)"_s ? m_nextFile : QString();
        });
    }

    void init()
    {
        m_status.clear();
        m_boxes.clear();
        m_dialogs.clear();
    }

    // A large save runs while the window goes on: the GUI thread serves events before the
    // save ends, a second save meanwhile is refused, and progress reaches the status bar.
    void savesOffTheGuiThread()
    {
        kw::ResultTable list;
        // With 100000 rows the save lasts long enough for the zero-delay timer to fire before
        // Finished.
        Favourites(list, 100000);
        SpreadsheetTasks tasks(&m_window, [this](const QString &text) { m_status.append(text); });
        QSignalSpy finished(&tasks, &SpreadsheetTasks::Finished);
        m_nextFile = m_dir.filePath(u"large"_s);
        bool servedMeanwhile = false;
        // The single shot only runs when the event loop turns, which first happens inside
        // finished.wait. Finding no Finished yet proves the save did not block the GUI thread.
        QTimer::singleShot(0, this, [&] { servedMeanwhile = finished.isEmpty(); });

        tasks.SaveList(list);
        QCOMPARE(m_dialogs, QList {kw::gui::FileDialogMode::Save});
        QVERIFY(tasks.IsBusy());
        // While busy, a second call opens no dialog, so the dialog count stays at 1.
        tasks.SaveList(list); // refused, without a dialog
        QCOMPARE(m_dialogs.size(), 1);
        QVERIFY(m_status.last().contains(u"请稍候"_s));

        QVERIFY(finished.wait(120000));
        QVERIFY(servedMeanwhile);
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished[0][0].value<SpreadsheetStatus>().Ok());
        // The dialog answer had no extension, and the reported path has ".xlsx" added.
        QCOMPARE(finished[0][1].toString(), m_dir.filePath(u"large.xlsx"_s));
        QVERIFY(m_status.contains(u"正在保存数据 100000/100000"_s));
        QVERIFY(m_status.last().startsWith(u"保存完毕"_s));
        QVERIFY(m_boxes.isEmpty());

        kw::SheetContent sheet;
        QVERIFY(kw::ReadFirstSheet(m_dir.filePath(u"large.xlsx"_s), &sheet).Ok());
        // 100000 data rows plus the title row give a last row of 100001.
        QCOMPARE(sheet.lastRow, 100001);
    }

    void cancelledDialogDoesNothing()
    {
        kw::ResultTable list;
        Favourites(list, 3);
        SpreadsheetTasks tasks(&m_window, [this](const QString &text) { m_status.append(text); });
        // With the answer empty, both calls open a dialog and then start nothing: no status text,
        // and the list keeps its 3 rows.
        m_nextFile.clear();
        tasks.SaveList(list);
        tasks.ImportInto(list);
        QCOMPARE(m_dialogs.size(), 2);
        QVERIFY(!tasks.IsBusy());
        QVERIFY(m_status.isEmpty());
        QCOMPARE(list.RowCount(), 3);
    }

    // A failure is told with its reason; an import that fails leaves the list alone.
    void failuresAreTold_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("file");
        QTest::addColumn<kw::SpreadsheetError>("error");
        QTest::newRow("save into a missing folder")
            << true << u"no-such-folder/list"_s << SpreadsheetError::CannotWrite;
        QTest::newRow("import a text file")
            << false << u"notes.xlsx"_s << SpreadsheetError::NotWorkbook;
        QTest::newRow("import a missing file")
            << false << u"gone.xlsx"_s << SpreadsheetError::CannotRead;
    }

    void failuresAreTold()
    {
        QFETCH(bool, save);
        QFETCH(QString, file);
        QFETCH(kw::SpreadsheetError, error);
        // Every data row writes notes.xlsx, so the text-file case finds a file that is not a
        // workbook. gone.xlsx is never created.
        QFile notes(m_dir.filePath(u"notes.xlsx"_s));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a workbook");
        notes.close();

        kw::ResultTable list;
        Favourites(list, 2);
        SpreadsheetTasks tasks(&m_window, [this](const QString &text) { m_status.append(text); });
        QSignalSpy finished(&tasks, &SpreadsheetTasks::Finished);
        // The file is relative to the temporary folder. For the save case its parent folder does
        // not exist.
        m_nextFile = m_dir.filePath(file);
        if (save)
            tasks.SaveList(list);
        else
            tasks.ImportInto(list);
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished[0][0].value<SpreadsheetStatus>().error, error);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(m_boxes[0].caption, save ? u"保存数据"_s : u"导入数据"_s);
        QVERIFY(m_boxes[0].text.contains(m_dir.filePath(file)));
        // After a failure the list still has its 2 rows, whichever call failed.
        QCOMPARE(list.RowCount(), 2);
        QVERIFY(m_status.last().endsWith(u"失败"_s));
    }

    // In Korean and English the window tells how a save went in that language, while the
    // workbook keeps the list's Chinese titles, as files always do.
    void toldInTheWindowsLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("cannotWrite");
        QTest::addColumn<QString>("failed");
        QTest::newRow("ko") << int(kw::UiLanguage::Korean) << u"저장 완료: 2행 → %1"_s
                            << u"데이터 저장"_s << u"파일 %1에 쓸 수 없습니다"_s
                            << u"데이터 저장 실패"_s;
        QTest::newRow("en") << int(kw::UiLanguage::English) << u"Saved: 2 row(s) → %1"_s
                            << u"Save data"_s << u"Cannot write the file %1"_s
                            << u"Saving data failed"_s;
    }

    void toldInTheWindowsLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, saved);
        QFETCH(QString, caption);
        QFETCH(QString, cannotWrite);
        QFETCH(QString, failed);
        // Installs the language for the scope of this test function.
        const kwtest::WindowLanguage shownIn((kw::UiLanguage(language)));
        QCOMPARE(kw::gui::InstalledLanguage(), kw::UiLanguage(language));

        kw::ResultTable list;
        Favourites(list, 2);
        SpreadsheetTasks tasks(&m_window, [this](const QString &text) { m_status.append(text); });
        QSignalSpy finished(&tasks, &SpreadsheetTasks::Finished);
        const QString path = m_dir.filePath(u"language-%1.xlsx"_s.arg(language));
        tasks.SaveListTo(list, path);
        QVERIFY(finished.wait(60000));
        // The status names the 2 saved rows and the full path given to SaveListTo.
        QCOMPARE(m_status.last(), saved.arg(path));
        kw::SheetContent sheet;
        QVERIFY(kw::ReadFirstSheet(path, &sheet).Ok());
        QStringList titles;
        // value(0) takes the first row, the titles, or an empty row if the sheet has none.
        for (const kw::SheetCell &cell : sheet.rows.value(0).cells)
            titles.append(cell.text);
        QStringList chinese;
        for (int c = 0; c < list.ColumnCount(); ++c)
            chinese.append(list.GetColumnTitle(c));
        QCOMPARE(titles, chinese);
        // The first three titles stay in Chinese whatever the window language.
        QCOMPARE(titles.mid(0, 3), (QStringList {u"序号"_s, u"关键词"_s, u"分类"_s}));

        const QString missing = m_dir.filePath(u"no-such-folder/list.xlsx"_s);
        // The same tasks object is reused after the first save finished. The spy keeps counting,
        // so wait looks for a new emission.
        tasks.SaveListTo(list, missing);
        QVERIFY(finished.wait(60000));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].caption, caption);
        // Only the start of the text is compared, since the box may add more after the message.
        QVERIFY2(m_boxes[0].text.startsWith(cannotWrite.arg(missing)), qPrintable(m_boxes[0].text));
        QCOMPARE(m_status.last(), failed);
    }

    // Saved from one list, imported into another: the rows follow those already there.
    void importAppendsNumberedRows()
    {
        kw::ResultTable saved;
        Favourites(saved, 3);
        kw::ResultTable favourites;
        Favourites(favourites, 2);
        SpreadsheetTasks tasks(&m_window, [this](const QString &text) { m_status.append(text); });
        QSignalSpy finished(&tasks, &SpreadsheetTasks::Finished);
        // An upper-case extension is kept as given, with no ".xlsx" appended to the reported path.
        tasks.SaveListTo(saved, m_dir.filePath(u"three.XLSX"_s));
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished[0][1].toString(), m_dir.filePath(u"three.XLSX"_s));
        tasks.ImportFrom(favourites, m_dir.filePath(u"three.XLSX"_s));
        QVERIFY(finished.wait(60000));
        // 2 existing rows plus 3 imported rows give 5. The imported rows are numbered 3 to 5 after
        // the existing ones, not 1 to 3 as in the file.
        QCOMPARE(favourites.RowCount(), 5);
        QCOMPARE(favourites.ColumnTexts(0), (QStringList {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
        // Row 4 is the file's third row, so its keyword carries index 2.
        QCOMPARE(favourites.GetCellText(4, 1), u"키워드 2"_s);
        QCOMPARE(m_status.last(), u"导入完毕: 3 行"_s);
    }
};

// Supplies main with a QApplication, which the QWidget and the tasks' window need.
QTEST_MAIN(tst_SpreadsheetTasks)
#include "tst_spreadsheettasks.moc"
