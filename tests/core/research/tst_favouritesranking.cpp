#include "core/net/CurlGlobal.h"
#include "core/research/FavouritesRanking.h"
#include "core/research/RankLookupRun.h"

#include "support/simulator/SimulatedWorld.h"

#include <QSet>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kw::FavouriteRow;
using kw::FavouritesRanking;
using kw::FavouritesStore;
using kw::RankProgress;
using kwtest::Scenario;
using kwtest::SimulatedService;

Q_DECLARE_METATYPE(kw::RankProgress)

namespace {

const QString Mall = u"켈마른"_s;
// What the fixtures answer for these keywords.
const QString Dress = u"원피스"_s; // 3, "1페이지 3위"
const QString SummerDress = u"여름 원피스"_s; // 27, "1페이지 27위"
const QString Earphones = u"블루투스 이어폰"_s; // 112, "3페이지 32위"
const QString Chair = u"캠핑 의자"_s; // 8, "1페이지 8위"
const QString Shoes = u"men's shoes"_s; // not ranked: no items

// Keyword, rank, rank text and the row's tip, one row each.
QList<QStringList> RankColumns(const FavouritesStore &store)
{
    QList<QStringList> rows;
    for (const FavouriteRow &row : store.Rows())
        rows.append({row.cells[1], row.cells[FavouritesStore::RankColumn],
            row.cells[FavouritesStore::RankTextColumn], row.rankError});
    return rows;
}

} // namespace

// Favourites ranked against the simulated service: each answer lands in its own row through
// the store, whatever happens to the rows meanwhile.
class tst_FavouritesRanking : public QObject
{
    Q_OBJECT

private:
    kw::CurlGlobal m_curl;
    kwtest::SimulatedWorld m_world;
    std::shared_ptr<FavouritesStore> m_store;
    QList<RankProgress> m_told;

    kwtest::ServiceSimulator &simulator() { return m_world.Simulator(); }

    // Favourites with these keywords, each with an old rank "old"/"old text".
    QList<int> addRows(const QStringList &keywords)
    {
        QList<QStringList> rows;
        for (const QString &keyword : keywords) {
            QStringList cells(FavouritesStore::ColumnCount);
            cells[1] = keyword;
            cells[FavouritesStore::RankColumn] = u"old"_s;
            cells[FavouritesStore::RankTextColumn] = u"old text"_s;
            rows.append(cells);
        }
        QList<int> ids;
        m_store->Append(rows, &ids);
        return ids;
    }

    std::unique_ptr<FavouritesRanking> rank(const QList<int> &ids)
    {
        return std::make_unique<FavouritesRanking>(
            m_store, ids, [this](const RankProgress &p) { m_told.append(p); }, Mall);
    }

    // The rows as another process reads them from the file.
    QList<QStringList> stored() const
    {
        FavouritesStore other(m_store->FilePath());
        other.Reload();
        return RankColumns(other);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }

    void init()
    {
        m_world.Reset();
        m_store = std::make_shared<FavouritesStore>(FavouritesStore::DefaultFilePath());
        m_store->Clear();
        m_told.clear();
    }

    // A rank, no rank and each kind of failure: failed rows get empty texts over the old ones
    // and the reason; the progress counts them.
    void everyRowGetsItsAnswer()
    {
        const QString broken = u"broken"_s;
        const QString garbled = u"garbled"_s;
        const QString silent = u"silent"_s;
        simulator().SetKeywordScenario(broken, Scenario::ServerError);
        simulator().SetKeywordScenario(garbled, Scenario::Garbage);
        simulator().SetKeywordScenario(silent, Scenario::Close);
        const QList<int> ids = addRows({Dress, broken, Shoes, garbled, SummerDress, silent});
        const auto ranking = rank(ids);
        QVERIFY(ranking->Wait(60000));

        const QList<QStringList> expected {
            {Dress, u"3"_s, u"1페이지 3위"_s, QString()},
            {broken, QString(), QString(), u"查询排名失败：服务返回错误状态 500"_s},
            {Shoes, QString(), QString(), QString()},
            {garbled, QString(), QString(), u"查询排名失败：服务的回答无法读取"_s},
            {SummerDress, u"27"_s, u"1페이지 27위"_s, QString()},
            {silent, QString(), QString(), u"查询排名失败：服务没有回答（连接失败）"_s},
        };
        QCOMPARE(RankColumns(*m_store), expected);
        QCOMPARE(stored(), expected);
        // Each asked about (libcurl asks once more on a fresh connection when a kept one is
        // closed without an answer).
        const QStringList asked = simulator().RankKeywords();
        QCOMPARE(QSet<QString>(asked.cbegin(), asked.cend()),
            (QSet<QString> {Dress, broken, Shoes, garbled, SummerDress, silent}));

        const RankProgress last = ranking->Progress();
        QCOMPARE(last.total, 6);
        QCOMPARE(last.done, 6);
        QCOMPARE(last.failed, 3);
        QCOMPARE(last.skipped, 0);
        QVERIFY(last.finished);
        QCOMPARE(m_told.last(), last);
        QCOMPARE(last.StatusText(), u"查询排名完毕 6/6，失败 3 个"_s);
        // Told as it went, counting up.
        for (qsizetype i = 1; i < m_told.size(); ++i)
            QVERIFY(m_told[i].done >= m_told[i - 1].done);

        // A later lookup that is answered takes the reason away.
        simulator().ClearKeywordScenarios();
        simulator().OverrideAnswer(SimulatedService::Pandarank, "/api/products/rank?keyword=broken",
            R"({"items":[{"rank":40,"rankStr":"1페이지 40위"}]})");
        QVERIFY(rank({ids[1]})->Wait(60000));
        QCOMPARE(stored()[1], (QStringList {broken, u"40"_s, u"1페이지 40위"_s, QString()}));
    }

    // A row deleted while its request is under way, one deleted before its turn, and the rows
    // sorted meanwhile: every answer lands in its own row, none in the wrong one.
    void rowsDeletedAndSortedWhileLookingUp()
    {
        const QStringList keywords {Dress, SummerDress, Earphones, Chair, Shoes, u"last"_s};
        const QList<int> ids = addRows(keywords);
        simulator().HoldAnswers();
        const auto ranking = rank(ids);
        QTRY_COMPARE(simulator().PendingAnswers(), kw::RankLookupRun::MostAtOnce);

        // The window deletes and sorts through the same store.
        QCOMPARE(m_store->Remove({ids[1], ids[5]}), FavouritesStore::Status::Done);
        QCOMPARE(m_store->Reorder({ids[4], ids[3], ids[2], ids[0]}), FavouritesStore::Status::Done);
        simulator().ReleaseAnswers();
        QVERIFY(ranking->Wait(60000));

        const QList<QStringList> expected {
            {Shoes, QString(), QString(), QString()},
            {Chair, u"8"_s, u"1페이지 8위"_s, QString()},
            {Earphones, u"112"_s, u"3페이지 32위"_s, QString()},
            {Dress, u"3"_s, u"1페이지 3위"_s, QString()},
        };
        QCOMPARE(stored(), expected);
        // The row deleted before its turn was never asked about.
        QVERIFY(!simulator().RankKeywords().contains(u"last"_s));
        const RankProgress last = ranking->Progress();
        QCOMPARE(last.skipped, 2);
        QCOMPARE(last.done, 6);
        QCOMPARE(last.failed, 0);
        QCOMPARE(last.StatusText(), u"查询排名完毕 6/6，2 个已删除"_s);
    }

    // No row (nothing selected): one request with an empty keyword, and nothing changes.
    void noRowAsksWithAnEmptyKeyword()
    {
        addRows({Dress});
        const QList<QStringList> before = stored();
        const auto ranking = rank({0});
        QVERIFY(ranking->Wait(60000));
        QCOMPARE(simulator().RankKeywords(), QStringList {QString()});
        QCOMPARE(stored(), before);
        QCOMPARE(ranking->Progress().done, 1);
    }

    void anEmptyListAsksNothing()
    {
        const auto ranking = rank(FavouritesRanking::AllRows(*m_store));
        QVERIFY(ranking->Wait(0));
        QVERIFY(simulator().Requests(SimulatedService::Pandarank).isEmpty());
        QCOMPARE(m_told.size(), 1);
        QVERIFY(m_told[0].finished);
        QCOMPARE(m_told[0].StatusText(), u"没有可查询排名的收藏"_s);
    }

    // Cancelled (superseded, or the program closing), a lookup writes and tells nothing more,
    // even what is answered afterwards.
    void aCancelledLookupWritesNothing()
    {
        const QList<int> ids = addRows({Dress, SummerDress, Earphones, Chair, Shoes});
        const QList<QStringList> before = stored();
        simulator().HoldAnswers();
        const auto ranking = rank(ids);
        QTRY_COMPARE(simulator().PendingAnswers(), kw::RankLookupRun::MostAtOnce);
        ranking->Cancel();
        const qsizetype told = m_told.size();
        simulator().ReleaseAnswers();
        QVERIFY(ranking->Wait(20000));
        QCOMPARE(stored(), before);
        QCOMPARE(m_told.size(), told);
        QCOMPARE(simulator().RankKeywords().size(), kw::RankLookupRun::MostAtOnce);
    }

    void statusTexts_data()
    {
        QTest::addColumn<RankProgress>("progress");
        QTest::addColumn<QString>("text");
        using Status = FavouritesStore::Status;
        QTest::newRow("running") << RankProgress {50, 12, 1, 0, Status::Done, false}
                                 << u"查询排名 12/50"_s;
        QTest::newRow("done") << RankProgress {50, 50, 0, 0, Status::Done, true}
                              << u"查询排名完毕 50/50"_s;
        QTest::newRow("failures and a file kept locked")
            << RankProgress {3, 3, 2, 1, Status::Busy, true}
            << u"查询排名完毕 3/3，失败 2 个，1 个已删除，收藏文件正被其他程序使用，部分排名未保存"_s;
        QTest::newRow("file not written") << RankProgress {1, 1, 0, 0, Status::WriteFailed,
            true} << u"查询排名完毕 1/1，收藏文件无法写入，部分排名未保存"_s;
    }

    void statusTexts()
    {
        QFETCH(RankProgress, progress);
        QFETCH(QString, text);
        QCOMPARE(progress.StatusText(), text);
    }
};

QTEST_MAIN(tst_FavouritesRanking)
#include "tst_favouritesranking.moc"
