#pragma once

#include "core/research/QuerySteps.h"
#include "core/research/RankLookup.h"
#include "core/insight/TrendInsight.h"
#include "core/results/ListOperations.h"
#include "core/timeline/TimelineExport.h"
#include "core/timeline/TimelineReading.h"

#include <QList>
#include <QString>

// What research records in the timeline: a reading of every finished query, a rank reading of
// every rank lookup.
namespace kw {

// The reading of a finished query: the summary window's figures of both services by their
// labels (`summaryCells` as the query wrote them), each unknown (null) when the step that
// gives it failed or was never made, the category path, and the failed steps; of `insight`,
// what was worked out from the search trend, the year's growth and the season.
TimelineReading QueryReading(const QString &keyword, const QString &source,
    const QString &categoryPath, const QList<CellText> &summaryCells, const QueryOutcomes &outcomes,
    const TrendInsight &insight);

// A rank lookup's answer as a rank reading: the texts the favourites get, or none and the
// failure's text.
RankReading RankAnswerReading(
    const QString &keyword, const QString &mall, const RankAnswer &answer);
// Records it (a lookup given up on is not a reading); a failure is told, never raised.
void RecordRankAnswer(const QString &keyword, const QString &mall, const RankAnswer &answer);

// Writes the filter's readings to a .xlsx or .csv file (ExportTimeline), the figure columns
// those of the summary window.
TimelineResult<TimelineExportCount> ExportReadings(
    TimelineStore &store, const QString &path, const ReadingFilter &filter);

} // namespace kw
