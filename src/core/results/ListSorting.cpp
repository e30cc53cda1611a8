/*
 * Sorts a list's rows by one column and colours its cells by the competition thresholds.
 * SortByColumn reads the column once, turns each cell into a SortKey, stable-sorts row indexes by
 * those keys and hands the resulting permutation to ReorderRows. CompetitionColours decides one
 * cell's colours; ColourByThresholds collects them for a whole list, and CompetitionBand reduces
 * them to one. HeaderClick sorts, clears the colours and recolours in that order, so the new
 * colours land on the rows' new positions.
 */
#include "core/results/ListSorting.h"

#include "core/runtime/NumberText.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>
#include <optional>

namespace kw {
namespace {

// Exactly one member is set: number when the comma-free text starts with a number, text otherwise.
struct SortKey
{
    std::optional<double> number;
    std::optional<QCollatorSortKey> text; // only for cells without a number
};

// Ascending order of two keys: numbers first, in numeric order; then texts, collated.
bool Precedes(const SortKey &a, const SortKey &b)
{
    if (a.number && b.number)
        return *a.number < *b.number;
    // A number precedes a text, so this is true only when a holds the number.
    if (a.number || b.number)
        return a.number.has_value();
    return a.text->compare(*b.text) < 0;
}

} // namespace

void SortByColumn(ListOperations &list, int column, SortOrder order)
{
    const QStringList texts = list.ColumnTexts(column);
    if (texts.size() < 2)
        return;
    // A fixed locale, so that the order does not depend on the machine's.
    QCollator collator {QLocale(QLocale::English, QLocale::UnitedStates)};
    // Digits inside texts compare as characters, so "item10" sorts before "item9".
    collator.setNumericMode(false);
    QList<SortKey> keys;
    keys.reserve(texts.size());
    for (const QString &text : texts) {
        SortKey key;
        // Commas are removed only to read the number, so "1,234.5" gives 1234.5; the collation key
        // uses the text as it stands.
        key.number = LeadingNumber(QString(text).remove(u','));
        if (!key.number)
            key.text = collator.sortKey(text);
        keys.append(std::move(key));
    }
    // Sorting row indexes rather than keys gives the permutation ReorderRows wants: new row i is
    // old row rows[i].
    QList<int> rows(texts.size());
    std::iota(rows.begin(), rows.end(), 0);
    // Descending swaps the arguments, so texts come first in reverse collation order, then numbers
    // from high to low.
    if (order == SortOrder::Ascending)
        std::stable_sort(
            rows.begin(), rows.end(), [&](int a, int b) { return Precedes(keys[a], keys[b]); });
    else
        std::stable_sort(
            rows.begin(), rows.end(), [&](int a, int b) { return Precedes(keys[b], keys[a]); });
    list.ReorderRows(rows);
}

QList<CellColour> CompetitionColours(QStringView text, double low, double high)
{
    const double x = ReadDecimal(text);
    QList<CellColour> colours;
    // With low 0.3 and high 1: x = 0.305 gets green then blue, x = 0.2 gets only green, and x = 0
    // or x = 1.5 gets none.
    if (x < low + 0.01 && x > 0)
        colours.append({LowText, PlainBack});
    if (x > low && x < high)
        colours.append({MiddleText, PlainBack});
    return colours;
}

std::optional<CellColour> CompetitionBand(QStringView text)
{
    const QList<CellColour> colours = CompetitionColours(text);
    if (colours.isEmpty())
        return std::nullopt;
    return colours.last();
}

void ColourByThresholds(
    ListOperations &list, int column, double low, double high, const QString &currentKeyword)
{
    const int rowCount = list.RowCount();
    const int columnCount = list.ColumnCount();
    const QStringList keywords = list.ColumnTexts(1);
    const QStringList values = list.ColumnTexts(column);
    QList<ColouredCell> cells;
    for (int i = 0; i < rowCount; ++i) {
        // The keyword row's colours go into the list before the threshold colour of that row's
        // cell.
        if (i < keywords.size() && keywords[i] == currentKeyword)
            for (int j = 0; j < columnCount; ++j)
                cells.append({i, j, {KeywordRowText, KeywordRowBack}});
        for (const CellColour &colour : CompetitionColours(
                 i < values.size() ? QStringView(values[i]) : QStringView(), low, high))
            cells.append({i, column, colour});
    }
    CellColourRegistry::Instance().Set(&list, cells);
}

int HeaderClick(
    ListOperations &list, int column, int sortDirection, int colourColumn, const QString &keyword)
{
    const bool shown = list.IsVisible();
    if (shown)
        list.SetVisible(false);
    // The flag toggles: 1 sorts descending and answers 0, and any other value sorts ascending and
    // answers 1.
    const bool descending = sortDirection == 1;
    SortByColumn(list, column, descending ? SortOrder::Descending : SortOrder::Ascending);
    ClearCellColours(list);
    ColourByThresholds(list, colourColumn, CompetitionLow, CompetitionHigh, keyword);
    if (shown)
        list.SetVisible(true);
    return descending ? 0 : 1;
}

} // namespace kw
