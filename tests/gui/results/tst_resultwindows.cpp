/*
 * Qt Test suite that builds each result window kind and checks it against a design table: caption,
 * client size, background, group box, list placement and properties, column titles and widths, and
 * event bindings. Further tests cover the summary window's child order and pictures, its insight
 * line and tips in Korean and English, setting the sort flag from another thread, and favourites
 * rows added while that window is closed. Every test opens a window through open(). After each
 * test function or data row, cleanup destroys it, so each starts with a fresh window.
 */
#include "gui/results/ExpandWindow.h"
#include "gui/results/ResultWindows.h"
#include "gui/timeline/AlertsWindow.h"
#include "gui/timeline/KeywordHistoryWindow.h"
#include "gui/ui/FontText.h"

#include "support/WindowLanguage.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableView>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using kw::gui::ResultForm;
using kw::gui::ResultWindowKind;
using rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6;

namespace {

// Falls out of the switch to nullptr for Favourites and for any kind not listed. open() takes that
// null as the cue to use the program-wide favourites window.
std::unique_ptr<ResultForm> MakeWindow(ResultWindowKind kind)
{
    using namespace rg_Kavel_ChengXu;
    switch (kind) {
    case ResultWindowKind::Summary:
        return std::make_unique<rg_ChuangKou6>();
    case ResultWindowKind::ItemscoutRelated:
        return std::make_unique<rg_ChuangKou7>();
    case ResultWindowKind::ItemscoutCategory:
        return std::make_unique<rg_ChuangKou9>();
    case ResultWindowKind::PandaRelated:
        return std::make_unique<rg_ChuangKou11>();
    case ResultWindowKind::PandaCategory:
        return std::make_unique<rg_ChuangKou13>();
    case ResultWindowKind::History:
        return std::make_unique<kw::gui::KeywordHistoryWindow>();
    case ResultWindowKind::Expand:
        return std::make_unique<kw::gui::ExpandWindow>();
    case ResultWindowKind::Alerts:
        return std::make_unique<kw::gui::AlertsWindow>();
    case ResultWindowKind::Favourites:
        break;
    }
    return nullptr;
}

// Reads every column title in column order, so the whole list can be compared with the data table
// in one QCOMPARE.
QStringList ColumnTitles(const rg_ChaoJiLieBiaoKuang6 &list)
{
    QStringList titles;
    for (int j = 0; j < list.ColumnCount(); ++j)
        titles.append(list.GetColumnTitle(j));
    return titles;
}

// Resolves the colour the widget actually paints with: its palette looked up at its own background
// role.
QColor Background(const QWidget *widget)
{
    return widget->palette().color(widget->backgroundRole());
}

// Encodes a solid 4x2 image as PNG in memory, so the picture tests feed real image bytes without
// files. The summary test then expects this tiny image to cover a whole 300x300 box.
QByteArray PngOf(const QColor &colour)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Shared by both itemscout rows of the data table; its 18 titles pair one-to-one with the 18
// entries of itemscoutWidths.
const QStringList ItemscoutTitles {u"序号"_s, u"关键词"_s, u"出处"_s, u"代表分类"_s, u"重复次数"_s,
    u"分类"_s, u"PC搜索量"_s, u"手机搜索量"_s, u"总搜索量"_s, u"商品数"_s, u"竞争强度"_s,
    u"PC广告单价"_s, u"手机广告单介"_s, u"PC点击率"_s, u"手机点击率"_s, u"平均点击量"_s,
    u"广告竞争率"_s, u"点击广告比率"_s};

} // namespace

// Qt Test runs each private slot as a test function, and the _data slots feed the matching test
// one row at a time.
class tst_ResultWindows : public QObject
{
    Q_OBJECT

private:
    // The window under test (the favourites window is program-wide and not owned).
    std::unique_ptr<ResultForm> m_owned;
    // Points either into m_owned or at the favourites singleton; it is null between tests.
    ResultForm *m_window = nullptr;

    // Order matters: make the window, pick the favourites singleton when MakeWindow gives null,
    // create it, show it, then wait until it is exposed so geometry, fonts and grab() reflect a
    // real on-screen window.
    void open(ResultWindowKind kind)
    {
        m_owned = MakeWindow(kind);
        m_window = m_owned ? m_owned.get() : &rg_Kavel_ChengXu::FavouritesWindow();
        QVERIFY(m_window->Create());
        m_window->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->Window()));
    }

    // Valid only after open(), and it assumes the list's widget is a QTableView, since static_cast
    // does no check.
    QTableView *table() const { return static_cast<QTableView *>(m_window->List().Widget()); }

public:
    // The summary window's chart runs the browser engine, which wants this set first.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    // Destroy goes through m_window, so the favourites singleton is destroyed too but never freed.
    // reset() then frees only an owned window, after its Destroy has run.
    void cleanup()
    {
        if (m_window)
            m_window->Destroy();
        m_owned.reset();
        m_window = nullptr;
    }

    // The window kind travels as an int and is cast back to ResultWindowKind in the test.
    void windowsAsDesigned_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("listId");
        QTest::addColumn<QRect>("listPlace");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<bool>("doubleClickBound");

        // A keyword list fills its window below its top margin (the design's 800 pixels left
        // the window's lower part empty and reached beyond a smaller one).
        const QRect wide(0, 9, 1384, 854);
        // One width per itemscout column, in the same order as ItemscoutTitles.
        const QList<int> itemscoutWidths {
            50, 200, 50, 80, 80, 50, 100, 100, 80, 80, 80, 80, 100, 80, 100, 100, 100, 100};
        // The summary list has id 103, not 102, because its chart takes 102 (see summaryControls).
        // Its list is also narrower, 560 pixels, leaving room for the chart and pictures.
        QTest::newRow("summary") << int(ResultWindowKind::Summary) << u"itemscout关联词"_s << 103
                                 << QRect(0, 9, 560, 837) << false
                                 << QStringList {u"序号"_s, u"itemscout"_s, u"PANDA"_s}
                                 << QList<int> {150, 200, 200} << false;
        // Of all the rows, only this one expects a double-click handler bound.
        QTest::newRow("itemscout related")
            << int(ResultWindowKind::ItemscoutRelated) << u"itemscout关联词"_s << 102 << wide
            << true << ItemscoutTitles << itemscoutWidths << true;
        QTest::newRow("itemscout category")
            << int(ResultWindowKind::ItemscoutCategory) << u"itemscout分类词"_s << 102 << wide
            << true << ItemscoutTitles << itemscoutWidths << false;
        QTest::newRow("PANDA related")
            << int(ResultWindowKind::PandaRelated) << u"PANDA相关词"_s << 102 << wide << true
            << QStringList {u"序号"_s, u"关键词"_s, u"分类"_s, u"类型"_s, u"商品数"_s, u"流量"_s,
                   u"竞争率"_s, u"购物转换率"_s, u"参考数"_s}
            << QList<int> {50, 200, 100, 100, 100, 100, 100, 100, 100} << false;
        QTest::newRow("PANDA category")
            << int(ResultWindowKind::PandaCategory) << u"PANDA分类词"_s << 102 << wide << true
            << QStringList {u"序号"_s, u"关键词"_s, u"分类"_s, u"prodPrcAvg"_s, u"商品数"_s,
                   u"流量"_s, u"竞争率"_s, u"转化率"_s, u"广告费"_s, u"平均单价"_s, u"参数"_s}
            << QList<int> {50, 200, 100, 50, 150, 150, 100, 80, 100, 150, 100} << false;
        // MakeWindow returns null for this kind, so this row checks the shared favourites window.
        QTest::newRow("favourites")
            << int(ResultWindowKind::Favourites) << u"我的收藏"_s << 102 << wide << true
            << QStringList {u"序号"_s, u"关键词"_s, u"分类"_s, u"prodPrcAvg"_s, u"商品数"_s,
                   u"流量"_s, u"竞争率"_s, u"转化率"_s, u"广告费"_s, u"平均单价"_s, u"1"_s, u"2"_s}
            << QList<int> {50, 200, 150, 100, 150, 150, 100, 80, 100, 150, 50, 50} << false;
        // Like summary, alerts expects labels and sub-items not to be editable.
        QTest::newRow("alerts") << int(ResultWindowKind::Alerts) << u"提醒"_s << 102 << wide
                                << false
                                << QStringList {u"序号"_s, u"时间"_s, u"关键词"_s, u"提醒"_s,
                                       u"之前"_s, u"之后"_s}
                                << QList<int> {50, 200, 220, 200, 150, 150} << false;
    }

    // The model tester watches the table's model for the rest of the test and fails it on any
    // inconsistent model signal. That includes the column click raised at the end.
    void windowsAsDesigned()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, listId);
        QFETCH(QRect, listPlace);
        QFETCH(bool, editing);
        QFETCH(QStringList, columns);
        QFETCH(QList<int>, widths);
        QFETCH(bool, doubleClickBound);
        open(ResultWindowKind(kind));
        QAbstractItemModelTester tester(
            table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(m_window->Caption(), title);
        QCOMPARE(m_window->Window()->windowTitle(), title);
        // The client area is 1394x863, while the group box inside it sits at x 5 and is 1384 wide.
        QCOMPARE(m_window->ClientSize(), QSize(1394, 863));
        QCOMPARE(Background(m_window->Client()), QColor(0xFB, 0xFB, 0xFB));
        QCOMPARE(m_window->SortDirection(), 0);

        QCOMPARE(m_window->GroupBox().Id(), 101);
        QCOMPARE(m_window->GroupBox().Geometry(), QRect(5, 0, 1384, 864));
        QCOMPARE(Background(m_window->GroupBox().Widget()), QColor(Qt::white));

        rg_ChaoJiLieBiaoKuang6 &list = m_window->List();
        QCOMPARE(list.Id(), listId);
        QCOMPARE(list.Geometry(), listPlace);
        // The list must be a child of the group box, which is why listPlace is in group-box
        // coordinates.
        QCOMPARE(list.Widget()->parentWidget(), m_window->GroupBox().Widget());
        const auto &p = list.Properties();
        QCOMPARE(p.ViewType, int(rg_ChaoJiLieBiaoKuang6::ReportView));
        QVERIFY(p.FullRowSelect && p.GridLines && p.ShowSelectionAlways);
        QCOMPARE(p.EditLabels, editing);
        QCOMPARE(p.EditSubItems, editing);
        QVERIFY(table()->showGrid());
        QCOMPARE(
            list.Widget()->font(), kw::gui::FontFromText(u"微软雅黑 Light, 16, 0, 0, 0, 0, 0"_s));

        QCOMPARE(ColumnTitles(list), columns);
        // Widths are read from the header as displayed, not from the list's own record, so a width
        // that never reached the view fails here.
        QList<int> shownWidths;
        for (int j = 0; j < columns.size(); ++j)
            shownWidths.append(table()->horizontalHeader()->sectionSize(j));
        QCOMPARE(shownWidths, widths);

        // Bindings (the row actions behind them are tested with the main window).
        QVERIFY(m_window->MenuCommand.IsBound());
        QVERIFY(list.RightClicked.IsBound());
        QVERIFY(list.ColumnClicked.IsBound());
        QVERIFY(list.CellDrawing.IsBound());
        QCOMPARE(list.DoubleClicked.IsBound(), doubleClickBound);
        // Runs the bound column-click handler for column 1 while the model tester is still
        // watching.
        list.RaiseColumnClicked(1);
    }

    // The summary list starts with 22 fixed rows. Column 0 holds the labels, with empty strings at
    // unlabelled rows, and both value columns start as 22 empty strings.
    void summaryStartsWithItsLabels()
    {
        open(ResultWindowKind::Summary);
        const QStringList labels {u"关键词"_s, u"搜索量"_s, u"商品数"_s, u"竞争率"_s, QString(),
            u"平均单价"_s, u"6个月销售额"_s, u"6个月销售数量"_s, QString(), u"广告单价"_s,
            QString(), QString(), QString(), QString(), u"动销率"_s, u"捆绑销售"_s, u"海外购"_s,
            u"展现率"_s, QString(), QString(), u"购物排名"_s, u"购物评价"_s};
        rg_ChaoJiLieBiaoKuang6 &list = m_window->List();
        QCOMPARE(list.RowCount(), 22);
        QCOMPARE(list.ColumnTexts(0), labels);
        QCOMPARE(list.ColumnTexts(1), QStringList(22));
        QCOMPARE(list.ColumnTexts(2), QStringList(22));
        // Value cells are right-aligned and vertically centred.
        QCOMPARE(table()->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void summaryControls()
    {
        open(ResultWindowKind::Summary);
        auto &summary = static_cast<rg_Kavel_ChengXu::rg_ChuangKou6 &>(*m_window);
        QWidget *box = summary.GroupBox().Widget();
        // Created in this order in the group box: chart, list, first and second picture, the
        // line under the chart of what the trend says (empty before a query), and the notice
        // line over the list (hidden while there is no notice).
        QCOMPARE(box->children().size(), 6);
        // Indexes follow creation order in the group box: 0 chart, 1 list, 2 and 3 pictures, 4
        // insight line, 5 notice line.
        QCOMPARE(box->children()[4], summary.InsightLine().Widget());
        QCOMPARE(summary.InsightLine().Id(), 106);
        QCOMPARE(summary.InsightLine().Geometry(), QRect(616, 676, 728, 26));
        QCOMPARE(summary.InsightLine().Text(), QString());
        QCOMPARE(box->children()[5], summary.NoticeLine().Widget());
        QVERIFY(summary.NoticeLine().Widget()->isHidden());
        QCOMPARE(box->children()[0], summary.Chart().Widget());
        QCOMPARE(box->children()[1], summary.List().Widget());
        QCOMPARE(box->children()[2], summary.ItemscoutPicture().Widget());
        QCOMPARE(box->children()[3], summary.PandaPicture().Widget());
        QCOMPARE(summary.Chart().Id(), 102);
        QCOMPARE(summary.Chart().Geometry(), QRect(616, 350, 728, 320));
        QCOMPARE(summary.ItemscoutPicture().Id(), 104);
        QCOMPARE(summary.ItemscoutPicture().Geometry(), QRect(616, 15, 300, 300));
        QCOMPARE(summary.PandaPicture().Id(), 105);
        QCOMPARE(summary.PandaPicture().Geometry(), QRect(970, 15, 300, 300));

        // A worker shows a downloaded picture, stretched over the whole box.
        const QByteArray png = PngOf(QColor(0, 136, 255));
        // Starts at -1 so the wait below cannot pass before the worker stores its result.
        // QTRY_COMPARE keeps processing events while polling, so a call that waits on the GUI
        // thread can still finish.
        std::atomic<int> shown = -1;
        std::thread worker([&] { shown = summary.ItemscoutPicture().SetPictureBytes(png); });
        QTRY_COMPARE(shown.load(), 1);
        // Joined only after the wait, so the GUI thread is never blocked while the worker may need
        // it.
        worker.join();
        QVERIFY(summary.ItemscoutPicture().HasPicture());
        const QImage drawn = summary.ItemscoutPicture().Widget()->grab().toImage();
        // Both the near corner (5,5) and the far corner (295,295) show the 4x2 image's colour,
        // which only holds if the image is stretched over the whole box.
        QCOMPARE(drawn.pixelColor(5, 5), QColor(0, 136, 255));
        QCOMPARE(drawn.pixelColor(295, 295), QColor(0, 136, 255));

        // Bytes that are no picture leave the box empty.
        QVERIFY(!summary.ItemscoutPicture().SetPictureBytes("<html>not found</html>"));
        QVERIFY(!summary.ItemscoutPicture().HasPicture());
        QVERIFY(!summary.PandaPicture().HasPicture());

        // A window brought back shows its picture again.
        summary.PandaPicture().SetPictureBytes(png);
        m_window->Destroy();
        QVERIFY(m_window->Create());
        QVERIFY(summary.PandaPicture().IsCreated());
        QCOMPARE(summary.PandaPicture().Widget()->grab().toImage().pixelColor(150, 150),
            QColor(0, 136, 255));
    }

    // In Korean and English a window's title, the summary's insight line and its tips on the
    // figures the services disagree on are in that language, the line within its place; the
    // list keeps its Chinese labels (files and the command line read them).
    void summaryInTheWindowsLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("notSeasonal");
        QTest::addColumn<QString>("volumeTip");
        QTest::addColumn<QString>("competitionTip");
        QTest::newRow("ko")
            << int(kw::UiLanguage::Korean) << u"PANDA 카테고리"_s
            << u"시즌: 12월-2월 · 전년 대비 +12.5% · 최근 3개월 -3.0% · 다음 성수기 2027-12"_s
            << u"시즌: 없음 · 전년 대비 -- · 최근 3개월 0.0% · 다음 성수기 --"_s
            << u"데이터 차이: itemscout와 PANDA의 검색량이 2배 이상 차이 납니다"_s
            << u"데이터 차이: itemscout와 PANDA의 경쟁률 등급이 다릅니다(색상이 다름)"_s;
        QTest::newRow("en")
            << int(kw::UiLanguage::English) << u"PANDA category"_s
            << u"Season: Dec-Feb · YoY +12.5% · last 3 months -3.0% · next peak 2027-12"_s
            << u"Season: none · YoY -- · last 3 months 0.0% · next peak --"_s
            << u"Sources disagree: itemscout's and PANDA's search volumes differ more than twofold"_s
            << u"Sources disagree: itemscout and PANDA grade “Competition” differently (different colours)"_s;
    }

    void summaryInTheWindowsLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(QString, notSeasonal);
        QFETCH(QString, volumeTip);
        QFETCH(QString, competitionTip);
        // The extra parentheses make this an object definition rather than a function declaration.
        // The object sets the installed language for this test's scope.
        const kwtest::WindowLanguage shownIn((kw::UiLanguage(language)));
        QCOMPARE(kw::gui::InstalledLanguage(), kw::UiLanguage(language));

        open(ResultWindowKind::PandaCategory);
        QCOMPARE(m_window->Caption(), title);
        QCOMPARE(m_window->Window()->windowTitle(), title);
        // Tears down the first window before opening the summary; cleanup runs again after the
        // test ends.
        cleanup();

        open(ResultWindowKind::Summary);
        auto &summary = static_cast<rg_Kavel_ChengXu::rg_ChuangKou6 &>(*m_window);
        // Expected results for these values: season months 12 to 2 render as Dec-Feb, 0.125 as
        // +12.5% and -0.03 as -3.0%. Disagreement names the labels of rows 1 (搜索量) and 3 (竞争率), so
        // tips appear at (1,1) and (3,2) but not at (2,1).
        kw::TrendInsight insight;
        insight.seasonal = true;
        insight.season = QStringList {u"2026-12"_s, u"2027-01"_s, u"2027-02"_s};
        insight.yearGrowth = 0.125;
        insight.recent3Growth = -0.03;
        insight.nextPeak = u"2027-12"_s;
        insight.disagreement = {u"搜索量"_s, u"竞争率"_s};
        summary.ShowInsight(insight, QString());
        QCOMPARE(summary.InsightLine().Text(), line);
        QWidget *lineWidget = summary.InsightLine().Widget();
        const QMargins margins = lineWidget->contentsMargins();
        // Checks that the text's pixel width fits inside the widget minus its left and right
        // margins, so the line is not clipped.
        QVERIFY2(lineWidget->fontMetrics().horizontalAdvance(line)
                <= lineWidget->width() - margins.left() - margins.right(),
            qPrintable(line));
        auto &list = summary.List();
        QCOMPARE(list.GetCellText(1, 0), u"搜索量"_s);
        QCOMPARE(list.CellTip(1, 1), volumeTip);
        QCOMPARE(list.CellTip(3, 2), competitionTip);
        QCOMPARE(list.CellTip(2, 1), QString());

        // yearGrowth and nextPeak keep their defaults, which the expected line shows as "--". The
        // empty disagreement must also clear the earlier tip at (1,1).
        kw::TrendInsight flat;
        flat.seasonal = false;
        flat.season = QStringList();
        flat.recent3Growth = 0.0;
        summary.ShowInsight(flat, QString());
        QCOMPARE(summary.InsightLine().Text(), notSeasonal);
        QCOMPARE(list.CellTip(1, 1), QString());
    }

    void sortFlagFromAnyThread()
    {
        open(ResultWindowKind::PandaRelated);
        // Joined before reading, so the worker's write has finished before the check.
        std::thread worker([this] { m_window->SetSortDirection(1); });
        worker.join();
        QCOMPARE(m_window->SortDirection(), 1);
    }

    void favouritesKeptWhileClosed()
    {
        auto &favourites = rg_Kavel_ChengXu::FavouritesWindow();
        // Every call returns the same object, which is why its rows outlive Destroy.
        QCOMPARE(&favourites, &rg_Kavel_ChengXu::FavouritesWindow());
        open(ResultWindowKind::Favourites);
        rg_ChaoJiLieBiaoKuang6 &list = favourites.List();
        QCOMPARE(list.RowCount(), 0);
        // AddRow returns the new row's index: 0 in an empty list, then 1 for the row the worker
        // adds.
        QCOMPARE(list.AddRow(QString()), 0);
        list.SetCellText(0, 1, u"원피스"_s);

        // Marked while the window is closed: kept, and shown when it comes back.
        favourites.Destroy();
        // The list's rows are kept while its widget is gone; the worker then adds row 1 with the
        // number text "2" (marked + 1).
        QVERIFY(!list.IsCreated());
        int marked = -1;
        std::thread worker([&] {
            marked = list.AddRow(QString());
            list.SetCellText(marked, 0, QString::number(marked + 1));
            list.SetCellText(marked, 1, u"여성의류"_s);
        });
        worker.join();
        QCOMPARE(marked, 1);
        QVERIFY(favourites.Create());
        QAbstractItemModelTester tester(
            table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // After Create, the model shows both the row added while open and the one added while
        // closed.
        QCOMPARE(table()->model()->rowCount(), 2);
        QCOMPARE(table()->model()->index(1, 1).data().toString(), u"여성의류"_s);
        QCOMPARE(table()->model()->index(1, 0).data().toString(), u"2"_s);
        // The singleton outlives this test, so its rows are cleared to keep them from carrying
        // into later use in the same process.
        list.DeleteAllRows();
    }
};

// QTEST_MAIN calls initMain before constructing the application, then runs every test slot.
QTEST_MAIN(tst_ResultWindows)
#include "tst_resultwindows.moc"
