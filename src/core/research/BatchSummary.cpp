/*
 * Builds and writes a keyword batch's summary: one row per keyword with its itemscout and PANDA
 * figures, its step errors and its trend figures. Every figure list is shaped by FigureRows, which
 * loads the summary list's layout once and keeps the labelled rows after the first. The
 * ReadSummaryFigures overloads fill a row's two figure columns, one from a saved query document
 * and one from a live summary table. SummaryJson and SummarySheet turn the rows into summary.json
 * and summary.xlsx, and WriteBatchSummary writes the JSON first and the workbook only after it
 * succeeds.
 */
#include "core/research/BatchSummary.h"

#include "core/insight/Disagreement.h"
#include "core/insight/InsightTexts.h"
#include "core/research/QueryRows.h"
#include "core/results/ResultTable.h"
#include "core/results/SpreadsheetWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// The summary window's rows that hold a figure: their indexes and labels.
const QList<std::pair<int, QString>> &FigureRows()
{
    // Built once on first use and shared by every later call; the table is loaded only to learn
    // which rows carry a label.
    static const QList<std::pair<int, QString>> rows = [] {
        ResultTable summary;
        summary.LoadColumnsText(ColumnsTextFor(ResultListKind::Summary));
        summary.LoadRowsText(RowsTextFor(ResultListKind::Summary), 0, 0, true);
        QList<std::pair<int, QString>> figures;
        // Row 0 is skipped and so are rows with an empty first cell, so each index kept is a table
        // row whose position in this list matches the position of its figure in a row's itemscout
        // and panda texts.
        for (int r = 1; r < summary.RowCount(); ++r)
            if (const QString label = summary.GetCellText(r, 0); !label.isEmpty())
                figures.append({r, label});
        return figures;
    }();
    return rows;
}

// The figures of one summary column that the disagreement compares.
ServiceFigures ColumnFigures(const QStringList &values)
{
    // Each figure becomes a cell at its table row, column 0; values.value(i) gives an empty text
    // where the list is shorter than the figure rows.
    QList<CellText> column;
    for (qsizetype i = 0; i < FigureRows().size(); ++i)
        column.append({FigureRows()[i].first, 0, values.value(i)});
    return ComparedFigures(column);
}

// The file name stored under "document" is taken from BatchDocumentPath for the row's number, or
// null when the row has no document; "failed" at the top counts the rows whose Failed() holds.
QByteArray SummaryJson(const QString &directory, const QList<BatchSummaryRow> &rows)
{
    QJsonArray array;
    int failed = 0;
    for (const BatchSummaryRow &row : rows) {
        QJsonArray duplicates;
        for (const int number : row.duplicates)
            duplicates.append(number);
        failed += row.Failed() ? 1 : 0;
        array.append(QJsonObject {{u"number"_s, row.keyword.number},
            {u"keyword"_s, row.keyword.keyword}, {u"duplicates"_s, duplicates},
            {u"document"_s,
                row.hasDocument ? QJsonValue(
                    QFileInfo(BatchDocumentPath(directory, row.keyword.number)).fileName())
                                : QJsonValue()},
            {u"failed"_s, row.Failed()}, {u"itemscout"_s, SummaryFiguresJson(row.itemscout)},
            {u"pandarank"_s, SummaryFiguresJson(row.panda)},
            {u"errors"_s, StepErrorsArray(row.errors)}, {u"trend"_s, SummaryTrendJson(row)}});
    }
    const QJsonObject summary {{u"keywords"_s, int(rows.size())}, {u"failed"_s, failed},
        {u"labels"_s, QJsonArray::fromStringList(BatchSummaryLabels())}, {u"rows"_s, array}};
    return QJsonDocument(summary).toJson(QJsonDocument::Indented);
}

// The header row is 序号, 关键词 and then SummarySheetTitles, and each row below has its number and
// keyword before SummarySheetCells, so the columns line up with the titles.
QList<QStringList> SummarySheet(const QList<BatchSummaryRow> &rows)
{
    QList<QStringList> sheet {QStringList {u"序号"_s, u"关键词"_s} + SummarySheetTitles()};
    for (const BatchSummaryRow &row : rows)
        sheet.append(QStringList {QString::number(row.keyword.number), row.keyword.keyword}
            + SummarySheetCells(row));
    return sheet;
}

} // namespace

// Keys are the labels in FigureRows order; a missing value becomes an empty text and values past
// the last label are dropped.
QJsonObject SummaryFiguresJson(const QStringList &values)
{
    QJsonObject figures;
    const QStringList labels = BatchSummaryLabels();
    for (qsizetype i = 0; i < labels.size(); ++i)
        figures.insert(labels[i], values.value(i));
    return figures;
}

QJsonObject SummaryTrendJson(const BatchSummaryRow &row)
{
    // The trend JSON is parsed back into an object; if it does not parse as an object,
    // QJsonDocument::object() gives an empty one.
    return QJsonDocument::fromJson(TrendInsightJson(row.insight, {})).object();
}

QStringList SummarySheetTitles()
{
    // With N figure labels this gives 2N + 8 titles: N itemscout, N PANDA, then the failure and
    // trend columns that SummarySheetCells fills in the same order.
    QStringList titles;
    for (const QString &label : BatchSummaryLabels())
        titles.append(u"itemscout "_s + label);
    for (const QString &label : BatchSummaryLabels())
        titles.append(u"PANDA "_s + label);
    titles << u"查询失败"_s << u"失败原因"_s << u"年增长"_s << u"近3月增长"_s << u"季节性"_s
           << u"旺季"_s << u"下次旺季"_s << u"数据分歧"_s;
    return titles;
}

QStringList SummarySheetCells(const BatchSummaryRow &row, const TextShown &shown)
{
    QStringList itemscout = row.itemscout;
    QStringList panda = row.panda;
    // Padding or cutting both columns to the figure count keeps the cells under their titles; for
    // example, with 5 figures an itemscout list of 3 texts gets 2 empty cells.
    itemscout.resize(FigureRows().size());
    panda.resize(FigureRows().size());
    const TrendInsight &insight = row.insight;
    return itemscout + panda
        + QStringList {ShownBy(shown, row.Failed() ? u"是"_s : u"否"_s), StepErrorsText(row.errors),
            GrowthText(insight.yearGrowth), GrowthText(insight.recent3Growth),
            SeasonText(insight, shown), PeakMonthText(insight, shown),
            insight.nextPeak.value_or(QString()), DisagreementText(insight, shown)};
}

const QList<std::pair<int, QString>> &SummaryFigureRows()
{
    return FigureRows();
}

QStringList BatchSummaryLabels()
{
    QStringList labels;
    for (const auto &[row, label] : FigureRows())
        labels.append(label);
    return labels;
}

void ReadSummaryFigures(const QJsonObject &document, BatchSummaryRow &row)
{
    // A missing "lists", summary list or "rows" member gives an empty array, and QJsonArray::at
    // past the end gives an undefined value, so the figures of such a document read as empty texts
    // rather than failing.
    const QJsonArray rows = document.value(u"lists"_s)
                                .toObject()
                                .value(ListKey(ResultListKind::Summary))
                                .toObject()
                                .value(u"rows"_s)
                                .toArray();
    row.itemscout.clear();
    row.panda.clear();
    for (const auto &[index, label] : FigureRows()) {
        const QJsonArray cells = rows.at(index).toArray();
        // Column 1 of a summary row holds itemscout's figure and column 2 PANDA's.
        row.itemscout.append(cells.at(1).toString());
        row.panda.append(cells.at(2).toString());
    }
    row.errors = ReadStepErrors(document.value(u"errors"_s).toArray());
    // Without a "trend" object the trend is marked as not answered, but the disagreement is still
    // worked out from the two figure columns just read.
    if (const QJsonValue trend = document.value(u"trend"_s); trend.isObject()) {
        row.insight = ReadTrendInsight(trend.toObject());
    } else {
        row.insight = TrendNotAnswered();
        row.insight.disagreement
            = Disagreement(ColumnFigures(row.itemscout), ColumnFigures(row.panda));
    }
}

// Only the two figure columns are replaced; errors, insight and the other members of the row are
// left as they were.
void ReadSummaryFigures(const ResultTable &summary, BatchSummaryRow &row)
{
    row.itemscout.clear();
    row.panda.clear();
    for (const auto &[index, label] : FigureRows()) {
        row.itemscout.append(summary.GetCellText(index, 1));
        row.panda.append(summary.GetCellText(index, 2));
    }
}

QString WriteBatchSummary(const QString &directory, const QList<BatchSummaryRow> &rows)
{
    const QString jsonPath = QDir(directory).filePath(u"summary.json"_s);
    QSaveFile json(jsonPath);
    // A failed open, write or commit leaves the old summary.json in place, and the workbook is not
    // attempted at all.
    if (!json.open(QIODevice::WriteOnly) || json.write(SummaryJson(directory, rows)) < 0
        || !json.commit())
        return jsonPath + u": "_s + json.errorString();
    const QString sheetPath = QDir(directory).filePath(u"summary.xlsx"_s);
    if (const SpreadsheetStatus status
        = WriteTextWorkbook(sheetPath, u"分析"_s, SummarySheet(rows));
        !status.Ok())
        return SpreadsheetMessage(status, sheetPath);
    // An empty text means both files were written.
    return {};
}

} // namespace kw
