/*
 * Turns the answer of the product rank request into a RankAnswer, sorting failures by status and
 * readability, and words a failure for the user or for scripts.
 */
#include "core/research/RankLookup.h"

#include "core/research/PandaRankClient.h"
#include "core/settings/Settings.h"

namespace kw {

QString RankAnswer::FailureText() const
{
    switch (failure) {
    // An answered lookup has no failure text: None falls through to the empty return.
    case RankFailure::None:
        break;
    case RankFailure::NoAnswer:
        return QStringLiteral("查询排名失败：服务没有回答");
    case RankFailure::ErrorStatus:
        return QStringLiteral("查询排名失败：服务返回错误状态 %1").arg(status);
    case RankFailure::Unreadable:
        return QStringLiteral("查询排名失败：服务的回答无法读取");
    }
    return {};
}

QString RankAnswer::FailureCode() const
{
    switch (failure) {
    case RankFailure::None:
        break;
    case RankFailure::NoAnswer:
        return QStringLiteral("noAnswer");
    case RankFailure::ErrorStatus:
        return QStringLiteral("errorStatus");
    case RankFailure::Unreadable:
        return QStringLiteral("unreadable");
    }
    return {};
}

QString ConfiguredMallName()
{
    return Settings::Current().Value(Setting::MallName);
}

RankAnswer LookupRank(const QString &keyword, const QString &mallName)
{
    const ProductRankAnswer answer = RequestProductRank(keyword, mallName);
    RankAnswer result;
    result.status = answer.status;
    // The checks run in this order, so status 0 is always NoAnswer and a readable 404 answer is
    // still ErrorStatus; readability only counts for a 2xx status.
    if (answer.status == 0)
        result.failure = RankFailure::NoAnswer;
    else if (answer.status < 200 || answer.status > 299)
        result.failure = RankFailure::ErrorStatus;
    else if (!answer.readable)
        result.failure = RankFailure::Unreadable;
    if (result.Failed())
        return result; // an error page's "items" are no rank
    // Both texts come from the first item only.
    result.rank = answer.items.GetText(u"//[0].rank");
    result.rankText = answer.items.GetText(u"//[0].rankStr");
    return result;
}

} // namespace kw
