#pragma once

#include "core/json/EditableJson.h"
#include "core/net/RequestOutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

// The PANDA Rank service: every request made to it and every value read from its answers. All
// requests are GET requests to the endpoint of Setting::PandarankUrl as it stands at the call:
// the keyword requests with the JSON header block, the product rank with the "any" block; no
// cookie and no user agent. `encodedKeyword` is the keyword percent-encoded by the caller
// (PercentEncode). Some addresses end in "_=" and the current time in milliseconds
// (NowTimeStamp), which makes each of them unique.
//
// Values are read with the typed reads of the JSON readers (integers only from numbers written
// as integers, reals only from numbers with a fraction or exponent, texts only from strings);
// anything else, a missing member and an answer that is not JSON give 0, 0.0, the empty text
// and empty lists. No request is retried, and the answers do not depend on the status code.
//
// The keyword requests take an optional outcome that receives how they ended: a failed
// transfer, an error status, or an answer that is not a JSON object (every answer of the
// service is one, also when it has no data) marks it failed. Read functions given an outcome
// mark it the same way.
namespace kw {

// A keyword's realtime figures: the object at "/items/0" of the answer.
struct RealtimeRecord
{
    QString keyword;
    int searchCnt = 0;
    int prodCnt = 0;
    int keywordCompInt = 0; // keywordComp when written as an integer
    double keywordCompReal = 0; // keywordComp when written with a fraction
    int firstBid = 0; // "/bidPositionsM/0/bid"
    QString productImageUrl; // "/prodArr/0/imageUrl"
    int prodAvgPrc = 0;
    int totPurchaseAmt = 0; // in thousands
    int purchaseSum = 0;
    int rival = 0;

    bool operator==(const RealtimeRecord &) const = default;
};

// One row of the keyword table: an array read by position; field 1 is an array of texts.
struct TableRow
{
    QString field0;
    QStringList field1;
    QString field2;
    QString field3;
    QString field4;
    QString field5;
    QString field6;

    bool operator==(const TableRow &) const = default;
};

// One record of the keyword list.
struct ListRecord
{
    QString keyword; // "/keyword/0"
    QString categoryName;
    int searchCnt = 0;
    int prodCnt = 0;
    double comp = 0;
    double cvr = 0;
    QString bid;
    int prodPrcAvg = 0;

    bool operator==(const ListRecord &) const = default;
};

// GET /api/keywords/<e>/realtime?type=18&keyword=<e>
RealtimeRecord GetRealtime(const QString &encodedKeyword, RequestOutcome *outcome = nullptr);
RealtimeRecord ReadRealtime(const QString &answer, RequestOutcome *outcome = nullptr);

// GET /api/keywords/<e>/table?_=<t>: one row for each element of the answer's "data" array.
QList<TableRow> GetKeywordTable(const QString &encodedKeyword, RequestOutcome *outcome = nullptr);
QList<TableRow> ReadKeywordTable(const QString &answer, RequestOutcome *outcome = nullptr);

// GET /api/keywords/<e>?type=12&searchStartAmt=0&searchEndAmt=9999999999&isBrandRemove=true&
// prodStartCnt=0&prodEndCnt=9999999999&avgPrcStart=0&avgPrcEnd=9999999999&newKeyword=false&
// keyword=<e>&_=<t>: one record for each element of the answer's "data" array.
QList<ListRecord> GetKeywordList(const QString &encodedKeyword, RequestOutcome *outcome = nullptr);
QList<ListRecord> ReadKeywordList(const QString &answer, RequestOutcome *outcome = nullptr);

// GET /api/keywords/<e>/graph?startDate=<start>&endDate=<end>&period=date, the dates as
// "yyyy.MM.dd". The answer text.
QString GetSearchGraph(const QString &encodedKeyword, const QString &startDate,
    const QString &endDate, RequestOutcome *outcome = nullptr);

// GET /api/products/rank?keyword=<keyword>&mallNm=<mall name>, both percent-encoded here: the
// answer's "items" member, parsed again as an array. An answer that does not parse, or has no
// "items" array or object, gives an empty array ("//[0].rank" reads as the empty text).
rg_KavelShiChuang_JSONCaoZuo::rg_JSONShuZuLei GetProductRank(
    const QString &keyword, const QString &mallName);
// `readable` (when given) tells whether the answer parsed and had an "items" array.
rg_KavelShiChuang_JSONCaoZuo::rg_JSONShuZuLei ReadProductRank(
    const QString &answer, bool *readable = nullptr);

// The same request, with what a caller needs to tell a failed one from an answer.
struct ProductRankAnswer
{
    int status = 0; // HTTP status; 0 when no answer arrived
    bool readable = false; // it parsed and had an "items" array
    rg_KavelShiChuang_JSONCaoZuo::rg_JSONShuZuLei items;
};
ProductRankAnswer RequestProductRank(const QString &keyword, const QString &mallName);

} // namespace kw
