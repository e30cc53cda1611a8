#include "core/app/KeywordHistory.h"
#include "core/research/KeywordQuery.h"
#include "core/results/CellColours.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MainWindowTesting.h"
#include "gui/results/ResultForm.h"
#include "gui/ui/Colour.h"

#include "support/imageformat/TestImageFormat.h"
#include "support/simulator/SimulatedWorld.h"

#include <QHeaderView>
#include <QLockFile>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kw::ResultListKind;
using kwtest::ServiceSimulator;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;

// The query from the window: the button fills the lists, a second press supersedes the first.
class tst_MainWindowQuery : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedWorld m_world;
    ServiceSimulator &m_simulator = m_world.Simulator();
    std::unique_ptr<rg_WoDeZhuChuangKou> m_window;

    void press(const QString &keyword) { kwtest::PressQuery(*m_window, keyword); }
    static bool settle() { return kwtest::SettleQueries(); }

    kw::ListOperations &list(ResultListKind kind) { return m_window->ResultWindow(kind).List(); }
    QTableView *view(ResultListKind kind)
    {
        return qobject_cast<QTableView *>(m_window->ResultWindow(kind).List().Widget());
    }

public:
    // The summary window's chart runs the browser engine, which wants this set first.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::addLibraryPath(kwtest::TestImagePluginPath());
        QVERIFY(m_world.Start());
    }

    void init()
    {
        m_world.Reset();
        m_window = kwtest::OpenMainWindow();
        QVERIFY(m_window);
    }

    void cleanup()
    {
        QVERIFY(settle());
        m_window.reset();
    }

    // The history file is written off the GUI thread: a press while another kwdesk holds the
    // file returns at once and the line is written once the file is free; a line that could
    // not be written at all is told in the status bar.
    void historyWrittenOffTheGuiThread()
    {
        const QString lockPath = kw::KeywordHistory::Default().FilePath() + u".lock"_s;
        auto other = std::make_unique<QLockFile>(lockPath);
        QVERIFY(other->tryLock(0));
        press(u"원피스"_s);
        other.reset(); // free as soon as the press has returned
        QTRY_COMPARE(kw::KeywordHistory::Default().Lines().value(0), u"원피스"_s);
        QVERIFY(settle());

        other = std::make_unique<QLockFile>(lockPath);
        QVERIFY(other->tryLock(0));
        m_simulator.HoldAnswers(); // so that no status of the query comes after the notice
        press(u"캠핑 의자"_s);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->StatusBar().PaneText(2),
            u"关键词“캠핑 의자”未能写入历史文件"_s, 3 * kw::KeywordHistory::LockWaitMs);
        m_simulator.ReleaseAnswers();
        QVERIFY(settle());
        other.reset();
        QCOMPARE(kw::KeywordHistory::Default().Lines().value(0), u"원피스"_s);
    }

    void pressFillsTheLists()
    {
        press(u"원피스"_s);
        QVERIFY(settle());
        QCOMPARE(list(ResultListKind::Summary).GetCellText(0, 1), u"원피스"_s);
        QCOMPARE(list(ResultListKind::Summary).GetCellText(0, 2), u"원피스"_s);
        QVERIFY(list(ResultListKind::ItemscoutRelated).RowCount() > 10);
        QCOMPARE(list(ResultListKind::ItemscoutCategory).RowCount(), 1200);
        QCOMPARE(list(ResultListKind::PandaRelated).RowCount(), 41);
        QCOMPARE(list(ResultListKind::PandaCategory).RowCount(), 61);
        for (auto kind : {ResultListKind::ItemscoutRelated, ResultListKind::ItemscoutCategory,
                 ResultListKind::PandaRelated, ResultListKind::PandaCategory})
            QVERIFY(list(kind).IsVisible());
        QCOMPARE(m_window->CategoryLabel().Text(), u" > 패션의류 > 여성의류 > 원피스"_s);
        QCOMPARE(m_window->Caption(), u" > 패션의류 > 여성의류 > 원피스"_s);
        QCOMPARE(m_window->StatusBar().ShownTexts().value(1), u"查询完毕"_s);
        QVERIFY(m_window->SummaryWindow().ItemscoutPicture().HasPicture());
        QVERIFY(m_window->SummaryWindow().PandaPicture().HasPicture());
        QTRY_COMPARE(kw::KeywordHistory::Default().Lines().value(0), u"원피스"_s);

        // The shown list draws the registry's colours: find one coloured cell on screen.
        const auto cells
            = kw::CellColourRegistry::Instance().CellsOf(&list(ResultListKind::PandaRelated));
        QVERIFY(!cells.isEmpty());
        QTableView *table = view(ResultListKind::PandaRelated);
        QVERIFY(table);
        const QModelIndex index = table->model()->index(cells.first().row, cells.first().column);
        QCOMPARE(table->model()->data(index, Qt::ForegroundRole).value<QBrush>().color(),
            kw::gui::ToQColor(cells.first().colour.text));
        QCOMPARE(table->model()->data(index, Qt::BackgroundRole).value<QBrush>().color(),
            kw::gui::ToQColor(cells.first().colour.back));
    }

    // A failed step is named after "查询完毕" and over its list until the next query.
    void failureShownUntilTheNextQuery()
    {
        m_simulator.SetScenario(
            kwtest::SimulatedService::Pandarank, "/api/keywords/", kwtest::Scenario::ServerError);
        press(u"원피스"_s);
        QVERIFY(settle());
        const QStringList shown = m_window->StatusBar().ShownTexts();
        QCOMPARE(shown.value(1), u"查询完毕"_s);
        QCOMPARE(shown.value(2), u"PANDA: 服务器错误 500"_s);
        kw::gui::ResultForm &table = m_window->ResultWindow(ResultListKind::PandaRelated);
        QCOMPARE(table.Notice(), u"查询失败，数据不完整：PANDA 相关词: 服务器错误 500"_s);
        QVERIFY(table.NoticeLine().Widget()->isVisibleTo(table.GroupBox().Widget()));
        QCOMPARE(table.NoticeLine().Text(), table.Notice());
        // The list makes room for the line.
        QCOMPARE(table.List().Widget()->geometry().top(),
            table.NoticeLine().Widget()->geometry().bottom() + 1);
        QVERIFY(m_window->ResultWindow(ResultListKind::ItemscoutRelated).Notice().isEmpty());

        m_world.Reset();
        press(u"원피스"_s);
        QVERIFY(settle());
        QCOMPARE(m_window->StatusBar().ShownTexts().value(1), u"查询完毕"_s);
        QVERIFY(!m_window->StatusBar().ShownTexts().value(2).contains(u"PANDA"_s));
        for (const ResultListKind kind : kw::QueryListKinds)
            QVERIFY(m_window->ResultWindow(kind).Notice().isEmpty());
        QVERIFY(!table.NoticeLine().Widget()->isVisibleTo(table.GroupBox().Widget()));
        QCOMPARE(list(ResultListKind::PandaRelated).RowCount(), 41);
    }

    // A product picture is decoded by the query's worker: the GUI thread only shows it.
    void picturesDecodedOffTheGuiThread()
    {
        m_simulator.OverrideAnswer(kwtest::SimulatedService::Images, "/", kwtest::TestImageBytes());
        press(u"원피스"_s);
        QVERIFY(settle());
        for (auto *box : {&m_window->SummaryWindow().ItemscoutPicture(),
                 &m_window->SummaryWindow().PandaPicture()}) {
            QVERIFY(box->HasPicture());
            QCOMPARE(box->Picture().text(QLatin1StringView(kwtest::DecodedOnKey)), u"worker"_s);
        }
    }

    void headerClickSortsTheOtherWay()
    {
        press(u"캠핑 의자"_s);
        QVERIFY(settle());
        auto &related = list(ResultListKind::PandaCategory);
        const auto ascending = related.ColumnTexts(6);
        QTableView *table = view(ResultListKind::PandaCategory);
        QVERIFY(table);
        const int x = table->horizontalHeader()->sectionViewportPosition(6) + 5;
        QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        QStringList descending = related.ColumnTexts(6);
        QVERIFY(descending != ascending);
        std::reverse(descending.begin(), descending.end());
        // Reversed, equal values aside, the order is the ascending one.
        for (int i = 0; i < descending.size(); ++i)
            QCOMPARE(descending[i].toDouble(), ascending[i].toDouble());
    }

    void secondPressSupersedesTheFirst()
    {
        // The first keyword's answers come last, long after the second query has settled.
        m_simulator.SetKeywordLatency(u"원피스"_s, 600);
        press(u"원피스"_s);
        press(u"블루투스 이어폰"_s);
        QVERIFY(settle());
        QCOMPARE(list(ResultListKind::Summary).GetCellText(0, 1), u"블루투스 이어폰"_s);
        QCOMPARE(list(ResultListKind::Summary).GetCellText(0, 2), u"블루투스 이어폰"_s);
        QCOMPARE(list(ResultListKind::ItemscoutCategory).RowCount(), 600);
        QCOMPARE(list(ResultListKind::PandaRelated).RowCount(), 41);
        QCOMPARE(list(ResultListKind::PandaCategory).RowCount(), 61);
        QCOMPARE(m_window->CategoryLabel().Text(), u" > 디지털/가전 > 음향가전 > 이어폰"_s);
        QCOMPARE(m_window->Caption(), u" > 디지털/가전 > 음향가전 > 이어폰"_s);
        // The first query's last steps (its 1,200 category members) never reach the status bar.
        for (const QString &text : m_window->StatusBar().ShownTexts())
            QVERIFY2(!text.contains(u"1200"_s), qPrintable(text));
        QTRY_COMPARE(kw::KeywordHistory::Default().Lines().mid(0, 2),
            (QStringList {u"블루투스 이어폰"_s, u"원피스"_s}));
    }

    // From the press on, nothing of the keyword before stands beside the new keyword's answers:
    // every figure, picture, list and the category label are empty, as before any answer, until
    // the new answers come.
    void pressEmptiesTheAnswersBefore()
    {
        press(u"여름 원피스"_s);
        QVERIFY(settle());
        auto &summary = m_window->SummaryWindow();
        QVERIFY(summary.ItemscoutPicture().HasPicture());
        QVERIFY(!m_window->CategoryLabel().Text().isEmpty());
        QVERIFY(!kw::CellColourRegistry::Instance()
                     .CellsOf(&list(ResultListKind::PandaRelated))
                     .isEmpty());

        m_simulator.SetKeywordLatency(u"캠핑 의자"_s, 3000);
        press(u"캠핑 의자"_s);
        const auto &registry = kw::CellColourRegistry::Instance();
        auto &figures = list(ResultListKind::Summary);
        QCOMPARE(figures.RowCount(), 22);
        for (int row = 0; row < figures.RowCount(); ++row) {
            QCOMPARE(figures.GetCellText(row, 1), QString());
            QCOMPARE(figures.GetCellText(row, 2), QString());
        }
        QCOMPARE(figures.GetCellText(3, 0), u"竞争率"_s); // the labels stay
        QVERIFY(registry.CellsOf(&figures).isEmpty());
        QVERIFY(!summary.ItemscoutPicture().HasPicture());
        QVERIFY(!summary.PandaPicture().HasPicture());
        for (const ResultListKind kind :
            {ResultListKind::ItemscoutRelated, ResultListKind::ItemscoutCategory,
                ResultListKind::PandaRelated, ResultListKind::PandaCategory}) {
            QCOMPARE(list(kind).RowCount(), 0);
            QVERIFY(registry.CellsOf(&list(kind)).isEmpty());
        }
        QCOMPARE(m_window->CategoryLabel().Text(), QString());
        // The caption no longer shows the category path: it names the window in front.
        QCOMPARE(m_window->Caption(), u"Vornell演示案例  》》itemscout关联词"_s);

        // The new keyword's answers come all the same.
        QVERIFY(settle());
        QCOMPARE(figures.GetCellText(0, 1), u"캠핑 의자"_s);
        QCOMPARE(figures.GetCellText(0, 2), u"캠핑 의자"_s);
        QVERIFY(summary.ItemscoutPicture().HasPicture());
        QVERIFY(list(ResultListKind::PandaRelated).RowCount() > 0);
        QVERIFY(m_window->CategoryLabel().Text().startsWith(u" > "_s));
    }

    void summaryHeaderDoesNotSort()
    {
        press(u"캠핑 의자"_s);
        QVERIFY(settle());
        QTableView *table = view(ResultListKind::Summary);
        const int x = table->horizontalHeader()->sectionViewportPosition(1) + 5;
        QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        QCOMPARE(list(ResultListKind::Summary).GetCellText(3, 0), u"竞争率"_s);
        QCOMPARE(list(ResultListKind::Summary).GetCellText(0, 1), u"캠핑 의자"_s);
    }

    void windowAnswersDuringAQuery()
    {
        m_simulator.SetKeywordLatency(u"여름 원피스"_s, 800);
        press(u"여름 원피스"_s);
        // While the workers wait for the services, the GUI thread goes on handling events: a
        // queued call and a resize go through before the query has ended.
        bool handled = false;
        QMetaObject::invokeMethod(
            m_window->Window(), [&] { handled = true; }, Qt::QueuedConnection);
        m_window->Window()->resize(1200, 800);
        QTRY_VERIFY(handled);
        QTRY_COMPARE(m_window->ClientSize().width(), 1200);
        QVERIFY(kw::KeywordQuery::RunningCount() > 0);
    }
};

QTEST_MAIN(tst_MainWindowQuery)
#include "tst_mainwindowquery.moc"
