/*
 * Exercises the keyword expansion window inside the main window, against a simulated service whose
 * keyword links form a small graph. init resets the simulator, sets the expansion depth to 2 and
 * the limit to 300 through the environment, builds the graph, and only then opens the main window.
 * cleanup cancels every expansion and waits for them before dropping the window and, last, the
 * environment. Expansions run in the background, so each test waits with settled() before
 * comparing the list with the ranked map written to the expansion's directory, or before checking
 * notices, language, replacement, row actions or reopening.
 */
#include "core/app/MenuTexts.h"
#include "core/research/ExpandMap.h"
#include "core/results/FavouritesStore.h"
#include "core/results/ListSorting.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MainWindowTesting.h"
#include "gui/results/ExpandWindow.h"

#include "support/TestEnvironment.h"
#include "support/WindowLanguage.h"
#include "support/simulator/SimulatedWorld.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kw::ResultListKind;
using kw::gui::ExpandWindow;
using kwtest::KeywordLinks;
using rg_Kavel_ChengXu::FavouritesWindow;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;

namespace {

// The keyword's column in the expansion list; column 0 holds the rank, starting at 1.
constexpr int KeywordColumn = 1;

// Reads the expansion's map file. A missing or unreadable file, or one that is not a JSON object,
// gives an empty object, so its rows array is empty too.
QJsonObject ReadMap(const QString &directory)
{
    QFile file(QDir(directory).filePath(u"expand.json"_s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

// The 扩展关键词 window on the main window: an expansion started from the context menus, shown
// while it runs, replaced by a newer one, its ranked rows with the row actions.
class tst_ExpandWindow : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedWorld m_world;
    // Bound to the world's simulator. It is declared after m_world, so the world already exists
    // when this reference is initialised.
    kwtest::ServiceSimulator &m_simulator = m_world.Simulator();
    // Made anew in each init and reset in cleanup after the window, so the window is always gone
    // before the environment it was opened with.
    std::unique_ptr<kwtest::ScopedEnvironment> m_env;
    std::unique_ptr<rg_WoDeZhuChuangKou> m_window;

    ExpandWindow &expand() { return m_window->ExpansionWindow(); }
    kw::ListOperations &rows() { return expand().List(); }
    // True once no expansion is running, within 60000 ms. The extra processEvents lets events
    // posted as the last expansion finished be handled before the checks run.
    static bool settled()
    {
        if (!QTest::qWaitFor([] { return ExpandWindow::RunningCount() == 0; }, 60000))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    // A graph with a cycle and another spelling of a keyword found before.
    void makeGraph()
    {
        // From seed word at depth 2, the expansion reaches blue shirt, red hat and green sock in
        // one step, and tall boot and wool cap in two: six keywords. Blue  Shirt and SEED WORD are
        // other spellings that must collapse into keywords already found. green sock leads back to
        // seed word, so the cycle must add no rows. silk tie and linen bag form a separate pair of
        // two.
        m_simulator.SetKeywordLinks(u"seed word"_s,
            KeywordLinks {{u"blue shirt"_s, u"red hat"_s, u"Blue  Shirt"_s}, {u"green sock"_s}});
        m_simulator.SetKeywordLinks(
            u"blue shirt"_s, KeywordLinks {{u"tall boot"_s, u"SEED WORD"_s}, {}});
        m_simulator.SetKeywordLinks(u"red hat"_s, KeywordLinks {{u"wool cap"_s}, {}});
        m_simulator.SetKeywordLinks(u"green sock"_s, KeywordLinks {{u"seed word"_s}, {}});
        m_simulator.SetKeywordLinks(u"silk tie"_s, KeywordLinks {{u"linen bag"_s}, {}});
        m_simulator.SetKeywordLinks(u"linen bag"_s, KeywordLinks {});
    }

public:
    // Qt WebEngine needs shared OpenGL contexts to be set before the application object exists,
    // and initMain runs before that object is built.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }

    void init()
    {
        m_world.Reset();
        // Links are cleared and rebuilt for each test, so one test's changes to the graph do not
        // carry over into the next.
        m_simulator.ClearKeywordLinks();
        m_env = std::make_unique<kwtest::ScopedEnvironment>();
        // Depth and limit are set before the window opens. With depth 2, the seed graph yields
        // exactly the six keywords that expandsTheRowsKeyword checks.
        m_env->Set("KWDESK_EXPAND_DEPTH", u"2"_s);
        m_env->Set("KWDESK_EXPAND_LIMIT", u"300"_s);
        makeGraph();
        m_window = kwtest::OpenMainWindow();
        QVERIFY(m_window);
    }

    void cleanup()
    {
        // Cancels before waiting, so a long run left over from a test does not hold cleanup for
        // the full timeout.
        ExpandWindow::CancelAll();
        QVERIFY(settled());
        QVERIFY(kwtest::SettleQueries());
        // Empties the favourites the tests add, so the next test's favourites list starts empty.
        FavouritesWindow().Favourites().Clear();
        m_window.reset();
        m_env.reset();
    }

    // "扩展关键词" on a list's selected row (the summary: its queried keyword) opens the window
    // in front, tells how far the expansion is while it runs, then shows the ranked rows of the
    // same map kwdesk-cli writes: each keyword once, however spelled; nothing without a row.
    void expandsTheRowsKeyword_data()
    {
        // The list kind is stored as an int and cast back in the test. A selected value of false
        // checks that the command does nothing when no row is selected.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("selected");
        QTest::newRow("summary") << int(ResultListKind::Summary) << true;
        QTest::newRow("PANDA related") << int(ResultListKind::PandaRelated) << true;
        QTest::newRow("favourites") << int(ResultListKind::Favourites) << true;
        QTest::newRow("itemscout related, no row selected")
            << int(ResultListKind::ItemscoutRelated) << false;
    }

    void expandsTheRowsKeyword()
    {
        QFETCH(int, kind);
        QFETCH(bool, selected);
        kw::gui::ResultForm &form = m_window->ResultWindow(ResultListKind(kind));
        // The summary needs no selection; its keyword is taken from cell (0, 1).
        if (kind == int(ResultListKind::Summary)) {
            form.List().SetCellText(0, 1, u"seed word"_s);
        } else if (kind == int(ResultListKind::Favourites)) {
            // The favourite must be added through the store before its row can be selected.
            FavouritesWindow().Favourites().Add({QString(), u"seed word"_s});
            form.List().SelectRow(0);
        } else {
            form.List().AppendRows({{u"1"_s, u"seed word"_s}});
            // Passing -1 leaves the list with no selected row.
            form.List().SelectRow(selected ? 0 : -1);
        }
        // A 30 ms answer latency keeps the expansion running long enough for it to be seen
        // running, along with its progress notice.
        m_simulator.SetLatency(30);
        form.OnMenuCommand(kw::RowCommand::ExpandKeyword);
        // With nothing selected, the command neither adds the window to the workspace nor starts
        // an expansion.
        if (!selected) {
            QCOMPARE(m_window->Workspace().IndexOf(expand().Window()), -1);
            QCOMPARE(ExpandWindow::RunningCount(), 0);
            return;
        }
        QCOMPARE(m_window->Workspace().CurrentWindow(), expand().Window());
        QVERIFY(expand().IsRunning());
        QCOMPARE(expand().Seed(), u"seed word"_s);
        QVERIFY2(
            expand().Notice().startsWith(u"正在扩展“seed word”"_s), qPrintable(expand().Notice()));
        // Waits for the progress notice to count one answered query, which shows the notice is
        // updated while the run goes on.
        QTRY_VERIFY_WITH_TIMEOUT(expand().Notice().contains(u"已查询 1 / "_s), 30000);
        QVERIFY(settled());
        QVERIFY(!expand().IsRunning());

        // The list must show the keywords in the order of the written map's rows. As a set, it
        // must hold exactly the six reachable keywords, with each spelling folded into one.
        const QJsonArray map = ReadMap(expand().Directory()).value(u"rows"_s).toArray();
        QStringList ranked;
        for (const QJsonValue &row : map)
            ranked.append(row[u"keyword"_s].toString());
        QCOMPARE(rows().ColumnTexts(KeywordColumn), ranked);
        QCOMPARE(QSet<QString>(ranked.cbegin(), ranked.cend()),
            (QSet<QString> {u"seed word"_s, u"blue shirt"_s, u"red hat"_s, u"green sock"_s,
                u"tall boot"_s, u"wool cap"_s}));
        // The top-ranked row carries rank 1.
        QCOMPARE(rows().ColumnTexts(0).first(), u"1"_s);
        for (int c = 0; c < rows().ColumnCount(); ++c)
            QCOMPARE(rows().GetColumnTitle(c), kw::ExpandSheetTitles().value(c));
        QVERIFY2(expand().Notice().isEmpty(), qPrintable(expand().Notice()));
        // Coloured like the other lists: the seed's row marked in every column.
        const int seedRow = rows().FindRow(u"seed word"_s, KeywordColumn);
        // Reads the colour registered for the seed's keyword cell from a snapshot of the shared
        // colour registry.
        const auto colour = kw::CellColourRegistry::Instance().TakeSnapshot().Find(
            &rows(), seedRow, KeywordColumn);
        QVERIFY(colour);
        QCOMPARE(colour->text, kw::KeywordRowText);
    }

    // In Korean and English the window shows its title, notices and the words of its cells in
    // that language; the list keeps the Chinese titles of the map's sheet (saved as they are).
    void shownInTheWindowsLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("noSeed");
        QTest::newRow("ko") << int(kw::UiLanguage::Korean) << u"키워드 확장"_s << u"아니요"_s
                            << u"“silk tie” 확장 완료: 키워드 2개, 파일 위치 "_s
                            << u"확장할 키워드가 없습니다"_s;
        QTest::newRow("en") << int(kw::UiLanguage::English) << u"Expand keyword"_s << u"No"_s
                            << u"Expanded “silk tie”: 2 keyword(s), files in "_s
                            << u"No keyword to expand"_s;
    }

    void shownInTheWindowsLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, answered);
        QFETCH(QString, done);
        QFETCH(QString, noSeed);
        m_window.reset();
        // Installs the language for the scope of the test. The window is dropped above and opened
        // again below, so it is built in that language.
        const kwtest::WindowLanguage shownIn((kw::UiLanguage(language)));
        QCOMPARE(kw::gui::InstalledLanguage(), kw::UiLanguage(language));
        m_window = kwtest::OpenMainWindow();
        QVERIFY(m_window);
        // silk tie expands to two keywords, so the status line and the two cells of the failure
        // column are known in advance.
        m_window->ExpandKeyword(u"silk tie"_s);
        QVERIFY(settled());
        QVERIFY(m_window->Workspace().Titles().contains(title));
        const QString status = m_window->StatusBar().PaneText(rg_WoDeZhuChuangKou::DetailPane);
        QVERIFY2(status.startsWith(done), qPrintable(status));
        // The column is located through the sheet titles. Its title stays as in the sheet, while
        // its two cells show the translated word.
        const int failed = kw::ExpandSheetTitles().indexOf(u"查询失败"_s);
        QCOMPARE(rows().GetColumnTitle(failed), u"查询失败"_s);
        QCOMPARE(rows().ColumnTexts(failed), (QStringList {answered, answered}));

        // A blank seed starts nothing and only sets the notice.
        m_window->ExpandKeyword(u"  "_s);
        QCOMPARE(expand().Notice(), noSeed);
    }

    // A new expansion replaces the running one: the old one is cancelled (its map never
    // written), and nothing of it reaches the list. The window answers meanwhile.
    void newExpansionReplacesTheRunningOne()
    {
        // A 200 ms latency keeps the first expansion running when the second one starts.
        m_simulator.SetLatency(200);
        m_window->ExpandKeyword(u"seed word"_s);
        // The first run's directory, which must never receive a map because that run is cancelled.
        const QString first = expand().Directory();
        QTRY_VERIFY_WITH_TIMEOUT(expand().Notice().contains(u"已查询 1 / "_s), 30000);
        m_window->ExpandKeyword(u"silk tie"_s);
        QCOMPARE(expand().Seed(), u"silk tie"_s);
        // The list is emptied at once, before the new run has any answers.
        QCOMPARE(rows().RowCount(), 0);
        QVERIFY(settled());
        QVERIFY(!QFile::exists(QDir(first).filePath(u"expand.json"_s)));
        const QStringList keywords = rows().ColumnTexts(KeywordColumn);
        // Only the second graph's two keywords appear, so nothing of the first run reached the
        // list.
        QCOMPARE(QSet<QString>(keywords.cbegin(), keywords.cend()),
            (QSet<QString> {u"silk tie"_s, u"linen bag"_s}));
    }

    // The row actions of the list: 收藏关键词 with the figures it has, 查询关键词, 查看历史 (the
    // expansion recorded its readings), and the header sorts.
    void rowActions()
    {
        m_window->ExpandKeyword(u"silk tie"_s);
        QVERIFY(settled());
        // linen bag is found by its text, since this test does not fix the rows' ranked order.
        const int row = rows().FindRow(u"linen bag"_s, KeywordColumn);
        QVERIFY(row >= 0);
        rows().SelectRow(row);

        expand().OnMenuCommand(kw::RowCommand::MarkFavourite);
        auto &favourites = FavouritesWindow().List();
        QCOMPARE(favourites.RowCount(), 1);
        QCOMPARE(favourites.GetCellText(0, 1), u"linen bag"_s);
        QCOMPARE(favourites.GetCellText(0, 5), rows().GetCellText(row, 4)); // 流量 ← 搜索量
        QCOMPARE(favourites.GetCellText(0, 6), rows().GetCellText(row, 6)); // 竞争率

        expand().OnMenuCommand(kw::RowCommand::ShowHistory);
        QCOMPARE(m_window->HistoryWindow().Keyword(), u"linen bag"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->HistoryWindow().IsLoading(), 30000);
        // The history's first row shows the reading that the expansion recorded.
        QCOMPARE(m_window->HistoryWindow().List().GetCellText(0, 2), u"扩展"_s);

        // The row is looked up and selected again before the next command.
        rows().SelectRow(rows().FindRow(u"linen bag"_s, KeywordColumn));
        expand().OnMenuCommand(kw::RowCommand::QueryKeyword);
        QCOMPARE(m_window->KeywordBox().Text(), u"linen bag"_s);
        QVERIFY(kwtest::SettleQueries());

        // The first click sorts the keyword column so that linen bag comes before silk tie; the
        // second click reverses that order.
        expand().List().RaiseColumnClicked(KeywordColumn);
        QStringList sorted = rows().ColumnTexts(KeywordColumn);
        QCOMPARE(sorted, (QStringList {u"linen bag"_s, u"silk tie"_s}));
        expand().List().RaiseColumnClicked(KeywordColumn);
        QCOMPARE(rows().ColumnTexts(KeywordColumn), (QStringList {u"silk tie"_s, u"linen bag"_s}));
    }

    // Closed, it comes back through 打开 > 扩展关键词 with its rows; the window list names it.
    void broughtBackThroughOpen()
    {
        m_window->ExpandKeyword(u"silk tie"_s);
        QVERIFY(settled());
        QVERIFY(m_window->Workspace().Titles().contains(u"扩展关键词"_s));
        // Closing every window drops the expansion's window, which Window() then reports as null.
        m_window->Workspace().CloseAllWindows();
        QTRY_VERIFY(!expand().Window());
        m_window->OnMenuCommand(kw::MainMenuCommand::LoadExpandWindow);
        QCOMPARE(m_window->Workspace().CurrentWindow(), expand().Window());
        // Reopened, it is the only window in the workspace and still holds the two rows of the
        // silk tie expansion.
        QCOMPARE(m_window->Workspace().Titles(), QStringList {u"扩展关键词"_s});
        QCOMPARE(rows().RowCount(), 2);
    }
};

QTEST_MAIN(tst_ExpandWindow)
#include "tst_expandwindow.moc"
