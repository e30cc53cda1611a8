/*
 * Tests the main window end to end: its layout, the keyword box and its history drop-down, the
 * category label, the workspace of result windows with its tabs, the main menu's commands, and how
 * closing and escaped exceptions are handled. init gives each test a temporary home and replaces
 * message boxes with an answerer that logs each request and returns m_answer. It also replaces
 * process ending with a logger, then creates and shows a fresh window. cleanup destroys the window
 * before it removes both hooks and the home, so tests inspect m_boxes and m_endRequests instead of
 * seeing real dialogs or an ended process.
 */
#include "core/app/KeywordHistory.h"
#include "core/app/MenuTexts.h"
#include "core/runtime/KavException.h"
#include "core/update/VersionCheck.h"
#include "gui/app/MainWindow.h"
#include "gui/app/Startup.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/ProcessEnd.h"
#include "gui/workspace/FormDragging.h"

#include "support/MenuShape.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kw::gui::MessageBoxRequest;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;

class tst_MainWindow : public QObject
{
    Q_OBJECT

private:
    // Recreated for each test, so the keyword history one test writes does not reach the next.
    std::unique_ptr<kwtest::TemporaryHome> m_home;
    std::unique_ptr<rg_WoDeZhuChuangKou> m_window;
    QList<MessageBoxRequest> m_boxes;
    // Not reset in init; closeWithAResultWindowAsks sets it for each of its rows.
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
    // Exit codes handed to the process ender, in order, instead of ending the test process.
    QList<int> m_endRequests;

    // The keyword box's widget as a combo box, which gives access to its line edit and its items.
    QComboBox *keywordCombo() { return static_cast<QComboBox *>(m_window->KeywordBox().Widget()); }
    QStringList history() { return kw::KeywordHistory::Default().Lines(); }
    void closeAllResultWindows()
    {
        m_window->Workspace().CloseAllWindows();
        // Closing does not take effect at once, so this waits until the summary window is actually
        // destroyed.
        QTRY_VERIFY(!m_window->SummaryWindow().IsCreated());
    }
    QMenuBar *menuBar() { return qobject_cast<QMenuBar *>(m_window->Window()->menuWidget()); }
    // Chooses a main-menu item as a click would.
    void choose(int commandId)
    {
        // Walks every popup on the menu bar and triggers the first item whose data equals the
        // command id.
        for (QAction *popup : menuBar()->actions())
            for (QAction *item : popup->menu()->actions())
                if (item->data().toInt() == commandId) {
                    item->trigger();
                    return;
                }
        QFAIL("no such item");
    }

public:
    // The summary window's chart runs the browser engine, which wants this set first.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<kwtest::TemporaryHome>();
        m_boxes.clear();
        m_endRequests.clear();
        // Every box a test causes is logged and answered with m_answer, so no dialog blocks the
        // test.
        kw::gui::SetMessageBoxAnswerer([this](const MessageBoxRequest &r) {
            m_boxes.append(r);
            return m_answer;
        });
        kw::gui::SetProcessEnder([this](int code) { m_endRequests.append(code); });
        m_window = std::make_unique<rg_WoDeZhuChuangKou>();
        // Creation must succeed and the window must be exposed before any test measures geometry.
        QVERIFY(m_window->Create());
        m_window->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->Window()));
    }

    void cleanup()
    {
        // The window is destroyed while the test's hooks and temporary home still exist; only then
        // are they removed.
        m_window.reset();
        kw::gui::SetMessageBoxAnswerer(nullptr);
        kw::gui::SetProcessEnder(nullptr);
        m_home.reset();
    }

    void windowAsDesigned()
    {
        // The workspace adds the title of the window in front (resultWindowsJoinTheWorkspace).
        QVERIFY(m_window->Window()->windowTitle().startsWith(u"Vornell演示案例"_s));
        // The designed client size below the menu bar, and the fixed places of the controls in
        // client coordinates.
        QCOMPARE(m_window->ClientSize(), QSize(1396, 868));
        QCOMPARE(m_window->QueryButton().Geometry(), QRect(1048, 3, 32, 24));
        QCOMPARE(m_window->CategoryLabel().Geometry(), QRect(1093, 0, 288, 24));
        QCOMPARE(m_window->KeywordBox().Geometry(), QRect(893, 0, 152, 32));
        // The query button's parent is the workspace, not the client area; the children order is
        // checked in resultWindowsJoinTheWorkspace.
        QCOMPARE(m_window->QueryButton().Widget()->parentWidget(), m_window->Workspace().Widget());
        QCOMPARE(m_window->StatusBar().RightEdges(), (QList<int> {50, 100, -1}));
        QCOMPARE(m_window->StatusBar().ShownTexts(),
            (QStringList {u"状态："_s, u"运行中"_s, u"具体内容"_s}));
        QCOMPARE(keywordCombo()->lineEdit()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QVERIFY(keywordCombo()->isEditable());
        QCOMPARE(m_window->CategoryLabel().Text(), QString());
    }

    void layoutRuleOnResize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smaller") << QSize(1000, 600);
        QTest::newRow("larger") << QSize(1600, 1000);
        QTest::newRow("tiny") << QSize(200, 100);
    }

    void layoutRuleOnResize()
    {
        QFETCH(QSize, size); // of the client area, below the menu bar
        const int menuHeight = m_window->Window()->menuWidget()->height();
        // The menu height is added so the client area itself gets the requested size.
        m_window->Window()->resize(size + QSize(0, menuHeight));
        QTRY_COMPARE(m_window->ClientSize(), size);
        // The status bar takes the bottom 30 pixels and the workspace takes the rest, at every
        // size including the tiny one.
        QCOMPARE(m_window->Workspace().Geometry(), QRect(0, 0, size.width(), size.height() - 30));
        QCOMPARE(m_window->StatusBar().Geometry(), QRect(0, size.height() - 30, size.width(), 30));
        // The controls on the tab strip keep their places.
        QCOMPARE(m_window->KeywordBox().Geometry(), QRect(893, 0, 152, 32));
    }

    void enterInTheKeywordBoxIsAClick()
    {
        keywordCombo()->setFocus();
        keywordCombo()->lineEdit()->insert(u"원피스"_s);
        // Return in the line edit acts as a click on the query button, so the keyword is recorded
        // once in the history.
        QTest::keyClick(keywordCombo()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(history(), QStringList {u"원피스"_s});
        QTest::mouseClick(m_window->QueryButton().Widget(), Qt::LeftButton);
        // A second query with the same keyword adds a second entry, because the history keeps
        // duplicates.
        QTRY_COMPARE(history(), (QStringList {u"원피스"_s, u"원피스"_s}));
        // Enter starts the query and nothing else: the text is not added as an item.
        QCOMPARE(keywordCombo()->currentText(), u"원피스"_s);
        QVERIFY(m_boxes.isEmpty());
    }

    void emptyKeywordShowsTheTimedBox()
    {
        m_window->KeywordBox().SetText(QString());
        // An empty keyword shows the reminder box, which closes by itself after 5000 ms, and
        // records nothing in the history.
        QTest::mouseClick(m_window->QueryButton().Widget(), Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, u"请输入关键词"_s);
        QCOMPARE(m_boxes[0].caption, u"友情提醒"_s);
        QCOMPARE(m_boxes[0].timeoutMs, 5000);
        QCOMPARE(m_boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(history().isEmpty());
    }

    void historyDropDownRefilledOnFocus()
    {
        QFile file(m_home->FilePath(u"log.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 25; ++i)
            file.write(
                QByteArray("line") + QByteArray::number(i) + (i % 5 ? "\r\n" : "\r\n  \r\n"));
        file.close();

        // A focusable sibling takes focus first, so that focusing the combo box afterwards is a
        // real focus change.
        QWidget other(m_window->Client());
        other.setFocusPolicy(Qt::StrongFocus);
        other.show();
        other.setFocus();
        m_window->KeywordBox().SetText(u"typed"_s);
        keywordCombo()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(m_window->KeywordBox().ItemCount(), 20);
        QCOMPARE(m_window->KeywordBox().ItemText(0), u"line1"_s);
        QCOMPARE(m_window->KeywordBox().ItemText(19), u"line20"_s);
        // Refilling the list on focus keeps the text already typed in the edit.
        QCOMPARE(m_window->KeywordBox().Text(), u"typed"_s);

        // A later visit re-reads the file.
        kw::KeywordHistory::Default().Prepend(u"newest"_s);
        other.setFocus();
        keywordCombo()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(m_window->KeywordBox().ItemText(0), u"newest"_s);
        QCOMPARE(m_window->KeywordBox().ItemCount(), 20);
    }

    void doubleClickCopiesTheDeepestCategory_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("copied");
        QTest::newRow("two levels") << u" > 패션의류 > 여성원피스"_s << u"여성원피스"_s;
        // A label without the separator copies nothing: the clipboard ends up empty rather than
        // keeping its old text.
        QTest::newRow("no separator empties the clipboard") << u"없음"_s << QString();
    }

    void doubleClickCopiesTheDeepestCategory()
    {
        QFETCH(QString, label);
        QFETCH(QString, copied);
        QApplication::clipboard()->setText(u"before"_s);
        m_window->CategoryLabel().SetText(label);
        QTest::mouseDClick(m_window->CategoryLabel().Widget(), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    // Six tabs, the summary in front, its tab selected and named in the caption; the
    // workspace fills the client area above the status bar from the start.
    void resultWindowsJoinTheWorkspace()
    {
        auto &w = *m_window;
        // The workspace's first order: five result windows, then the shared favourites window.
        const QList<CKavWinForm *> expected {&w.SummaryWindow(), &w.ItemscoutRelatedWindow(),
            &w.ItemscoutCategoryWindow(), &w.PandaRelatedWindow(), &w.PandaCategoryWindow(),
            &rg_Kavel_ChengXu::FavouritesWindow()};
        auto &workspace = w.Workspace();
        QCOMPARE(workspace.Windows(), expected);
        QCOMPARE(workspace.CurrentWindow(), w.SummaryWindow().Window());
        // The caption is the frame caption, a separator, then the current tab's title; the
        // summary's tab has the same title as the second window's tab.
        QCOMPARE(w.Window()->windowTitle(), u"Vornell演示案例  》》itemscout关联词"_s);
        QCOMPARE(workspace.FrameCaption(), u"Vornell演示案例"_s);
        QStringList tabs;
        QString images;
        for (int i = 0; i < workspace.TabStrip().TabCount(); ++i) {
            tabs.append(workspace.TabStrip().TabCaption(i));
            images += QString::number(workspace.TabStrip().TabImage(i));
        }
        QCOMPARE(tabs,
            (QStringList {u" itemscout关联词  "_s, u" itemscout关联词  "_s, u" itemscout分类词  "_s,
                u" PANDA相关词  "_s, u" PANDA分类词  "_s, u" 我的收藏  "_s}));
        // Tab image 2 for the summary and 3 for every other tab.
        QCOMPARE(images, u"233333"_s);
        QCOMPARE(workspace.TabStrip().Selected(), 0);
        QVERIFY(workspace.CloseButton().Widget()->isVisible());
        // 868 client height minus the 30-pixel status bar gives 838.
        QCOMPARE(workspace.Geometry(), QRect(0, 0, 1396, 838));
        // The hosted windows get the workspace less 33 pixels of tab strip: 838 - 33 = 805,
        // matching each form's geometry below.
        QCOMPARE(workspace.HostSize(), QSize(1396, 838 - 33));
        for (CKavWinForm *form : expected) {
            QCOMPARE(form->Window()->geometry(), QRect(0, 0, 1396, 805));
            QVERIFY(kw::gui::HasMoveByDragging(form->Window()));
        }
        // The strip lies under the controls on its right.
        const QObjectList children = workspace.Widget()->children();
        // A lower index among the children means stacked below, so the keyword box is drawn over
        // the strip.
        QVERIFY(children.indexOf(workspace.TabStrip().Widget())
            < children.indexOf(w.KeywordBox().Widget()));
    }

    void mainMenuAsBuilt()
    {
        QVERIFY(menuBar());
        // Entries with nothing to act on are disabled; the status bar's mark follows the bar.
        QCOMPARE(kwtest::MenuShape(menuBar()->actions()),
            u"打开(&O){载入窗口1#20001,载入窗口2#20002,载入窗口3#20008,载入窗口4#20009,"
            "载入窗口5#20013,载入窗口6#20003,关键词历史#20021,扩展关键词#20022,提醒#20023},窗口(&W)"
            "{窗口列表#57663,全部关闭#20014},"
            "背景(&B){设置背景色#20105!,设置背景图#20106!,写入标题#20107!},"
            "其它(&E){查找窗口(&F)#20103!,工作窗口(&W)#20101!,输出窗口(&O)#20102!,"
            "文件工具条(&T)#20108!,编辑工具条(&E)#20109!,状态条(&S)#20104*},"
            "帮助(&H){语言{中文#20041*,한국어#20042,English#20043,跟随系统#20044},关于(&A)#20015}"_s);
        const auto *menu = m_window->MainMenu().Menu();
        QCOMPARE(menu->DefinitionText(), kw::MainMenuText());
        QVERIFY(menu->Accelerators().isEmpty());
        // 25 commands in all; index 13 carries a tip and belongs to the background popup.
        QCOMPARE(menu->Commands().size(), 25);
        QCOMPARE(menu->Commands()[13].tip, u"将当前剪贴板中的文本粘贴到当前光标位置"_s);
        QCOMPARE(menu->Commands()[13].popup->title(), u"背景(&B)"_s);
    }

    void mainMenuBringsWindowsBack_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("window"); // index in the workspace's first order
        QTest::addColumn<bool>("draggable"); // once it comes back with a new window
        QTest::newRow("载入窗口1") << kw::MainMenuCommand::LoadWindow1 << 0 << true;
        QTest::newRow("载入窗口2") << kw::MainMenuCommand::LoadWindow2 << 1 << true;
        QTest::newRow("载入窗口3") << kw::MainMenuCommand::LoadWindow3 << 2 << true;
        // Windows 4 and 5 come back without move-by-dragging once they are recreated, unlike the
        // others.
        QTest::newRow("载入窗口4") << kw::MainMenuCommand::LoadWindow4 << 3 << false;
        QTest::newRow("载入窗口5") << kw::MainMenuCommand::LoadWindow5 << 4 << false;
        QTest::newRow("载入窗口6 (favourites)") << kw::MainMenuCommand::LoadWindow6 << 5 << true;
    }

    void mainMenuBringsWindowsBack()
    {
        QFETCH(int, command);
        QFETCH(int, window);
        QFETCH(bool, draggable);
        auto &workspace = m_window->Workspace();
        CKavWinForm *form = workspace.Windows().at(window);
        // Any open window other than form, so that the first choose has a window to switch away
        // from.
        CKavWinForm *other = workspace.Windows().at(window == 0 ? 1 : 0);
        const QString title = workspace.Titles().at(window);
        // A window whose tab is open comes to the front.
        workspace.ActivateWindow(other);
        choose(command);
        QCOMPARE(workspace.CurrentWindow(), form->Window());
        QCOMPARE(workspace.WindowCount(), 6);
        QCOMPARE(m_window->Window()->windowTitle(), u"Vornell演示案例  》》"_s + title);
        // A closed one gets a tab again, in front.
        workspace.ActivateWindow(form);
        // The form is not destroyed at once, hence the wait below.
        workspace.CloseCurrentWindow();
        QTRY_VERIFY(!form->IsCreated());
        QCOMPARE(workspace.WindowCount(), 5);
        choose(command);
        QCOMPARE(workspace.WindowCount(), 6);
        QCOMPARE(workspace.CurrentWindow(), form->Window());
        // A reopened window is appended last, so its tab is index 5.
        QCOMPARE(workspace.Windows().last(), form);
        QCOMPARE(workspace.TabStrip().Selected(), 5);
        QCOMPARE(kw::gui::HasMoveByDragging(form->Window()), draggable);
    }

    void mainMenuClosesAll()
    {
        choose(kw::MainMenuCommand::CloseAll);
        QCOMPARE(m_window->Workspace().WindowCount(), 0);
        QCOMPARE(m_window->Workspace().TabStrip().TabCount(), 0);
        QCOMPARE(m_window->Window()->windowTitle(), u"Vornell演示案例"_s);
        QTRY_VERIFY(!m_window->SummaryWindow().IsCreated());
        QTRY_VERIFY(!rg_Kavel_ChengXu::FavouritesWindow().IsCreated());
        // With no result windows left, the close goes through without a question box.
        QVERIFY(m_window->Window()->close()); // nothing left to ask about
        QVERIFY(m_boxes.isEmpty());
    }

    void mainMenuOpensTheWindowList()
    {
        choose(kw::MainMenuCommand::WindowList);
        auto &list = m_window->Workspace().WindowList();
        QVERIFY(list.IsCreated());
        QVERIFY(list.Window()->isVisible());
        QCOMPARE(list.List().RowCount(), 6);
        QCOMPARE(list.List().GetCellText(5, 1), u"我的收藏"_s);
    }

    void mainMenuShowsAndHidesTheStatusBar()
    {
        const int height = m_window->ClientSize().height();
        // Hiding the status bar gives its 30 pixels back to the workspace, and the menu check
        // follows the bar's visibility.
        choose(kw::MainMenuCommand::StatusBar);
        QVERIFY(!m_window->StatusBar().IsVisible());
        QVERIFY(!m_window->MainMenu().IsItemChecked(kw::MainMenuCommand::StatusBar));
        QCOMPARE(m_window->Workspace().Geometry().height(), height);
        choose(kw::MainMenuCommand::StatusBar);
        QVERIFY(m_window->StatusBar().IsVisible());
        QVERIFY(m_window->MainMenu().IsItemChecked(kw::MainMenuCommand::StatusBar));
        QCOMPARE(m_window->Workspace().Geometry().height(), height - 30);
    }

    void mainMenuAbout()
    {
        choose(kw::MainMenuCommand::About);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].caption, u"关于"_s);
        QVERIFY(m_boxes[0].text.contains(u"kwdesk"_s));
        QVERIFY(m_boxes[0].text.contains(kw::CurrentVersionText()));
    }

    void closeWithoutResultWindowsAsksNothing()
    {
        closeAllResultWindows();
        // With no tabs open, closing neither asks nor ends the process.
        QVERIFY(m_window->Window()->close());
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(m_endRequests.isEmpty());
    }

    void closeWithAResultWindowAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stays");
        QTest::newRow("cancel keeps the window") << int(QMessageBox::Cancel) << true;
        QTest::newRow("ok ends the process with 0") << int(QMessageBox::Ok) << false;
    }

    void closeWithAResultWindowAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, stays);
        closeAllResultWindows();
        // A bare form as the only tab is enough to make closing ask.
        CKavWinForm tab;
        tab.SetCaption(u"我的收藏"_s);
        QVERIFY(m_window->Workspace().AddWindow(&tab, true));
        m_answer = QMessageBox::StandardButton(answer);
        // With Cancel, close() returns false and nothing ends; with Ok it returns true and the
        // process ender is asked for code 0.
        const bool closed = m_window->Window()->close();
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, u"当前还有未关闭的窗口，确定要退出吗？"_s);
        QCOMPARE(m_boxes[0].caption, u"询问？"_s);
        QCOMPARE(m_boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(closed, !stays);
        QCOMPARE(m_endRequests, stays ? QList<int> {} : QList<int> {0});

        // With the last tab closed, closing asks nothing more.
        tab.Destroy();
        m_boxes.clear();
        // Shown again, because in the Ok row the earlier close hid the window.
        m_window->Window()->show();
        QVERIFY(m_window->Window()->close());
        QVERIFY(m_boxes.isEmpty());
    }

    void guardedEntryReportsEscapedErrors_data()
    {
        QTest::addColumn<bool>("runtimeError");
        QTest::addColumn<QString>("text");
        QTest::newRow("runtime error") << true << u"俘获到异常,代码值为: 7, 描述为: 载入失败"_s;
        QTest::newRow("foreign exception") << false << u"程序在运行时抛出了未被管理的异常"_s;
    }

    void guardedEntryReportsEscapedErrors()
    {
        QFETCH(bool, runtimeError);
        QFETCH(QString, text);
        // The lambda always throws; GuardedEntry reports the exception in a critical box, asks the
        // process ender for -1 and returns false.
        const bool result = kw::gui::GuardedEntry([runtimeError]() -> bool {
            if (runtimeError)
                throw CKavException(7, u"载入失败"_s);
            // An exception that is not a CKavException gets the generic text, without its own
            // message.
            throw std::runtime_error("boom");
        });
        QVERIFY(!result);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, text);
        QCOMPARE(m_boxes[0].caption, u"运行时异常"_s);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_endRequests, QList<int> {-1});
        // Without an exception, the lambda's true passes through unchanged.
        QVERIFY(kw::gui::GuardedEntry([] { return true; }));
    }

    void runtimeErrorTexts()
    {
        // An exception built without a code reports -1.
        QCOMPARE(CKavException(u"x"_s).Code(), -1);
        QCOMPARE(CKavException(3, u"描述"_s).Text(), u"代码: 3; 描述: 描述"_s);
    }
};

// A full QApplication main; it runs initMain before it constructs the application.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
