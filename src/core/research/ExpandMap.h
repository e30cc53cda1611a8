#pragma once

#include "core/research/BatchSummary.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The map a keyword discovery makes: one row per keyword asked, with its figures, where it was
// found, and its place in the ranking.
namespace kw {

struct ExpandRow
{
    // keyword.number names the keyword's document (its place in the order keywords were asked,
    // the seed 1); keyword.keyword is the spelling asked (the first one found). The figures,
    // errors, trend figures and whether a document is there, as in a batch's summary.
    BatchSummaryRow summary;
    int depth = 0; // the seed 0, what it leads to 1, ...
    QString from; // the keyword it was found by, as asked; empty for the seed
    int rank = 0; // 1-based place once ranked

    bool Failed() const { return summary.Failed(); }
};

// The figure of a row that ranks it: itemscout's figure with this label when its text reads as
// a number (commas removed, as the lists sort), else PANDA Rank's, else none.
std::optional<double> RankingFigure(const ExpandRow &row, const QString &label);

// Orders the rows and numbers their ranks: those whose 搜索量 is at least `minVolume` first, by
// 竞争率 ascending (rows without one after those with one), then the rest the same way, then
// the failed rows (a step failed, or no document) in the order they came. Rows that compare
// equal keep their order.
void RankExpandRows(QList<ExpandRow> &rows, double minVolume);

// The titles of the map's sheet (and of the window's list): 排名, 关键词, 深度, 来源, then the
// summary sheet's figures, failure and trend columns; and the cells of one row under them.
QStringList ExpandSheetTitles();
QStringList ExpandSheetCells(const ExpandRow &row, const TextShown &shown = {});

// DIR/expand.json and, with `workbook`, DIR/expand.xlsx (sheet "分析"), each written to a
// temporary file renamed over the old one. Answers the reason when one could not be written.
QString WriteExpandFiles(
    const QString &directory, const QString &seed, const QList<ExpandRow> &rows, bool workbook);
// The text of expand.json.
QByteArray ExpandJson(const QString &seed, const QList<ExpandRow> &rows);

} // namespace kw
