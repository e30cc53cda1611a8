#include "core/app/MenuTexts.h"
#include "core/net/CurlGlobal.h"
#include "core/research/RankLookupRun.h"
#include "core/results/FavouritesStore.h"
#include "gui/app/MainWindow.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/ProcessEnd.h"

#include "support/simulator/SimulatedWorld.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QHeaderView>
#include <QLockFile>
#include <QTableView>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using kw::FavouritesStore;
using kwtest::Scenario;
using kwtest::SimulatedService;
using rg_Kavel_ChengXu::FavouritesWindow;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;
namespace Command = kw::RowCommand;

namespace {

// What the fixtures answer for these keywords: rank and rank text.
const QHash<QString, QStringList> Ranks {
    {u"원피스"_s, {u"3"_s, u"1페이지 3위"_s}},
    {u"여름 원피스"_s, {u"27"_s, u"1페이지 27위"_s}},
    {u"블루투스 이어폰"_s, {u"112"_s, u"3페이지 32위"_s}},
    {u"캠핑 의자"_s, {u"8"_s, u"1페이지 8위"_s}},
    {u"men's shoes"_s, {QString(), QString()}},
};

const QStringList FiveKeywords {
    u"원피스"_s, u"여름 원피스"_s, u"블루투스 이어폰"_s, u"캠핑 의자"_s, u"men's shoes"_s};

} // namespace

// "查询排名" and "查询所有排名" in the favourites window, against the simulated service: the window
// goes on answering, each rank reaches its own row, a second command takes over, closing ends
// the lookup.
class tst_FavouriteRanks : public QObject
{
    Q_OBJECT

private:
    kw::CurlGlobal m_curl;
    kwtest::SimulatedWorld m_world;
    std::unique_ptr<rg_WoDeZhuChuangKou> m_window;
    QList<int> m_endRequests;

    kwtest::ServiceSimulator &simulator() { return m_world.Simulator(); }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &list()
    {
        return FavouritesWindow().List();
    }
    QTableView *view() { return static_cast<QTableView *>(list().Widget()); }
    QString status() { return m_window->StatusBar().PaneText(2); }

    void addFavourites(const QStringList &keywords)
    {
        for (const QString &keyword : keywords)
            FavouritesWindow().Favourites().Add({QString(), keyword});
    }

    // Keyword, rank and rank text of every row of the list.
    QList<QStringList> shownRanks()
    {
        QList<QStringList> rows;
        for (int r = 0; r < list().RowCount(); ++r)
            rows.append(
                {list().GetCellText(r, 1), list().GetCellText(r, 10), list().GetCellText(r, 11)});
        return rows;
    }
    static QList<QStringList> expectedRanks(const QStringList &keywords)
    {
        QList<QStringList> rows;
        for (const QString &keyword : keywords)
            rows.append(QStringList {keyword} + Ranks.value(keyword));
        return rows;
    }
    QStringList shownKeywords() { return list().ColumnTexts(1); }

    bool finished()
    {
        return QTest::qWaitFor(
            [this] { return !FavouritesWindow().Favourites().IsLookingUpRanks(); }, 60000);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }

    void init()
    {
        m_world.Reset();
        m_endRequests.clear();
        kw::gui::SetProcessEnder([this](int code) { m_endRequests.append(code); });
        kw::gui::SetMessageBoxAnswerer(
            [](const kw::gui::MessageBoxRequest &) { return QMessageBox::Ok; });
        m_window = std::make_unique<rg_WoDeZhuChuangKou>();
        QVERIFY(m_window->Create());
        m_window->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->Window()));
        FavouritesWindow().Favourites().Clear();
        m_window->Workspace().ActivateWindow(&FavouritesWindow());
    }

    void cleanup()
    {
        m_window.reset();
        kw::gui::SetMessageBoxAnswerer(nullptr);
        kw::gui::SetProcessEnder(nullptr);
        QTRY_COMPARE(kw::RankLookupRun::RunningCount(), 0);
    }

    // The command returns at once; the ranks arrive while the window goes on; a failed row
    // keeps empty cells and says why in its tool tip; the status bar counts.
    void allRanksArriveWhileTheWindowAnswers()
    {
        simulator().SetKeywordScenario(u"broken"_s, Scenario::ServerError);
        addFavourites({u"원피스"_s, u"broken"_s, u"men's shoes"_s, u"여름 원피스"_s});
        simulator().HoldAnswers();
        FavouritesWindow().OnMenuCommand(Command::QueryAllRanks);
        QCOMPARE(status(), u"查询排名 0/4"_s);
        QVERIFY(FavouritesWindow().Favourites().IsLookingUpRanks());
        // The GUI thread is free while the requests wait.
        bool handled = false;
        QMetaObject::invokeMethod(
            view(), [&] { handled = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(handled);
        QTRY_COMPARE(simulator().PendingAnswers(), 4);

        simulator().ReleaseAnswers();
        QVERIFY(finished());
        QCOMPARE(shownRanks(),
            (QList<QStringList> {{u"원피스"_s, u"3"_s, u"1페이지 3위"_s},
                {u"broken"_s, QString(), QString()}, {u"men's shoes"_s, QString(), QString()},
                {u"여름 원피스"_s, u"27"_s, u"1페이지 27위"_s}}));
        const QString why = u"查询排名失败：服务返回错误状态 500"_s;
        QCOMPARE(list().RowTip(1), why);
        QCOMPARE(view()->model()->index(1, 4).data(Qt::ToolTipRole).toString(), why);
        QCOMPARE(list().RowTip(2), QString()); // not ranked is no failure
        QCOMPARE(status(), u"查询排名完毕 4/4，失败 1 个"_s);

        // Stored with the favourites, the reason too.
        FavouritesStore other(FavouritesStore::DefaultFilePath());
        other.Reload();
        QCOMPARE(other.Rows()[0].cells[11], u"1페이지 3위"_s);
        QCOMPARE(other.Rows()[1].rankError, why);
    }

    // The user sorts by keyword and deletes a row while the requests wait: every rank lands in
    // its own row, the deleted one's nowhere.
    void sortingAndDeletingWhileRanksArrive()
    {
        addFavourites(FiveKeywords);
        simulator().HoldAnswers();
        FavouritesWindow().OnMenuCommand(Command::QueryAllRanks);
        QTRY_COMPARE(simulator().PendingAnswers(), 4);

        QHeaderView *header = view()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(1) + 5, 5));
        QStringList keywords = shownKeywords();
        QVERIFY(keywords != FiveKeywords);
        const int summer = int(keywords.indexOf(u"여름 원피스"_s));
        list().SelectRow(summer);
        FavouritesWindow().OnMenuCommand(Command::DeleteKeyword);
        keywords.removeAt(summer);
        QCOMPARE(shownKeywords(), keywords);

        simulator().ReleaseAnswers();
        QVERIFY(finished());
        QCOMPARE(shownRanks(), expectedRanks(keywords));
        QCOMPARE(status(), u"查询排名完毕 5/5，1 个已删除"_s);
    }

    // "查询排名" while "查询所有排名" runs takes over: the first lookup's answers land nowhere.
    void aSecondCommandSupersedesTheFirst()
    {
        addFavourites(FiveKeywords);
        simulator().HoldAnswers();
        FavouritesWindow().OnMenuCommand(Command::QueryAllRanks);
        QTRY_COMPARE(simulator().PendingAnswers(), 4);
        list().SelectRow(3);
        FavouritesWindow().OnMenuCommand(Command::QueryRank);
        QCOMPARE(status(), u"查询排名 0/1"_s);
        QTRY_COMPARE(simulator().RankKeywords().size(), 5);

        simulator().ReleaseAnswers();
        QVERIFY(finished());
        QList<QStringList> expected;
        for (const QString &keyword : FiveKeywords)
            expected.append({keyword, QString(), QString()});
        expected[3] = expectedRanks({u"캠핑 의자"_s})[0];
        QCOMPARE(shownRanks(), expected);
        QCOMPARE(simulator().RankKeywords().last(), u"캠핑 의자"_s);
        QCOMPARE(simulator().RankKeywords().size(), 5); // the first lookup asked no more
        QCOMPARE(status(), u"查询排名完毕 1/1"_s);
    }

    // "查询所有排名" pressed again while another process holds the favourites file, with the
    // first lookup's answers waiting to be written: the press returns without waiting for the
    // file (it is released only later), and the new lookup's ranks land once it is free.
    void pressedAgainWhileTheFileIsLocked()
    {
        addFavourites(FiveKeywords);
        auto other = std::make_unique<QLockFile>(FavouritesStore::DefaultFilePath() + u".lock"_s);
        QVERIFY(other->tryLock(0));
        std::atomic<bool> released = false;
        std::atomic<bool> release = false;
        std::thread holder([&] {
            const QDeadlineTimer deadline(2 * FavouritesStore::LockTimeoutMs);
            while (!release && !deadline.hasExpired())
                QThread::msleep(5);
            other.reset();
            released = true;
        });
        FavouritesWindow().OnMenuCommand(Command::QueryAllRanks);
        // Every keyword asked: a worker hands the first answers over and waits for the file.
        QTRY_COMPARE(simulator().RankKeywords().size(), 5);
        FavouritesWindow().OnMenuCommand(Command::QueryAllRanks);
        const bool waitedForTheFile = released;
        release = true;
        holder.join();
        QVERIFY(!waitedForTheFile);
        QVERIFY(finished());
        QCOMPARE(shownRanks(), expectedRanks(FiveKeywords));
        QCOMPARE(status(), u"查询排名完毕 5/5"_s);
    }

    // Without a selected row nothing is asked and no row changes.
    void noSelectionAsksNothing()
    {
        addFavourites({u"원피스"_s});
        list().SelectRow(-1);
        FavouritesWindow().OnMenuCommand(Command::QueryRank);
        QVERIFY(!FavouritesWindow().Favourites().IsLookingUpRanks());
        // The next lookup is the first request.
        list().SelectRow(0);
        FavouritesWindow().OnMenuCommand(Command::QueryRank);
        QVERIFY(finished());
        QCOMPARE(simulator().RankKeywords(), QStringList {u"원피스"_s});
        QCOMPARE(shownRanks(), expectedRanks({u"원피스"_s}));
    }

    void anEmptyListAsksNothing()
    {
        FavouritesWindow().OnMenuCommand(Command::QueryAllRanks);
        QVERIFY(finished());
        QVERIFY(simulator().Requests(SimulatedService::Pandarank).isEmpty());
        QCOMPARE(status(), u"没有可查询排名的收藏"_s);
    }

    // Closing the program during a lookup ends it: nothing is written afterwards.
    void closingEndsTheLookup()
    {
        addFavourites(FiveKeywords);
        simulator().HoldAnswers();
        FavouritesWindow().OnMenuCommand(Command::QueryAllRanks);
        QTRY_COMPARE(simulator().PendingAnswers(), 4);
        QVERIFY(m_window->Window()->close()); // result windows are open: asked, then ended
        QCOMPARE(m_endRequests, QList<int> {0});
        simulator().ReleaseAnswers();
        QTRY_COMPARE(kw::RankLookupRun::RunningCount(), 0);
        QCOMPARE(simulator().RankKeywords().size(), 4);
        FavouritesStore other(FavouritesStore::DefaultFilePath());
        other.Reload();
        for (const kw::FavouriteRow &row : other.Rows())
            QCOMPARE(row.cells[10], QString());
    }
};

QTEST_MAIN(tst_FavouriteRanks)
#include "tst_favouriteranks.moc"
