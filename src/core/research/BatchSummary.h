#pragma once

#include "core/research/KeywordBatch.h"
#include "core/results/ResultTable.h"

#include <QJsonArray>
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

    bool Failed() const { return !errors.isEmpty() || !hasDocument; }
};

// The labels of the summary window's figures, in their order (its rows with a label, the
// keyword row excepted).
QStringList BatchSummaryLabels();

// The figures by their labels ({"搜索量": TEXT, ...}), as the summary's rows hold them.
QJsonObject SummaryFiguresJson(const QStringList &values);
// The errors as the documents hold them.
QJsonArray StepErrorsArray(const QList<StepError> &errors);
// The cells of a row in summary.xlsx after its number and keyword: the itemscout figures, the
// PANDA figures, 查询失败 是/否 and 失败原因; and their titles.
QStringList SummarySheetTitles();
QStringList SummarySheetCells(const BatchSummaryRow &row);

// The figures and errors of a keyword's query document.
void ReadSummaryFigures(const QJsonObject &document, BatchSummaryRow &row);
// The figures of a finished query's summary list.
void ReadSummaryFigures(const ResultTable &summary, BatchSummaryRow &row);

// Writes DIR/summary.json and DIR/summary.xlsx, each to a temporary file renamed over the old
// one. Answers the reason when one could not be written, else the empty text.
QString WriteBatchSummary(const QString &directory, const QList<BatchSummaryRow> &rows);

} // namespace kw
