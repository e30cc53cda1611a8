#pragma once

#include <QString>

// Where the products of one mall rank in the Naver shopping results for a keyword, as the
// PANDA Rank product rank request tells it.
namespace kw {

// Why a rank lookup has nothing to read.
enum class RankFailure {
    None, // answered (an empty "items" array too: the mall's products are not ranked)
    NoAnswer, // no answer arrived (no connection, the transfer failed or was abandoned)
    ErrorStatus, // the service answered with an HTTP status other than 2xx
    Unreadable, // the answer is not JSON or has no "items" array
};

// The outcome of one lookup: the texts written into the favourites list's columns 10 ("1")
// and 11 ("2"). A failed lookup has empty texts, as an unranked keyword has; `failure` tells
// them apart.
struct RankAnswer
{
    QString rank; // "//[0].rank" of the items
    QString rankText; // "//[0].rankStr"
    RankFailure failure = RankFailure::None;
    int status = 0; // the answer's HTTP status; 0 when none arrived

    bool Failed() const { return failure != RankFailure::None; }
    // Why it failed, for the user (the failed row's tool tip); empty when answered.
    QString FailureText() const;
    // The same as a fixed word for scripts: "noAnswer", "errorStatus" or "unreadable"; empty
    // when answered.
    QString FailureCode() const;

    bool operator==(const RankAnswer &) const = default;
};

// The mall whose products are looked up (the setting KWDESK_MALL_NAME).
QString ConfiguredMallName();

// One lookup on the calling thread: GetProductRank of the keyword and the mall, the rank and
// its text read from the first item.
RankAnswer LookupRank(const QString &keyword, const QString &mallName);

} // namespace kw
