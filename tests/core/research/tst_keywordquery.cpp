/*
 * Runs a keyword query end to end against simulated services and checks what it leaves in an
 * in-memory target: the result tables, the cells the colour registry recorded, status texts,
 * pictures, the category label and the trend chart. Run starts a query, asks it to draw the search
 * trend and waits up to a minute before the checks read the target. AnswerHandWritten overrides
 * every answer about "a'b c" so each cell can be traced by hand. Other tests use the simulator's
 * fixtures, broken-answer scenarios, slow answers or a superseded target. The world starts once
 * and is reset before each test, so overrides and recorded requests never carry over.
 */
#include "core/app/ProgramState.h"
#include "core/research/KeywordQuery.h"
#include "core/research/MemoryQueryTarget.h"
#include "core/research/QueryRows.h"
#include "core/results/CellColours.h"

#include "support/simulator/SimulatedWorld.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kw::CellColour;
using kw::ColouredCell;
using kw::KeywordQuery;
using kw::MemoryQueryTarget;
using kw::QueryPicture;
using kw::ResultListKind;
using kwtest::Scenario;
using kwtest::ServiceSimulator;
using kwtest::SimulatedService;

namespace {

// These are the colour pairs expected for competition cells: Green for values above 0 and below
// 0.31, Blue for values above 0.3 and below 1, as the band check in richKeywordFromTheFixtures
// tests them.
const CellColour Green{0x008000, 0xFFFFFF};
const CellColour Blue{0xFF0000, 0xFFFFFF};
// Cells in this colour are skipped by the band check.
const CellColour KeywordRed{0x0000FF, 0xFF8800};
// This is the start of the progress status text; a counter "i/n" is appended to it, as in Fill +
// "2/3".
const QString Fill = u"正在插入超级列表框......         "_s;

QList<QStringList> Rows(const kw::ResultTable &table)
{
    // Each row is resized to the column count, so missing texts compare as empty strings against
    // the full-width expected rows.
    QList<QStringList> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        QStringList texts = table.RowTexts(r);
        texts.resize(table.ColumnCount());
        rows.append(texts);
    }
    return rows;
}

// True when `part` appears in `whole` in this order (other texts may come between).
bool IsSubsequence(const QStringList &part, const QStringList &whole)
{
    // at counts the items of part matched so far. For part {a, c} and whole {a, b, c}, at becomes
    // 1 at a, stays at b and reaches 2 at c, so the result is true. A text repeated in part must
    // also be repeated in whole.
    qsizetype at = 0;
    for (const QString &text : whole)
        if (at < part.size() && text == part[at])
            ++at;
    return at == part.size();
}

QList<ColouredCell> Colours(const kw::ResultTable &table)
{
    // Colours are looked up by the table's address, so the caller must pass the table the target
    // owns, not a copy of it.
    return kw::CellColourRegistry::Instance().CellsOf(&table);
}

} // namespace

class tst_KeywordQuery : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedWorld m_world;
    // Declared after m_world, so it is initialised only once the world it points into exists.
    ServiceSimulator *m_simulator = &m_world.Simulator();

    std::shared_ptr<MemoryQueryTarget> Run(const QString &keyword)
    {
        auto target = std::make_shared<MemoryQueryTarget>();
        const auto query = KeywordQuery::Start(target, keyword);
        // A null query, as for an empty keyword, returns the untouched target without waiting.
        if (!query)
            return target;
        query->DrawSearchTrend();
        // A timeout only prints a warning; the test then goes on with whatever the target holds
        // and fails on its contents.
        if (!query->Wait(60000))
            qWarning("the query did not end");
        return target;
    }

    void Override(SimulatedService service, const char *prefix, const QByteArray &body)
    {
        m_simulator->OverrideAnswer(service, prefix, body);
    }

    // A keyword whose every answer is written here, small enough to check each cell by hand.
    void AnswerHandWritten()
    {
        // Picture addresses are built from the simulator's own base URL, so the pictures are
        // fetched from the simulator as well.
        const QByteArray base = m_simulator->BaseUrl().toUtf8();
        using S = SimulatedService;
        // The keyword's id, 12345, is what the statistics path below asks for.
        Override(S::Itemscout, "/api/keyword", R"({"status":"success","data":12345})");
        // A later override wins: the data list's comes after its prefix's.
        Override(S::Itemscout, "/api/keyword/data/list",
                 R"({"data":[
            {"keyword":"k1","fitPredict":{"shopping":0.8765},"firstCategory":50000167,
             "monthly":{"pc":100,"mobile":400,"total":500,"pc_click_r":1.234,"mobile_click_r":0.5},
             "prdCnt":1500,"bid":{"pc_bid":70,"mobile_bid":90}},
            {"keyword":"k2","fitPredict":{"shopping":0.5},"firstCategory":0,
             "monthly":{"pc":0,"mobile":0,"total":9},"prdCnt":3},
            {"keyword":"k3","fitPredict":{"shopping":0.1},"firstCategory":1,
             "monthly":{"pc":10,"mobile":20,"total":30,"pc_click_r":0,"mobile_click_r":0.0},
             "prdCnt":6,"bid":{"pc_bid":0,"mobile_bid":0}}]})");
        // This answer feeds column 1 of the summary. Its firstCategory, 50000167, becomes the cid
        // of the related query and part of the category path.
        Override(S::Itemscout, "/api/v2/keyword/stats/12345",
                 R"({"data":{"keyword":"a'b c","totalSearchCount":1000,"totalProductCount":450,
            "averageAdPrice":120,"mainProductImageUrl":")" + base + R"(/images/mine-i.png",
            "statsFromNPay":{"averagePriceFrom80":15000,"salesFrom80":123456789,"saleCountFrom80":3210},
            "soldProductPercent":45,"tieProductPercent":3,"overseaProductPercent":12,
            "firstCategory":50000167,
            "categoryResult":[{"categoryInfoList":[{"name":"패션의류"},{"name":"여성의류"}]}]}})");
        // The keyword is percent-encoded in paths: the quote becomes %27 and the blank becomes
        // %20.
        Override(S::Itemscout, "/api/v2/keyword/search_result_tab_section/a%27b%20c",
                 R"({"data":{"pc":{"shoppingTabOrder":2,"shoppingSectionOrder":1},
            "shoppingKeywordQuotient":7,"shoppingKeywordQuotientDesc":"좋음"}})");
        Override(S::Itemscout, "/api/v2/keyword/related_keywords/a%27b%20c",
                 R"({"data":[{"keyword":"k1"},{"keyword":"k2"}]})");
        // This list holds an empty keyword and a second k1; the data list request later carries k1
        // twice and no empty entry.
        Override(S::Itemscout, "/api/v2/keyword/open_market_keywords/a%27b%20c",
                 R"({"data":[{"keyword":"k3"},{"keyword":""},{"keyword":"k1"}]})");
        Override(S::Itemscout, "/api/category/50000167/data", R"({"data":{"data":{
            "x1":{"keyword":"c1","fitPredict":{"shopping":0.456},"firstCategory":50000167,
                  "monthly":{"pc":5,"mobile":5,"total":10,"pc_click_r":0.333,"mobile_click_r":0.0},
                  "prdCnt":25,"bid":{"pc_bid":1,"mobile_bid":2}},
            "x2":{"keyword":"c2","fitPredict":{},"firstCategory":0,
                  "monthly":{"pc":0,"mobile":0,"total":0},"prdCnt":0}}}})");
        // This answer feeds column 2 of the summary, including purchaseSum 777, rival 42 and the
        // PANDA picture address.
        Override(S::Pandarank, "/api/keywords/a%27b%20c/realtime",
                 R"({"items":[{"keyword":"a'b c","searchCnt":2000,"prodCnt":900,"keywordComp":0.45,
            "bidPositionsM":[{"bid":300}],"prodArr":[{"imageUrl":")" + base + R"(/images/mine-p.png"}],
            "prodAvgPrc":25000,"totPurchaseAmt":5000000,"purchaseSum":777,"rival":42}]})");
        // The second row's kinds cell is not an array, which leaves its kinds column empty.
        Override(S::Pandarank, "/api/keywords/a%27b%20c/table",
                 R"({"data":[["t1",["a","b"],"cat","1,234","50","0.8","0.5"],
                             ["t2","notarray","cat2","12","3.5","1.2","2"]]})");
        // The trailing '?' makes this override match only the list request with a query string,
        // not /realtime or /table.
        Override(S::Pandarank, "/api/keywords/a%27b%20c?",
                 R"({"data":[
            {"keyword":["l1"],"categoryNm":"c","searchCnt":100,"prodCnt":50,"comp":0.5,"cvr":1.5,
             "bid":"300","prodPrcAvg":9900},
            {"keyword":["l2"],"categoryNm":"c2","searchCnt":8,"prodCnt":2,"comp":1,"cvr":0.25,"bid":""}]})");
        Override(S::Images, "/images/mine-i.png", "itemscout-picture");
        Override(S::Images, "/images/mine-p.png", "panda-picture!");
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }
    void init() { m_world.Reset(); }

    void summaryCompetitionColours_data()
    {
        QTest::addColumn<QString>("competition");
        QTest::addColumn<QList<ColouredCell>>("colours");
        QTest::newRow("0.25 dark green") << u"0.25"_s << QList<ColouredCell>{{3, 1, Green}};
        QTest::newRow("0.5 blue") << u"0.5"_s << QList<ColouredCell>{{3, 1, Blue}};
        // 0.305 lies in both bands (above 0.3 and below 0.31), so it gets both colours, green
        // first; 0, 1.5 and 10000 fall outside both.
        QTest::newRow("0.305 green, then blue")
            << u"0.305"_s << QList<ColouredCell>{{3, 1, Green}, {3, 1, Blue}};
        QTest::newRow("1.5 uncoloured") << u"1.5"_s << QList<ColouredCell>{};
        QTest::newRow("0 uncoloured") << u"0"_s << QList<ColouredCell>{};
        QTest::newRow("10000 (no counts) uncoloured") << u"10000"_s << QList<ColouredCell>{};
    }

    void summaryCompetitionColours()
    {
        QFETCH(QString, competition);
        QFETCH(QList<ColouredCell>, colours);
        // The call asks for column 1; every expected cell is in row 3, the competition row.
        QCOMPARE(kw::SummaryCompetitionColours(1, competition), colours);
    }

    void emptyKeywordStartsNothing()
    {
        auto target = std::make_shared<MemoryQueryTarget>();
        // Start refuses an empty keyword before any request is sent.
        QVERIFY(!KeywordQuery::Start(target, QString()));
        QVERIFY(m_simulator->Requests().isEmpty());
    }

    void everyCellOfHandWrittenAnswers()
    {
        AnswerHandWritten();
        const auto target = Run(u"a'b c"_s);
        // The query also stores its keyword as the program's current keyword.
        QCOMPARE(kw::CurrentKeyword().Get(), u"a'b c"_s);

        // Summary: column 1 from itemscout, column 2 from PANDA Rank; unlabelled rows stay empty.
        const QList<QStringList> summary = Rows(target->Table(ResultListKind::Summary));
        QCOMPARE(summary.size(), 22);
        // Each pair gives the expected column 1 and column 2 of a row. Competition reads 0.45 in
        // both columns. Prices and sales get thousands separators: 15000 becomes 15,000, and
        // PANDA's totPurchaseAmt 5000000 reads 5,000,000,000. Row 20 joins section order 1 and tab
        // order 2 as "1----2". Row 21 joins the quotient's text and its value as "좋음----7".
        const QList<std::pair<QString, QString>> expected = {
            {u"a'b c"_s, u"a'b c"_s}, {u"1000"_s, u"2000"_s}, {u"450"_s, u"900"_s},
            {u"0.45"_s, u"0.45"_s}, {{}, {}}, {u"15,000"_s, u"25,000"_s},
            {u"123,456,789"_s, u"5,000,000,000"_s}, {u"3210"_s, u"777"_s}, {{}, {}},
            {u"120"_s, u"300"_s}, {{}, {}}, {{}, {}}, {{}, {}}, {{}, {}}, {u"45%"_s, u"--"_s},
            {u"3%"_s, u"--"_s}, {u"12%"_s, u"--"_s}, {u"--"_s, u"--"_s}, {{}, {}}, {{}, {}},
            {u"1----2"_s, u"42"_s}, {u"좋음----7"_s, u"--"_s}};
        for (int r = 0; r < 22; ++r) {
            QCOMPARE(summary[r][1], expected[r].first);
            QCOMPARE(summary[r][2], expected[r].second);
        }
        QCOMPARE(summary[3][0], u"竞争率"_s);
        // Both competition cells are 0.45, inside the blue band.
        QCOMPARE(Colours(target->Table(ResultListKind::Summary)),
                 (QList<ColouredCell>{{3, 1, Blue}, {3, 2, Blue}}));

        // Related: k2 (category and both counts 0) is not kept; numbers stay contiguous; the
        // list is sorted by competition (column 10) and coloured.
        QCOMPARE(Rows(target->Table(ResultListKind::ItemscoutRelated)),
                 (QList<QStringList>{
                     {u"2"_s, u"k3"_s, {}, u"0.100"_s, {}, u"1"_s, u"10"_s, u"20"_s, u"30"_s,
                      u"6"_s, u"0.2"_s, u"0"_s, u"0"_s, u"0.00"_s, u"0.00"_s, {}, {}, {}},
                     {u"1"_s, u"k1"_s, {}, u"0.877"_s, {}, u"50000167"_s, u"100"_s, u"400"_s,
                      u"500"_s, u"1500"_s, u"3"_s, u"70"_s, u"90"_s, u"1.23"_s, u"0.50"_s, {}, {},
                      {}}}));
        // Competition is product count over total searches: for k3, 6 / 30 = 0.2, and for k1, 1500
        // / 500 = 3. So k3 sorts first, and only its 0.2 lies in the green band. k1's fitPredict
        // of 0.8765 shows as 0.877.
        QCOMPARE(Colours(target->Table(ResultListKind::ItemscoutRelated)),
                 (QList<ColouredCell>{{0, 10, Green}}));

        // Category: members in document order, two decimals, nothing deleted, then sorted.
        QCOMPARE(Rows(target->Table(ResultListKind::ItemscoutCategory)),
                 (QList<QStringList>{
                     {u"2"_s, u"c2"_s, {}, u"0.00"_s, {}, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                      u"0"_s, u"0"_s, u"0"_s, u"0.00"_s, u"0.00"_s, {}, {}, {}},
                     {u"1"_s, u"c1"_s, {}, u"0.46"_s, {}, u"50000167"_s, u"5"_s, u"5"_s, u"10"_s,
                      u"25"_s, u"2.5"_s, u"1"_s, u"2"_s, u"0.33"_s, u"0.00"_s, {}, {}, {}}}));
        // c2 sorts first at 0, and c1 at 25 / 10 = 2.5; neither lies in a band, so no cell is
        // coloured.
        QVERIFY(Colours(target->Table(ResultListKind::ItemscoutCategory)).isEmpty());

        // PANDA table: kinds joined with leading blanks, separators removed, the reference
        // number a x b x b with a the traffic without separators.
        QCOMPARE(Rows(target->Table(ResultListKind::PandaRelated)),
                 (QList<QStringList>{
                     {u"1"_s, u"t1"_s, u"cat"_s, u" a b"_s, u"50"_s, u"1234"_s, u"0.8"_s, u"0.5"_s,
                      u"309"_s},
                     {u"2"_s, u"t2"_s, u"cat2"_s, {}, u"3.5"_s, u"12"_s, u"1.2"_s, u"2"_s,
                      u"48"_s}}));
        // For t1 the reference number is 1234 × 0.5 × 0.5 = 308.5, shown as 309; for t2 it is 12 ×
        // 2 × 2 = 48. Only t1's 0.8 in column 6 lies in the blue band.
        QCOMPARE(Colours(target->Table(ResultListKind::PandaRelated)),
                 (QList<ColouredCell>{{0, 6, Blue}}));

        // PANDA list: comp written as the integer 1 reads 0; sorted by competition.
        QCOMPARE(Rows(target->Table(ResultListKind::PandaCategory)),
                 (QList<QStringList>{
                     {u"2"_s, u"l2"_s, u"c2"_s, {}, u"2"_s, u"8"_s, u"0"_s, u"0.25"_s, {}, u"0"_s,
                      u"1"_s},
                     {u"1"_s, u"l1"_s, u"c"_s, {}, u"50"_s, u"100"_s, u"0.5"_s, u"1.5"_s, u"300"_s,
                      u"9900"_s, u"225"_s}}));
        // l1's comp of 0.5 is blue; l2's comp reads 0, so l2 sorts first and stays uncoloured.
        QCOMPARE(Colours(target->Table(ResultListKind::PandaCategory)),
                 (QList<ColouredCell>{{1, 6, Blue}}));

        // Each category name is prefixed with " > ", and the caption shows the same path.
        QCOMPARE(target->CategoryLabelText(), u" > 패션의류 > 여성의류"_s);
        QCOMPARE(target->CaptionText(), u" > 패션의류 > 여성의류"_s);
        QCOMPARE(target->PictureOf(QueryPicture::Itemscout).bytes, "itemscout-picture");
        QCOMPARE(target->PictureOf(QueryPicture::Panda).bytes, "panda-picture!");
        QCOMPARE(target->PictureOf(QueryPicture::Panda).address,
                 m_simulator->BaseUrl() + u"/images/mine-p.png"_s);
        QCOMPARE(target->HistoryInserted(), std::optional<bool>(false)); // no database set

        // Status texts: the overall state, and the related worker's steps in order among the
        // others' (the counters count records, deleted ones included).
        QCOMPARE(target->StatusTexts(1), (QStringList{u"正在查询"_s, u"查询完毕"_s}));
        const QStringList steps = target->StatusTexts(2);
        // The check uses a subsequence because other workers' texts come in between. The
        // related-keywords step is listed twice, so it must appear twice in the texts.
        QVERIFY2(IsSubsequence({u"正在查询keyword编码"_s, u"正在查询12345"_s, u"正在查询相关关键词1"_s,
                                u"正在查询相关关键词1"_s, u"正在查询相关关键词具体数据"_s,
                                u"正在处理数组中"_s, Fill + u"2/3"_s, u"完毕"_s},
                               steps),
                 qPrintable(steps.join(u" | ")));
        QVERIFY(steps.contains(u"0"_s));           // the history insert's result
        QVERIFY(steps.contains(Fill + u"2/2"_s));  // category: the counter is i + 1
        QVERIFY(steps.contains(Fill + u"1/2"_s));  // PANDA table and list: i

        // The requests: every keyword percent-encoded, the keyword list body A then B.
        const auto requests = m_simulator->Requests(SimulatedService::Itemscout);
        // Returns the first request whose target starts with the prefix, or an empty request when
        // none does, so a missing request fails the comparison instead of crashing. "/api/keyword"
        // is also a prefix of the data list path, so the id lookup must be recorded first.
        auto find = [&](const QByteArray &prefix) {
            for (const auto &r : requests)
                if (r.target.startsWith(prefix))
                    return r;
            return kwtest::ServiceRequest{};
        };
        QCOMPARE(find("/api/keyword").body, "keyword=a%27b%20c");
        // The body lists related k1 and k2, then open-market k3 and k1. The empty keyword is
        // dropped, and a '&' closes the body.
        QCOMPARE(find("/api/keyword/data/list").body,
                 "keyword=a%27b%20c&keywords=k1&keywords=k2&keywords=k3&keywords=k1&");
        QCOMPARE(find("/api/v2/keyword/related_keywords/").target,
                 "/api/v2/keyword/related_keywords/a%27b%20c?cid=50000167");
        // The category data is asked for with a POST, at the path built from the first category.
        QCOMPARE(find("/api/category/").method, "POST");
        QCOMPARE(find("/api/category/").target, "/api/category/50000167/data");
    }

    void richKeywordFromTheFixtures()
    {
        // No overrides apply here, so the simulator's fixture answers for this keyword decide the
        // row counts below.
        const auto target = Run(u"원피스"_s);
        const auto &related = target->Table(ResultListKind::ItemscoutRelated);
        const auto &category = target->Table(ResultListKind::ItemscoutCategory);
        QVERIFY(related.RowCount() > 10);
        QCOMPARE(category.RowCount(), 1200);
        QCOMPARE(target->Table(ResultListKind::PandaRelated).RowCount(), 41);
        QCOMPARE(target->Table(ResultListKind::PandaCategory).RowCount(), 61);
        QCOMPARE(target->CategoryLabelText(), u" > 패션의류 > 여성의류 > 원피스"_s);
        QCOMPARE(target->Table(ResultListKind::Summary).GetCellText(0, 1), u"원피스"_s);
        QCOMPARE(target->Table(ResultListKind::Summary).GetCellText(0, 2), u"원피스"_s);

        for (const auto *list : {&related, &category}) {
            // Sorted ascending by competition; no kept related row is all zero.
            double previous = -1;
            for (const QString &text : list->ColumnTexts(10)) {
                const double value = text.toDouble();
                QVERIFY2(value >= previous, qPrintable(text));
                previous = value;
            }
        }
        // Columns 5 to 7 hold the category, PC and mobile searches; a row with all three at "0"
        // would have been dropped, as k2 was.
        for (int r = 0; r < related.RowCount(); ++r)
            QVERIFY(!(related.GetCellText(r, 5) == u"0" && related.GetCellText(r, 6) == u"0"
                      && related.GetCellText(r, 7) == u"0"));
        // Every green or blue cell of a list is in its colour column and within its band.
        for (const auto *list : {&related, &category}) {
            for (const ColouredCell &cell : Colours(*list)) {
                if (cell.colour == KeywordRed)
                    continue;
                QCOMPARE(cell.column, 10);
                const double x = list->GetCellText(cell.row, 10).toDouble();
                // The bands overlap between 0.3 and 0.31, so a cell in that range may have either
                // colour.
                QVERIFY(cell.colour == Green ? (x > 0 && x < 0.31) : (x > 0.3 && x < 1));
            }
        }
        QVERIFY(!target->PictureOf(QueryPicture::Itemscout).bytes.isEmpty());
        QVERIFY(!target->PictureOf(QueryPicture::Panda).bytes.isEmpty());

        // The trend: about three years of days, drawn with the option the window's chart gets.
        const MemoryQueryTarget::TrendChart chart = target->SearchTrendChart();
        QVERIFY(chart.shown);
        QVERIFY(chart.trend.valuesText.count(u'\n') > 1000);
        // The chart's option must be exactly what SearchTrendOptionText builds from the same
        // trend.
        QCOMPARE(chart.option, kw::SearchTrendOptionText(chart.trend));
    }

    void servicesAnsweringBadly_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::newRow("garbage") << int(Scenario::Garbage);
        QTest::newRow("empty answers") << int(Scenario::Empty);
        QTest::newRow("server errors") << int(Scenario::ServerError);
        QTest::newRow("connections closed") << int(Scenario::Close);
        QTest::newRow("truncated") << int(Scenario::Truncated);
        QTest::newRow("transfers cut short") << int(Scenario::CutShort);
    }

    void servicesAnsweringBadly()
    {
        QFETCH(int, scenario);
        // The scenario travels through the data table as an int and is cast back here.
        m_simulator->SetScenario(Scenario(scenario));
        const auto target = Run(u"원피스"_s);
        for (auto list : {ResultListKind::ItemscoutRelated, ResultListKind::ItemscoutCategory,
                          ResultListKind::PandaRelated, ResultListKind::PandaCategory})
            QCOMPARE(target->Table(list).RowCount(), 0);
        // Text cells empty, numbers 0 (with their decimals), competition 0, percentages 0%.
        const auto summary = Rows(target->Table(ResultListKind::Summary));
        // Rows 20 and 21 read "0----0" and "----0", because the joined figures fall back to 0 and
        // the quotient text to empty. Competition reads "0" in this column but "0.00" in the PANDA
        // column.
        const QStringList itemscout{{}, u"0"_s, u"0"_s, u"0"_s, {}, u"0"_s, u"0"_s, u"0"_s, {},
                                    u"0"_s, {}, {}, {}, {}, u"0%"_s, u"0%"_s, u"0%"_s, u"--"_s,
                                    {}, {}, u"0----0"_s, u"----0"_s};
        const QStringList panda{{}, u"0"_s, u"0"_s, u"0.00"_s, {}, u"0"_s, u"0"_s, u"0"_s, {},
                                u"0"_s, {}, {}, {}, {}, u"--"_s, u"--"_s, u"--"_s, u"--"_s,
                                {}, {}, u"0"_s, u"--"_s};
        for (int r = 0; r < 22; ++r) {
            QCOMPARE(summary[r][1], itemscout[r]);
            QCOMPARE(summary[r][2], panda[r]);
        }
        QCOMPARE(target->CategoryLabelText(), QString());
        // The query still reaches its end texts, so a failing service does not stop the status
        // sequence.
        QCOMPARE(target->StatusTexts(1).last(), u"查询完毕"_s);
        QCOMPARE(target->StatusTexts(2).contains(u"完毕"_s), true);
        QVERIFY(target->PictureOf(QueryPicture::Itemscout).bytes.isEmpty());
    }

    // Half a picture is no picture: the figures are shown, the pictures stay empty.
    void picturesCutShortShowNone()
    {
        // Only the picture host fails; the services answer normally, so the summary still fills.
        m_simulator->SetScenario(SimulatedService::Images, Scenario::CutShort);
        const auto target = Run(u"원피스"_s);
        QCOMPARE(target->Table(ResultListKind::Summary).GetCellText(0, 1), u"원피스"_s);
        for (const QueryPicture picture : {QueryPicture::Itemscout, QueryPicture::Panda}) {
            // The address was read from the answers even though its download was cut short.
            QVERIFY(!target->PictureOf(picture).address.isEmpty());
            QVERIFY(target->PictureOf(picture).bytes.isEmpty());
        }
    }

    void statisticsWithoutFirstCategoryAskForCategoryZero()
    {
        Override(SimulatedService::Itemscout, "/api/keyword", R"({"data":777})");
        Override(SimulatedService::Itemscout, "/api/v2/keyword/stats/777",
                 R"({"data":{"keyword":"nofirst","totalSearchCount":10}})");
        const auto target = Run(u"nofirst"_s);
        bool asked = false;
        for (const auto &request : m_simulator->Requests(SimulatedService::Itemscout)) {
            // asked keeps the outcome of the last category request seen; a related request must
            // carry cid=0.
            if (request.target.startsWith("/api/category/"))
                asked = request.target == "/api/category/0/data";
            if (request.target.startsWith("/api/v2/keyword/related_keywords/"))
                QCOMPARE(request.target, "/api/v2/keyword/related_keywords/nofirst?cid=0");
        }
        QVERIFY(asked);
        QCOMPARE(target->Table(ResultListKind::ItemscoutCategory).RowCount(), 0);
        QCOMPARE(target->Table(ResultListKind::Summary).GetCellText(1, 1), u"10"_s);
    }

    void supersededQueryChangesNothingAndStopsWaiting()
    {
        // Answers about this keyword would take a minute; a superseded query does not wait
        // for them (without giving up they would end only at the 30 s stall limit).
        m_simulator->SetKeywordLatency(u"원피스"_s, 60000);
        auto target = std::make_shared<MemoryQueryTarget>();
        const auto query = KeywordQuery::Start(target, u"원피스"_s);
        QVERIFY(query);
        query->DrawSearchTrend();
        // Supersede comes right after the start, before any answer about the slow keyword can
        // arrive.
        target->Supersede();
        // 20 s is well under the 30 s stall limit, so returning in time shows the query gave up
        // waiting.
        QVERIFY(query->Wait(20000));
        for (auto list : {ResultListKind::ItemscoutRelated, ResultListKind::ItemscoutCategory,
                          ResultListKind::PandaRelated, ResultListKind::PandaCategory})
            QCOMPARE(target->Table(list).RowCount(), 0);
        QCOMPARE(target->Table(ResultListKind::Summary).GetCellText(0, 1), QString());
        QVERIFY(target->CategoryLabelText().isEmpty());
        // Only the first steps' texts, written before the query was superseded, can be there.
        QVERIFY(!target->StatusTexts(2).contains(u"完毕"_s));
        QVERIFY(target->StatusTexts(1).size() <= 1);
        // Neither the picture nor the trend chart is shown for a superseded query.
        QVERIFY(!target->PictureOf(QueryPicture::Panda).shown);
        QVERIFY(!target->SearchTrendChart().shown);
    }

    void summaryColourOfAnEarlierQueryGoes()
    {
        auto realtime = [](const char *competition) {
            return QByteArray(R"({"items":[{"keyword":"x","keywordComp":)") + competition + "}]}";
        };
        // One target serves both queries, so the second query must clear the first one's colour
        // from the same summary table.
        auto target = std::make_shared<MemoryQueryTarget>();
        m_simulator->OverrideAnswer(SimulatedService::Pandarank, "/api/keywords/x/realtime",
                                    realtime("0.25"));
        QVERIFY(KeywordQuery::Start(target, u"x"_s)->Wait(60000));
        const auto &summary = target->Table(ResultListKind::Summary);
        // 0.25 lies in the green band, so the PANDA competition cell is green.
        QVERIFY(Colours(summary).contains(ColouredCell{3, 2, Green}));
        m_simulator->OverrideAnswer(SimulatedService::Pandarank, "/api/keywords/x/realtime",
                                    realtime("1.5"));
        QVERIFY(KeywordQuery::Start(target, u"x"_s)->Wait(60000));
        // 1.5 is written with two decimals and lies outside both bands.
        QCOMPARE(summary.GetCellText(3, 2), u"1.50"_s);
        for (const ColouredCell &cell : Colours(summary))
            QVERIFY(!(cell.row == 3 && cell.column == 2));
    }

    void queriesEndAndReleaseThemselves()
    {
        // Only a weak reference outlives the scope, so its expiry shows nothing else keeps the
        // query alive.
        std::weak_ptr<KeywordQuery> weak;
        {
            auto target = std::make_shared<MemoryQueryTarget>();
            auto query = KeywordQuery::Start(target, u"캠핑 의자"_s);
            weak = query;
            QVERIFY(query->Wait(60000));
        }
        // Both checks are polled until they hold or the QTRY timeout runs out.
        QTRY_VERIFY(weak.expired());
        QTRY_COMPARE(KeywordQuery::RunningCount(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_KeywordQuery)
#include "tst_keywordquery.moc"
