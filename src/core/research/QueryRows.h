#pragma once

#include "core/insight/Disagreement.h"
#include "core/research/ItemscoutClient.h"
#include "core/research/PandaRankClient.h"
#include "core/results/CellColours.h"
#include "core/results/ListOperations.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a keyword query writes into each list, cell by cell, from the records the services give.
namespace kw {

inline constexpr int SummaryItemscoutColumn = 1;
inline constexpr int SummaryPandaColumn = 2;
inline constexpr int SummarySearchRow = 1;
inline constexpr int SummaryCompetitionRow = 3;

// The summary list's itemscout column (1), in the order the cells are written, row 21 last.
QList<CellText> SummaryItemscoutCells(const StatsRecord &stats, const TabSectionRecord &tab);
// The summary list's PANDA column (2), in the order the cells are written, row 21 last.
QList<CellText> SummaryPandaCells(const RealtimeRecord &realtime);
// The colours of the competition cell (row 3) of a summary column holding `competitionText`:
// dark green below 0.31, then blue between 0.3 and 1 (a value between 0.3 and 0.31 ends
// blue); none otherwise (and then the cell keeps no colour of an earlier query either).
QList<ColouredCell> SummaryCompetitionColours(int column, const QString &competitionText);

// The figures of a summary column that the disagreement compares (its 搜索量 and 竞争率 rows).
ServiceFigures ComparedFigures(const QList<CellText> &column);

// The texts of a related or category keyword row, column 0 (the row number) left empty; the
// representative-category value with `fitDecimals` decimals (3 related, 2 category).
QStringList KeywordRowTexts(const KeywordRecord &record, int fitDecimals);
// True for a related row whose category and both search counts are all "0"; it is not kept.
bool IsEmptyKeywordRow(const QStringList &rowTexts);
// The texts of a PANDA keyword table row and of a PANDA keyword list row, column 0 left empty.
QStringList PandaTableRowTexts(const TableRow &row);
QStringList PandaListRowTexts(const ListRecord &record);

// The status text of the fill loop at record `counter` of `total`.
QString FillStatusText(int counter, int total);

} // namespace kw
