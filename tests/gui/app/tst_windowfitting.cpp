#include "core/app/MenuTexts.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MainWindowTesting.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/workspace/WindowListWindow.h"

#include "support/TestEnvironment.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;
using WindowList = rg_Kavel_Dravik::rg_ChuangKouLieBiaoChuang1;

namespace {

// A widget's rectangle in the coordinates of one of its ancestors.
QRect RectIn(const QWidget *widget, const QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

} // namespace

// The result windows fill the main window's workspace whatever its size: resized, maximised,
// with the status bar hidden, two of them arranged from the window list.
class tst_WindowFitting : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<kwtest::TemporaryHome> m_home;
    std::unique_ptr<rg_WoDeZhuChuangKou> m_window;

    QRect hostRect() { return QRect(QPoint(0, 0), m_window->Workspace().HostSize()); }

    void resizeClient(QSize size)
    {
        const int menuHeight = m_window->Window()->menuWidget()->height();
        m_window->Window()->resize(size + QSize(0, menuHeight));
        QTRY_COMPARE(m_window->ClientSize(), size);
    }

    void choose(int commandId) { m_window->OnMenuCommand(commandId); }

    // The list of a result window lies inside the window: a keyword list fills it (its scroll
    // bars at the window's right and bottom edges, in reach), the summary keeps its places and
    // only gets shorter where the window is too low for it.
    static void checkInside(kw::gui::ResultForm &form)
    {
        const QWidget *window = form.Window();
        const QRect inWindow(QPoint(0, 0), window->size());
        const QRect list = RectIn(form.List().Widget(), window);
        QVERIFY2(inWindow.contains(list),
            qPrintable(u"list %1,%2 %3x%4 beyond the window %5x%6"_s.arg(list.x())
                           .arg(list.y())
                           .arg(list.width())
                           .arg(list.height())
                           .arg(inWindow.width())
                           .arg(inWindow.height())));
        QCOMPARE(RectIn(form.GroupBox().Widget(), window).right(), inWindow.right() - 5);
        if (form.Kind() != kw::ResultListKind::Summary) {
            QCOMPARE(list.bottom(), inWindow.bottom());
            QCOMPARE(list.right(), inWindow.right() - 5);
            return;
        }
        auto &summary = static_cast<rg_Kavel_ChengXu::rg_ChuangKou6 &>(form);
        QCOMPARE(summary.List().Geometry(), QRect(0, 9, 560, std::min(837, window->height() - 9)));
        QCOMPARE(summary.Chart().Geometry(), QRect(616, 350, 728, 320));
        QCOMPARE(summary.ItemscoutPicture().Geometry(), QRect(616, 15, 300, 300));
        QCOMPARE(summary.PandaPicture().Geometry(), QRect(970, 15, 300, 300));
    }

    // Every window of the workspace takes the whole host area, which fills the workspace below
    // the tab strip; the three controls on the strip keep their places.
    void checkEveryWindowFits()
    {
        auto &workspace = m_window->Workspace();
        QCOMPARE(workspace.HostArea()->geometry(),
            QRect(0, 33, workspace.Geometry().width(), workspace.Geometry().height() - 33));
        QCOMPARE(workspace.HostSize(), workspace.HostArea()->size());
        QCOMPARE(workspace.WindowCount(), 6);
        for (CKavWinForm *form : workspace.Windows()) {
            QCOMPARE(form->Window()->geometry(), hostRect());
            checkInside(static_cast<kw::gui::ResultForm &>(*form));
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(m_window->KeywordBox().Geometry(), QRect(893, 0, 152, 32));
        QCOMPARE(m_window->QueryButton().Geometry(), QRect(1048, 3, 32, 24));
        QCOMPARE(m_window->CategoryLabel().Geometry(), QRect(1093, 0, 288, 24));
    }

public:
    // The summary window's chart runs the browser engine, which wants this set first.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<kwtest::TemporaryHome>();
        kw::gui::SetMessageBoxAnswerer(
            [](const kw::gui::MessageBoxRequest &) { return QMessageBox::Ok; });
        m_window = kwtest::OpenMainWindow();
        QVERIFY(m_window);
    }

    void cleanup()
    {
        m_window.reset();
        kw::gui::SetMessageBoxAnswerer(nullptr);
        m_home.reset();
    }

    void resultWindowsFollowTheMainWindow_data()
    {
        QTest::addColumn<QList<QSize>>("sizes"); // of the client area, one after the other
        QTest::newRow("as designed") << QList<QSize> {};
        QTest::newRow("smaller") << QList<QSize> {{1000, 700}};
        QTest::newRow("larger") << QList<QSize> {{1900, 1000}};
        QTest::newRow("smaller, then larger") << QList<QSize> {{1000, 700}, {1900, 1000}};
        QTest::newRow("larger, then back") << QList<QSize> {{1900, 1000}, {1396, 868}};
        QTest::newRow("too low for the summary's list") << QList<QSize> {{1200, 500}};
    }

    void resultWindowsFollowTheMainWindow()
    {
        QFETCH(QList<QSize>, sizes);
        for (const QSize size : sizes)
            resizeClient(size);
        checkEveryWindowFits();
    }

    // A window brought back comes at the size the workspace has now.
    void windowBroughtBackFits()
    {
        resizeClient({1100, 650});
        m_window->Workspace().CloseAllWindows();
        QTRY_VERIFY(!m_window->PandaCategoryWindow().IsCreated());
        resizeClient({1500, 900});
        for (const int command :
            {kw::MainMenuCommand::LoadWindow1, kw::MainMenuCommand::LoadWindow2,
                kw::MainMenuCommand::LoadWindow3, kw::MainMenuCommand::LoadWindow4,
                kw::MainMenuCommand::LoadWindow5, kw::MainMenuCommand::LoadWindow6})
            choose(command);
        checkEveryWindowFits();
    }

    // Hidden, the status bar leaves its strip to the workspace and its windows; shown again,
    // it takes it back.
    void hidingTheStatusBarGivesItsStripAway()
    {
        resizeClient({1200, 760});
        const int height = m_window->ClientSize().height();
        choose(kw::MainMenuCommand::StatusBar);
        QVERIFY(!m_window->StatusBar().Widget()->isVisible());
        QCOMPARE(m_window->Workspace().Geometry(), QRect(0, 0, 1200, height));
        checkEveryWindowFits();
        if (QTest::currentTestFailed())
            return;
        choose(kw::MainMenuCommand::StatusBar);
        QVERIFY(m_window->StatusBar().Widget()->isVisible());
        QCOMPARE(m_window->Workspace().Geometry(), QRect(0, 0, 1200, height - 30));
        QCOMPARE(m_window->StatusBar().Geometry(), QRect(0, height - 30, 1200, 30));
        checkEveryWindowFits();
    }

    void arrangedWindowsShareTheHostArea_data()
    {
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<bool>("statusBarShown");
        QTest::newRow("横向排列") << int(WindowList::OneAboveTheOther) << true;
        QTest::newRow("纵向排列") << int(WindowList::SideBySide) << true;
        QTest::newRow("横向排列 without the status bar")
            << int(WindowList::OneAboveTheOther) << false;
    }

    void arrangedWindowsShareTheHostArea()
    {
        QFETCH(int, arrangement);
        QFETCH(bool, statusBarShown);
        // Odd on both sides: the host area is 1201 x 637 (with the status bar).
        resizeClient({1201, 700});
        if (!statusBarShown)
            choose(kw::MainMenuCommand::StatusBar);
        choose(kw::MainMenuCommand::WindowList);
        auto &windowList = m_window->Workspace().WindowList();
        QVERIFY(windowList.IsCreated());
        // The itemscout related and the PANDA related windows.
        windowList.List().SetRowChecked(1, true);
        windowList.List().SetRowChecked(3, true);
        windowList.Arrange(WindowList::Arrangement(arrangement));
        auto &first = m_window->ItemscoutRelatedWindow();
        auto &second = m_window->PandaRelatedWindow();
        const QRect a = first.Window()->geometry();
        const QRect b = second.Window()->geometry();
        QVERIFY(!a.intersects(b));
        QCOMPARE(a.united(b), hostRect());
        QVERIFY(a.width() < hostRect().width() || a.height() < hostRect().height());
        checkInside(first);
        checkInside(second);
    }
};

QTEST_MAIN(tst_WindowFitting)
#include "tst_windowfitting.moc"
