#pragma once

#include "core/results/ResultListTexts.h"

#include <QString>
#include <QStringList>

namespace kw {

// The Naver shopping search address of a keyword: `naverSearch` (the Naver shopping search
// address the caller was configured with), the path "/search/all?query=" and the keyword
// percent-encoded as UTF-8 (everything but the unreserved characters A-Z a-z 0-9 - . _ ~ as
// %XX), so that "&", "#", "?" or "%" in a keyword stay part of it.
QString NaverSearchAddress(const QString &naverSearch, const QString &keyword);
// The address at which `papago` (the Papago address) translates a keyword into Chinese: the
// path "/?sk=auto&tk=zh-CN&st=" and the keyword encoded as above.
QString PapagoAddress(const QString &papago, const QString &keyword);

// The twelve cells of a favourite marked in a query list, from the texts of the source row:
// keyword, category, prodPrcAvg, product count, traffic, competition, conversion, advertising
// cost and average price from the columns that hold them in that list (column 0, the number,
// and the rank columns stay empty). Only the itemscout and PANDA lists have such a mapping;
// from other lists the answer is empty.
QStringList FavouriteCellsFrom(ResultListKind source, const QStringList &sourceRow);

// Whether a result window acts on a command of its context menu (the menu shows the others
// disabled).
bool WindowActsOn(ResultListKind kind, int commandId);

// Whether a command of a window's context menu acts on the selected row, and so does nothing
// while no row is selected (the summary's commands take its row 0, the queried keyword, and
// need no selection, nor do those of the history window, which take the keyword it shows;
// saving, importing, clearing and ranking every row need none either).
bool CommandNeedsSelectedRow(ResultListKind kind, int commandId);

// One row as a line of tab-separated cells, as spreadsheets paste it; tabs and line breaks
// inside a cell become blanks.
QString RowAsTabSeparatedText(const QStringList &cells);

} // namespace kw
