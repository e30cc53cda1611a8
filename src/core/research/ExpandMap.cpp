/*
 * Ranks and writes the map of a keyword discovery. Each ExpandRow wraps a BatchSummaryRow, so the
 * sheet columns and JSON figure members come from the batch summary code, with rank, depth and
 * origin added in front. RankExpandRows reads each row's 搜索量 and 竞争率 through RankingFigure, sorts
 * the rows into groups and numbers them, and the writers are expected to run after it so that the
 * ranks it sets appear in expand.json and expand.xlsx.
 */
#include "core/research/ExpandMap.h"

#include "core/results/SpreadsheetWriter.h"
#include "core/runtime/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

const QString VolumeLabel = u"搜索量"_s;
const QString CompetitionLabel = u"竞争率"_s;

// value() gives an empty text for an index past the end; commas are dropped from that copy before
// the leading number is read, so "1,234" is taken as 1234.
std::optional<double> FigureOf(const QStringList &figures, qsizetype index)
{
    QString text = figures.value(index);
    return LeadingNumber(text.remove(u','));
}

QList<QStringList> ExpandSheet(const QList<ExpandRow> &rows)
{
    QList<QStringList> sheet {ExpandSheetTitles()};
    for (const ExpandRow &row : rows)
        sheet.append(ExpandSheetCells(row));
    return sheet;
}

} // namespace

QStringList ExpandSheetTitles()
{
    return QStringList {u"排名"_s, u"关键词"_s, u"深度"_s, u"来源"_s} + SummarySheetTitles();
}

QStringList ExpandSheetCells(const ExpandRow &row, const TextShown &shown)
{
    return QStringList {QString::number(row.rank), row.summary.keyword.keyword,
               QString::number(row.depth), row.from}
    + SummarySheetCells(row.summary, shown);
}

// The label's position among the batch summary labels is also its position in both figure lists;
// an unknown label gives no figure.
std::optional<double> RankingFigure(const ExpandRow &row, const QString &label)
{
    const qsizetype index = BatchSummaryLabels().indexOf(label);
    if (index < 0)
        return std::nullopt;
    // PANDA's figure is used only when itemscout's text does not read as a number.
    if (const auto itemscout = FigureOf(row.summary.itemscout, index))
        return itemscout;
    return FigureOf(row.summary.panda, index);
}

void RankExpandRows(QList<ExpandRow> &rows, double minVolume)
{
    struct Key
    {
        // Failed rows are given group 2 without reading their figures at all.
        int group; // 0 enough volume, 1 the rest, 2 failed
        bool noCompetition;
        double competition;
    };
    QList<std::pair<Key, ExpandRow>> keyed;
    keyed.reserve(rows.size());
    for (ExpandRow &row : rows) {
        Key key {2, false, 0};
        if (!row.Failed()) {
            const auto volume = RankingFigure(row, VolumeLabel);
            const auto competition = RankingFigure(row, CompetitionLabel);
            // Example with minVolume 1000: volume 1500 and 竞争率 0.8 gives {0, false, 0.8}; volume
            // 500 gives group 1; volume 2000 with no 竞争率 gives {0, true, 0}, which sorts after the
            // first row within group 0.
            key = {volume && *volume >= minVolume ? 0 : 1, !competition, competition.value_or(0)};
        }
        // The rows are moved out into the keyed list and the emptied originals are cleared below,
        // so the list is rebuilt in sorted order.
        keyed.append({key, std::move(row)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        const Key &x = a.first;
        const Key &y = b.first;
        if (x.group != y.group)
            return x.group < y.group;
        // Treating every pair of failed rows as equal lets stable_sort keep them in the order they
        // arrived.
        if (x.group == 2)
            return false; // failures keep the order they came in
        // When exactly one of the two lacks a 竞争率, x comes first only when y is the one without
        // it.
        if (x.noCompetition != y.noCompetition)
            return y.noCompetition;
        return x.competition < y.competition;
    });
    rows.clear();
    for (auto &[key, row] : keyed) {
        // Ranks are 1-based in sorted order, so the first row gets 1 and the last gets
        // rows.size().
        row.rank = int(rows.size()) + 1;
        rows.append(std::move(row));
    }
}

QByteArray ExpandJson(const QString &seed, const QList<ExpandRow> &rows)
{
    QJsonArray array;
    int failed = 0;
    for (const ExpandRow &row : rows) {
        const BatchSummaryRow &summary = row.summary;
        failed += row.Failed() ? 1 : 0;
        // Only the seed, at depth 0, has a null "from"; "document" holds only a file name, so
        // BatchDocumentPath is given an empty directory.
        array.append(QJsonObject {{u"keyword"_s, summary.keyword.keyword}, {u"depth"_s, row.depth},
            {u"from"_s, row.depth == 0 ? QJsonValue() : QJsonValue(row.from)},
            {u"document"_s,
                summary.hasDocument ? QJsonValue(
                    QFileInfo(BatchDocumentPath({}, summary.keyword.number)).fileName())
                                    : QJsonValue()},
            {u"itemscout"_s, SummaryFiguresJson(summary.itemscout)},
            {u"pandarank"_s, SummaryFiguresJson(summary.panda)},
            {u"trend"_s, SummaryTrendJson(summary)}, {u"failed"_s, row.Failed()},
            {u"errors"_s, StepErrorsArray(summary.errors)}, {u"rank"_s, row.rank}});
    }
    // "asked" counts every row, failed ones included, and "failed" counts those whose step failed
    // or that have no document.
    const QJsonObject map {{u"seed"_s, seed}, {u"asked"_s, int(rows.size())}, {u"failed"_s, failed},
        {u"rows"_s, array}};
    return QJsonDocument(map).toJson(QJsonDocument::Indented);
}

QString WriteExpandFiles(
    const QString &directory, const QString &seed, const QList<ExpandRow> &rows, bool workbook)
{
    const QString jsonPath = QDir(directory).filePath(u"expand.json"_s);
    QSaveFile json(jsonPath);
    // When expand.json cannot be written the workbook is skipped, whatever `workbook` says.
    if (!json.open(QIODevice::WriteOnly) || json.write(ExpandJson(seed, rows)) < 0
        || !json.commit())
        return jsonPath + u": "_s + json.errorString();
    if (!workbook)
        return {};
    const QString sheetPath = QDir(directory).filePath(u"expand.xlsx"_s);
    if (const SpreadsheetStatus status = WriteTextWorkbook(sheetPath, u"分析"_s, ExpandSheet(rows));
        !status.Ok())
        return SpreadsheetMessage(status, sheetPath);
    return {};
}

} // namespace kw
