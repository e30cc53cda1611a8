#include "core/app/MenuTexts.h"
#include "core/app/ProgramState.h"
#include "core/research/KeywordQuery.h"
#include "core/results/CellColours.h"
#include "core/timeline/HistoryView.h"
#include "core/timeline/TimelineStore.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MainWindowTesting.h"

#include "support/WindowLanguage.h"
#include "support/simulator/SimulatedWorld.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <memory>

using namespace Qt::StringLiterals;
using kw::ResultListKind;
using kw::gui::KeywordHistoryWindow;
using rg_Kavel_ChengXu::FavouritesWindow;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;
namespace Column = kw::HistoryColumn;

namespace {

const QTimeZone Seoul = QTimeZone(9 * 3600);

QDateTime At(int day, int hour)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0), Seoul);
}

kw::ReadingFigures Figures(std::optional<QString> volume, std::optional<QString> products,
    std::optional<QString> competition)
{
    return {{u"搜索量"_s, volume}, {u"商品数"_s, products}, {u"竞争率"_s, competition}};
}

kw::TimelineReading Reading(const QString &keyword, QDateTime time, kw::ReadingFigures itemscout,
    kw::ReadingFigures panda, const QString &source = u"batch"_s)
{
    kw::TimelineReading reading;
    reading.keyword = keyword;
    reading.time = time;
    reading.source = source;
    reading.itemscout = std::move(itemscout);
    reading.pandarank = std::move(panda);
    return reading;
}

kw::RankReading Rank(const QString &keyword, QDateTime time, std::optional<QString> rank)
{
    kw::RankReading reading;
    reading.keyword = keyword;
    reading.time = time;
    reading.mall = u"켈마른"_s;
    reading.rank = rank;
    reading.rankText = rank;
    if (!rank)
        reading.error = u"超时"_s;
    return reading;
}

// Records readings and rank readings in the store the window reads.
void Record(QList<kw::TimelineReading> readings, QList<kw::RankReading> ranks = {})
{
    const auto store = kw::TimelineStore::Default();
    if (!readings.isEmpty())
        QVERIFY(store->Record(readings).isEmpty());
    if (!ranks.isEmpty())
        QVERIFY(store->Record(ranks).isEmpty());
}

// The data of one series of the chart's option, as the option writes it.
QString SeriesData(const QString &option, const QString &name)
{
    const QRegularExpression series(
        u"\"data\":(\\[[^\"]*\\]),\"name\":\""_s + QRegularExpression::escape(name) + u'"');
    return series.match(option).captured(1);
}

QString Ms(const QDateTime &time)
{
    return QString::number(time.toMSecsSinceEpoch());
}

} // namespace

// The 关键词历史 window on the main window: opened from every list's context menu for the keyword
// a row action takes, its rows newest first with their marks, its chart, new readings at once.
class tst_KeywordHistoryWindow : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedWorld m_world;
    std::unique_ptr<rg_WoDeZhuChuangKou> m_window;

    KeywordHistoryWindow &history() { return m_window->HistoryWindow(); }
    kw::ListOperations &rows() { return history().List(); }
    bool shown() { return m_window->Workspace().CurrentWindow() == history().Window(); }

    // Shows the keyword's history and waits until it has been read.
    void show(const QString &keyword)
    {
        m_window->ShowHistory(keyword);
        QVERIFY(history().IsLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!history().IsLoading(), 30000);
    }

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }

    void init()
    {
        m_world.Reset();
        m_window = kwtest::OpenMainWindow();
        QVERIFY(m_window);
    }

    void cleanup()
    {
        QVERIFY(kwtest::SettleQueries());
        FavouritesWindow().Favourites().Clear();
        m_window.reset();
    }

    // "查看历史" in each list's menu shows the history of the keyword its row actions take (the
    // selected row's; the summary's queried keyword), and nothing without a selected row.
    void menuShowsTheKeywordsHistory_data()
    {
        kwtest::AddActionListRows({ResultListKind::Summary, ResultListKind::ItemscoutRelated,
            ResultListKind::ItemscoutCategory, ResultListKind::PandaRelated,
            ResultListKind::PandaCategory, ResultListKind::Favourites});
    }

    void menuShowsTheKeywordsHistory()
    {
        QFETCH(int, kind);
        QFETCH(bool, selected);
        const QString keyword = u"메뉴 키워드 %1"_s.arg(kind);
        Record({Reading(keyword, At(1, 9), Figures(u"100"_s, u"5"_s, u"0.2"_s), {}),
            Reading(u"다른 키워드"_s, At(1, 10), Figures(u"7"_s, u"7"_s, u"7"_s), {})});
        kw::gui::ResultForm &form
            = kwtest::PutActionKeyword(*m_window, ResultListKind(kind), keyword, selected);

        form.OnMenuCommand(kw::RowCommand::ShowHistory);
        if (!selected) {
            QCOMPARE(m_window->Workspace().IndexOf(history().Window()), -1);
            QVERIFY(history().Keyword().isEmpty());
            return;
        }
        QVERIFY(shown());
        // The header line and the chart above the list, all in the window.
        const QRect place = history().List().Geometry();
        const QRect chart = history().Chart().Geometry();
        QVERIFY2(chart.bottom() < place.top()
                && history().HeaderLine().Geometry().bottom() < chart.top(),
            qPrintable(u"%1 %2"_s.arg(chart.y()).arg(place.y())));
        QCOMPARE(place.bottom(), history().ClientSize().height() - 1); // its scroll bar in reach
        // Its tab (the seventh) is in reach too, not under the keyword box beside the strip.
        auto &strip = m_window->Workspace().TabStrip();
        QVERIFY(strip.Geometry().right() < m_window->KeywordBox().Geometry().left());
        const QRect tab = strip.ItemRect(strip.Selected());
        QVERIFY2(tab.left() >= 0 && tab.right() < strip.Geometry().width(),
            qPrintable(u"%1..%2"_s.arg(tab.left()).arg(tab.right())));
        QCOMPARE(history().Keyword(), keyword);
        QTRY_VERIFY_WITH_TIMEOUT(!history().IsLoading(), 30000);
        QCOMPARE(rows().RowCount(), 1);
        QCOMPARE(rows().GetCellText(0, Column::ItemscoutVolume), u"100"_s);
        QVERIFY2(history().HeaderLine().Text().contains(keyword),
            qPrintable(history().HeaderLine().Text()));
    }

    // Newest first, readings and rank readings by their times; a figure that moved against the
    // last known one of its column is marked, ▲ red where it grew (the rank: where it came
    // nearer the top), ▼ green where it fell; an unknown figure shows "—" and is skipped.
    void rowsNewestFirstWithMarks()
    {
        const QString k = u"여름 원피스"_s;
        Record({Reading(k, At(1, 9), Figures(u"1,000"_s, u"50"_s, u"0.50"_s),
                    Figures(u"900"_s, u"40"_s, u"0.7"_s), u"query"_s),
                   Reading(k, At(2, 9), Figures(u"1,200"_s, u"50"_s, u"0.40"_s),
                       Figures(std::nullopt, std::nullopt, std::nullopt), u"window"_s),
                   Reading(k, At(3, 9), Figures(u"1,200"_s, u"45"_s, std::nullopt),
                       Figures(u"800"_s, u"41"_s, u"0.7"_s), u"expand"_s)},
            {Rank(k, At(2, 10), u"15"_s), Rank(k, At(3, 10), std::nullopt),
                Rank(k, At(4, 10), u"7"_s)});
        show(k);

        const QStringList times = rows().ColumnTexts(Column::Time);
        QCOMPARE(times,
            (QStringList {u"2026-03-04 10:00:00"_s, u"2026-03-03 10:00:00"_s,
                u"2026-03-03 09:00:00"_s, u"2026-03-02 10:00:00"_s, u"2026-03-02 09:00:00"_s,
                u"2026-03-01 09:00:00"_s}));
        QCOMPARE(rows().ColumnTexts(Column::Number),
            (QStringList {u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s}));
        QCOMPARE(rows().ColumnTexts(Column::Source),
            (QStringList {u"排名查询"_s, u"排名查询"_s, u"扩展"_s, u"排名查询"_s, u"窗口查询"_s,
                u"命令行查询"_s}));
        QCOMPARE(rows().ColumnTexts(Column::ItemscoutVolume),
            (QStringList {u""_s, u""_s, u"1,200"_s, u""_s, u"1,200 ▲"_s, u"1,000"_s}));
        QCOMPARE(rows().ColumnTexts(Column::ItemscoutCompetition),
            (QStringList {u""_s, u""_s, u"—"_s, u""_s, u"0.40 ▼"_s, u"0.50"_s}));
        QCOMPARE(rows().ColumnTexts(Column::ItemscoutProducts),
            (QStringList {u""_s, u""_s, u"45 ▼"_s, u""_s, u"50"_s, u"50"_s}));
        QCOMPARE(rows().ColumnTexts(Column::PandaProducts),
            (QStringList {u""_s, u""_s, u"41 ▲"_s, u""_s, u"—"_s, u"40"_s}));
        QCOMPARE(rows().ColumnTexts(Column::PandaVolume),
            (QStringList {u""_s, u""_s, u"800 ▼"_s, u""_s, u"—"_s, u"900"_s}));
        QCOMPARE(rows().ColumnTexts(Column::PandaCompetition),
            (QStringList {u""_s, u""_s, u"0.7"_s, u""_s, u"—"_s, u"0.7"_s}));
        QCOMPARE(rows().ColumnTexts(Column::Rank),
            (QStringList {u"7 ▲"_s, u"—"_s, u""_s, u"15"_s, u""_s, u""_s}));
        QCOMPARE(rows().GetCellText(1, Column::Failures), u"超时"_s);

        constexpr kw::ColourValue Red = 0x0000FF;
        constexpr kw::ColourValue Green = 0x008000;
        const QList<kw::ColouredCell> expected {{0, Column::Rank, {Red, 0xFFFFFF}},
            {2, Column::ItemscoutProducts, {Green, 0xFFFFFF}},
            {2, Column::PandaVolume, {Green, 0xFFFFFF}},
            {2, Column::PandaProducts, {Red, 0xFFFFFF}},
            {4, Column::ItemscoutVolume, {Red, 0xFFFFFF}},
            {4, Column::ItemscoutCompetition, {Green, 0xFFFFFF}}};
        QCOMPARE(kw::CellColourRegistry::Instance().CellsOf(&rows()), expected);
        QVERIFY2(history().HeaderLine().Text().contains(u"查询 3 次 · 排名查询 3 次"_s),
            qPrintable(history().HeaderLine().Text()));
    }

    // The chart: one point per entry at its time, unknown figures as null (a gap in the line,
    // never a zero), the rank on an axis that runs from 1 at the top.
    void chartLeavesGapsForUnknownFigures()
    {
        const QString k = u"캠핑 의자"_s;
        Record({Reading(k, At(5, 9), Figures(u"2,000"_s, u"1"_s, u"0.5"_s), Figures({}, {}, {})),
                   Reading(k, At(6, 9), Figures(std::nullopt, u"1"_s, u"0.25"_s),
                       Figures(u"1,800"_s, u"1"_s, std::nullopt))},
            {Rank(k, At(6, 10), u"3"_s), Rank(k, At(7, 10), std::nullopt)});
        show(k);
        const QString option = history().ChartOption();
        QCOMPARE(SeriesData(option, u"itemscout 搜索量"_s),
            u"[[%1,2000],[%2,null]]"_s.arg(Ms(At(5, 9)), Ms(At(6, 9))));
        QCOMPARE(SeriesData(option, u"itemscout 竞争率"_s),
            u"[[%1,0.5],[%2,0.25]]"_s.arg(Ms(At(5, 9)), Ms(At(6, 9))));
        QCOMPARE(SeriesData(option, u"PANDA 搜索量"_s),
            u"[[%1,null],[%2,1800]]"_s.arg(Ms(At(5, 9)), Ms(At(6, 9))));
        QCOMPARE(SeriesData(option, u"PANDA 竞争率"_s),
            u"[[%1,null],[%2,null]]"_s.arg(Ms(At(5, 9)), Ms(At(6, 9))));
        QCOMPARE(SeriesData(option, u"排名"_s),
            u"[[%1,3],[%2,null]]"_s.arg(Ms(At(6, 10)), Ms(At(7, 10))));
        QVERIFY2(option.contains(u"\"inverse\":true"_s), qPrintable(option));
        QVERIFY(option.contains(u"\"type\":\"time\""_s));
    }

    // A new query of the keyword shown comes in at once, at the top (and its chart point); a
    // query of another keyword does not.
    void newQueryComesInAtOnce()
    {
        const QString k = u"블루투스 이어폰"_s;
        Record({Reading(k, At(8, 9), Figures(u"10"_s, u"1"_s, u"0.1"_s), {})});
        show(k);
        QCOMPARE(rows().RowCount(), 1);

        kwtest::PressQuery(*m_window, u"다른 검색어"_s);
        QVERIFY(kwtest::SettleQueries());
        kwtest::PressQuery(*m_window, k);
        QVERIFY(kwtest::SettleQueries());
        QTRY_COMPARE_WITH_TIMEOUT(rows().RowCount(), 2, 30000);
        QCOMPARE(rows().GetCellText(0, Column::Source), u"窗口查询"_s);
        QCOMPARE(rows().GetCellText(0, Column::Number), u"2"_s);
        QCOMPARE(rows().GetCellText(1, Column::Time), u"2026-03-08 09:00:00"_s);
        // The chart is written off the GUI thread and drawn once written.
        const auto volumes
            = [this] { return SeriesData(history().ChartOption(), u"itemscout 搜索量"_s); };
        QTRY_COMPARE_WITH_TIMEOUT(volumes().count(u"],["_s), 1, 30000);
        QVERIFY2(volumes().startsWith(u"[[%1,10],["_s.arg(Ms(At(8, 9)))), qPrintable(volumes()));
        QCOMPARE(rows().RowCount(), 2);
    }

    // In each language the window shows its words in that language: its title, the header
    // line, where each entry came from and a rank not found (whole in their columns), the
    // chart's series and axes.
    void shownInTheWindowsLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QString>("noRank");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("chartNames");
        QTest::newRow("zh") << int(kw::UiLanguage::Chinese) << u"关键词历史"_s
                            << QStringList {u"排名查询"_s, u"窗口查询"_s, u"命令行查询"_s}
                            << u"无排名"_s << u"关键词：%1 · 查询 2 次 · 排名查询 1 次"_s
                            << QStringList {u"itemscout 搜索量"_s, u"PANDA 竞争率"_s,
                                   u"\"name\":\"排名\""_s, u"\"name\":\"时间\""_s};
        QTest::newRow("ko") << int(kw::UiLanguage::Korean) << u"키워드 이력"_s
                            << QStringList {u"순위 조회"_s, u"창 조회"_s, u"명령줄 조회"_s}
                            << u"순위 없음"_s << u"키워드: %1 · 조회 2회 · 순위 조회 1회"_s
                            << QStringList {u"itemscout 검색량"_s, u"PANDA 경쟁률"_s,
                                   u"\"name\":\"순위\""_s, u"\"name\":\"시간\""_s};
        QTest::newRow("en") << int(kw::UiLanguage::English) << u"Keyword history"_s
                            << QStringList {u"Rank check"_s, u"Window"_s, u"CLI"_s}
                            << u"Not ranked"_s << u"Keyword: %1 · lookups: 2 · rank checks: 1"_s
                            << QStringList {u"itemscout searches"_s, u"PANDA competition"_s,
                                   u"\"name\":\"Rank\""_s, u"\"name\":\"Time\""_s};
    }

    void shownInTheWindowsLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QStringList, sources);
        QFETCH(QString, noRank);
        QFETCH(QString, header);
        QFETCH(QStringList, chartNames);
        // The windows take their titles when they are made: in the language of the start.
        m_window.reset();
        const kwtest::WindowLanguage shownIn((kw::UiLanguage(language)));
        QCOMPARE(kw::gui::InstalledLanguage(), kw::UiLanguage(language));
        m_window = kwtest::OpenMainWindow();
        QVERIFY(m_window);

        const QString k = u"언어 키워드 %1"_s.arg(language);
        kw::TimelineReading failed
            = Reading(k, At(10, 9), Figures(u"10"_s, u"1"_s, u"0.1"_s), {}, u"query"_s);
        failed.failedSteps = u"PANDA 实时数据: 超时；itemscout 相关关键词、分类关键词: 连接失败"_s;
        Record({failed, Reading(k, At(11, 9), Figures(u"12"_s, u"1"_s, u"0.1"_s), {}, u"window"_s)},
            {Rank(k, At(12, 9), u""_s)});
        show(k);
        QCOMPARE(rows().ColumnTexts(Column::Source), sources);
        // Why a reading failed, in the window's words too (the store keeps the Chinese).
        const QString why = rows().GetCellText(2, Column::Failures);
        if (language == int(kw::UiLanguage::Chinese))
            QCOMPARE(why, failed.failedSteps);
        else
            QVERIFY2(!why.contains(QRegularExpression(u"[\\x{4E00}-\\x{9FFF}]"_s)), qPrintable(why));
        QCOMPARE(rows().GetCellText(0, Column::Rank), noRank);
        // Every source the list names, whole in its column.
        const QStringList allSources {kw::HistorySourceText(u"window"_s, kw::gui::Shown),
            kw::HistorySourceText(u"query"_s, kw::gui::Shown),
            kw::HistorySourceText(u"batch"_s, kw::gui::Shown),
            kw::HistorySourceText(u"track"_s, kw::gui::Shown),
            kw::HistorySourceText(u"expand"_s, kw::gui::Shown), sources[0]};
        QCOMPARE(kwtest::CutShort(history().List(), Column::Source, allSources), QStringList());
        QCOMPARE(kwtest::CutShort(history().List(), Column::Rank, {noRank}), QStringList());
        QCOMPARE(history().HeaderLine().Text(), header.arg(k));
        QVERIFY(m_window->Workspace().Titles().contains(title));
        const QString option = history().ChartOption();
        for (const QString &name : chartNames)
            QVERIFY2(option.contains(name), qPrintable(name + u" in "_s + option));
        if (language != int(kw::UiLanguage::Chinese))
            QVERIFY2(!option.contains(u"搜索量"_s), qPrintable(option));

        // An entry recorded while the window shows the keyword comes in in the same words.
        Record({Reading(k, At(13, 9), Figures(u"14"_s, u"1"_s, u"0.1"_s), {}, u"window"_s)});
        QTRY_COMPARE_WITH_TIMEOUT(rows().RowCount(), 4, 30000);
        QCOMPARE(rows().GetCellText(0, Column::Source), sources[1]);
    }

    // Closed, it comes back through 打开 > 关键词历史 with what it showed, and the window list
    // names it; opened there before any 查看历史 it shows the keyword queried last.
    void broughtBackThroughOpen()
    {
        const QString k = u"등산화"_s;
        Record({Reading(k, At(9, 9), Figures(u"10"_s, u"1"_s, u"0.1"_s), {})});
        m_window->OnMenuCommand(kw::MainMenuCommand::LoadHistoryWindow);
        QVERIFY(shown());
        QCOMPARE(history().Keyword(), kw::CurrentKeyword().Get());
        QVERIFY(!history().HeaderLine().Text().isEmpty());

        show(k);
        QVERIFY(m_window->Workspace().Titles().contains(u"关键词历史"_s));
        m_window->Workspace().CloseAllWindows();
        QTRY_VERIFY(!history().Window());
        m_window->OnMenuCommand(kw::MainMenuCommand::LoadHistoryWindow);
        QVERIFY(shown());
        QCOMPARE(history().Keyword(), k);
        QCOMPARE(rows().RowCount(), 1);
        QCOMPARE(m_window->Workspace().Titles(), QStringList {u"关键词历史"_s});
    }
};

QTEST_MAIN(tst_KeywordHistoryWindow)
#include "tst_keywordhistorywindow.moc"
