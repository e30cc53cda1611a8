/*
 * Requests keyword data from the itemscout service and reads its answers into records. Each Get
 * function builds an address from the itemscout endpoint setting, sends the request and hands the
 * answer text to the matching Read function, which can also be called on its own with a saved
 * answer. LookupKeywordId gets the id that GetKeywordStats puts into its address. Answers read as
 * JSON go through ParseAnswer, and those scanned as text through CheckAnswer, so a request outcome
 * passed in is marked the same way whichever reader is used.
 */
#include "core/research/ItemscoutClient.h"

#include "core/json/PointerJson.h"
#include "core/net/RequestFunctions.h"
#include "core/research/ClientSupport.h"
#include "core/research/RegularExpression.h"
#include "core/research/ValueFormat.h"

using namespace Qt::StringLiterals;
using rg_KavelShiChuang_JSONZhiChi::rg_YYJSONZhiDouDuiXiangLei;

namespace kw {

namespace {

QString ItemscoutUrl(QStringView path)
{
    return ServiceUrl(Setting::ItemscoutUrl, path);
}

// A keyword record read from `from`. A data-list element is read by its own members and paths
// (`byMembers`, no prefix); a category member by paths from the parent object that start with
// the prefix "/" + the member's key, the key put in unchanged.
KeywordRecord ReadKeyword(
    const rg_YYJSONZhiDouDuiXiangLei &from, bool byMembers, const QString &prefix)
{
    // Each view from path() is used at once because the next call reuses the buffer; with an empty
    // prefix, as for list elements, "/monthly/pc" is a path inside the element itself.
    PathBuilder path(prefix);
    KeywordRecord record;
    // Only keyword, firstCategory and prdCnt are read as direct members in the by-members case;
    // the monthly, bid and click-rate figures are always read by path.
    record.keyword = byMembers ? from.GetText(u"keyword") : from.GetTextAt(path(u"/keyword"));
    record.fitPredictShopping = from.GetRealAt(path(u"/fitPredict/shopping"));
    record.firstCategory
        = byMembers ? from.GetInt(u"firstCategory") : from.GetIntAt(path(u"/firstCategory"));
    record.monthlyPc = from.GetIntAt(path(u"/monthly/pc"));
    record.monthlyMobile = from.GetIntAt(path(u"/monthly/mobile"));
    record.monthlyTotal = from.GetIntAt(path(u"/monthly/total"));
    record.prdCnt = byMembers ? from.GetInt(u"prdCnt") : from.GetIntAt(path(u"/prdCnt"));
    record.pcBid = from.GetIntAt(path(u"/bid/pc_bid"));
    record.mobileBid = from.GetIntAt(path(u"/bid/mobile_bid"));
    record.monthlyPcClickRate = from.GetRealAt(path(u"/monthly/pc_click_r"));
    record.monthlyMobileClickRate = from.GetRealAt(path(u"/monthly/mobile_click_r"));
    return record;
}

} // namespace

QString LookupKeywordId(const QString &formBody, RequestOutcome *outcome)
{
    // The answer is only checked for shape here; the id is found by scanning its text.
    const QString answer = PostFormText(ItemscoutUrl(u"/api/keyword"), formBody, outcome);
    CheckAnswer(answer, outcome);
    return ReadKeywordId(answer);
}

QString ReadKeywordId(const QString &idAnswer)
{
    // For the answer {"data":123}, the marker starts at index 2, so the id starts at 8, the first
    // '}' is at 11, and the result is "123".
    static constexpr QStringView Marker = u"data\":";
    const qsizetype marker = idAnswer.indexOf(Marker);
    if (marker < 0)
        return {};
    const qsizetype start = marker + Marker.size();
    const qsizetype brace = idAnswer.indexOf(u'}', start);
    // An answer without the marker, or with no '}' after it, gives an empty id.
    if (brace < 0)
        return {};
    return idAnswer.mid(start, brace - start);
}

QString GetKeywordStats(const QString &id, RequestOutcome *outcome)
{
    // The id is percent-encoded into the path, and the raw answer is returned so that several
    // readers can parse it.
    const QString answer
        = GetJsonText(ItemscoutUrl(u"/api/v2/keyword/stats/"_s + PercentEncode(id)), outcome);
    CheckAnswer(answer, outcome);
    return answer;
}

StatsRecord ReadStatsRecord(const QString &statsAnswer)
{
    // The data object is read by member names and by paths relative to that object; the sales
    // figures come from its nested statsFromNPay object.
    const rg_YYJSONZhiDouDuiXiangLei data = ParseAnswer(statsAnswer).GetObject(u"data");
    StatsRecord record;
    record.keyword = data.GetText(u"keyword");
    record.totalSearchCount = data.GetInt(u"totalSearchCount");
    record.totalProductCount = data.GetIntAt(u"/totalProductCount");
    record.averageAdPrice = data.GetIntAt(u"/averageAdPrice");
    record.mainProductImageUrl = data.GetText(u"mainProductImageUrl");
    record.averagePrice = data.GetIntAt(u"/statsFromNPay/averagePriceFrom80");
    record.salesAmount = data.GetIntAt(u"/statsFromNPay/salesFrom80");
    record.saleCount = data.GetIntAt(u"/statsFromNPay/saleCountFrom80");
    record.soldProductPercent = data.GetInt(u"soldProductPercent");
    record.tieProductPercent = data.GetInt(u"tieProductPercent");
    record.overseaProductPercent = data.GetInt(u"overseaProductPercent");
    record.firstCategory = data.GetInt(u"firstCategory");
    return record;
}

int ReadFirstCategory(const QString &statsAnswer)
{
    return ParseAnswer(statsAnswer).GetIntAt(u"/data/firstCategory");
}

QStringList ReadCategoryPath(const QString &statsAnswer)
{
    // Only the first categoryResult element is read, and the names keep the order of its
    // categoryInfoList.
    const auto levels
        = ParseAnswer(statsAnswer).GetArrayAt(u"/data/categoryResult/0/categoryInfoList");
    QStringList names;
    names.reserve(levels.Count());
    for (int i = 0; i < levels.Count(); ++i)
        names.append(levels.ObjectAt(i).GetText(u"name"));
    return names;
}

TabSectionRecord GetSearchResultTabSection(const QString &encodedKeyword, RequestOutcome *outcome)
{
    // The keyword is put into the path unchanged, so the caller must pass it already encoded.
    return ReadTabSection(
        GetJsonText(ItemscoutUrl(u"/api/v2/keyword/search_result_tab_section/"_s + encodedKeyword),
            outcome),
        outcome);
}

TabSectionRecord ReadTabSection(const QString &answer, RequestOutcome *outcome)
{
    // The answer is parsed with the outcome, so an answer that is not an object marks it.
    const rg_YYJSONZhiDouDuiXiangLei root = ParseAnswer(answer, outcome);
    TabSectionRecord record;
    record.shoppingTabOrder = root.GetIntAt(u"/data/pc/shoppingTabOrder");
    record.shoppingSectionOrder = root.GetIntAt(u"/data/pc/shoppingSectionOrder");
    record.quotient = root.GetIntAt(u"/data/shoppingKeywordQuotient");
    record.quotientDescription = root.GetTextAt(u"/data/shoppingKeywordQuotientDesc");
    return record;
}

QStringList GetRelatedKeywords(
    const QString &encodedKeyword, const QString &cid, RequestOutcome *outcome)
{
    // Both the keyword and the cid are added to the address unchanged.
    const QString answer = GetJsonText(
        ItemscoutUrl(u"/api/v2/keyword/related_keywords/"_s + encodedKeyword + u"?cid="_s + cid),
        outcome);
    CheckAnswer(answer, outcome);
    return ReadKeywordTexts(answer);
}

QStringList GetOpenMarketKeywords(const QString &encodedKeyword, RequestOutcome *outcome)
{
    const QString answer = GetJsonText(
        ItemscoutUrl(u"/api/v2/keyword/open_market_keywords/"_s + encodedKeyword), outcome);
    CheckAnswer(answer, outcome);
    return ReadKeywordTexts(answer);
}

QStringList ReadKeywordTexts(const QString &answer)
{
    QStringList keywords;
    // The answer is matched as text, not parsed as JSON; the non-greedy group ends each keyword at
    // the first quote after it.
    rg_Kavel_YuanChuangRuanJian::rg_ZhengZeBiaoDaShiLeif().FindAllGroups(
        answer, u"keyword\":\"(.*?)\""_s, keywords);
    return keywords;
}

QList<KeywordRecord> GetKeywordDataList(const QString &formBody, RequestOutcome *outcome)
{
    return ReadKeywordDataList(
        PostFormText(ItemscoutUrl(u"/api/keyword/data/list"), formBody, outcome), outcome);
}

QList<KeywordRecord> ReadKeywordDataList(const QString &answer, RequestOutcome *outcome)
{
    // Each element of the "data" array is read by its own members, with no path prefix.
    return ReadDataArray(
        answer,
        [](const rg_YYJSONZhiDouDuiXiangLei &element) { return ReadKeyword(element, true, {}); },
        outcome);
}

QList<KeywordRecord> GetCategoryKeywords(const QString &categoryId, RequestOutcome *outcome)
{
    // The form body is fixed, so every category is asked for with the same duration, genders and
    // ages.
    return ReadCategoryKeywords(
        PostFormText(ItemscoutUrl(u"/api/category/"_s + categoryId + u"/data"_s),
            u"duration=30d&genders=f%2Cm&ages=10%2C60"_s, outcome),
        outcome);
}

QList<KeywordRecord> ReadCategoryKeywords(const QString &answer, RequestOutcome *outcome)
{
    // Each member of /data/data is one keyword, read by paths from that object that begin with "/"
    // and the member's key, so the records keep the members' order.
    const auto members = ParseAnswer(answer, outcome).GetObjectAt(u"/data/data");
    QList<KeywordRecord> records;
    records.reserve(members.MemberCount());
    for (int i = 0; i < members.MemberCount(); ++i)
        records.append(ReadKeyword(members, false, u'/' + members.MemberKey(i).KeyText()));
    return records;
}

} // namespace kw
