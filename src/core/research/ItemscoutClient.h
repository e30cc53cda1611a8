#pragma once

#include "core/net/RequestOutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

// The itemscout service: every request made to it and every value read from its answers.
// Requests go to the endpoint of Setting::ItemscoutUrl as it stands at the call; GET requests
// carry the JSON header block and POST requests the form header block, with no cookie and no
// user agent. Keywords in paths and bodies are percent-encoded by the caller (PercentEncode).
//
// Values are read with the typed reads of the JSON readers: an integer only from a number
// written as an integer, a real only from a number with a fraction or exponent, a text only
// from a string. Anything else, a missing member and an answer that is not JSON (or nothing at
// all, when the service cannot be reached) read as 0, 0.0 and the empty text; lists are empty.
// No request is retried, and the answers do not depend on the status code.
//
// Each request takes an optional outcome that receives how it ended: a failed transfer, an
// error status, or an answer that is not a JSON object (every answer of the service is one,
// also when it has no data) marks it failed. Read functions given an outcome mark it the same
// way.
namespace kw {

// The keyword's statistics.
struct StatsRecord
{
    QString keyword;
    int totalSearchCount = 0;
    int totalProductCount = 0;
    int averageAdPrice = 0;
    QString mainProductImageUrl;
    int averagePrice = 0; // of the best-selling 80% (Naver Pay)
    int salesAmount = 0; // six months, best-selling 80%
    int saleCount = 0; // six months, best-selling 80%
    int soldProductPercent = 0;
    int tieProductPercent = 0; // bundle sales
    int overseaProductPercent = 0;
    int firstCategory = 0;

    bool operator==(const StatsRecord &) const = default;
};

// Where the shopping results stand on the search page, and how shopping-like the keyword is.
struct TabSectionRecord
{
    int shoppingTabOrder = 0;
    int shoppingSectionOrder = 0;
    int quotient = 0;
    QString quotientDescription;

    bool operator==(const TabSectionRecord &) const = default;
};

// One keyword of the keyword data list or of a category's keywords.
struct KeywordRecord
{
    QString keyword;
    double fitPredictShopping = 0;
    int firstCategory = 0;
    int monthlyPc = 0;
    int monthlyMobile = 0;
    int monthlyTotal = 0;
    int prdCnt = 0;
    int pcBid = 0;
    int mobileBid = 0;
    double monthlyPcClickRate = 0;
    double monthlyMobileClickRate = 0;

    bool operator==(const KeywordRecord &) const = default;
};

// POST /api/keyword with `formBody` ("keyword=" + encoded keyword). The id is the answer text
// between the first `data":` and the next "}", exactly as it stands (digits for a numeric
// data member); empty when either is missing. The answer is scanned as text, not parsed.
QString LookupKeywordId(const QString &formBody, RequestOutcome *outcome = nullptr);
QString ReadKeywordId(const QString &idAnswer);

// GET /api/v2/keyword/stats/<id>. The answer text, for the Read... functions below. The id is
// percent-encoded into the path (a numeric id is sent as it is), since it comes from an answer.
QString GetKeywordStats(const QString &id, RequestOutcome *outcome = nullptr);
// The record from the statistics answer's "data" object.
StatsRecord ReadStatsRecord(const QString &statsAnswer);
// The integer at "/data/firstCategory".
int ReadFirstCategory(const QString &statsAnswer);
// The "name" texts of "/data/categoryResult/0/categoryInfoList", top level first.
QStringList ReadCategoryPath(const QString &statsAnswer);

// GET /api/v2/keyword/search_result_tab_section/<encoded keyword>.
TabSectionRecord GetSearchResultTabSection(
    const QString &encodedKeyword, RequestOutcome *outcome = nullptr);
TabSectionRecord ReadTabSection(const QString &answer, RequestOutcome *outcome = nullptr);

// GET /api/v2/keyword/related_keywords/<encoded keyword>?cid=<cid> and
// GET /api/v2/keyword/open_market_keywords/<encoded keyword>: the keywords of the answer. The
// cid is the first category as decimal text (IntText), put in as it stands.
QStringList GetRelatedKeywords(
    const QString &encodedKeyword, const QString &cid, RequestOutcome *outcome = nullptr);
QStringList GetOpenMarketKeywords(const QString &encodedKeyword, RequestOutcome *outcome = nullptr);
// The texts of every `keyword":"..."` in the answer text, in order of appearance, as they stand
// (JSON escapes are not decoded). Any member whose name ends in "keyword" counts, at any depth;
// "Keyword" does not.
QStringList ReadKeywordTexts(const QString &answer);

// POST /api/keyword/data/list with `formBody` ("keyword=" + encoded keyword, then "&" and
// "keywords=" + encoded keyword + "&" for each keyword asked for). One record for each element
// of the answer's "data" array, in order.
QList<KeywordRecord> GetKeywordDataList(const QString &formBody, RequestOutcome *outcome = nullptr);
QList<KeywordRecord> ReadKeywordDataList(const QString &answer, RequestOutcome *outcome = nullptr);

// POST /api/category/<category id, decimal text as it stands>/data with
// "duration=30d&genders=f%2Cm&ages=10%2C60". One record for each member of the object at
// "/data/data", in document order, read by paths built from the member's key as it stands, without
// pointer escapes (so a key holding "/" reaches nothing and gives an empty record).
QList<KeywordRecord> GetCategoryKeywords(
    const QString &categoryId, RequestOutcome *outcome = nullptr);
QList<KeywordRecord> ReadCategoryKeywords(const QString &answer, RequestOutcome *outcome = nullptr);

} // namespace kw
