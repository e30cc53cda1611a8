#include "core/app/MenuTexts.h"
#include "core/settings/Settings.h"
#include "core/timeline/TimelineStore.h"
#include "core/tracking/AlertRows.h"
#include "core/tracking/TrackAlerts.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MainWindowTesting.h"

#include "support/WindowLanguage.h"
#include "support/simulator/SimulatedWorld.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kw::ResultListKind;
using kw::TrackAlert;
using kw::gui::AlertsWindow;
using rg_Kavel_ChengXu::FavouritesWindow;
using rg_Kavel_ChengXu::rg_ChuangKou15;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;
namespace Column = kw::AlertColumn;

namespace {

QDateTime At(int day, int hour)
{
    return QDateTime(QDate(2026, 4, day), QTime(hour, 0));
}

TrackAlert Alert(const QString &keyword, QStringView kind, std::optional<QString> before,
    std::optional<QString> after, int day, const QString &service = {})
{
    return {keyword, kind.toString(), before, after, At(day, 9), service};
}

QString AlertLog()
{
    return kw::Settings::Current().DataFilePath(u"alerts.jsonl"_s);
}

QString ShownMark()
{
    return kw::Settings::Current().DataFilePath(u"alerts.shown"_s);
}

QStringList TrackedKeywords()
{
    const auto tracked = kw::TimelineStore::Default()->Tracked();
    QStringList keywords;
    for (const kw::TrackedKeyword &entry : tracked.value)
        keywords.append(entry.keyword);
    return keywords;
}

} // namespace

// The window's side of tracking: 跟踪关键词 / 取消跟踪 in every list's menu, the tracked rows of
// 我的收藏 marked, and the 提醒 window with the alerts of the rounds not shown before.
class tst_TrackingWindow : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedWorld m_world;
    std::unique_ptr<rg_WoDeZhuChuangKou> m_window;

    AlertsWindow &alerts() { return m_window->TrackAlertsWindow(); }
    QString status() { return m_window->StatusBar().PaneText(rg_WoDeZhuChuangKou::DetailPane); }

    void open()
    {
        m_window = kwtest::OpenMainWindow();
        QVERIFY(m_window);
        QTRY_VERIFY_WITH_TIMEOUT(!alerts().IsReading(), 10000);
    }

    // The colours the favourites list draws a cell in.
    static std::pair<kw::gui::ColourRef, kw::gui::ColourRef> DrawnColours(int row, int column)
    {
        rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuangHuiZhiCanShu parameters;
        parameters.Row = row;
        parameters.Column = column;
        parameters.TextColor = 0;
        parameters.BackColor = 0xFFFFFF;
        FavouritesWindow().OnCellDrawing(parameters);
        return {parameters.TextColor, parameters.BackColor};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }

    void init() { m_world.Reset(); }

    void cleanup()
    {
        if (m_window) {
            QVERIFY(alerts().WaitUntilIdle(10000));
            QVERIFY(kwtest::SettleQueries());
        }
        FavouritesWindow().Favourites().Clear();
        FavouritesWindow().SetTrackedKeywords({});
        m_window.reset();
        const auto store = kw::TimelineStore::Default();
        QVERIFY(store->Untrack(TrackedKeywords()).Ok());
        QFile::remove(AlertLog());
        QFile::remove(ShownMark());
    }

    // 跟踪关键词 and 取消跟踪 in each list's menu change the tracked set by the keyword the row
    // actions take (the selected row's; the summary's queried keyword; the history's keyword),
    // and say so in the status bar; without a selected row nothing changes.
    void menuTracksTheKeyword_data()
    {
        kwtest::AddActionListRows({ResultListKind::Summary, ResultListKind::ItemscoutRelated,
            ResultListKind::PandaCategory, ResultListKind::Favourites, ResultListKind::Expand,
            ResultListKind::Alerts});
    }

    void menuTracksTheKeyword()
    {
        QFETCH(int, kind);
        QFETCH(bool, selected);
        open();
        const QString keyword = u"跟踪 키워드 %1"_s.arg(kind);
        kw::gui::ResultForm &form
            = kwtest::PutActionKeyword(*m_window, ResultListKind(kind), keyword, selected);

        form.OnMenuCommand(kw::RowCommand::TrackKeyword);
        if (!selected) {
            QTest::qWait(200); // what a wrong keyword would have done has had time to arrive
            QVERIFY2(!status().contains(u"跟踪"_s), qPrintable(status()));
            QCOMPARE(TrackedKeywords(), QStringList());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(status(), u"已跟踪“%1”"_s.arg(keyword), 10000);
        QCOMPARE(TrackedKeywords(), QStringList {keyword});
        form.OnMenuCommand(kw::RowCommand::TrackKeyword);
        QTRY_COMPARE_WITH_TIMEOUT(status(), u"“%1”已在跟踪中"_s.arg(keyword), 10000);

        form.OnMenuCommand(kw::RowCommand::UntrackKeyword);
        QTRY_COMPARE_WITH_TIMEOUT(status(), u"已取消跟踪“%1”"_s.arg(keyword), 10000);
        QCOMPARE(TrackedKeywords(), QStringList());
    }

    // The history window's keyword is the one its menu tracks.
    void historyTracksItsKeyword()
    {
        open();
        m_window->ShowHistory(u"역사 키워드"_s);
        m_window->HistoryWindow().OnMenuCommand(kw::RowCommand::TrackKeyword);
        QTRY_COMPARE_WITH_TIMEOUT(status(), u"已跟踪“역사 키워드”"_s, 10000);
        QCOMPARE(TrackedKeywords(), QStringList {u"역사 키워드"_s});
    }

    // A tracked favourite's 序号 cell is drawn in the tracked colours, from the start (tracked
    // by kwdesk-cli before) and as the menu tracks or untracks it; the favourites file stays as
    // it was.
    void trackedFavouritesMarked()
    {
        QVERIFY(kw::TimelineStore::Default()->Track({u"이미 추적"_s}).Ok());
        open();
        rg_ChuangKou15 &favourites = FavouritesWindow();
        favourites.Favourites().Add({QString(), u"이미 추적"_s, u"분류"_s});
        favourites.Favourites().Add({QString(), u"새 키워드"_s, u"분류"_s});
        const QString file = favourites.Favourites().Store().FilePath();
        const auto marked = std::pair {rg_ChuangKou15::TrackedText, rg_ChuangKou15::TrackedBack};
        QTRY_COMPARE_WITH_TIMEOUT(DrawnColours(0, 0), marked, 10000);
        QVERIFY(DrawnColours(1, 0) != marked);
        QVERIFY(DrawnColours(0, 1) != marked); // the mark is the 序号 cell's alone

        QFile before(file);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray saved = before.readAll();
        favourites.List().SelectRow(1);
        favourites.OnMenuCommand(kw::RowCommand::TrackKeyword);
        QTRY_COMPARE_WITH_TIMEOUT(DrawnColours(1, 0), marked, 10000);
        favourites.List().SelectRow(0);
        favourites.OnMenuCommand(kw::RowCommand::UntrackKeyword);
        QTRY_VERIFY_WITH_TIMEOUT(DrawnColours(0, 0) != marked, 10000);
        QCOMPARE(TrackedKeywords(), QStringList {u"새 키워드"_s});
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), saved);
    }

    // At start the alerts after the ones shown before are listed and counted; 打开 › 提醒 marks
    // them shown, so that the next start neither lists nor counts them.
    void alertsNotShownBeforeAtStart()
    {
        const TrackAlert old = Alert(u"옛 키워드"_s, kw::AlertKind::RankDown, u"3"_s, u"20"_s, 1);
        QCOMPARE(kw::AppendTrackAlerts(AlertLog(), {old}), QString());
        QCOMPARE(kw::SetShownAlertsEnd(ShownMark(), QFileInfo(AlertLog()).size()), QString());
        const QList<TrackAlert> round {
            Alert(u"원피스"_s, kw::AlertKind::RankUp, u"12"_s, u"3"_s, 2),
            Alert(u"원피스"_s, kw::AlertKind::VolumeUp, u"1,000"_s, u"2,000"_s, 2, u"pandarank"_s),
            Alert(u"캠핑 의자"_s, kw::AlertKind::RankLost, u"8"_s, std::nullopt, 2),
            Alert(u"캠핑 의자"_s, kw::AlertKind::RankFound, std::nullopt, u"40"_s, 2),
            Alert(u"캠핑 의자"_s, kw::AlertKind::CompetitionBand, u"0.3"_s, u"0.9"_s, 2,
                u"itemscout"_s),
            Alert(u"캠핑 의자"_s, kw::AlertKind::VolumeDown, u"500"_s, u"100"_s, 2, u"itemscout"_s),
            Alert(u"캠핑 의자"_s, kw::AlertKind::RankDown, u"1"_s, u"9"_s, 2)};
        QCOMPARE(kw::AppendTrackAlerts(AlertLog(), round), QString());
        open();

        QTRY_COMPARE_WITH_TIMEOUT(status(), u"新提醒 7 条"_s, 10000);
        QCOMPARE(alerts().NewCount(), 7);
        QCOMPARE(alerts().Alerts(), round);
        QCOMPARE(m_window->Workspace().IndexOf(alerts().Window()), -1); // not opened by itself

        m_window->OnMenuCommand(kw::MainMenuCommand::LoadAlertsWindow);
        QCOMPARE(m_window->Workspace().CurrentWindow(), alerts().Window());
        QVERIFY2(!status().contains(u"新提醒"_s), qPrintable(status()));
        auto &list = alerts().List();
        QCOMPARE(list.ColumnTexts(Column::Number),
            (QStringList {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
        QCOMPARE(list.ColumnTexts(Column::What),
            (QStringList {u"排名上升"_s, u"搜索量上升 (PANDA)"_s, u"排名丢失"_s, u"排名出现"_s,
                u"竞争率变化 (itemscout)"_s, u"搜索量下降 (itemscout)"_s, u"排名下降"_s}));
        QCOMPARE(list.RowTexts(1).mid(0, Column::Count),
            (QStringList {u"2"_s, u"2026-04-02 09:00:00"_s, u"원피스"_s, u"搜索量上升 (PANDA)"_s,
                u"1,000"_s, u"2,000"_s}));
        QCOMPARE(list.GetCellText(2, Column::After), u"无排名"_s);
        QCOMPARE(list.GetCellText(3, Column::Before), u"无排名"_s);
        QCOMPARE(alerts().NewCount(), 0);
        QVERIFY(alerts().WaitUntilIdle(10000));
        QCOMPARE(kw::ShownAlertsEnd(ShownMark()), QFileInfo(AlertLog()).size());

        m_window.reset();
        open();
        QCOMPARE(alerts().Alerts().size(), 0);
        QCOMPARE(alerts().NewCount(), 0);
        QVERIFY(!status().contains(u"新提醒"_s));
    }

    // In Korean and English the 提醒 window names what moved, and a rank not known, in that
    // language (the service's name as it is), in the room the Chinese has; alerts.jsonl keeps
    // its kinds.
    void alertsInTheWindowsLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("noRank");
        QTest::newRow("ko") << int(kw::UiLanguage::Korean) << u"알림"_s
                            << QStringList {u"순위 상승"_s, u"검색량 증가 (PANDA)"_s,
                                   u"순위 이탈"_s, u"경쟁률 변화 (itemscout)"_s}
                            << u"순위 없음"_s;
        QTest::newRow("en") << int(kw::UiLanguage::English) << u"Alerts"_s
                            << QStringList {u"Rank ▲"_s, u"Volume ▲ (PANDA)"_s, u"Rank lost"_s,
                                   u"New band (itemscout)"_s}
                            << u"Not ranked"_s;
    }

    void alertsInTheWindowsLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QStringList, kinds);
        QFETCH(QString, noRank);
        const QList<TrackAlert> round {
            Alert(u"원피스"_s, kw::AlertKind::RankUp, u"12"_s, u"3"_s, 2),
            Alert(u"원피스"_s, kw::AlertKind::VolumeUp, u"1,000"_s, u"2,000"_s, 2, u"pandarank"_s),
            Alert(u"캠핑 의자"_s, kw::AlertKind::RankLost, u"8"_s, std::nullopt, 2),
            Alert(u"캠핑 의자"_s, kw::AlertKind::CompetitionBand, u"0.3"_s, u"0.9"_s, 2,
                u"itemscout"_s)};
        QCOMPARE(kw::AppendTrackAlerts(AlertLog(), round), QString());
        const kwtest::WindowLanguage shownIn((kw::UiLanguage(language)));
        QCOMPARE(kw::gui::InstalledLanguage(), kw::UiLanguage(language));
        open();
        QTRY_COMPARE_WITH_TIMEOUT(alerts().NewCount(), 4, 10000);
        m_window->OnMenuCommand(kw::MainMenuCommand::LoadAlertsWindow);
        QVERIFY(m_window->Workspace().Titles().contains(title));
        auto &list = alerts().List();
        QCOMPARE(list.ColumnTexts(Column::What), kinds);
        QCOMPARE(list.GetCellText(2, Column::After), noRank);
        // What moved, whole in its column, for every kind (the figures' of either service).
        const QList<TrackAlert> kindsOfAlerts {Alert({}, kw::AlertKind::RankUp, {}, {}, 1),
            Alert({}, kw::AlertKind::RankDown, {}, {}, 1),
            Alert({}, kw::AlertKind::RankLost, {}, {}, 1),
            Alert({}, kw::AlertKind::RankFound, {}, {}, 1),
            Alert({}, kw::AlertKind::VolumeUp, {}, {}, 1, u"itemscout"_s),
            Alert({}, kw::AlertKind::VolumeDown, {}, {}, 1, u"itemscout"_s),
            Alert({}, kw::AlertKind::VolumeDown, {}, {}, 1, u"pandarank"_s),
            Alert({}, kw::AlertKind::CompetitionBand, {}, {}, 1, u"itemscout"_s)};
        QStringList whats;
        QStringList chinese;
        for (const TrackAlert &alert : kindsOfAlerts) {
            whats.append(kw::AlertKindText(alert, kw::gui::Shown));
            chinese.append(kw::AlertKindText(alert));
        }
        const QStringList cut = kwtest::CutShort(list, Column::What, whats, chinese);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", "_s)));
        QCOMPARE(kwtest::CutShort(list, Column::After, {noRank}), QStringList());
        QCOMPARE(list.GetCellText(3, Column::After), u"0.9"_s);
        QCOMPARE(kw::ReadTrackAlerts(AlertLog(), 0, nullptr), round);
    }

    // A round that ends while the window runs: its alerts come in under the ones listed,
    // counted while the 提醒 window is not in front, shown at once while it is.
    void alertsOfARoundWhileRunning()
    {
        open();
        QCOMPARE(alerts().Alerts().size(), 0);
        const QList<TrackAlert> first {Alert(u"가방"_s, kw::AlertKind::RankUp, u"30"_s, u"4"_s, 3),
            Alert(u"신발"_s, kw::AlertKind::RankDown, u"4"_s, u"30"_s, 3)};
        QCOMPARE(kw::AppendTrackAlerts(AlertLog(), first), QString());
        QTRY_COMPARE_WITH_TIMEOUT(status(), u"新提醒 2 条"_s, 10000);
        QCOMPARE(alerts().Alerts(), first);

        // A line still being written is left for the next look.
        QFile log(AlertLog());
        QVERIFY(log.open(QIODevice::Append));
        const TrackAlert second
            = Alert(u"모자"_s, kw::AlertKind::RankFound, std::nullopt, u"7"_s, 4);
        const QByteArray line = kw::TrackAlertJson(second) + '\n';
        QVERIFY(log.write(line.left(10)) == 10);
        log.flush();
        QTest::qWait(2 * AlertsWindow::PollInterval + 200);
        QCOMPARE(alerts().Alerts().size(), 2);
        QVERIFY(log.write(line.mid(10)) == line.size() - 10);
        log.close();
        QTRY_COMPARE_WITH_TIMEOUT(status(), u"新提醒 3 条"_s, 10000);

        m_window->ShowAlerts();
        QCOMPARE(alerts().NewCount(), 0);
        QCOMPARE(alerts().List().ColumnTexts(Column::Keyword),
            (QStringList {u"가방"_s, u"신발"_s, u"모자"_s}));
        QCOMPARE(kw::AppendTrackAlerts(
                     AlertLog(), {Alert(u"장갑"_s, kw::AlertKind::RankDown, u"2"_s, u"12"_s, 5)}),
            QString());
        QTRY_COMPARE_WITH_TIMEOUT(alerts().List().RowCount(), 4, 10000);
        QCOMPARE(alerts().List().GetCellText(3, Column::Keyword), u"장갑"_s);
        QCOMPARE(alerts().NewCount(), 0); // in front: seen as it came
        QVERIFY(alerts().WaitUntilIdle(10000));
        QCOMPARE(kw::ShownAlertsEnd(ShownMark()), QFileInfo(AlertLog()).size());
    }

    // 查看历史 on an alert's row shows that keyword's history.
    void historyFromAnAlert()
    {
        QCOMPARE(kw::AppendTrackAlerts(AlertLog(),
                     {Alert(u"첫째"_s, kw::AlertKind::RankUp, u"9"_s, u"1"_s, 6),
                         Alert(u"둘째"_s, kw::AlertKind::RankUp, u"9"_s, u"1"_s, 6)}),
            QString());
        open();
        QCOMPARE(alerts().Alerts().size(), 2);
        m_window->ShowAlerts();
        alerts().List().SelectRow(1);
        alerts().OnMenuCommand(kw::RowCommand::ShowHistory);
        QCOMPARE(m_window->Workspace().CurrentWindow(), m_window->HistoryWindow().Window());
        QCOMPARE(m_window->HistoryWindow().Keyword(), u"둘째"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->HistoryWindow().IsLoading(), 30000);
    }
};

QTEST_MAIN(tst_TrackingWindow)
#include "tst_trackingwindow.moc"
