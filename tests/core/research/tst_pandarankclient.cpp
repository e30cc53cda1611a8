/*
 * Checks the PANDA Rank client's request functions against a simulated service. It covers the
 * exact target each call sends, the millisecond cache breaker, how realtime, table and list
 * answers are read into records, how the product rank answer is exposed, and that broken answers
 * give empty values. Each test starts with the simulator reset and the client's clock pinned
 * through kw::SetClockForTesting, so expected targets can carry the stamp 1660000000123. Cleanup
 * releases the clock. Rows whose answer is an empty byte array expect what the simulator serves
 * for their keyword; other rows supply the answer's bytes themselves.
 */
#include "ServiceClientTesting.h"

#include "core/research/PandaRankClient.h"
#include "core/research/ValueFormat.h"
#include "core/runtime/DateTime.h"
#include "support/simulator/SyntheticAnswers.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kw::ListRecord;
using kw::RealtimeRecord;
using kw::TableRow;
using kwtest::Call;
using kwtest::Scenario;
using kwtest::SimulatedService;
using Block = kwtest::SimulatedServices::Block;

namespace kw {

// QTest finds this overload by argument-dependent lookup in namespace kw and uses it to print both
// sides when a QCOMPARE of records fails. Naming every field shows which one differs.
char *toString(const RealtimeRecord &r)
{
    return kwtest::DescribeFields({{"keyword", r.keyword}, {"searchCnt", r.searchCnt},
        {"prodCnt", r.prodCnt}, {"keywordCompInt", r.keywordCompInt},
        {"keywordCompReal", r.keywordCompReal}, {"firstBid", r.firstBid},
        {"productImageUrl", r.productImageUrl}, {"prodAvgPrc", r.prodAvgPrc},
        {"totPurchaseAmt", r.totPurchaseAmt}, {"purchaseSum", r.purchaseSum}, {"rival", r.rival}});
}

// TableRow fields are positional, so they are labelled by index. The list in field 1 is printed
// joined with '|'.
char *toString(const TableRow &r)
{
    return kwtest::DescribeFields({{"0", r.field0}, {"1", r.field1.join(u'|')}, {"2", r.field2},
        {"3", r.field3}, {"4", r.field4}, {"5", r.field5}, {"6", r.field6}});
}

// Prints each ListRecord field by name so a failing QCOMPARE of lists shows the differing record's
// values.
char *toString(const ListRecord &r)
{
    return kwtest::DescribeFields({{"keyword", r.keyword}, {"categoryName", r.categoryName},
        {"searchCnt", r.searchCnt}, {"prodCnt", r.prodCnt}, {"comp", r.comp}, {"cvr", r.cvr},
        {"bid", r.bid}, {"prodPrcAvg", r.prodPrcAvg}});
}

} // namespace kw

namespace {

const QString Dress = u"%EC%9B%90%ED%94%BC%EC%8A%A4"_s; // 원피스 percent-encoded

// The clock the cache breakers read, while a test pins it.
QDateTime PinnedNow;
// Registered as the client's clock in init(). It reads PinnedNow on every call, so a test that
// moves PinnedNow changes the next stamp without registering the clock again.
QDateTime PinnedClock()
{
    return PinnedNow;
}

// The expected targets end in this value after "_=". It has 13 digits, which cacheBreaker relies
// on when it chops the stamp off a target.
constexpr qint64 PinnedMs = 1660000000123;

// A table row of texts by position (missing ones empty; position 1 is left out, field 1 is
// `kinds`).
TableRow TextRow(const QStringList &texts, const QStringList &kinds = {})
{
    // QStringList::value returns an empty string past the end, so a short list leaves the
    // remaining positions empty.
    auto text = [&](int i) { return texts.value(i); };
    // texts[1] is never read; field 1 comes from kinds. For example, TextRow({"a", {}, {}, "4"},
    // {"b"}) gives field0 "a", field1 {"b"}, field3 "4", and empty fields 2, 4, 5 and 6.
    return TableRow {text(0), kinds, text(2), text(3), text(4), text(5), text(6)};
}

} // namespace

// Needed so these records can be QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(kw::RealtimeRecord)
Q_DECLARE_METATYPE(kw::TableRow)
Q_DECLARE_METATYPE(kw::ListRecord)

// The PANDA Rank client against the simulated service: the requests as they arrive and the
// values read from the answers.
class tst_PandaRankClient : public QObject
{
    Q_OBJECT

private:
    // Shared by every slot: started once in initTestCase and reset before each test.
    kwtest::SimulatedServices m_services;

    // Returns the target of the single recorded PANDA request. With none or several it returns an
    // empty byte array, so the comparison that follows fails instead of reading the wrong request.
    QByteArray OnlyTarget()
    {
        const auto requests = m_services.Requests(SimulatedService::Pandarank);
        return requests.size() == 1 ? requests[0].target : QByteArray();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_services.Start()); }
    void init()
    {
        m_services.Reset();
        // Every test starts at the same millisecond, so the cache breakers in the expected targets
        // are fixed.
        PinnedNow = QDateTime::fromMSecsSinceEpoch(PinnedMs, Qt::UTC);
        kw::SetClockForTesting(PinnedClock);
    }
    // Puts the client back on its own clock, so a pinned clock never leaks into the next test.
    void cleanup() { kw::SetClockForTesting(nullptr); }

    void requestsAsSent_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("block");

        // Block values travel through the data column as int and are turned back with Block(block)
        // in requestsAsSent.
        const int json = int(Block::Json);
        // The encoded keyword stands twice in the realtime address.
        QTest::newRow("realtime") << Call([] { kw::GetRealtime(Dress); })
                                  << "/api/keywords/%EC%9B%90%ED%94%BC%EC%8A%A4/realtime?type=18"
                                     "&keyword=%EC%9B%90%ED%94%BC%EC%8A%A4"_ba
                                  << json;
        // The table address carries only the cache breaker as its query.
        QTest::newRow("table") << Call([] { kw::GetKeywordTable(Dress); })
                               << "/api/keywords/%EC%9B%90%ED%94%BC%EC%8A%A4/table"
                                  "?_=1660000000123"_ba
                               << json;
        // The keyword is passed already encoded and appears unchanged, so GetKeywordList does not
        // encode the '%' again. The stamp comes last, after every filter.
        QTest::newRow("list")
            << Call([] { kw::GetKeywordList(u"men%27s%20shoes"_s); })
            << "/api/keywords/men%27s%20shoes?type=12&searchStartAmt=0&searchEndAmt=9999999999"
               "&isBrandRemove=true&prodStartCnt=0&prodEndCnt=9999999999&avgPrcStart=0"
               "&avgPrcEnd=9999999999&newKeyword=false&keyword=men%27s%20shoes"
               "&_=1660000000123"_ba
            << json;
        // The graph address has no cache breaker, so the pinned clock does not show in it.
        QTest::newRow("graph")
            << Call([] { kw::GetSearchGraph(Dress, u"2022.02.15"_s, u"2022.08.15"_s); })
            << "/api/keywords/%EC%9B%90%ED%94%BC%EC%8A%A4/graph?startDate=2022.02.15"
               "&endDate=2022.08.15&period=date"_ba
            << json;
        // The product rank encodes its keyword and mall name itself.
        QTest::newRow("product rank") << Call([] { kw::GetProductRank(u"원피스"_s, u"켈마른"_s); })
                                      << "/api/products/rank?keyword=%EC%9B%90%ED%94%BC%EC%8A%A4"
                                         "&mallNm=%EC%BC%88%EB%A7%88%EB%A5%B8"_ba
                                      << int(Block::Any);
        // Characters such as ', space, ?, #, &, = and / are percent-encoded. A mall name holding
        // "&mallNm=" therefore stays one value and cannot add a second parameter.
        QTest::newRow("product rank, characters of an address in both")
            << Call([] { kw::GetProductRank(u"men's shoes?#"_s, u"a&mallNm=b/c"_s); })
            << "/api/products/rank?keyword=men%27s%20shoes%3F%23&mallNm=a%26mallNm%3Db%2Fc"_ba
            << int(Block::Any);
    }
    void requestsAsSent()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, target);
        QFETCH(int, block);
        call();
        // Expects exactly one PANDA request: a GET with this target, an empty body and the given
        // block kind.
        m_services.VerifyOnlyRequest(
            SimulatedService::Pandarank, "GET", target, QByteArray(), Block(block));
    }

    // The cache breaker is the clock's milliseconds: the same millisecond gives the same
    // address, the next one an address that differs only in the value of _.
    void cacheBreaker_data()
    {
        QTest::addColumn<Call>("call");
        QTest::newRow("table") << Call([] { kw::GetKeywordTable(Dress); });
        QTest::newRow("list") << Call([] { kw::GetKeywordList(Dress); });
    }
    void cacheBreaker()
    {
        QFETCH(Call, call);
        // Two calls in the same pinned millisecond must give identical targets.
        call();
        call();
        PinnedNow = PinnedNow.addMSecs(1);
        call();
        const auto requests = m_services.Requests(SimulatedService::Pandarank);
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[1].target, requests[0].target);
        // The stamp follows '&' when other parameters precede it (the list) and '?' when it is the
        // only one (the table).
        QVERIFY(requests[0].target.endsWith("&_=1660000000123")
            || requests[0].target.endsWith("?_=1660000000123"));
        // Chopping the 13-digit stamp and appending the next millisecond, e.g.
        // "...?_=1660000000123" becomes "...?_=1660000000124", proves that only the value of _
        // changed.
        QCOMPARE(requests[2].target, requests[0].target.chopped(13) + "1660000000124");

        // With the pin released, the stamp must come from the real clock. It is bracketed by
        // readings taken just before and after the call.
        kw::SetClockForTesting(nullptr);
        m_services.Simulator().ClearRequests();
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        call();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        const QByteArray target = OnlyTarget();
        // The stamp is whatever follows the last '=' in the target.
        const qint64 stamp = target.mid(target.lastIndexOf('=') + 1).toLongLong();
        QVERIFY2(stamp >= before && stamp <= after, target.constData());
    }

    void realtime_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<RealtimeRecord>("record");

        // The expected image addresses start with the simulator's base address.
        const QString base = m_services.Simulator().BaseUrl();
        QTest::newRow("keywordComp 17.64")
            << u"원피스"_s << QByteArray()
            << RealtimeRecord {u"원피스"_s, 823400, 14523671, 0, 17.64, 3087,
                   base + u"/images/dress-2.png"_s, 42030, 1234567, 31259, 1823};
        QTest::newRow("keywordComp 0.45")
            << u"캠핑 의자"_s << QByteArray()
            << RealtimeRecord {u"캠핑 의자"_s, 98200, 44190, 0, 0.45, 3970,
                   base + u"/images/camping-chair-2.png"_s, 42689, 345678, 8360, 402};
        QTest::newRow("keywordComp 3")
            << u"edge shapes"_s << QByteArray()
            << RealtimeRecord {u"edge shapes"_s, 1200, 3400, 3, 0, 2541,
                   base + u"/images/edge-shapes-2.png"_s, 12494, 4500, 341, 12};
        QTest::newRow("items empty") << u"edge no data"_s << QByteArray() << RealtimeRecord {};
        // Only the first item is read, and values of the wrong JSON kind give zero or empty. An
        // array keyword, the text "1,200", 4294967296, 2.5 for totPurchaseAmt and null all give 0
        // or an empty string. Meanwhile -12 and 7 are kept, and 1e1 fills keywordCompReal with 10
        // and leaves keywordCompInt at 0.
        QTest::newRow("values of other kinds; the first item only")
            << u"x"_s << R"({"items":[{"keyword":["a"],"searchCnt":"1,200","prodCnt":4294967296,
                "keywordComp":1e1,"bidPositionsM":[],"prodArr":[{"imageUrl":5}],
                "prodAvgPrc":-12,"totPurchaseAmt":2.5,"purchaseSum":null,"rival":7},
                {"keyword":"second","rival":8}]})"_ba
            << RealtimeRecord {QString(), 0, 0, 0, 10, 0, QString(), -12, 0, 0, 7};
        // An items value that is an object rather than an array gives an empty record.
        QTest::newRow("items an object")
            << u"x"_s << R"({"items":{"keyword":"a"}})"_ba << RealtimeRecord {};
    }
    void realtime()
    {
        QFETCH(QString, keyword);
        QFETCH(QByteArray, answer);
        QFETCH(RealtimeRecord, record);
        m_services.AnswerWith(SimulatedService::Pandarank, answer);
        // The functions take an already-encoded keyword, so the row's plain keyword is encoded
        // first.
        QCOMPARE(kw::GetRealtime(kw::PercentEncode(keyword)), record);
    }

    void keywordTable_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<TableRow>>("rows");

        // The second row's element 1 is the text 쇼핑, not an array.
        QTest::newRow("rows by position")
            << u"edge shapes"_s << QByteArray()
            << QList<TableRow> {{u"edge shapes"_s, {u"쇼핑"_s}, u"모양"_s, u"43,747"_s,
                                    u"1,721,718"_s, u"39.36"_s, u"2.76"_s},
                   {u"edge kinds text"_s, {}, u"모양"_s, u"316,134"_s, u"59,770"_s, u"0.19"_s,
                       u"0.97"_s},
                   {u"edge grouped"_s, {u"시즌"_s}, u"모양"_s, u"1,234"_s, u"7,207,455"_s,
                       u"19.85"_s, u"0.5"_s}};
        QTest::newRow("answer without data")
            << u"edge no data"_s << QByteArray() << QList<TableRow> {};
        // Traced through: ["a",["b",5,"c",null],3,"4",true] gives field0 "a", kinds
        // {"b","","c",""} (non-texts become empty but keep their places), field2 empty for the
        // number 3, field3 "4", and field4 empty for true. ["only"] fills only field0. "row" is no
        // array, yet it still gives a default row in its place. Elements past position 6 are
        // dropped.
        QTest::newRow("values of other kinds, short rows, a row that is no array")
            << u"x"_s << R"({"data":[["a",["b",5,"c",null],3,"4",true],["only"],"row",
                ["x",[],"","","","","","extra"]]})"_ba
            << QList<TableRow> {TextRow({u"a"_s, {}, {}, u"4"_s}, {u"b"_s, {}, u"c"_s, {}}),
                   TextRow({u"only"_s}), TableRow {}, TextRow({u"x"_s})};
        // A data value that is an object yields no rows at all.
        QTest::newRow("data an object")
            << u"x"_s << R"({"data":{"0":["a"]}})"_ba << QList<TableRow> {};
    }
    void keywordTable()
    {
        QFETCH(QString, keyword);
        QFETCH(QByteArray, answer);
        QFETCH(QList<TableRow>, rows);
        m_services.AnswerWith(SimulatedService::Pandarank, answer);
        QCOMPARE(kw::GetKeywordTable(kw::PercentEncode(keyword)), rows);
    }

    void keywordList_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<ListRecord>>("records");

        // The second record's comp is the integer 1.
        QTest::newRow("records")
            << u"edge shapes"_s << QByteArray()
            << QList<ListRecord> {
                   {u"edge shapes"_s, u"모양"_s, 303827, 3512625, 11.56, 2.45, u"2,970"_s, 146770},
                   {u"edge comp integer"_s, u"모양"_s, 300762, 55240, 0, 1.15, u"1,930"_s, 144931}};
        QTest::newRow("answer without data")
            << u"edge no data"_s << QByteArray() << QList<ListRecord> {};
        // Traced through: searchCnt 1.0 gives 0, prodCnt -3 is kept, and comp "1.5" as text gives
        // 0. cvr 2 gives 0 while cvr 2.5e-1 gives 0.25. bid 2970 is a number where text is read,
        // so it gives an empty string. prodPrcAvg 1.5 gives 0. The array [] becomes a default
        // record.
        QTest::newRow("values of other kinds")
            << u"x"_s << R"({"data":[{"keyword":"a","categoryNm":["b"],"searchCnt":1.0,"prodCnt":-3,
                "comp":"1.5","cvr":2,"bid":2970,"prodPrcAvg":1.5},
                {"keyword":[5,"second"],"cvr":2.5e-1,"bid":""},[]]})"_ba
            << QList<ListRecord> {{QString(), QString(), 0, -3, 0, 0, QString(), 0},
                   {QString(), QString(), 0, 0, 0, 0.25, QString()}, {}};
    }
    void keywordList()
    {
        QFETCH(QString, keyword);
        QFETCH(QByteArray, answer);
        QFETCH(QList<ListRecord>, records);
        m_services.AnswerWith(SimulatedService::Pandarank, answer);
        QCOMPARE(kw::GetKeywordList(kw::PercentEncode(keyword)), records);
    }

    // Without a canned answer the simulator's fixture for the keyword is served: 41 table rows and
    // 61 list records. The first of each is checked field by field.
    void fixtureListsOfAQuery()
    {
        const QList<TableRow> rows = kw::GetKeywordTable(Dress);
        QCOMPARE(rows.size(), 41);
        QCOMPARE(rows[0],
            (TableRow {u"원피스"_s, {u"정보"_s}, u"원피스"_s, u"277,349"_s, u"8,087,039"_s,
                u"29.16"_s, u"2.93"_s}));
        const QList<ListRecord> records = kw::GetKeywordList(Dress);
        QCOMPARE(records.size(), 61);
        QCOMPARE(records[0],
            (ListRecord {
                u"원피스"_s, u"원피스"_s, 280777, 2090364, 7.44, 1.28, u"3,920"_s, 14535}));
    }

    // The graph answer comes back as it was sent.
    void searchGraph()
    {
        // The expected text is the synthetic answer built for the same keyword and dates, compared
        // byte for byte after UTF-8 decoding.
        const QDate start(2022, 2, 15);
        const QDate end(2022, 8, 15);
        QCOMPARE(kw::GetSearchGraph(
                     Dress, start.toString(u"yyyy.MM.dd"_s), end.toString(u"yyyy.MM.dd"_s)),
            QString::fromUtf8(kwtest::synthetic::GraphAnswer(u"원피스"_s, start, end)));
        QCOMPARE(kw::GetSearchGraph(
                     kw::PercentEncode(u"edge no data"_s), u"2022.02.15"_s, u"2022.08.15"_s),
            u"{\"success\":true,\"items\":{}}"_s);
        // A closed connection yields an empty string rather than a partial answer.
        m_services.Simulator().SetScenario(SimulatedService::Pandarank, Scenario::Close);
        QCOMPARE(kw::GetSearchGraph(Dress, u"2022.02.15"_s, u"2022.08.15"_s), QString());
    }

    void productRank_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("rankText");

        QTest::newRow("ranked") << u"원피스"_s << QByteArray() << 1 << u"3"_s << u"1페이지 3위"_s;
        QTest::newRow("items empty")
            << u"men's shoes"_s << QByteArray() << 0 << QString() << QString();
        // rank is read as the text it was sent, here "7위". Root's size counts both items, but only
        // item 0 is consulted.
        QTest::newRow("rank as text")
            << u"x"_s << R"({"items":[{"rank":"7위","rankStr":"7"},{"rank":9}]})"_ba << 2
            << u"7위"_s << u"7"_s;
        QTest::newRow("no items") << u"x"_s << R"({"success":false})"_ba << 0 << QString()
                                  << QString();
        // An answer that is not JSON leaves Root empty, and both path reads give empty strings.
        QTest::newRow("not JSON") << u"x"_s << "<html>502</html>"_ba << 0 << QString() << QString();
    }
    void productRank()
    {
        QFETCH(QString, keyword);
        QFETCH(QByteArray, answer);
        QFETCH(int, count);
        QFETCH(QString, rank);
        QFETCH(QString, rankText);
        m_services.AnswerWith(SimulatedService::Pandarank, answer);
        const auto items = kw::GetProductRank(keyword, u"켈마른"_s);
        // Root is the items array, so its size is the number of ranked items.
        QCOMPARE(int(items.Root().size()), count);
        // The path "//[0].rank" reads the rank of the first item, and "//[0].rankStr" reads its
        // text.
        QCOMPARE(items.GetText(u"//[0].rank"), rank);
        QCOMPARE(items.GetText(u"//[0].rankStr"), rankText);
    }

    // A service that answers with an error page, nothing, half an answer or a closed
    // connection gives empty texts, zeros and empty lists, never an error.
    void brokenAnswersGiveNothing_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<int>("scenario");

        // Each call makes its own QCOMPARE inside the lambda, so a row passes only when the call
        // returns an empty value under that row's scenario.
        const QList<std::pair<const char *, Call>> calls {
            {"realtime", [] { QCOMPARE(kw::GetRealtime(Dress), RealtimeRecord {}); }},
            {"table", [] { QCOMPARE(kw::GetKeywordTable(Dress), QList<TableRow> {}); }},
            {"list", [] { QCOMPARE(kw::GetKeywordList(Dress), QList<ListRecord> {}); }},
            {"product rank",
                [] {
                    QCOMPARE(kw::GetProductRank(u"원피스"_s, u"켈마른"_s).GetText(u"//[0].rank"),
                        QString());
                }},
        };
        // AddBrokenAnswerRows builds the data rows from these calls, each row carrying a scenario
        // for the scenario column.
        kwtest::AddBrokenAnswerRows(calls);
    }

    void brokenAnswersGiveNothing()
    {
        QFETCH(Call, call);
        QFETCH(int, scenario);
        // The scenario is set for the whole PANDA service before the call, so every path it asks
        // for answers that way.
        m_services.Simulator().SetScenario(SimulatedService::Pandarank, Scenario(scenario));
        call();
    }
};

QTEST_GUILESS_MAIN(tst_PandaRankClient)
#include "tst_pandarankclient.moc"
