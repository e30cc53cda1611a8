#pragma once

#include "core/insight/TrendInsight.h"
#include "core/research/KeywordBatch.h"
#include "core/results/ResultTable.h"
#include "core/runtime/TextShown.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The summary of a keyword batch: one row per distinct keyword with the summary window's
// figures of both services and whether a step failed.
namespace kw {

struct BatchSummaryRow
{
    BatchKeyword keyword;
    QList<int> duplicates; // numbers of the later lines with the same keyword
    bool hasDocument = false; // false: every step failed (or the document could not be written)
    QStringList itemscout; // the summary window's itemscout column, one text per figure
    QStringList panda; // its PANDA column
    QList<StepError> errors;
    TrendInsight insight; // the document's "trend"

    bool Failed() const { return !errors.isEmpty() || !hasDocument; }
};

// The labels of the summary window's figures, in their order (its rows with a label, the
// keyword row excepted).
QStringList BatchSummaryLabels();
// The same with the summary list's row of each.
const QList<std::pair<int, QString>> &SummaryFigureRows();

// The figures by their labels ({"搜索量": TEXT, ...}), as the summary's rows hold them.
QJsonObject SummaryFiguresJson(const QStringList &values);
// The row's "trend" member in summary.json.
QJsonObject SummaryTrendJson(const BatchSummaryRow &row);
// The cells of a row in summary.xlsx after its number and keyword: the itemscout figures, the
// PANDA figures, 查询失败 是/否, 失败原因 and the trend figures; and their titles. A window
// passes `shown` to show the cells' words in its language.
QStringList SummarySheetTitles();
QStringList SummarySheetCells(const BatchSummaryRow &row, const TextShown &shown = {});

// The figures, errors and trend figures of a keyword's query document (a document without
// "trend" gives null trend figures and the disagreement of its summary figures).
void ReadSummaryFigures(const QJsonObject &document, BatchSummaryRow &row);
// The figures of a finished query's summary list.
void ReadSummaryFigures(const ResultTable &summary, BatchSummaryRow &row);

// Writes DIR/summary.json and DIR/summary.xlsx, each to a temporary file renamed over the old
// one. Answers the reason when one could not be written, else the empty text.
QString WriteBatchSummary(const QString &directory, const QList<BatchSummaryRow> &rows);

} // namespace kw
