#pragma once

#include <QString>

#include <array>

namespace kw {

// The six result lists of the program.
enum class ResultListKind {
    Summary,           // both services' figures side by side
    ItemscoutRelated,  // itemscout related and open-market keywords
    ItemscoutCategory, // itemscout category keywords
    PandaRelated,      // PANDA Rank keyword table
    PandaCategory,     // PANDA Rank keyword list
    Favourites,
    History,           // one keyword's readings over time, newest first
    Expand,            // the keywords an expansion found, ranked
    Alerts,            // what the tracking rounds found moved
};
inline constexpr int ResultListKindCount = 9;

// The name a list goes by outside the program: the member of kwdesk-cli's query document and
// the file name of its saved workbook ("summary", "related", "category", "pandaTable",
// "pandaList", "favourites", "history", "expand", "alerts").
QString ListKey(ResultListKind kind);
// The five lists a query fills, in the order the query document names them.
inline constexpr std::array<ResultListKind, 5> QueryListKinds{
    ResultListKind::Summary, ResultListKind::ItemscoutRelated, ResultListKind::ItemscoutCategory,
    ResultListKind::PandaRelated, ResultListKind::PandaCategory};

// The column-definition text of a list (the window and the command line read the same). The
// expansion's list has the columns of its map (core/research ExpandSheetTitles), which its
// window sets: here it has none.
QString ColumnsTextFor(ResultListKind kind);
// The rows text a list starts with: the summary's 22 labelled rows, none for the others.
QString RowsTextFor(ResultListKind kind);
// The column a header click colours by the thresholds: 10 for the summary and the itemscout
// lists, 6 for the others (in the expansion's list itemscout's 竞争率).
int ColourColumnFor(ResultListKind kind);

} // namespace kw
