#pragma once

#include "core/net/RequestOutcome.h"
#include "core/results/ResultListTexts.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The requests of a keyword query as steps the user can be told about: which service each
// asks, what it is called, which lists go without their figures when it fails, and how the
// steps of one query ended.
namespace kw {

enum class QueryService { Itemscout, Pandarank };

// In the order the query document and the notices name them.
enum class QueryStep {
    KeywordId, // itemscout: the keyword's id
    KeywordStats, // itemscout: the keyword's statistics (figures, category)
    TabSection, // itemscout: shopping rank and rating
    RelatedKeywords, // itemscout
    OpenMarketKeywords, // itemscout
    KeywordData, // itemscout: the figures of the related keywords
    CategoryKeywords, // itemscout
    ItemscoutPicture, // the itemscout product picture
    Realtime, // PANDA Rank: the keyword's figures
    KeywordTable, // PANDA Rank: the related keywords (PANDA相关词)
    KeywordList, // PANDA Rank: the keyword list (PANDA分类词)
    PandaPicture, // the PANDA Rank product picture
    SearchGraph, // PANDA Rank: the search-trend chart
};
inline constexpr int QueryStepCount = 13;

QueryService ServiceOf(QueryStep step);
// For scripts: "itemscout" or "pandarank".
QString ServiceKey(QueryService service);
// For the user: "itemscout" or "PANDA".
QString ServiceName(QueryService service);
// For scripts: "keywordId", "keywordStats", "tabSection", "relatedKeywords",
// "openMarketKeywords", "keywordData", "categoryKeywords", "picture", "realtime",
// "keywordTable", "keywordList", "picture", "searchGraph".
QString StepKey(QueryStep step);
// For the user, as the status bar names the step ("相关关键词").
QString StepName(QueryStep step);
// The lists whose figures a failure of the step leaves out (all or some of them).
QList<ResultListKind> ListsOf(QueryStep step);

struct StepFailure
{
    QueryStep step;
    RequestOutcome outcome;
};

// How the steps of one query ended. A step that had nothing to ask (a picture without an
// address) has no outcome.
class QueryOutcomes final
{
public:
    void Record(QueryStep step, const RequestOutcome &outcome);
    std::optional<RequestOutcome> Outcome(QueryStep step) const;

    // The failed steps, in step order.
    QList<StepFailure> Failures() const;
    bool AnyFailed() const;
    // True when steps were made and none of them was answered.
    bool EveryStepFailed() const;
    // True when a step was given up (the query was superseded or cancelled).
    bool AnyAbandoned() const;

    // The failed steps for the status bar, by service: "itemscout 相关关键词: 超时",
    // several steps that failed alike as "itemscout 相关关键词、分类关键词: 超时", and a service
    // whose every step failed alike as "PANDA: 连接失败"; services separated by "；". Empty when
    // nothing failed.
    QString StatusText() const;
    // The notice over a list that failed steps left incomplete, "查询失败，数据不完整：" and the
    // failed steps that touch it, by service and failure as above (but always naming the steps);
    // empty when none touches it.
    QString ListNotice(ResultListKind list) const;

private:
    // The text of StatusText for the failed steps among `steps`; with `nameServiceAlone` a
    // service whose every step failed alike is named without its steps.
    QString Describe(const QList<QueryStep> &steps, bool nameServiceAlone) const;

    std::array<std::optional<RequestOutcome>, QueryStepCount> m_outcomes;
};

} // namespace kw
