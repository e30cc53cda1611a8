#pragma once

#include "core/insight/TrendInsight.h"
#include "core/research/SearchTrend.h"
#include "core/results/ListOperations.h"
#include "core/results/ResultListTexts.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace kw {

enum class QueryPicture { Itemscout, Panda };

// Where a keyword query shows what it finds: the main window's controls, or the command line's
// memory. The query's workers call it from their threads.
//
// A query can be superseded by a newer one. From then on an implementation drops its calls, and
// for lists it decides that atomically with the change, so that rows, texts, colours and
// pictures of a superseded query never reach what the newer one shows.
class QueryTarget
{
public:
    virtual ~QueryTarget() = default;

    // False once a newer query has superseded this one (workers then stop between steps).
    virtual bool IsCurrent() const = 0;
    // Status panes: 1 the overall state, 2 the current step.
    virtual void SetStatusText(int pane, const QString &text) = 0;
    virtual void SetCategoryLabel(const QString &text) = 0;
    virtual void SetCaption(const QString &text) = 0;
    // Runs `change` on a result list (and the cell colour registry) unless the query has been
    // superseded; answers whether it ran.
    virtual bool ChangeList(
        ResultListKind list, const std::function<void(ListOperations &)> &change)
        = 0;
    // Resets the list's sort direction flag to 0 and raises the list's column click for
    // `column`, which sorts and colours the list as a click on its header does.
    virtual void SortList(ResultListKind list, int column) = 0;
    // Shows a product picture (no picture for bytes that are none).
    virtual void ShowPicture(QueryPicture picture, const QString &address, const QByteArray &bytes)
        = 0;
    // Draws the keyword's search trend in the trend chart.
    virtual void ShowSearchTrend(const SearchTrend &trend) = 0;
    // Shows the notice over a list that failed steps of the query left incomplete, or takes it
    // away (an empty text). The query calls it while holding a lock of its own, so it must not
    // wait for another thread.
    virtual void SetListNotice(ResultListKind list, const QString &text) = 0;
    // Shows what the query's answers say beyond their figures (season, growth, disagreement);
    // an insight with every figure null and no disagreement shows nothing. The query start
    // gives such an empty one, and the query's end the one of its answers.
    virtual void ShowInsight(const TrendInsight &insight) { Q_UNUSED(insight); }
    // Told whether the query was recorded in the database's history.
    virtual void HistoryRecorded(bool recorded) { Q_UNUSED(recorded); }
};

} // namespace kw
