/*
 * Builds the PANDA Rank request addresses and turns the service's JSON answers into plain records.
 * Each Get function builds an address under the configured endpoint, fetches it with GetJsonText,
 * and hands the text to the matching Read function, so the Read functions also work on answers
 * kept from earlier. The keyword table and keyword list go through ReadDataArray, with a lambda
 * that maps one "data" element to one record. The product rank takes a separate path: it fetches
 * through GetAnyAnswer, parses with the editable JSON classes, and reports the status and whether
 * the answer was readable in a ProductRankAnswer.
 */
#include "core/research/PandaRankClient.h"

#include "core/net/RequestFunctions.h"
#include "core/research/ClientSupport.h"
#include "core/research/ValueFormat.h"
#include "core/runtime/DateTime.h"

using namespace Qt::StringLiterals;
using rg_KavelShiChuang_JSONCaoZuo::rg_JSONDuiXiangLei;
using rg_KavelShiChuang_JSONCaoZuo::rg_JSONShuZuLei;
using rg_KavelShiChuang_JSONZhiChi::rg_YYJSONZhiDouDuiXiangLei;

namespace kw {

namespace {

// Joins `path`, which already carries its query string, onto the endpoint held in
// Setting::PandarankUrl through ServiceUrl, so a changed setting applies to the next request.
QString PandarankUrl(QStringView path)
{
    return ServiceUrl(Setting::PandarankUrl, path);
}

} // namespace

RealtimeRecord GetRealtime(const QString &encodedKeyword, RequestOutcome *outcome)
{
    // The keyword appears twice, in the path and as the keyword parameter, both in the caller's
    // encoded form, so nothing is encoded here. The same outcome goes to the fetch and to the
    // read, so a failed transfer and an unreadable answer are reported in one place.
    return ReadRealtime(GetJsonText(PandarankUrl(u"/api/keywords/"_s + encodedKeyword
                                        + u"/realtime?type=18&keyword="_s + encodedKeyword),
                            outcome),
        outcome);
}

RealtimeRecord ReadRealtime(const QString &answer, RequestOutcome *outcome)
{
    // Only the first element of "items" is read; an answer without one gives an empty object, and
    // every field below falls back to 0 or the empty text.
    const rg_YYJSONZhiDouDuiXiangLei item = ParseAnswer(answer, outcome).GetObjectAt(u"/items/0");
    RealtimeRecord record;
    record.keyword = item.GetText(u"keyword");
    record.searchCnt = item.GetInt(u"searchCnt");
    record.prodCnt = item.GetInt(u"prodCnt");
    // keywordComp is read twice because the typed reads take integers only from integer numbers
    // and reals only from fractional ones: 3 gives Int 3 and Real 0.0, while 0.45 gives Int 0 and
    // Real 0.45. SummaryPandaCells picks whichever one is set.
    record.keywordCompInt = item.GetInt(u"keywordComp");
    record.keywordCompReal = item.GetReal(u"keywordComp");
    // Only the bid of the first bid position is kept, and only the image of the first product.
    record.firstBid = item.GetIntAt(u"/bidPositionsM/0/bid");
    record.productImageUrl = item.GetTextAt(u"/prodArr/0/imageUrl");
    record.prodAvgPrc = item.GetInt(u"prodAvgPrc");
    record.totPurchaseAmt = item.GetInt(u"totPurchaseAmt");
    record.purchaseSum = item.GetInt(u"purchaseSum");
    record.rival = item.GetInt(u"rival");
    return record;
}

QList<TableRow> GetKeywordTable(const QString &encodedKeyword, RequestOutcome *outcome)
{
    // Unlike the realtime address, this one sends the keyword only in the path.
    return ReadKeywordTable(GetJsonText(PandarankUrl(u"/api/keywords/"_s + encodedKeyword
                                            + u"/table?_="_s + NowTimeStamp()),
                                outcome),
        outcome);
}

QList<TableRow> ReadKeywordTable(const QString &answer, RequestOutcome *outcome)
{
    // ReadDataArray calls the lambda once for each element of "data". Each element is itself an
    // array read by position: ["kw", ["a", "b"], "x", ...] gives field0 "kw", field1 {"a", "b"}
    // and field2 "x".
    return ReadDataArray(
        answer,
        [](const rg_YYJSONZhiDouDuiXiangLei &element) {
            TableRow row;
            row.field0 = element.GetTextAt(u"/0");
            const auto kinds = element.GetArrayAt(u"/1");
            // A missing or non-array position 1 counts 0 elements and leaves field1 empty.
            row.field1.reserve(kinds.Count());
            for (int k = 0; k < kinds.Count(); ++k)
                row.field1.append(kinds.TextAt(k));
            row.field2 = element.GetTextAt(u"/2");
            row.field3 = element.GetTextAt(u"/3");
            row.field4 = element.GetTextAt(u"/4");
            row.field5 = element.GetTextAt(u"/5");
            row.field6 = element.GetTextAt(u"/6");
            return row;
        },
        outcome);
}

QList<ListRecord> GetKeywordList(const QString &encodedKeyword, RequestOutcome *outcome)
{
    // The fixed parameters span 0 to 9999999999 for search amount, product count and average
    // price. Only the keyword and the timestamp change between calls.
    return ReadKeywordList(GetJsonText(PandarankUrl(u"/api/keywords/"_s + encodedKeyword
                                           + u"?type=12&searchStartAmt=0&searchEndAmt=9999999999"
                                             u"&isBrandRemove=true&prodStartCnt=0"
                                             u"&prodEndCnt=9999999999&avgPrcStart=0"
                                             u"&avgPrcEnd=9999999999&newKeyword=false&keyword="_s
                                           + encodedKeyword + u"&_="_s + NowTimeStamp()),
                               outcome),
        outcome);
}

QList<ListRecord> ReadKeywordList(const QString &answer, RequestOutcome *outcome)
{
    return ReadDataArray(
        answer,
        [](const rg_YYJSONZhiDouDuiXiangLei &element) {
            ListRecord record;
            // keyword is an array in this answer; only its first text is kept.
            record.keyword = element.GetTextAt(u"/keyword/0");
            record.categoryName = element.GetTextAt(u"/categoryNm");
            record.searchCnt = element.GetInt(u"searchCnt");
            record.prodCnt = element.GetInt(u"prodCnt");
            record.comp = element.GetReal(u"comp");
            record.cvr = element.GetReal(u"cvr");
            // bid is kept as text, so it is read only when the service writes it as a string.
            record.bid = element.GetText(u"bid");
            record.prodPrcAvg = element.GetIntAt(u"/prodPrcAvg");
            return record;
        },
        outcome);
}

QString GetSearchGraph(const QString &encodedKeyword, const QString &startDate,
    const QString &endDate, RequestOutcome *outcome)
{
    // This answer is not read into records. The raw text is returned whatever CheckAnswer finds,
    // so a caller must look at the outcome to tell a failed answer from a good one.
    const QString answer
        = GetJsonText(PandarankUrl(u"/api/keywords/"_s + encodedKeyword + u"/graph?startDate="_s
                          + startDate + u"&endDate="_s + endDate + u"&period=date"_s),
            outcome);
    CheckAnswer(answer, outcome);
    return answer;
}

rg_JSONShuZuLei GetProductRank(const QString &keyword, const QString &mallName)
{
    // Keeps only the items, dropping the status and readability that RequestProductRank gathers.
    return RequestProductRank(keyword, mallName).items;
}

ProductRankAnswer RequestProductRank(const QString &keyword, const QString &mallName)
{
    // Here the raw keyword and mall name are percent-encoded by this function, unlike the keyword
    // requests. GetAnyAnswer takes no outcome, so a failure shows only through the status and
    // `readable`.
    const TextAnswer answer = GetAnyAnswer(PandarankUrl(u"/api/products/rank?keyword="_s
        + PercentEncode(keyword) + u"&mallNm="_s + PercentEncode(mallName)));
    ProductRankAnswer result;
    result.status = answer.status;
    result.items = ReadProductRank(answer.text, &result.readable);
    return result;
}

rg_JSONShuZuLei ReadProductRank(const QString &answer, bool *readable)
{
    // jsoncpp keeps what it read before an error, so a cut answer would still give the items
    // of its first half: an answer that does not parse gives none.
    rg_JSONDuiXiangLei document;
    rg_JSONShuZuLei items;
    // Once the document parses, the "items" member is taken back as text and parsed again as an
    // array; a failed second parse resets items. When the document itself does not parse, items
    // stays empty.
    const bool parsed = document.Parse(answer);
    if (parsed && !items.Parse(document.GetText(u"items")))
        items = rg_JSONShuZuLei();
    if (readable) {
        // Find is called only on a parsed object root. readable is true only when "items" exists
        // and is an array; a string or object member gives false.
        const Json::Value *member
            = parsed && document.Root().isObject() ? document.Find(u"items") : nullptr;
        *readable = member && member->isArray();
    }
    return items;
}

} // namespace kw
