/*
 * Holds a fixed table describing each query step (its service, key, display name and the lists it
 * feeds) and keeps, for one query, the outcome each step reported. QueryOutcomes holds one
 * optional outcome per step, indexed by the step's number; an empty slot means the step has not
 * reported. Failures, AnyFailed, EveryStepFailed and AnyAbandoned scan these slots. Describe
 * groups the failed steps by service and failure text to build the status text and the notice
 * shown above each list.
 */
#include "core/research/QuerySteps.h"

using namespace Qt::StringLiterals;

namespace kw {
namespace {

using L = ResultListKind;

// key and name view string literals that live for the whole program, so StepKey and StepName copy
// them into QString.
struct StepDescription
{
    QueryService service;
    QStringView key;
    QStringView name;
    QList<ResultListKind> lists;
};

// One row per step, in the order of QueryStep.
const std::array<StepDescription, QueryStepCount> &Steps()
{
    // The array is indexed by the step's value, so its rows must stay in the order of QueryStep. A
    // row out of place gives a step the wrong service, name and lists.
    static const std::array<StepDescription, QueryStepCount> steps {{
        // Without the id and the statistics the itemscout figures, the category and with it
        // both itemscout lists are gone.
        {QueryService::Itemscout, u"keywordId", u"关键词编号",
            {L::Summary, L::ItemscoutRelated, L::ItemscoutCategory}},
        {QueryService::Itemscout, u"keywordStats", u"关键词统计",
            {L::Summary, L::ItemscoutRelated, L::ItemscoutCategory}},
        {QueryService::Itemscout, u"tabSection", u"购物排名", {L::Summary}},
        {QueryService::Itemscout, u"relatedKeywords", u"相关关键词", {L::ItemscoutRelated}},
        {QueryService::Itemscout, u"openMarketKeywords", u"开放市场关键词", {L::ItemscoutRelated}},
        {QueryService::Itemscout, u"keywordData", u"关键词数据", {L::ItemscoutRelated}},
        {QueryService::Itemscout, u"categoryKeywords", u"分类关键词", {L::ItemscoutCategory}},
        {QueryService::Itemscout, u"picture", u"商品图片", {L::Summary}},
        {QueryService::Pandarank, u"realtime", u"实时数据", {L::Summary}},
        {QueryService::Pandarank, u"keywordTable", u"相关词", {L::PandaRelated}},
        {QueryService::Pandarank, u"keywordList", u"分类词", {L::PandaCategory}},
        {QueryService::Pandarank, u"picture", u"商品图片", {L::Summary}},
        {QueryService::Pandarank, u"searchGraph", u"趋势图", {L::Summary}},
    }};
    return steps;
}

const StepDescription &Describe(QueryStep step)
{
    // `step` must be one of the QueryStepCount values.
    return Steps()[std::size_t(step)];
}

} // namespace

QueryService ServiceOf(QueryStep step)
{
    return Describe(step).service;
}

QString ServiceKey(QueryService service)
{
    // Any service other than Itemscout is taken as pandarank.
    return service == QueryService::Itemscout ? u"itemscout"_s : u"pandarank"_s;
}

QString ServiceName(QueryService service)
{
    return service == QueryService::Itemscout ? u"itemscout"_s : u"PANDA"_s;
}

QString StepKey(QueryStep step)
{
    return Describe(step).key.toString();
}

QString StepName(QueryStep step)
{
    return Describe(step).name.toString();
}

QList<ResultListKind> ListsOf(QueryStep step)
{
    return Describe(step).lists;
}

void QueryOutcomes::Record(QueryStep step, const RequestOutcome &outcome)
{
    // Recording a step again replaces its earlier outcome.
    m_outcomes[std::size_t(step)] = outcome;
}

std::optional<RequestOutcome> QueryOutcomes::Outcome(QueryStep step) const
{
    // Empty until Record is called for the step.
    return m_outcomes[std::size_t(step)];
}

QList<StepFailure> QueryOutcomes::Failures() const
{
    QList<StepFailure> failures;
    for (int i = 0; i < QueryStepCount; ++i)
        if (const auto &outcome = m_outcomes[std::size_t(i)]; outcome && outcome->Failed())
            failures.append({QueryStep(i), *outcome});
    return failures;
}

bool QueryOutcomes::AnyFailed() const
{
    return std::any_of(m_outcomes.cbegin(), m_outcomes.cend(),
        [](const auto &outcome) { return outcome && outcome->Failed(); });
}

bool QueryOutcomes::EveryStepFailed() const
{
    // True only when at least one step reported and every reported step failed; with no outcomes
    // at all it gives false.
    bool made = false;
    for (const auto &outcome : m_outcomes) {
        if (outcome && !outcome->Failed())
            return false;
        made = made || outcome.has_value();
    }
    return made;
}

bool QueryOutcomes::AnyAbandoned() const
{
    return std::any_of(m_outcomes.cbegin(), m_outcomes.cend(), [](const auto &outcome) {
        return outcome && outcome->failure == RequestFailure::Abandoned;
    });
}

QString QueryOutcomes::Describe(const QList<QueryStep> &steps, bool nameServiceAlone) const
{
    QStringList parts;
    // Itemscout parts always come before PANDA parts.
    for (const QueryService service : {QueryService::Itemscout, QueryService::Pandarank}) {
        // A service that failed the same way in every step it was asked is named once.
        QStringList madeTexts;
        // madeTexts collects the texts of every reported step of the service, successes included
        // and not only the steps in `steps`.
        for (int i = 0; i < QueryStepCount; ++i)
            if (ServiceOf(QueryStep(i)) == service && m_outcomes[std::size_t(i)])
                madeTexts.append(m_outcomes[std::size_t(i)]->Text());
        QList<std::pair<QString, QStringList>> byText; // failure text, step names
        for (const QueryStep step : steps) {
            const auto &outcome = m_outcomes[std::size_t(step)];
            if (ServiceOf(step) != service || !outcome || !outcome->Failed())
                continue;
            const QString text = outcome->Text();
            auto group = std::find_if(
                byText.begin(), byText.end(), [&](const auto &g) { return g.first == text; });
            // Groups keep the order in which their first step appears in `steps`.
            if (group == byText.end())
                byText.append({text, {StepName(step)}});
            else
                group->second.append(StepName(step));
        }
        if (byText.isEmpty())
            continue;
        // The service is named alone only when every reported step of the service carries the
        // first group's text. Three reported itemscout steps that failed with one text then give a
        // single "itemscout: text" part instead of the step names.
        if (nameServiceAlone && madeTexts.count(byText.first().first) == madeTexts.size()) {
            parts.append(ServiceName(service) + u": "_s + byText.first().first);
            continue;
        }
        // Otherwise each distinct text gives one part, its step names joined by "、", as in "PANDA
        // 相关词、分类词: text".
        for (const auto &[text, names] : byText)
            parts.append(ServiceName(service) + u' ' + names.join(u"、") + u": "_s + text);
    }
    return parts.join(u"；");
}

QString QueryOutcomes::StatusText() const
{
    QList<QueryStep> steps;
    for (int i = 0; i < QueryStepCount; ++i)
        steps.append(QueryStep(i));
    // All steps are passed, with service-alone naming allowed.
    return Describe(steps, true);
}

QString QueryOutcomes::ListNotice(ResultListKind list) const
{
    QList<QueryStep> steps;
    for (int i = 0; i < QueryStepCount; ++i)
        if (ListsOf(QueryStep(i)).contains(list))
            steps.append(QueryStep(i));
    // Shown while the query runs, before every step has ended: steps, never a whole service.
    const QString failures = Describe(steps, false);
    // Empty when none of the list's steps failed, so the list then shows no notice.
    return failures.isEmpty() ? QString() : u"查询失败，数据不完整：%1"_s.arg(failures);
}

} // namespace kw
