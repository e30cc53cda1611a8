/*
 * Drives the main window's result windows through their context menus, menu commands, mouse and
 * keys, and checks the lists, the favourites file, the message boxes, the file dialogs and the
 * addresses handed to the browser opener. Each test gets a fresh temporary home and a recording
 * program named xdg-open placed first on PATH. Message boxes, file dialogs and process ending go
 * to answerers set by the test, which record the requests in m_boxes and m_endRequests instead of
 * showing or exiting. stored() reads the favourites file through a separate FavouritesStore, so
 * checks see what was written to disk rather than the window's rows. cleanup stops running
 * spreadsheet work before it tears down the window, the answerers, the environment and the home,
 * in that order.
 */
#include "core/app/KeywordHistory.h"
#include "core/app/MenuTexts.h"
#include "core/results/FavouritesStore.h"
#include "core/results/ListSpreadsheet.h"
#include "core/results/ResultListTexts.h"
#include "gui/app/MainWindow.h"
#include "gui/results/SpreadsheetTasks.h"
#include "gui/ui/FileDialogs.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/ProcessEnd.h"
#include "gui/ui/Translation.h"

#include "support/MenuShape.h"
#include "support/RecordingProgram.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractButton>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using kw::FavouritesStore;
using kw::gui::MessageBoxRequest;
using kw::gui::ResultForm;
using kw::gui::ResultWindowKind;
using rg_Kavel_ChengXu::FavouritesWindow;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;
namespace Command = kw::RowCommand;

namespace {

// "<prefix>0", "<prefix>1", ... one text per column.
QStringList Row(const QString &prefix, int columns)
{
    // For prefix "a" and 3 columns this builds {"a0", "a1", "a2"}, so the column a cell came from
    // can be read off its text, which markFavourite_data relies on.
    QStringList row;
    for (int c = 0; c < columns; ++c)
        row.append(prefix + QString::number(c));
    return row;
}

QStringList Texts(const ResultForm &window, int row)
{
    // List() is not const, so the const reference is cast away only to read the row texts.
    auto &list = const_cast<ResultForm &>(window).List();
    QStringList texts = list.RowTexts(row);
    // resize pads a short row with empty strings or cuts a long one, so the result always has
    // exactly ColumnCount entries and compares cell by cell with the expected lists.
    texts.resize(list.ColumnCount());
    return texts;
}

QStringList Keywords(const QList<kw::FavouriteRow> &rows)
{
    // Column 1 of a favourite row holds the keyword; the order of the stored rows is kept, so
    // tests also check order with it.
    QStringList keywords;
    for (const kw::FavouriteRow &row : rows)
        keywords.append(row.cells[1]);
    return keywords;
}

} // namespace

// The context menus of the result windows and what their commands do, on a main window.
class tst_ResultRowActions : public QObject
{
    Q_OBJECT

private:
    // Holds every file the test writes; it is reset last in cleanup, after everything that might
    // still write into it.
    std::unique_ptr<kwtest::TemporaryHome> m_home;
    // Its directory is put first on PATH in init, so every "open in the browser" command runs this
    // recorder, and its Arguments() list each call's arguments.
    std::unique_ptr<kwtest::RecordingProgram> m_xdgOpen;
    std::unique_ptr<kwtest::ScopedEnvironment> m_env;
    std::unique_ptr<rg_WoDeZhuChuangKou> m_window;
    // Each request the message-box answerer sees, in order; tests count them to prove that a
    // question was asked, or that none was.
    QList<MessageBoxRequest> m_boxes;
    // What the answerer returns for every box; a test sets it before the command that asks.
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
    // Exit codes passed to the process ender, which records them instead of ending the test
    // process.
    QList<int> m_endRequests;

    ResultForm &window(ResultWindowKind kind) { return m_window->ResultWindow(kind); }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &favourites()
    {
        return FavouritesWindow().List();
    }
    // The favourites as another process reads them from the file.
    QList<kw::FavouriteRow> stored()
    {
        // A separate store on the same path, reloaded from disk, so the rows show what was written
        // and not what the window holds in memory.
        FavouritesStore store(FavouritesStore::DefaultFilePath());
        store.Reload();
        return store.Rows();
    }
    QTableView *view(ResultForm &form) { return static_cast<QTableView *>(form.List().Widget()); }
    QPoint cellCentre(ResultForm &form, int row, int column)
    {
        // The list's widget is used as a QTableView here so that QTest mouse and key events can go
        // to its viewport.
        QTableView *table = view(form);
        // visualRect is in viewport coordinates, the ones mouseClick and mouseDClick on the
        // viewport expect.
        return table->visualRect(table->model()->index(row, column)).center();
    }

    void openWindow()
    {
        m_window = std::make_unique<rg_WoDeZhuChuangKou>();
        // Create has to succeed before Show; waiting for exposure makes the later clicks, popups
        // and focus changes reach real on-screen widgets.
        QVERIFY(m_window->Create());
        m_window->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->Window()));
    }

    // A query list with two rows of texts "a0".."aN" and "b0".."bN"; row `selected` selected.
    void fill(ResultWindowKind kind, int selected)
    {
        auto &list = window(kind).List();
        // Cleared first, so earlier fills or marks in the same test do not add rows; the list
        // always ends with exactly two rows.
        list.DeleteAllRows();
        list.AppendRows({Row(u"a"_s, list.ColumnCount()), Row(u"b"_s, list.ColumnCount())});
        // A selected value of -1 leaves no row selected, as doubleClickOnARelatedKeyword uses it.
        list.SelectRow(selected);
    }

    // Puts a keyword where the window's row actions take it: column 1 of the selected row (here
    // the second), in the summary column 1 of row 0.
    ResultForm &putActionKeyword(ResultWindowKind kind, const QString &keyword)
    {
        ResultForm &form = window(kind);
        // The summary's row actions take row 0, so the keyword is written there with no fill and
        // no selection.
        if (kind == ResultWindowKind::Summary) {
            form.List().SetCellText(0, 1, keyword);
        } else if (kind == ResultWindowKind::Favourites) {
            // "other" is added first so that, with the favourites empty, the keyword lands in row
            // 1, the row selected next; an action that took row 0 would then act on "other".
            FavouritesWindow().Favourites().Add({QString(), u"other"_s});
            FavouritesWindow().Favourites().Add({QString(), keyword});
            favourites().SelectRow(1);
        } else {
            // fill selects row 1, whose column 1 held "b1"; the keyword replaces that cell.
            fill(kind, 1);
            form.List().SetCellText(1, 1, keyword);
        }
        return form;
    }

private Q_SLOTS:
    void init()
    {
        // The temporary home is made before the window so the window and its stores find their
        // data there.
        m_home = std::make_unique<kwtest::TemporaryHome>();
        m_xdgOpen = std::make_unique<kwtest::RecordingProgram>(u"xdg-open"_s);
        m_env = std::make_unique<kwtest::ScopedEnvironment>();
        // Prepended so the recorder is found before any real xdg-open on the machine.
        m_env->Set("PATH", m_xdgOpen->Directory() + u':' + qEnvironmentVariable("PATH"));
        m_boxes.clear();
        m_answer = QMessageBox::Ok;
        // Every box is recorded and answered with m_answer, so no dialog ever blocks a test unless
        // a test clears the answerer itself.
        kw::gui::SetMessageBoxAnswerer([this](const MessageBoxRequest &r) {
            m_boxes.append(r);
            return m_answer;
        });
        m_endRequests.clear();
        kw::gui::SetProcessEnder([this](int code) { m_endRequests.append(code); });
        // Opened last, so the window starts with the environment and the answerers already in
        // place.
        openWindow();
    }

    void cleanup()
    {
        // Work a test left running ends before the next test's data directory.
        for (kw::gui::SpreadsheetTasks *tasks : kw::gui::SpreadsheetTasks::Running())
            tasks->Stop();
        // Stop only asks; this waits up to 60 s for the tasks to be gone before their files are
        // removed with the home.
        QTRY_VERIFY_WITH_TIMEOUT(kw::gui::SpreadsheetTasks::Running().isEmpty(), 60000);
        // Lets queued completions of the stopped tasks run while the window still exists.
        QCoreApplication::processEvents();
        // The window goes before the answerers are cleared, so anything it asks or ends while it
        // is destroyed still reaches the test's answerers.
        m_window.reset();
        kw::gui::SetFileDialogAnswerer(nullptr);
        kw::gui::SetProcessEnder(nullptr);
        kw::gui::SetMessageBoxAnswerer(nullptr);
        m_env.reset();
        m_xdgOpen.reset();
        m_home.reset();
    }

    // The real right-click: the window's menu, with what the window does not act on disabled.
    void contextMenus_data()
    {
        // Shape text: the menu title, then in braces each entry as text#command id with "-" for
        // separators; a trailing "!" sets apart entries the window shows but does not act on, such
        // as marking in the summary.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shape");
        // The menu shared by the query lists and the expansion window: marking, query, the two
        // browser commands, save, history, expansion, tracking and untracking.
        const QString queryLists
            = u"菜单{收藏关键词#20004,-,查询关键词#20003,-,去Naver搜索#20006,-,"
              "翻译Papago#20007,-,保存数据#20005,-,查看历史#20030,-,扩展关键词#20031,-,跟踪关键词#"
              "20032,-,"
              "取消跟踪#20033}"_s;
        QTest::newRow("summary")
            << int(ResultWindowKind::Summary)
            << u"菜单{收藏关键词#20004!,-,查询关键词#20003,-,去Naver搜索#20006,-,"
               "翻译Papago#20007,-,保存数据#20005,-,查看历史#20030,-,扩展关键词#20031,-,跟踪关键词#"
               "20032,-,"
               "取消跟踪#20033}"_s;
        QTest::newRow("itemscout related") << int(ResultWindowKind::ItemscoutRelated) << queryLists;
        QTest::newRow("itemscout category")
            << int(ResultWindowKind::ItemscoutCategory) << queryLists;
        QTest::newRow("PANDA related") << int(ResultWindowKind::PandaRelated) << queryLists;
        QTest::newRow("PANDA category") << int(ResultWindowKind::PandaCategory) << queryLists;
        // The favourites window replaces marking with deletion under the same id 20004 and adds
        // import, ranking, rank-all and clear.
        QTest::newRow("favourites")
            << int(ResultWindowKind::Favourites)
            << u"菜单{删除关键词#20004,-,查询关键词#20003,-,去Naver搜索#20006,-,翻译Papago#20007,-,"
               "导入数据#20008,-,查询排名#20012,-,查询所有排名#20010,-,清空数据#20013,-,"
               "保存数据#20005,-,查看历史#20030,-,扩展关键词#20031,-,跟踪关键词#20032,-,"
               "取消跟踪#20033}"_s;
        // The history window also sets apart its own "查看历史" entry besides marking.
        QTest::newRow("history")
            << int(ResultWindowKind::History)
            << u"菜单{收藏关键词#20004!,-,查询关键词#20003,-,去Naver搜索#20006,-,"
               "翻译Papago#20007,-,保存数据#20005,-,查看历史#20030!,-,扩展关键词#20031,-,"
               "跟踪关键词#20032,-,"
               "取消跟踪#20033}"_s;
        QTest::newRow("expand") << int(ResultWindowKind::Expand) << queryLists;
        QTest::newRow("alerts")
            << int(ResultWindowKind::Alerts)
            << u"菜单{收藏关键词#20004!,-,查询关键词#20003,-,去Naver搜索#20006,-,"
               "翻译Papago#20007,-,保存数据#20005,-,查看历史#20030,-,扩展关键词#20031,-,"
               "跟踪关键词#20032,-,取消跟踪#20033}"_s;
    }

    void contextMenus()
    {
        QFETCH(int, kind);
        QFETCH(QString, shape);
        ResultForm &form = window(ResultWindowKind(kind));
        m_window->Workspace().AddWindow(&form, true); // the history and expansion come on demand
        QString shown;
        // A zero timer runs on the next event processing; the comparison after the click holds
        // only if that happens while the menu is the active popup, which is then read and closed
        // here.
        QTimer::singleShot(0, this, [&] {
            if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                shown = popup->title() + u'{' + kwtest::MenuShape(popup->actions()) + u'}';
                popup->close();
            }
        });
        // The click point is inside the viewport, so the list's own right-click handling opens the
        // menu.
        QTest::mouseClick(view(form)->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QCOMPARE(shown, shape);
    }

    // "保存数据" in every window: the file chosen in the dialog holds the list as shown.
    void saveData_data()
    {
        QTest::addColumn<int>("kind");
        for (const ResultWindowKind kind : {ResultWindowKind::Summary, ResultWindowKind::ItemscoutRelated,
                 ResultWindowKind::ItemscoutCategory, ResultWindowKind::PandaRelated,
                 ResultWindowKind::PandaCategory, ResultWindowKind::Favourites})
            QTest::newRow(qPrintable(kw::ListKey(kind))) << int(kind);
    }

    void saveData()
    {
        QFETCH(int, kind);
        ResultForm &form = putActionKeyword(ResultWindowKind(kind), u"블루투스 이어폰"_s);
        const QString chosen = m_home->FilePath(u"saved"_s);
        // Only a save dialog with the Excel filter gets the chosen name; any other dialog, or
        // another filter, gets an empty answer.
        kw::gui::SetFileDialogAnswerer([&](kw::gui::FileDialogMode mode, const QString &filter) {
            return mode == kw::gui::FileDialogMode::Save && filter == u"Excel(*.xlsx)"_s ? chosen
                                                                                       : QString();
        });
        form.OnMenuCommand(Command::SaveData);
        // Reset right after the command returns; the workbook is then written while the test polls
        // for it.
        kw::gui::SetFileDialogAnswerer(nullptr);
        kw::SheetContent sheet;
        // The dialog answer had no extension, so ".xlsx" is added to it; polled for up to 30 s
        // since the file is complete only later.
        QTRY_VERIFY_WITH_TIMEOUT(kw::ReadFirstSheet(chosen + u".xlsx"_s, &sheet).Ok(), 30000);
        // One title row plus the list rows: with two rows lastRow is 3.
        QCOMPARE(sheet.lastRow, form.List().RowCount() + 1);
        for (const kw::SheetRow &row : sheet.rows)
            for (const kw::SheetCell &cell : row.cells) {
                QVERIFY(cell.isText);
                // Sheet row 0 holds the column titles and sheet row n list row n-1; every cell is
                // stored as text.
                QCOMPARE(cell.text, row.index == 0 ? form.List().GetColumnTitle(cell.column)
                                                   : form.List().GetCellText(row.index - 1, cell.column));
            }
        // Proves the list was not empty, so the cell comparisons above had rows to check.
        QVERIFY(form.List().FindRow(u"블루투스 이어폰"_s, 1) >= 0); // the rows were there
        // No box: the file did not exist, so nothing asked before replacing it.
        QVERIFY(m_boxes.isEmpty());
    }

    // "导入数据" in the favourites window: the rows go to the favourites and their file; a file
    // that is no workbook is told and changes nothing.
    void importData()
    {
        // An existing favourite, so the imported rows must come after it.
        FavouritesWindow().Favourites().Add({QString(), u"already"_s});
        const QString workbook = m_home->FilePath(u"import.xlsx"_s);
        // A workbook with the favourites' titles and three rows; the one with an empty keyword is
        // skipped, so two rows are added.
        QVERIFY(kw::SaveListTexts({FavouritesStore::ColumnTitles(), {u"9"_s, u"캠핑 의자"_s, u"x"_s},
                                      {u"9"_s, QString(), u"skipped"_s}, {u"9"_s, u"원피스"_s}},
            workbook)
                    .Ok());
        // Captured by reference: changing it later changes what the next open dialog answers.
        QString next = workbook;
        kw::gui::SetFileDialogAnswerer([&](kw::gui::FileDialogMode mode, const QString &) {
            return mode == kw::gui::FileDialogMode::Open ? next : QString();
        });
        FavouritesWindow().OnMenuCommand(Command::ImportData);
        // The import runs in the background, so the count is polled for up to 30 s: "already" plus
        // the two keywords.
        QTRY_COMPARE_WITH_TIMEOUT(favourites().RowCount(), 3, 30000);
        // The "9" in the workbook's first column is not taken over; rows are numbered 1, 2, 3 in
        // list order.
        QCOMPARE(favourites().ColumnTexts(0), (QStringList {u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(favourites().ColumnTexts(1), (QStringList {u"already"_s, u"캠핑 의자"_s, u"원피스"_s}));
        QCOMPARE(Keywords(stored()), (QStringList {u"already"_s, u"캠핑 의자"_s, u"원피스"_s}));

        next = m_home->FilePath(u"notes.xlsx"_s);
        // A file with a workbook name whose bytes are no workbook.
        QVERIFY(kwtest::WriteFile(next, "not a workbook"));
        FavouritesWindow().OnMenuCommand(Command::ImportData);
        // The failure is told in one box, named with the file, polled since the read runs in the
        // background.
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, 30000);
        kw::gui::SetFileDialogAnswerer(nullptr);
        QCOMPARE(m_boxes[0].caption, u"导入数据"_s);
        QVERIFY(m_boxes[0].text.contains(u"notes.xlsx"_s));
        // Neither the list nor the file gained or lost rows through the failed import.
        QCOMPARE(favourites().RowCount(), 3);
        QCOMPARE(stored().size(), 3);
    }

    // "保存数据" onto a workbook that exists asks first, also when ".xlsx" is added to the typed
    // name; "否" keeps the file and shows the dialog again.
    void saveAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("replace");
        QTest::newRow(".xlsx added, replaced") << u"saved"_s << true;
        QTest::newRow(".xlsx added, kept") << u"saved"_s << false;
        QTest::newRow(".xlsx typed, replaced") << u"saved.xlsx"_s << true;
        QTest::newRow(".xlsx typed, kept") << u"saved.xlsx"_s << false;
    }

    void saveAsksBeforeReplacing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, replace);
        // A placeholder file with known bytes, so a kept file can be told from a rewritten one.
        const QString existing = m_home->FilePath(u"saved.xlsx"_s);
        QVERIFY(kwtest::WriteFile(existing, "the workbook before"));
        fill(ResultWindowKind::PandaRelated, 0);
        // The first dialog gets the typed name, a second one an empty string; with both taken
        // every later dialog also gets an empty string.
        QStringList answers {m_home->FilePath(typed), QString()};
        int dialogs = 0;
        kw::gui::SetFileDialogAnswerer([&](kw::gui::FileDialogMode, const QString &) {
            ++dialogs;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
        // Yes answers the replace question with replacing, No with keeping the file.
        m_answer = replace ? QMessageBox::Yes : QMessageBox::No;
        window(ResultWindowKind::PandaRelated).OnMenuCommand(Command::SaveData);
        // Both "saved" and "saved.xlsx" lead to one question naming saved.xlsx, so the extension
        // is added before the file is checked for existence.
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].caption, u"保存数据"_s);
        QVERIFY2(m_boxes[0].text.contains(u"saved.xlsx"_s), qPrintable(m_boxes[0].text));
        QCOMPARE(m_boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
        if (replace) {
            QCOMPARE(dialogs, 1);
            kw::SheetContent sheet;
            QTRY_VERIFY_WITH_TIMEOUT(kw::ReadFirstSheet(existing, &sheet).Ok(), 30000);
            // The replaced file holds the two filled rows plus the title row: 2 + 1 = 3.
            QCOMPARE(sheet.lastRow, 3);
        } else {
            QCOMPARE(dialogs, 2); // asked again, then cancelled
            // No task was started for the refused name.
            QVERIFY(kw::gui::SpreadsheetTasks::Running().isEmpty());
            // The placeholder bytes are untouched.
            QCOMPARE(kwtest::ReadFile(existing), QByteArray("the workbook before"));
        }
    }

    // Closing the main window while a save or an import runs: the question names the work;
    // "完成后退出" ends the program once it is done (the workbook written, the rows added),
    // "停止并退出" ends it at once with the save cancelled and nothing added; "取消" keeps the
    // window. No temporary file is ever left. Also when no result window is open.
    void closingWhileSavingOrImporting_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("windowsOpen");
        QTest::addColumn<bool>("anotherSave"); // started while the first is finished
        // Columns: import or save, the answer to the close question, whether result windows stay
        // open, and whether a second save starts after the question.
        QTest::newRow("save, finish") << false << int(QMessageBox::Yes) << true << false;
        QTest::newRow("save, stop") << false << int(QMessageBox::No) << true << false;
        QTest::newRow("save, keep the window") << false << int(QMessageBox::Cancel) << true << false;
        QTest::newRow("save, finish, no window open")
            << false << int(QMessageBox::Yes) << false << false;
        QTest::newRow("save, stop, no window open")
            << false << int(QMessageBox::No) << false << false;
        QTest::newRow("save, finish, another save meanwhile")
            << false << int(QMessageBox::Yes) << true << true;
        QTest::newRow("import, finish") << true << int(QMessageBox::Yes) << true << false;
        QTest::newRow("import, stop") << true << int(QMessageBox::No) << true << false;
    }

    void closingWhileSavingOrImporting()
    {
        QFETCH(bool, import);
        QFETCH(int, answer);
        QFETCH(bool, windowsOpen);
        QFETCH(bool, anotherSave);
        // 50000 rows per itemscout list for a save; an import workbook gets a quarter of that,
        // 12500 rows.
        constexpr int Rows = 50000;
        const QString target = m_home->FilePath(import ? u"import.xlsx"_s : u"saved.xlsx"_s);
        if (import) {
            QList<QStringList> texts {FavouritesStore::ColumnTitles()};
            for (int r = 0; r < Rows / 4; ++r)
                texts.append({QString(), u"키워드 %1"_s.arg(r), u"분류"_s});
            QVERIFY(kw::SaveListTexts(texts, target).Ok());
        } else {
            // Both lists are filled; the category list is the one the second save in the
            // anotherSave case writes.
            for (const ResultWindowKind kind :
                {ResultWindowKind::ItemscoutRelated, ResultWindowKind::ItemscoutCategory}) {
                auto &list = window(kind).List();
                QList<QStringList> rows;
                for (int r = 0; r < Rows; ++r)
                    rows.append(Row(u"r%1-"_s.arg(r), list.ColumnCount()));
                list.AppendRows(rows);
            }
        }
        // Every dialog gets the target path, so the command starts at once without a cancel.
        kw::gui::SetFileDialogAnswerer([&](kw::gui::FileDialogMode, const QString &) { return target; });
        if (import)
            FavouritesWindow().OnMenuCommand(Command::ImportData);
        else
            window(ResultWindowKind::ItemscoutRelated).OnMenuCommand(Command::SaveData);
        if (!windowsOpen)
            m_window->Workspace().CloseAllWindows();

        m_answer = QMessageBox::StandardButton(answer);
        // close() returns whether the window accepted the close; the question comes from the
        // answerer before it returns.
        const bool closed = m_window->Window()->close();
        // Exactly one question, naming the work with an arrow and the file; the three buttons map
        // to finish, stop and keep.
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].text.contains(import ? u"导入数据 ← import.xlsx"_s : u"保存数据 → saved.xlsx"_s),
            qPrintable(m_boxes[0].text));
        QCOMPARE(m_boxes[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);

        // "停止并退出": the close is accepted, the ender gets code 0 at once, and the stopped work
        // leaves no rows and no target file.
        if (answer == QMessageBox::No) {
            QVERIFY(closed);
            QCOMPARE(m_endRequests, QList<int> {0});
            QTRY_VERIFY_WITH_TIMEOUT(kw::gui::SpreadsheetTasks::Running().isEmpty(), 60000);
            QCoreApplication::processEvents();
            // An import stopped at once adds no rows to the favourites file.
            if (import)
                QCOMPARE(stored().size(), 0);
            else
                QVERIFY(!QFileInfo::exists(target));
        } else {
            // Yes and Cancel both refuse the close; Yes ends the program only later, from the
            // completed work.
            QVERIFY(!closed);
            const QString second = m_home->FilePath(u"second.xlsx"_s);
            bool secondDoneAtTheEnd = true;
            // A second save starts after the question; the replaced ender checks whether
            // second.xlsx can be read at the moment the end is asked, so finishing waits for all
            // running work, not only the work the question named.
            if (anotherSave) {
                kw::gui::SetFileDialogAnswerer(
                    [&](kw::gui::FileDialogMode, const QString &) { return second; });
                window(ResultWindowKind::ItemscoutCategory).OnMenuCommand(Command::SaveData);
                kw::gui::SetProcessEnder([&](int code) {
                    kw::SheetContent content;
                    secondDoneAtTheEnd = kw::ReadFirstSheet(second, &content).Ok();
                    m_endRequests.append(code);
                });
            }
            // Only Yes leads to an end request; it is polled for up to 60 s while the work runs.
            if (answer == QMessageBox::Yes)
                QTRY_COMPARE_WITH_TIMEOUT(m_endRequests, QList<int> {0}, 60000);
            // Starts true, so the cases without a second save pass this check.
            QVERIFY(secondDoneAtTheEnd);
            QTRY_VERIFY_WITH_TIMEOUT(kw::gui::SpreadsheetTasks::Running().isEmpty(), 60000);
            if (import) {
                // All 12500 imported rows reached the file.
                QCOMPARE(stored().size(), Rows / 4);
            } else {
                kw::SheetContent sheet;
                QVERIFY(kw::ReadFirstSheet(target, &sheet).Ok());
                // Title row plus every row: 50000 + 1 = 50001.
                QCOMPARE(sheet.lastRow, Rows + 1);
            }
            if (answer == QMessageBox::Cancel)
                QVERIFY(m_endRequests.isEmpty());
        }
        const QStringList hidden
            = QDir(m_home->Path()).entryList({u".*.xlsx.*"_s}, QDir::Files | QDir::Hidden);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u", "_s)));
    }

    // Qt's own texts speak Chinese: the buttons of a message box, the keyword box's context
    // menu, and the file dialog of "保存数据", which starts in the documents folder.
    void qtTextsInChineseAndTheSaveDialogInDocuments()
    {
        // Installs the Chinese translations, Qt's own texts included.
        QVERIFY(kw::gui::InstallTranslations(kw::UiLanguage::Chinese));
        kwtest::ScopedEnvironment environment;
        // HOME and XDG_CONFIG_HOME point into the temporary home, so the documents folder the
        // dialog starts in is the one created next.
        environment.Set("HOME", m_home->Path());
        environment.Set("XDG_CONFIG_HOME", m_home->FilePath(u"config"_s));
        QVERIFY(QDir(m_home->Path()).mkpath(u"Documents"_s));
        // The answerer is cleared, so a real modal box comes up and is seen by the timer below.
        kw::gui::SetMessageBoxAnswerer(nullptr);

        // Looks at the modal window that comes up, then closes it.
        QStringList seen;
        QString folder;
        // Polled every 10 ms; it runs inside the modal dialog's own event loop, since the call
        // that shows the dialog does not return until the dialog closes.
        QTimer look;
        look.setInterval(10);
        connect(&look, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // Stopped at once so it acts on one dialog per start; it is started again before the
            // save dialog.
            look.stop();
            for (const QAbstractButton *button : modal->findChildren<QAbstractButton *>())
                seen.append(button->text());
            for (const QLabel *label : modal->findChildren<QLabel *>())
                seen.append(label->text());
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                folder = dialog->directory().absolutePath();
            // Both QMessageBox and QFileDialog are QDialogs, so rejecting returns control to the
            // call that showed them.
            static_cast<QDialog *>(modal)->reject();
        });

        look.start();
        kw::gui::ShowMessageBox(m_window->Window(),
            {u"?"_s, u"询问？"_s, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question});
        QVERIFY2(seen.contains(u"确定"_s) && seen.contains(u"取消"_s), qPrintable(seen.join(u'|')));

        seen.clear();
        // The save needs rows, so the list is filled before its dialog is opened.
        fill(ResultWindowKind::PandaRelated, 0);
        look.start();
        window(ResultWindowKind::PandaRelated).OnMenuCommand(Command::SaveData);
        // The save dialog started in the Documents folder made above.
        QCOMPARE(folder, QDir(m_home->FilePath(u"Documents"_s)).absolutePath());
        QVERIFY2(seen.contains(u"取消"_s), qPrintable(seen.join(u'|')));
        // None of Qt's English button or label texts remain in the dialog.
        for (const QString &english : {u"Cancel"_s, u"&Save"_s, u"Save"_s, u"File &name:"_s})
            QVERIFY2(!seen.contains(english), qPrintable(seen.join(u'|')));

        auto *edit = static_cast<QComboBox *>(m_window->KeywordBox().Widget())->lineEdit();
        // Qt builds this menu itself, so its entries show whether Qt's translations are installed.
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        QStringList entries;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                entries.append(action->text());
        QVERIFY2(entries.join(u'|').contains(u"复制"_s), qPrintable(entries.join(u'|')));
    }

    // The favourites file is read again off the GUI thread: while the read waits (here on a
    // pipe put in the file's place, whose writer comes only once the window has answered), the
    // window answers; what the pipe then gives is shown.
    void favouritesReadAgainOffTheGuiThread()
    {
        // The bytes of the favourites file's path, for the rename calls below.
        const QByteArray path = QFile::encodeName(FavouritesStore::DefaultFilePath());
        FavouritesWindow().Favourites().Add({QString(), u"before"_s});
        const QString other = m_home->FilePath(u"other.json"_s);
        {
            FavouritesStore store(other);
            // Writes a real favourites file through a store, so the pipe serves text in the
            // store's own format.
            QCOMPARE(store.Append({{QString(), u"from the pipe"_s}}), FavouritesStore::Status::Done);
        }
        const QByteArray piped = kwtest::ReadFile(other);
        const QByteArray pipe = QFile::encodeName(m_home->FilePath(u"pipe"_s));
        const QByteArray link = QFile::encodeName(m_home->FilePath(u"pipe-link"_s));
        // Mode 0600, readable and writable only by the owner.
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        // A second name for the same pipe: renaming that name over the favourites file keeps
        // "pipe" for the writer to open.
        QCOMPARE(::link(pipe.constData(), link.constData()), 0);

        // Serves the first reader of the pipe with the file's text, once the window has
        // answered; before the reader sees the end, a plain file with the same text takes the
        // pipe's place, so that every later read finds that.
        std::atomic<bool> answered = false;
        std::atomic<bool> answeredBeforeServed = false;
        std::atomic<bool> served = false;
        std::atomic<bool> stop = false;
        // Waits for answered or at most 20 s, records which came first, then serves the first
        // reader of the pipe.
        std::thread writer([&] {
            const QDeadlineTimer deadline(20000);
            while (!answered && !deadline.hasExpired())
                QThread::msleep(5);
            answeredBeforeServed = answered.load();
            while (!stop) {
                // With O_NONBLOCK a write open of a pipe fails while nobody has it open for
                // reading, so this loops until the store's read is waiting on it.
                const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
                if (fd < 0) {
                    QThread::msleep(5);
                    continue;
                }
                // Written in full, and other.json renamed over the pipe's place before the write
                // end closes, so the reader sees the end only after a plain file holds the same
                // text; served is true only if both steps worked.
                served = ::write(fd, piped.constData(), size_t(piped.size())) == piped.size()
                    && std::rename(QFile::encodeName(other).constData(), path.constData()) == 0;
                ::close(fd);
                return;
            }
        });
        // The favourites file is now the pipe; its change makes the list read the file again, and
        // that read waits on the pipe.
        QCOMPARE(std::rename(link.constData(), path.constData()), 0);
        // Due well after the file's change has made the list read it again.
        QTimer::singleShot(300, this, [&] { answered = true; });
        QTRY_COMPARE_WITH_TIMEOUT(
            favourites().ColumnTexts(1), QStringList {u"from the pipe"_s}, 30000);
        // Ends the writer's loop if no reader ever opened the pipe.
        stop = true;
        writer.join();
        QVERIFY(served);
        // The answer came before the pipe was served, so the window answered while the read still
        // waited.
        QVERIFY(answeredBeforeServed);
    }

    void markFavourite_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("favourite");
        // Favourite row from row "b" of the itemscout lists: the number 1, then source columns 1,
        // 5, 3, 9, 8, 10, 14, 12 and 17 in that order, and empty rank columns 10 and 11.
        const QStringList itemscout {u"1"_s, u"b1"_s, u"b5"_s, u"b3"_s, u"b9"_s, u"b8"_s, u"b10"_s,
            u"b14"_s, u"b12"_s, u"b17"_s, QString(), QString()};
        QTest::newRow("itemscout related") << int(ResultWindowKind::ItemscoutRelated) << itemscout;
        QTest::newRow("itemscout category")
            << int(ResultWindowKind::ItemscoutCategory) << itemscout;
        // The related list gives source columns 1 to 8 in order and leaves column 9 empty; the
        // category list below also gives column 9.
        QTest::newRow("PANDA related")
            << int(ResultWindowKind::PandaRelated)
            << QStringList {u"1"_s, u"b1"_s, u"b2"_s, u"b3"_s, u"b4"_s, u"b5"_s, u"b6"_s, u"b7"_s,
                   u"b8"_s, QString(), QString(), QString()};
        QTest::newRow("PANDA category")
            << int(ResultWindowKind::PandaCategory)
            << QStringList {u"1"_s, u"b1"_s, u"b2"_s, u"b3"_s, u"b4"_s, u"b5"_s, u"b6"_s, u"b7"_s,
                   u"b8"_s, u"b9"_s, QString(), QString()};
    }

    void markFavourite()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, favourite);
        // Row 1, the "b" row, is selected, so the favourite's texts begin with "b1".
        fill(ResultWindowKind(kind), 1);
        window(ResultWindowKind(kind)).OnMenuCommand(Command::MarkFavourite);
        QCOMPARE(favourites().RowCount(), 1);
        QCOMPARE(Texts(FavouritesWindow(), 0), favourite);
        // Twice is two rows, numbered on.
        window(ResultWindowKind(kind)).OnMenuCommand(Command::MarkFavourite);
        QCOMPARE(favourites().RowCount(), 2);
        // The second mark of the same row adds a new row numbered 2, not a replacement.
        QCOMPARE(favourites().GetCellText(1, 0), u"2"_s);
        // Stored as shown.
        const QList<kw::FavouriteRow> rows = stored();
        QCOMPARE(rows.size(), 2);
        // The first stored row has exactly the cells shown in the favourites list.
        QCOMPARE(rows[0].cells, favourite);
    }

    // With no row selected, the commands that act on the selected row do nothing: no favourite
    // (an empty one before), no query, nothing opened, nothing deleted. The summary takes its
    // row 0 and never marks.
    void rowActionsWithoutSelectionDoNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("command");
        // Four row commands per window: five windows give 20 rows, plus the summary's mark, 21 in
        // all.
        const QList<std::pair<int, const char *>> commands {{Command::MarkFavourite, "mark"},
            {Command::QueryKeyword, "query"}, {Command::NaverSearch, "Naver"},
            {Command::PapagoTranslate, "Papago"}};
        for (const ResultWindowKind kind :
            {ResultWindowKind::ItemscoutRelated, ResultWindowKind::ItemscoutCategory,
                ResultWindowKind::PandaRelated, ResultWindowKind::PandaCategory,
                ResultWindowKind::Favourites})
            for (const auto &[command, name] : commands)
                QTest::addRow("%s, %s", qPrintable(kw::ListKey(kind)), name)
                    << int(kind) << command;
        QTest::newRow("summary, mark")
            << int(ResultWindowKind::Summary) << int(Command::MarkFavourite);
    }

    void rowActionsWithoutSelectionDoNothing()
    {
        QFETCH(int, kind);
        QFETCH(int, command);
        // A favourite already stored, so an unchanged file is not an empty one.
        FavouritesWindow().Favourites().Add({QString(), u"kept"_s});
        ResultForm &form = putActionKeyword(ResultWindowKind(kind), u"selected"_s);
        // The keyword is put where the action would take it, then the selection is removed.
        form.List().SelectRow(-1);
        const QList<kw::FavouriteRow> before = stored();
        // The query generation grows by one per started query, as queryKeyword checks, so an
        // unchanged value means no query started.
        const quint64 generation = m_window->QueryGeneration();
        form.OnMenuCommand(command);
        QCOMPARE(stored(), before);
        QCOMPARE(favourites().RowCount(), int(before.size()));
        QCOMPARE(m_window->QueryGeneration(), generation);
        QVERIFY(m_boxes.isEmpty()); // not even "请输入关键词"
        // Nothing was opened: the next address opened is the first.
        ResultForm &summary = putActionKeyword(ResultWindowKind::Summary, u"next"_s);
        summary.OnMenuCommand(Command::PapagoTranslate);
        QTRY_COMPARE(m_xdgOpen->Arguments().size(), 1);
        // Exactly one recorded call, with "next" at the end of its address: the earlier command
        // opened nothing.
        QVERIFY(m_xdgOpen->Arguments()[0][0].endsWith(u"st=next"_s));
    }

    void deleteFavourite()
    {
        fill(ResultWindowKind::PandaRelated, 0);
        // Four favourites from the same row, numbered 1 to 4.
        for (int i = 0; i < 4; ++i)
            window(ResultWindowKind::PandaRelated).OnMenuCommand(Command::MarkFavourite);
        favourites().SelectRow(1);
        FavouritesWindow().OnMenuCommand(Command::DeleteKeyword);
        // The other rows keep their numbers.
        QCOMPARE(favourites().ColumnTexts(0), (QStringList {u"1"_s, u"3"_s, u"4"_s}));
        QCOMPARE(stored().size(), 3);
        // Without a selection nothing goes.
        favourites().SelectRow(-1);
        FavouritesWindow().OnMenuCommand(Command::DeleteKeyword);
        QCOMPARE(favourites().RowCount(), 3);
        // The Delete key deletes the selected row.
        m_window->Workspace().ActivateWindow(&FavouritesWindow());
        favourites().SelectRow(2);
        view(FavouritesWindow())->setFocus();
        // Row 2, numbered 4, goes; numbers 1 and 3 remain, in the list and in the file.
        QTest::keyClick(view(FavouritesWindow()), Qt::Key_Delete);
        QCOMPARE(favourites().ColumnTexts(0), (QStringList {u"1"_s, u"3"_s}));
        QCOMPARE(stored().size(), 2);
    }

    void clearFavouritesAsksFirst()
    {
        fill(ResultWindowKind::PandaRelated, 0);
        window(ResultWindowKind::PandaRelated).OnMenuCommand(Command::MarkFavourite);
        window(ResultWindowKind::PandaRelated).OnMenuCommand(Command::MarkFavourite);
        // Cancel: the question is asked, names the count 2, and nothing is cleared.
        m_answer = QMessageBox::Cancel;
        FavouritesWindow().OnMenuCommand(Command::ClearData);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes[0].text.contains(u"2"_s));
        QCOMPARE(m_boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(favourites().RowCount(), 2);
        m_answer = QMessageBox::Ok;
        FavouritesWindow().OnMenuCommand(Command::ClearData);
        QCOMPARE(favourites().RowCount(), 0);
        QCOMPARE(stored().size(), 0);
        // An empty list asks nothing.
        FavouritesWindow().OnMenuCommand(Command::ClearData);
        // The third clear found an empty list and asked nothing, so there are still only two
        // boxes.
        QCOMPARE(m_boxes.size(), 2);
    }

    void openInTheBrowser_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("keyword");
        // Both addresses are set from one value, which the empty column leaves at the defaults.
        QTest::addColumn<QString>("configured"); // both addresses' setting; empty: the defaults
        QTest::addColumn<QString>("address");
        // The keyword is percent-encoded and appended to these defaults.
        const QString naver = u"https://search.shopping.naver.com/search/all?query="_s;
        const QString papago = u"https://papago.naver.com/?sk=auto&tk=zh-CN&st="_s;
        QTest::newRow("summary, Naver, Hangul with a blank")
            << int(ResultWindowKind::Summary) << Command::NaverSearch << u"여름 원피스"_s
            << QString() << naver + u"%EC%97%AC%EB%A6%84%20%EC%9B%90%ED%94%BC%EC%8A%A4"_s;
        // "&", blank and "#" become %26, %20 and %23, so the keyword cannot break the query or cut
        // the address.
        QTest::newRow("itemscout related, Papago, & and #")
            << int(ResultWindowKind::ItemscoutRelated) << Command::PapagoTranslate << u"a&b #1"_s
            << QString() << papago + u"a%26b%20%231"_s;
        // A literal "%" is itself encoded as %25.
        QTest::newRow("PANDA category, Naver, %")
            << int(ResultWindowKind::PandaCategory) << Command::NaverSearch << u"100%"_s
            << QString() << naver + u"100%25"_s;
        // The apostrophe is encoded too, as %27.
        QTest::newRow("favourites, Papago, apostrophe")
            << int(ResultWindowKind::Favourites) << Command::PapagoTranslate << u"men's shoes"_s
            << QString() << papago + u"men%27s%20shoes"_s;
        QTest::newRow("configured Naver address")
            << int(ResultWindowKind::PandaRelated) << Command::NaverSearch << u"원피스"_s
            << u"http://127.0.0.1:9/shop/"_s
            << u"http://127.0.0.1:9/shop/search/all?query=%EC%9B%90%ED%94%BC%EC%8A%A4"_s;
        QTest::newRow("configured Papago address")
            << int(ResultWindowKind::Summary) << Command::PapagoTranslate << u"원피스"_s
            << u"http://127.0.0.1:9/shop"_s
            << u"http://127.0.0.1:9/shop/?sk=auto&tk=zh-CN&st=%EC%9B%90%ED%94%BC%EC%8A%A4"_s;
    }

    void openInTheBrowser()
    {
        QFETCH(int, kind);
        QFETCH(int, command);
        QFETCH(QString, keyword);
        QFETCH(QString, configured);
        QFETCH(QString, address);
        kwtest::ScopedEnvironment env;
        if (!configured.isEmpty()) {
            // Environment variables read when the address is built; they end with env when the
            // test ends.
            env.Set("KWDESK_NAVER_SEARCH_URL", configured);
            env.Set("KWDESK_PAPAGO_URL", configured);
        }
        ResultForm &form = putActionKeyword(ResultWindowKind(kind), keyword);
        form.OnMenuCommand(command);
        // Exactly one call, whose only argument is the full address.
        QTRY_COMPARE(m_xdgOpen->Arguments(), QList<QStringList> {{address}});
    }

    void queryKeyword_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("summary") << int(ResultWindowKind::Summary);
        QTest::newRow("itemscout category") << int(ResultWindowKind::ItemscoutCategory);
        QTest::newRow("favourites") << int(ResultWindowKind::Favourites);
    }

    void queryKeyword()
    {
        QFETCH(int, kind);
        const QString keyword = u"캠핑 의자"_s;
        ResultForm &form = putActionKeyword(ResultWindowKind(kind), keyword);
        // Read before the command to prove exactly one query starts.
        const quint64 before = m_window->QueryGeneration();
        form.OnMenuCommand(Command::QueryKeyword);
        // As if typed and pressed: in the box, a query started, the history written.
        QCOMPARE(m_window->KeywordBox().Text(), keyword);
        // The generation grows by exactly one per query.
        QCOMPARE(m_window->QueryGeneration(), before + 1);
        // The keyword is the first line of the query history, the newest first.
        QTRY_COMPARE(kw::KeywordHistory::Default().Lines().value(0), keyword);
    }

    void doubleClickOnARelatedKeyword()
    {
        // A typed text the PANDA double-click must leave in place.
        m_window->KeywordBox().SetText(u"typed"_s);
        // Only the itemscout related-words window puts the keyword into the box.
        for (const ResultWindowKind kind :
            {ResultWindowKind::PandaRelated, ResultWindowKind::ItemscoutRelated}) {
            ResultForm &form = window(kind);
            fill(kind, -1);
            m_window->Workspace().ActivateWindow(&form);
            // A double-click's first press selects the row.
            QTest::mouseClick(view(form)->viewport(), Qt::LeftButton, {}, cellCentre(form, 1, 3));
            QTest::mouseDClick(view(form)->viewport(), Qt::LeftButton, {}, cellCentre(form, 1, 3));
            // Ends any in-place editor the double-click opened before the next window is used.
            form.List().FinishEditing(false);
        }
        // Only the itemscout window changed the box; the earlier PANDA double-click left "typed".
        QCOMPARE(m_window->KeywordBox().Text(), u"b1"_s);
    }

    void ctrlCCopiesTheSelectedRow()
    {
        ResultForm &form = window(ResultWindowKind::PandaRelated);
        fill(ResultWindowKind::PandaRelated, 1);
        // A tab inside a cell would shift the copied columns.
        form.List().SetCellText(1, 2, u"a\tb"_s);
        m_window->Workspace().ActivateWindow(&form);
        view(form)->setFocus();
        QTest::keyClick(view(form), Qt::Key_C, Qt::ControlModifier);
        // Cells are joined with tabs and the tab inside a cell becomes a blank: "a\tb" is copied
        // as "a b".
        QCOMPARE(QApplication::clipboard()->text(), u"b0\tb1\ta b\tb3\tb4\tb5\tb6\tb7\tb8"_s);
    }

    void favouritesLastAcrossRestarts()
    {
        fill(ResultWindowKind::ItemscoutRelated, 0);
        window(ResultWindowKind::ItemscoutRelated).OnMenuCommand(Command::MarkFavourite);
        fill(ResultWindowKind::PandaCategory, 1);
        window(ResultWindowKind::PandaCategory).OnMenuCommand(Command::MarkFavourite);
        // Rank and rank text are set straight in the store for the second row, by its id, columns
        // 10 and 11.
        kw::FavouritesStore &store = FavouritesWindow().Favourites().Store();
        QCOMPARE(store.SetCells(store.Rows()[1].id, {{10, u"3"_s}, {11, u"3위"_s}}),
            FavouritesStore::Status::Done);
        // The rows as shown, rank cells included, to compare after the restart.
        const QList<QStringList> before {
            Texts(FavouritesWindow(), 0), Texts(FavouritesWindow(), 1)};
        QCOMPARE(before[1][11], u"3위"_s);

        // A new process: the favourites window starts without rows.
        m_window.reset();
        // The favourites list outlives the main window, so it is emptied to prove the new window
        // fills it again from the file.
        favourites().DeleteAllRows();
        openWindow();
        // Both rows and their rank cells came back from the file.
        QCOMPARE(favourites().RowCount(), 2);
        QCOMPARE((QList<QStringList> {Texts(FavouritesWindow(), 0), Texts(FavouritesWindow(), 1)}),
            before);
    }

    void aDamagedFileIsKeptAside()
    {
        m_window.reset();
        favourites().DeleteAllRows();
        // A cut-off file that cannot be parsed.
        QVERIFY(
            kwtest::WriteFile(FavouritesStore::DefaultFilePath(), "{\"format\": 1, \"rows\": [{"));
        openWindow();
        // No rows from the damaged file, and the status bar says so.
        QCOMPARE(favourites().RowCount(), 0);
        QVERIFY2(m_window->StatusBar().PaneText(2).contains(u"收藏文件已损坏"_s),
            qPrintable(m_window->StatusBar().PaneText(2)));
        // The damaged file was moved aside under a "favourites.damaged-" name with its bytes
        // unchanged.
        const QStringList kept = QDir(m_home->Path()).entryList({u"favourites.damaged-*.json"_s});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kwtest::ReadFile(m_home->FilePath(kept[0])),
            QByteArray("{\"format\": 1, \"rows\": [{"));
        // Marking works as before.
        fill(ResultWindowKind::PandaRelated, 0);
        window(ResultWindowKind::PandaRelated).OnMenuCommand(Command::MarkFavourite);
        // Marking row 0 ("a1") writes a new file holding only that row.
        QCOMPARE(Keywords(stored()), QStringList {u"a1"_s});
    }

    // kwdesk-cli changes the file while the window runs: the window shows the change and
    // builds on it.
    void changesByKwdeskCliReachTheWindow()
    {
        fill(ResultWindowKind::PandaRelated, 0);
        window(ResultWindowKind::PandaRelated).OnMenuCommand(Command::MarkFavourite);
        window(ResultWindowKind::PandaRelated).OnMenuCommand(Command::MarkFavourite);
        QProcess cli;
        // The command-line program built with the tests clears the same favourites file while the
        // window runs.
        cli.start(QStringLiteral(KWDESK_CLI_PATH), {u"favourites"_s, u"clear"_s});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        // The window notices the change in the file and shows no rows.
        QTRY_COMPARE(favourites().RowCount(), 0);
        fill(ResultWindowKind::PandaRelated, 1);
        window(ResultWindowKind::PandaRelated).OnMenuCommand(Command::MarkFavourite);
        // The new mark builds on the cleared file: only "b1", none of the two earlier "a1" rows.
        QCOMPARE(Keywords(stored()), QStringList {u"b1"_s});
        QCOMPARE(favourites().RowCount(), 1);
    }

    void sortAndEditsAreStored()
    {
        // Added out of order, so sorting visibly changes the order.
        for (const QString &keyword : {u"b"_s, u"c"_s, u"a"_s}) {
            FavouritesWindow().Favourites().Add({QString(), keyword});
        }
        ResultForm &form = FavouritesWindow();
        m_window->Workspace().ActivateWindow(&form);
        QTest::mouseClick(view(form)->horizontalHeader()->viewport(), Qt::LeftButton, {},
            QPoint(view(form)->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(favourites().ColumnTexts(1), (QStringList {u"a"_s, u"b"_s, u"c"_s}));
        // The sorted order is also the order written to the file.
        QCOMPARE(Keywords(stored()), (QStringList {u"a"_s, u"b"_s, u"c"_s}));

        // An edit in place.
        QTest::mouseDClick(view(form)->viewport(), Qt::LeftButton, {}, cellCentre(form, 0, 2));
        // The double-click opened an in-place editor on row 0.
        QCOMPARE(favourites().EditingRow(), 0);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(u"女装"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(favourites().GetCellText(0, 2), u"女装"_s);
        // Return commits the edit, which is written to the file at once.
        QCOMPARE(stored()[0].cells[2], u"女装"_s);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each test slot, with init before
// and cleanup after every one.
QTEST_MAIN(tst_ResultRowActions)
#include "tst_resultrowactions.moc"
