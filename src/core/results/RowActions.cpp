/*
 * Builds what the result windows' row commands need: Naver search and Papago addresses with the
 * keyword percent-encoded, a favourites row mapped from a source list's row, which context-menu
 * commands each kind of window acts on and which need a selected row, and a row flattened into one
 * tab-separated line. The functions share no state and can be called in any order.
 */
#include "core/results/RowActions.h"

#include "core/app/MenuTexts.h"
#include "core/results/FavouritesStore.h"
#include "core/settings/Settings.h"

#include <array>

namespace kw {
namespace {

QString Encoded(const QString &keyword)
{
    // The UTF-8 bytes are percent-encoded, leaving only A-Z a-z 0-9 - . _ ~ as they are, so the
    // result is plain ASCII and Latin-1 decoding keeps it unchanged; "a b&c" gives "a%20b%26c".
    return QString::fromLatin1(keyword.toUtf8().toPercentEncoding());
}

// Favourites columns 1 to 9, by the source column that fills each.
constexpr std::array<int, 9> FromItemscout {1, 5, 3, 9, 8, 10, 14, 12, 17};
// PANDA rows hold the nine figures in columns 1 to 9 already, so each favourites cell takes the
// source column of the same number.
constexpr std::array<int, 9> FromPanda {1, 2, 3, 4, 5, 6, 7, 8, 9};
// The expansion's list (rank, keyword, depth, from, then itemscout's summary figures 搜索量,
// 商品数, 竞争率, 平均单价, ..., 广告单价 at 10): it has no category, prodPrcAvg or conversion.
constexpr std::array<int, 9> FromExpand {1, -1, -1, 5, 4, 6, -1, 10, 7};

} // namespace

QString NaverSearchAddress(const QString &naverSearch, const QString &keyword)
{
    // The encoded keyword is appended after the path, so it is the last query value of the
    // address.
    return AddressWithPath(naverSearch, u"/search/all?query=") + Encoded(keyword);
}

QString PapagoAddress(const QString &papago, const QString &keyword)
{
    return AddressWithPath(papago, u"/?sk=auto&tk=zh-CN&st=") + Encoded(keyword);
}

QStringList FavouriteCellsFrom(ResultListKind source, const QStringList &sourceRow)
{
    const std::array<int, 9> *mapping = nullptr;
    switch (source) {
    case ResultListKind::ItemscoutRelated:
    case ResultListKind::ItemscoutCategory:
        mapping = &FromItemscout;
        break;
    case ResultListKind::PandaRelated:
    case ResultListKind::PandaCategory:
        mapping = &FromPanda;
        break;
    case ResultListKind::Expand:
        mapping = &FromExpand;
        break;
    case ResultListKind::Summary:
    case ResultListKind::Favourites:
    case ResultListKind::History:
    case ResultListKind::Alerts:
        // Lists with no table give an empty list, not a row of empty cells.
        return {};
    }
    // Cells start empty and column 0 is never written; entry i fills cell i + 1 and entries of -1
    // are skipped, so FromExpand fills cell 1 from column 1, leaves cells 2 and 3 empty and fills
    // cell 4 from column 5. sourceRow.value gives an empty string for a column the row lacks, so a
    // short row leaves those cells empty.
    QStringList cells(FavouritesStore::ColumnCount);
    for (size_t i = 0; i < mapping->size(); ++i)
        if ((*mapping)[i] >= 0)
            cells[qsizetype(i) + 1] = sourceRow.value((*mapping)[i]);
    return cells;
}

// Every kind acts on the seven keyword commands; the kinds then add ShowHistory (all but History),
// MarkFavourite (the query lists) or the favourites' own commands.
bool WindowActsOn(ResultListKind kind, int commandId)
{
    using namespace RowCommand;
    // What every list does with the keyword its row actions take.
    const bool keywordAction = commandId == QueryKeyword || commandId == NaverSearch
        || commandId == PapagoTranslate || commandId == SaveData || commandId == ExpandKeyword
        || commandId == TrackKeyword || commandId == UntrackKeyword;
    switch (kind) {
    case ResultListKind::Summary:
    case ResultListKind::Alerts:
        return keywordAction || commandId == ShowHistory;
    case ResultListKind::ItemscoutRelated:
    case ResultListKind::ItemscoutCategory:
    case ResultListKind::PandaRelated:
    case ResultListKind::PandaCategory:
    case ResultListKind::Expand:
        return keywordAction || commandId == ShowHistory || commandId == MarkFavourite;
    case ResultListKind::Favourites:
        return keywordAction || commandId == ShowHistory || commandId == DeleteKeyword
            || commandId == ClearData || commandId == ImportData || commandId == QueryRank
            || commandId == QueryAllRanks;
    case ResultListKind::History: // its rows are readings of the one keyword it shows
        return keywordAction;
    }
    // Reached only for a value outside the listed kinds.
    return false;
}

bool CommandNeedsSelectedRow(ResultListKind kind, int commandId)
{
    using namespace RowCommand;
    if (kind == ResultListKind::Summary || kind == ResultListKind::History)
        return false;
    // For the other kinds only these row commands need one: QueryRank does, while QueryAllRanks
    // does not.
    return commandId == MarkFavourite || commandId == QueryKeyword || commandId == NaverSearch
        || commandId == PapagoTranslate || commandId == QueryRank || commandId == ShowHistory
        || commandId == ExpandKeyword || commandId == TrackKeyword || commandId == UntrackKeyword;
}

QString RowAsTabSeparatedText(const QStringList &cells)
{
    QStringList line;
    line.reserve(cells.size());
    // Each cell is taken by value, so blanking its tabs and breaks leaves the caller's list
    // untouched; "a\r\nb" becomes "a  b" with two blanks, and the line keeps one field per cell.
    for (QString cell : cells) {
        for (QChar &ch : cell)
            if (ch == u'\t' || ch == u'\r' || ch == u'\n')
                ch = u' ';
        line.append(cell);
    }
    return line.join(u'\t');
}

} // namespace kw
