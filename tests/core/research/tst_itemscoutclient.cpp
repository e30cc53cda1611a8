/*
 * Drives each itemscout call against the simulated services and checks both the request that
 * reaches the server and the values read from its answer. Data functions supply a call, a canned
 * answer and the expected record. AnswerWith replaces the server's answer, while an empty byte
 * array leaves the fixture answers in place, whose records appear as the constants at the top.
 * init resets the services before every test function, so requests and scenarios do not carry
 * over. The toString overloads in kw let QCOMPARE print records field by field when they differ.
 */
#include "ServiceClientTesting.h"

#include "core/research/ItemscoutClient.h"
#include "core/research/ValueFormat.h"
#include "support/simulator/SyntheticAnswers.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kw::KeywordRecord;
using kw::StatsRecord;
using kw::TabSectionRecord;
using kwtest::Call;
using kwtest::Scenario;
using kwtest::SimulatedService;
using Block = kwtest::SimulatedServices::Block;

namespace kw {

// Sits in kw beside the record types, so QTest finds it by argument-dependent lookup; QTest frees
// the returned text.
char *toString(const StatsRecord &r)
{
    return kwtest::DescribeFields({{"keyword", r.keyword}, {"totalSearchCount", r.totalSearchCount},
        {"totalProductCount", r.totalProductCount}, {"averageAdPrice", r.averageAdPrice},
        {"mainProductImageUrl", r.mainProductImageUrl}, {"averagePrice", r.averagePrice},
        {"salesAmount", r.salesAmount}, {"saleCount", r.saleCount},
        {"soldProductPercent", r.soldProductPercent}, {"tieProductPercent", r.tieProductPercent},
        {"overseaProductPercent", r.overseaProductPercent}, {"firstCategory", r.firstCategory}});
}

char *toString(const TabSectionRecord &r)
{
    return kwtest::DescribeFields(
        {{"shoppingTabOrder", r.shoppingTabOrder}, {"shoppingSectionOrder", r.shoppingSectionOrder},
            {"quotient", r.quotient}, {"quotientDescription", r.quotientDescription}});
}

char *toString(const KeywordRecord &r)
{
    return kwtest::DescribeFields({{"keyword", r.keyword},
        {"fitPredictShopping", r.fitPredictShopping}, {"firstCategory", r.firstCategory},
        {"monthlyPc", r.monthlyPc}, {"monthlyMobile", r.monthlyMobile},
        {"monthlyTotal", r.monthlyTotal}, {"prdCnt", r.prdCnt}, {"pcBid", r.pcBid},
        {"mobileBid", r.mobileBid}, {"monthlyPcClickRate", r.monthlyPcClickRate},
        {"monthlyMobileClickRate", r.monthlyMobileClickRate}});
}

} // namespace kw

namespace {

// The records of the fixtures' keyword data (itemscout/keyword-data.jsonl) that the tests read.
const KeywordRecord Dress {
    u"원피스"_s, 0.264, 50000167, 57022, 279689, 336711, 2366123, 3130, 1830, 1.7, 3.97};
// Fields run keyword, fitPredictShopping, firstCategory, the three monthly counts, prdCnt, the two
// bids and the two click rates, in the order toString lists them.
const KeywordRecord EdgeShapes {
    u"edge shapes"_s, 0.965, 99000001, 8814, 61896, 70710, 1896636, 3230, 1930, 2.11, 2.42};
// fitPredict has no "shopping".
const KeywordRecord EdgeNoShopping {
    u"edge no shopping"_s, 0, 99000001, 35723, 311585, 347308, 7417934, 2440, 2910, 1.21, 3.3};
// prdCnt is written 12.0, a real.
const KeywordRecord EdgePrdCntReal {
    u"edge prdcnt real"_s, 0.687, 99000001, 46947, 397649, 444596, 0, 1710, 2590, 1.6, 1.23};
const KeywordRecord EdgeAllZero {
    u"edge all zero"_s, 0.145, 0, 0, 0, 0, 3175578, 3470, 2470, 0.82, 4.39};

// Builds a form body in the shape the keyword data list row sends: Body("a", {"b", "c"}) gives
// keyword=a&keywords=b&keywords=c&, with every pair ending in &, the last one included.
QString Body(const QString &keyword, const QStringList &keywords)
{
    QString body = u"keyword="_s + kw::PercentEncode(keyword) + u'&';
    for (const QString &related : keywords)
        body += u"keywords="_s + kw::PercentEncode(related) + u'&';
    return body;
}

} // namespace

Q_DECLARE_METATYPE(kw::StatsRecord)
Q_DECLARE_METATYPE(kw::TabSectionRecord)
Q_DECLARE_METATYPE(kw::KeywordRecord)

// The itemscout client against the simulated service: the requests as they arrive and the
// values read from the answers.
class tst_ItemscoutClient : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and reset in init before every test function.
    kwtest::SimulatedServices m_services;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_services.Start()); }
    void init() { m_services.Reset(); }

    void requestsAsSent_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("block");

        // The block kind travels as an int and is turned back into a Block in requestsAsSent.
        const int json = int(Block::Json);
        const int form = int(Block::Form);
        // The body is passed in already encoded and must reach the server exactly as given, as a
        // form body.
        QTest::newRow("keyword id")
            << Call([] { kw::LookupKeywordId(u"keyword=%EC%9B%90%ED%94%BC%EC%8A%A4"_s); })
            << "POST"_ba
            << "/api/keyword"_ba
            << "keyword=%EC%9B%90%ED%94%BC%EC%8A%A4"_ba << form;
        // Statistics are a GET with no body, with the id at the end of the path.
        QTest::newRow("statistics") << Call([] { kw::GetKeywordStats(u"10231"_s); }) << "GET"_ba
                                    << "/api/v2/keyword/stats/10231"_ba << QByteArray() << json;
        // An id is whatever the id answer held; it is escaped, so it cannot change the address.
        QTest::newRow("statistics, id text of an object")
            << Call([] { kw::GetKeywordStats(u"{\"id\":7,\"k\":\"a b/../c?d#e\""_s); }) << "GET"_ba
            << "/api/v2/keyword/stats/"
               "%7B%22id%22%3A7%2C%22k%22%3A%22a%20b%2F%2E%2E%2Fc%3Fd%23e%22"_ba
            << QByteArray() << json;
        // The keyword arrives percent-encoded and is placed in the path unchanged: %27 and %20 are
        // not encoded a second time.
        QTest::newRow("tab section")
            << Call([] { kw::GetSearchResultTabSection(u"men%27s%20shoes"_s); }) << "GET"_ba
            << "/api/v2/keyword/search_result_tab_section/men%27s%20shoes"_ba << QByteArray()
            << json;
        // The category goes into the cid query parameter after the encoded keyword.
        QTest::newRow("related keywords")
            << Call([] {
                   kw::GetRelatedKeywords(
                       u"%EC%97%AC%EB%A6%84%20%EC%9B%90%ED%94%BC%EC%8A%A4"_s, u"50000167"_s);
               })
            << "GET"_ba
            << "/api/v2/keyword/related_keywords/%EC%97%AC%EB%A6%84%20%EC%9B%90%ED%94%BC%EC%8A%A4"
               "?cid=50000167"_ba
            << QByteArray() << json;
        QTest::newRow("open-market keywords")
            << Call([] { kw::GetOpenMarketKeywords(u"%EC%BA%A0%ED%95%91%20%EC%9D%98%EC%9E%90"_s); })
            << "GET"_ba
            << "/api/v2/keyword/open_market_keywords/%EC%BA%A0%ED%95%91%20%EC%9D%98%EC%9E%90"_ba
            << QByteArray() << json;
        QTest::newRow("keyword data list")
            << Call([] {
                   kw::GetKeywordDataList(
                       u"keyword=%EC%9B%90%ED%94%BC%EC%8A%A4&keywords=men%27s%20shoes&"_s);
               })
            << "POST"_ba
            << "/api/keyword/data/list"_ba
            << "keyword=%EC%9B%90%ED%94%BC%EC%8A%A4&keywords=men%27s%20shoes&"_ba << form;
        // As long as a query's list of related and open-market keywords.
        QStringList many;
        // Sixty synthetic related keywords give a body far longer than the single-keyword one, so
        // this row shows that a long body is sent whole.
        for (int i = 0; i < 60; ++i)
            many.append(kwtest::synthetic::RelatedKeyword(u"여름 원피스"_s, i));
        const QString longBody = Body(u"여름 원피스"_s, many);
        // Percent-encoding leaves only ASCII in the body, so toLatin1 gives exactly the bytes
        // expected.
        QTest::newRow("keyword data list of 60 keywords")
            << Call([longBody] { kw::GetKeywordDataList(longBody); }) << "POST"_ba
            << "/api/keyword/data/list"_ba << longBody.toLatin1() << form;
        // Only the category goes into the path; the form body is fixed, with its commas encoded as
        // %2C.
        QTest::newRow("category keywords")
            << Call([] { kw::GetCategoryKeywords(u"50000167"_s); }) << "POST"_ba
            << "/api/category/50000167/data"_ba
            << "duration=30d&genders=f%2Cm&ages=10%2C60"_ba << form;
    }
    void requestsAsSent()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        QFETCH(int, block);
        call();
        // Fails unless this was the only request itemscout received and it has the same method,
        // target, body and block kind.
        m_services.VerifyOnlyRequest(
            SimulatedService::Itemscout, method, target, body, Block(block));
    }

    // The endpoint is read from the settings at each call; a "/" at its end is not doubled.
    void endpointFromTheSettingsOfTheCall()
    {
        // Because each call reads the endpoint anew, changing it between the two calls sends the
        // second request to the new address.
        kwtest::ScopedEnvironment environment;
        // With the / added, the target still has a single / before api.
        environment.Set("KWDESK_ITEMSCOUT_URL", m_services.Simulator().ItemscoutUrl() + u'/');
        kw::GetKeywordStats(u"1"_s);
        // Pointing this variable at the PANDA address sends the next request there, with the same
        // target.
        environment.Set("KWDESK_ITEMSCOUT_URL", m_services.Simulator().PandarankUrl());
        kw::GetKeywordStats(u"2"_s);
        const auto itemscout = m_services.Requests(SimulatedService::Itemscout);
        const auto panda = m_services.Requests(SimulatedService::Pandarank);
        QCOMPARE(itemscout.size(), 1);
        QCOMPARE(itemscout[0].target, "/api/v2/keyword/stats/1");
        QCOMPARE(panda.size(), 1);
        QCOMPARE(panda[0].target, "/api/v2/keyword/stats/2");
    }

    // The id is scanned out of the answer text, not read as JSON.
    void keywordId_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("id");
        // The fixture answers 원피스 with the number 10231 as data.
        QTest::newRow("data a number") << u"원피스"_s << QByteArray() << u"10231"_s;
        // The id text runs from after "data": to just before the first }, so an object comes back
        // as its text without the closing brace.
        QTest::newRow("data an object, up to its first closing brace")
            << u"edge id object"_s << QByteArray()
            << u"{\"id\":990001,\"keyword\":\"edge id object\",\"isNew\":false"_s;
        // Nothing is trimmed: the blanks around 77 stay in the id.
        QTest::newRow("blanks kept") << u"x"_s << "{\"data\": 77 }"_ba << u" 77 "_s;
        // The scan stops at the first "data": in the text, here the nested one, giving 5 rather
        // than 6.
        QTest::newRow("first data member, at any depth")
            << u"x"_s << "{\"meta\":{\"data\":5},\"data\":6}"_ba << u"5"_s;
        QTest::newRow("no data member")
            << u"x"_s << "{\"status\":\"fail\",\"message\":\"required\"}"_ba << QString();
        // With no } after "data": the scan finds no end and gives an empty id.
        QTest::newRow("no closing brace after data") << u"x"_s << "{\"data\":12"_ba << QString();
        QTest::newRow("not JSON") << u"x"_s << "<html>Bad gateway</html>"_ba << QString();
    }
    void keywordId()
    {
        QFETCH(QString, keyword);
        QFETCH(QByteArray, answer);
        QFETCH(QString, id);
        m_services.AnswerWith(SimulatedService::Itemscout, answer);
        // The argument is the whole form body, keyword= followed by the encoded keyword.
        QCOMPARE(kw::LookupKeywordId(u"keyword="_s + kw::PercentEncode(keyword)), id);
    }

    void statistics_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<StatsRecord>("record");
        QTest::addColumn<int>("firstCategory");
        QTest::addColumn<QStringList>("categoryPath");

        // Image addresses in the expected records begin with the simulator's base URL.
        const QString base = m_services.Simulator().BaseUrl();
        QTest::newRow("원피스") << u"10231"_s << QByteArray()
                                << StatsRecord {u"원피스"_s, 823400, 14523671, 712,
                                       base + u"/images/dress-1.png"_s, 39800, 1234567890, 31020,
                                       48, 2, 5, 50000167}
                                << 50000167
                                << QStringList {u"패션의류"_s, u"여성의류"_s, u"원피스"_s};
        // The category path is taken from the first entry of categoryResult only.
        QTest::newRow("edge shapes, path of the first category result only")
            << u"990003"_s << QByteArray()
            << StatsRecord {u"edge shapes"_s, 1200, 3400, 90, base + u"/images/edge-shapes-1.png"_s,
                   15000, 4500000, 300, 11, 1, 6, 99000001}
            << 99000001 << QStringList {u"테스트"_s, u"경계"_s, u"모양"_s};
        // An answer without data, and an id the fixtures do not know, give an empty record,
        // category 0 and an empty path.
        QTest::newRow("answer without data")
            << u"990002"_s << QByteArray() << StatsRecord {} << 0 << QStringList {};
        QTest::newRow("unknown id")
            << u"1"_s << QByteArray() << StatsRecord {} << 0 << QStringList {};
        // Each field takes only its own kind of value.
        QTest::newRow("values of other kinds")
            << u"5"_s
            << R"({"data":{"keyword":12,"totalSearchCount":12.0,"totalProductCount":"3400",
                "averageAdPrice":4294967297,"mainProductImageUrl":null,"statsFromNPay":[1,2],
                "soldProductPercent":true,"tieProductPercent":1e2,"overseaProductPercent":-7,
                "firstCategory":50000167.5,"categoryResult":[{"categoryInfoList":[
                {"name":"a"},{"name":5},{"id":1},"b",{"name":"c"}]}]}})"_ba
            << StatsRecord {QString(), 0, 0, 1, QString(), 0, 0, 0, 0, 0, -7, 0} << 0
            << QStringList {u"a"_s, QString(), QString(), QString(), u"c"_s};
        // data has to be an object; as an array it yields nothing, not even its first element.
        QTest::newRow("data an array")
            << u"5"_s << R"({"data":[{"keyword":"x","firstCategory":3}]})"_ba << StatsRecord {} << 0
            << QStringList {};
    }
    void statistics()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, answer);
        QFETCH(StatsRecord, record);
        QFETCH(int, firstCategory);
        QFETCH(QStringList, categoryPath);
        m_services.AnswerWith(SimulatedService::Itemscout, answer);
        // GetKeywordStats returns the answer text, and each of the three readers parses that same
        // text.
        const QString statsAnswer = kw::GetKeywordStats(id);
        // In the row of other kinds, only averageAdPrice (expected as 1) and overseaProductPercent
        // (-7) come through; 12, 12.0, "3400", null, true, 1e2 and 50000167.5 all give an empty
        // text or zero.
        QCOMPARE(kw::ReadStatsRecord(statsAnswer), record);
        QCOMPARE(kw::ReadFirstCategory(statsAnswer), firstCategory);
        // Each element of categoryInfoList gives one entry: in that row "a" and "c" are kept,
        // while a name of 5, a missing name and the bare "b" give empty texts, five entries in
        // all.
        QCOMPARE(kw::ReadCategoryPath(statsAnswer), categoryPath);
    }

    void tabSection_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<TabSectionRecord>("record");
        QTest::newRow("원피스") << u"원피스"_s << QByteArray()
                                << TabSectionRecord {3, 7, 59, u"정보성 혼합"_s};
        QTest::newRow("edge shapes")
            << u"edge shapes"_s << QByteArray() << TabSectionRecord {1, 1, 95, u"정보성 혼합"_s};
        QTest::newRow("answer without data")
            << u"edge no data"_s << QByteArray() << TabSectionRecord {};
        // Orders are read from pc only: "3" and 2.0 give 0, and mobile's 4 is not used; the
        // quotient 7 is kept, and the description 5, not being a text, comes back empty.
        QTest::newRow("values of other kinds")
            << u"x"_s << R"({"data":{"pc":{"shoppingTabOrder":"3","shoppingSectionOrder":2.0},
                "mobile":{"shoppingTabOrder":4},"shoppingKeywordQuotient":7,
                "shoppingKeywordQuotientDesc":5}})"_ba
            << TabSectionRecord {0, 0, 7, QString()};
    }
    void tabSection()
    {
        QFETCH(QString, keyword);
        QFETCH(QByteArray, answer);
        QFETCH(TabSectionRecord, record);
        m_services.AnswerWith(SimulatedService::Itemscout, answer);
        // Unlike the statistics call, this call reads its record itself from the answer it
        // received.
        QCOMPARE(kw::GetSearchResultTabSection(kw::PercentEncode(keyword)), record);
    }

    // The related and open-market keywords are the texts of keyword":"..." wherever they
    // stand in the answer, exactly as written there.
    void keywordTexts_data()
    {
        QTest::addColumn<bool>("openMarket");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("keywords");

        // The scan matches keyword":" exactly as written, so seedkeyword":" counts while
        // seedKeyword, with a capital K, does not.
        QTest::newRow("seedkeyword counts, seedKeyword does not, then two keyword members")
            << false << u"edge shapes"_s << QByteArray()
            << QStringList {u"edge shapes"_s, u"edge no shopping"_s, u"edge prdcnt real"_s};
        QTest::newRow("two keyword members") << true << u"edge shapes"_s << QByteArray()
                                             << QStringList {u"edge all zero"_s, u"edge shapes"_s};
        QTest::newRow("answer without data")
            << false << u"edge no data"_s << QByteArray() << QStringList {};
        // Escapes stay as raw text and the empty keyword becomes a null QString. keyword":
        // "spaced" is missed because of the blank, and the escaped quote in say \"hi\" ends the
        // text, leaving say \.
        QTest::newRow("escapes as written; an empty keyword kept; a blank after the colon misses")
            << true
            << u"x"_s
            // (no raw string here: moc misreads a backslash before a quotation mark in one)
            << "{\"a\":[{\"keyword\":\"\\ud55c\\uae00\"},{\"keyword\":\"a\\\\b\"},"
               "{\"keyword\":\"\"},{\"keyword\": \"spaced\"},"
               "{\"deep\":{\"keyword\":\"say \\\"hi\\\"\"}}]}"_ba
            << QStringList {u"\\ud55c\\uae00"_s, u"a\\\\b"_s, QString(), u"say \\"_s};
        // The scan ignores JSON structure, and a text with no closing quote is dropped.
        QTest::newRow("not JSON, still scanned")
            << false << u"x"_s << "<p>keyword\":\"스캔\"</p> keyword\":\"unclosed"_ba
            << QStringList {u"스캔"_s};
    }
    void keywordTexts()
    {
        QFETCH(bool, openMarket);
        QFETCH(QString, keyword);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, keywords);
        m_services.AnswerWith(SimulatedService::Itemscout, answer);
        const QString encoded = kw::PercentEncode(keyword);
        // Related keywords also take a category; both calls return the texts in the order they
        // appear in the answer.
        QCOMPARE(openMarket ? kw::GetOpenMarketKeywords(encoded)
                            : kw::GetRelatedKeywords(encoded, u"99000001"_s),
            keywords);
    }

    // A fixture answer of 24 related keywords after the keyword itself; sent whole with only its
    // first half, the keywords before the cut are still found.
    void keywordTextsOfALongAnswer()
    {
        const QString encoded = kw::PercentEncode(u"원피스"_s);
        const QStringList all = kw::GetRelatedKeywords(encoded, u"50000167"_s);
        // 25 texts: the keyword itself first, then the fixture's 24 related keywords.
        QCOMPARE(all.size(), 25);
        QCOMPARE(all.mid(0, 2), (QStringList {u"원피스"_s, u"미니 여성 셔츠원피스"_s}));
        m_services.Simulator().SetScenario(SimulatedService::Itemscout, Scenario::Truncated);
        const QStringList cut = kw::GetRelatedKeywords(encoded, u"50000167"_s);
        // The cut answer must give a non-empty prefix of the full list: the texts before the cut
        // are kept and nothing after it is added.
        QVERIFY(!cut.isEmpty() && cut.size() < all.size());
        QCOMPARE(cut, all.mid(0, cut.size()));
    }

    void keywordDataList_data()
    {
        QTest::addColumn<QStringList>("keywords");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<KeywordRecord>>("records");

        // Each record equals its fixture constant, including EdgePrdCntReal with a prdCnt of 0
        // because the answer writes 12.0.
        QTest::newRow("records in the order asked for")
            << QStringList {u"edge shapes"_s, u"edge no shopping"_s, u"원피스"_s,
                   u"edge prdcnt real"_s, u"edge all zero"_s}
            << QByteArray()
            << QList<KeywordRecord> {
                   EdgeShapes, EdgeNoShopping, Dress, EdgePrdCntReal, EdgeAllZero};
        // In the first element, keyword 5, shopping 1, "3", 1.5e3, [], 2 and null give zero or
        // empty, while mobile -2, prdCnt 9 and mobile_click_r 0.5 are kept; the bare 7 gives an
        // empty record, and the last element gives only its keyword.
        QTest::newRow("values of other kinds, and an element that is no object")
            << QStringList {u"x"_s}
            << R"({"data":[{"keyword":5,"fitPredict":{"shopping":1},"firstCategory":"3",
                "monthly":{"pc":1.5e3,"mobile":-2,"total":[],"pc_click_r":2,
                "mobile_click_r":0.5},"prdCnt":9,"bid":{"pc_bid":null}},7,
                {"keyword":"last"}]})"_ba
            << QList<KeywordRecord> {{QString(), 0, 0, 0, -2, 0, 9, 0, 0, 0, 0.5}, {}, {u"last"_s}};
        // data has to be an array; an object with numbered keys gives no records.
        QTest::newRow("data an object")
            << QStringList {u"x"_s} << R"({"data":{"0":{"keyword":"x"}}})"_ba
            << QList<KeywordRecord> {};
    }
    void keywordDataList()
    {
        QFETCH(QStringList, keywords);
        QFETCH(QByteArray, answer);
        QFETCH(QList<KeywordRecord>, records);
        m_services.AnswerWith(SimulatedService::Itemscout, answer);
        // The keywords only build the request body; the records come from the answer alone.
        QCOMPARE(kw::GetKeywordDataList(Body(u"edge shapes"_s, keywords)), records);
    }

    void categoryKeywords_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<KeywordRecord>>("records");

        // The third member's key is "edge/slash": its paths reach nothing.
        QTest::newRow("members in document order, a key holding a slash")
            << u"99000001"_s << QByteArray()
            << QList<KeywordRecord> {EdgeShapes, EdgeNoShopping, KeywordRecord {}, EdgePrdCntReal,
                   EdgeAllZero,
                   {u"edge member 1"_s, 0.154, 99000001, 34034, 287085, 321119, 3351102, 3000, 440,
                       1.71, 0.94},
                   {u"edge member 2"_s, 0.177, 99000001, 9003, 53714, 62717, 4347811, 2400, 2330,
                       1.86, 3.01},
                   {u"edge member 3"_s, 0.682, 99000001, 39257, 152854, 192111, 8298005, 3570, 1460,
                       0.98, 1.83}};
        // Category 0 has no data in the fixture, so the list is empty.
        QTest::newRow("category 0: answer without data")
            << u"0"_s << QByteArray() << QList<KeywordRecord> {};
        // Keys go into the paths unescaped, so "a~1b" reads the member "a/b".
        QTest::newRow("keys are not escaped")
            << u"1"_s
            << R"({"data":{"data":{"a~1b":{"keyword":"t"},"a/b":{"keyword":"s"},"":{"prdCnt":4}}}})"_ba
            << QList<KeywordRecord> {{u"s"_s}, {}, {QString(), 0, 0, 0, 0, 0, 4}};
        QTest::newRow("data an array")
            << u"1"_s << R"({"data":{"data":[{"keyword":"x"}]}})"_ba << QList<KeywordRecord> {};
    }
    void categoryKeywords()
    {
        QFETCH(QString, category);
        QFETCH(QByteArray, answer);
        QFETCH(QList<KeywordRecord>, records);
        m_services.AnswerWith(SimulatedService::Itemscout, answer);
        // Each member of the inner data object gives one record, in document order: the key "a/b"
        // reaches nothing in its path, and the empty key still reads prdCnt 4.
        QCOMPARE(kw::GetCategoryKeywords(category), records);
    }

    void categoryOf1200Members()
    {
        // The fixture category 50000167 holds 1200 members; all of them must be read, each with a
        // keyword and that category.
        const QList<KeywordRecord> records = kw::GetCategoryKeywords(u"50000167"_s);
        QCOMPARE(records.size(), 1200);
        QCOMPARE(records[0].keyword, u"반팔 여름 셔츠원피스"_s);
        QCOMPARE(records[0].monthlyTotal, 117105);
        for (const KeywordRecord &record : records)
            QVERIFY2(!record.keyword.isEmpty() && record.firstCategory == 50000167,
                qPrintable(record.keyword));
    }

    // A service that answers with an error page, nothing, half an answer or a closed
    // connection gives empty texts, zeros and empty lists, never an error.
    void brokenAnswersGiveNothing_data()
    {
        QTest::addColumn<Call>("call");
        // The scenario is stored as an int and cast back to Scenario in the test.
        QTest::addColumn<int>("scenario");

        // Each named call checks its own empty results inside its lambda.
        const QList<std::pair<const char *, Call>> calls {
            {"keyword id",
                [] {
                    QCOMPARE(
                        kw::LookupKeywordId(u"keyword=%EC%9B%90%ED%94%BC%EC%8A%A4"_s), QString());
                }},
            {"statistics",
                [] {
                    const QString answer = kw::GetKeywordStats(u"10231"_s);
                    QCOMPARE(kw::ReadStatsRecord(answer), StatsRecord {});
                    QCOMPARE(kw::ReadFirstCategory(answer), 0);
                    QCOMPARE(kw::ReadCategoryPath(answer), QStringList {});
                }},
            {"tab section",
                [] {
                    QCOMPARE(kw::GetSearchResultTabSection(u"%EC%9B%90%ED%94%BC%EC%8A%A4"_s),
                        TabSectionRecord {});
                }},
            {"keyword data list",
                [] {
                    QCOMPARE(kw::GetKeywordDataList(Body(u"원피스"_s, {u"원피스"_s})),
                        QList<KeywordRecord> {});
                }},
            {"category keywords",
                [] { QCOMPARE(kw::GetCategoryKeywords(u"50000167"_s), QList<KeywordRecord> {}); }},
        };
        // AddBrokenAnswerRows turns these named calls into the data rows this test runs, each with
        // a scenario.
        kwtest::AddBrokenAnswerRows(calls);
        // The keyword scans find nothing in these either, a transfer cut short included (a
        // whole answer of half the text is scanned, see above).
        kwtest::AddBrokenAnswerRows(
            {{"related and open-market keywords",
                [] {
                    const QString dress = u"%EC%9B%90%ED%94%BC%EC%8A%A4"_s;
                    QCOMPARE(kw::GetRelatedKeywords(dress, u"50000167"_s), QStringList {});
                    QCOMPARE(kw::GetOpenMarketKeywords(dress), QStringList {});
                }}},
            false);
    }

    void brokenAnswersGiveNothing()
    {
        QFETCH(Call, call);
        QFETCH(int, scenario);
        // Only itemscout gets the scenario; the QCOMPAREs inside the call do the checking.
        m_services.Simulator().SetScenario(SimulatedService::Itemscout, Scenario(scenario));
        call();
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(tst_ItemscoutClient)
#include "tst_itemscoutclient.moc"
