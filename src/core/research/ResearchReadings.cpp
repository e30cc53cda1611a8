/*
 * Builds the timeline readings a query or a rank lookup leaves: a query's summary cells become
 * per-service figure lists, each figure kept only where the step behind its cell was answered,
 * together with its step errors and trend insight; rank answers become rank readings that are
 * recorded, and readings are exported under the batch summary labels.
 */
#include "core/research/ResearchReadings.h"

#include "core/research/BatchSummary.h"
#include "core/research/QueryDocument.h"
#include "core/research/QueryRows.h"
#include "core/timeline/TimelineRecorder.h"

#include <QHash>
#include <QJsonDocument>

namespace kw {
namespace {

// The step whose answer a summary cell shows.
QueryStep StepOfSummaryCell(int row, int column)
{
    // Every cell of the PANDA column comes from the Realtime step; in the itemscout column rows 20
    // and above come from the tab section.
    if (column == SummaryPandaColumn)
        return QueryStep::Realtime;
    // The shopping rank and rating come from the tab section, the rest from the statistics.
    return row >= 20 ? QueryStep::TabSection : QueryStep::KeywordStats;
}

ReadingFigures Figures(int column, const QHash<int, QString> &texts, const QueryOutcomes &outcomes)
{
    ReadingFigures figures;
    for (const auto &[row, label] : SummaryFigureRows()) {
        // A step with no outcome, because nothing was asked, also gives a null figure, as a cell
        // that was never written does.
        const std::optional<RequestOutcome> step = outcomes.Outcome(StepOfSummaryCell(row, column));
        const auto text = texts.constFind(row);
        // A failed step leaves "0" in the cell: that is no figure.
        if (step && !step->Failed() && text != texts.cend())
            figures.append({label, *text});
        else
            figures.append({label, std::nullopt});
    }
    return figures;
}

} // namespace

TimelineReading QueryReading(const QString &keyword, const QString &source,
    const QString &categoryPath, const QList<CellText> &summaryCells, const QueryOutcomes &outcomes,
    const TrendInsight &insight)
{
    QHash<int, QString> itemscout; // by row: the last text written into each cell
    QHash<int, QString> panda;
    // Any column other than the PANDA one is taken as itemscout; a later cell for the same row
    // replaces the earlier text.
    for (const CellText &cell : summaryCells)
        (cell.column == SummaryPandaColumn ? panda : itemscout).insert(cell.row, cell.text);
    TimelineReading reading;
    reading.source = source;
    reading.keyword = keyword;
    reading.categoryPath = categoryPath;
    reading.itemscout = Figures(SummaryItemscoutColumn, itemscout, outcomes);
    reading.pandarank = Figures(SummaryPandaColumn, panda, outcomes);
    // The step errors are kept twice: as a compact JSON array and as the readable text.
    const QList<StepError> errors = StepErrors(outcomes);
    reading.errors = QJsonDocument(StepErrorsArray(errors)).toJson(QJsonDocument::Compact);
    reading.failedSteps = StepErrorsText(errors);
    reading.yearGrowth = insight.yearGrowth;
    reading.seasonal = insight.seasonal;
    reading.season = insight.season;
    return reading;
}

RankReading RankAnswerReading(const QString &keyword, const QString &mall, const RankAnswer &answer)
{
    RankReading reading;
    reading.keyword = keyword;
    reading.mall = mall;
    // A failed answer leaves rank and rankText empty and carries only its failure text, e.g.
    // status 503 gives the error-status text ending in 503.
    if (answer.Failed()) {
        reading.error = answer.FailureText();
    } else {
        reading.rank = answer.rank;
        reading.rankText = answer.rankText;
    }
    return reading;
}

void RecordRankAnswer(const QString &keyword, const QString &mall, const RankAnswer &answer)
{
    if (answer.cause == RequestFailure::Abandoned)
        return;
    QList<RankReading> readings {RankAnswerReading(keyword, mall, answer)};
    RecordRankReadings(readings);
}

TimelineResult<TimelineExportCount> ExportReadings(
    TimelineStore &store, const QString &path, const ReadingFilter &filter)
{
    const QStringList labels = BatchSummaryLabels();
    return ExportTimeline(store, path, filter, labels, labels);
}

} // namespace kw
