#pragma once

#include "core/results/CellColours.h"
#include "core/results/ListOperations.h"

#include <QString>

#include <optional>

namespace kw {

enum class SortOrder { Ascending, Descending };

// Sorts the rows of a list by one column, stably. A cell's key is its text with every ","
// removed: when that begins with a decimal number (LeadingNumber: blanks, sign, digits, point
// and digits, exponent; no hexadecimal, infinity or "nan") the key is that number, otherwise
// the cell has none. Ascending: cells with a number in numeric order, then cells
// without one in text order; descending is the same comparison reversed. Rows with equal keys
// keep their order either way. A column the list does not have leaves it as it is.
void SortByColumn(ListOperations &list, int column, SortOrder order);

// Colours a list after a sort: the row whose column 1 is exactly `currentKeyword` red on
// (0, 136, 255) in every column; in `column`, a value x (the cell read as a decimal number)
// with 0 < x < low + 0.01 green on white, then one with low < x < high blue on white (the later
// rule wins where both apply).
void ColourByThresholds(
    ListOperations &list, int column, double low, double high, const QString &currentKeyword);

// The colours ColourByThresholds uses.
inline constexpr ColourValue KeywordRowText = 0x0000FF;
inline constexpr ColourValue KeywordRowBack = 0xFF8800;
inline constexpr ColourValue LowText = 0x008000;
inline constexpr ColourValue MiddleText = 0xFF0000;
inline constexpr ColourValue PlainBack = 0xFFFFFF;

// The competition thresholds of the lists and the summary.
inline constexpr double CompetitionLow = 0.3;
inline constexpr double CompetitionHigh = 1.0;

// The colours of a competition cell holding `text` (read as a decimal number x), in the order
// they are set: green on white when 0 < x < low + 0.01, then blue on white when low < x < high
// (so blue wins where both apply); none otherwise.
QList<CellColour> CompetitionColours(
    QStringView text, double low = CompetitionLow, double high = CompetitionHigh);
// The colour a competition cell ends with (the last of CompetitionColours): its band, green,
// blue or none.
std::optional<CellColour> CompetitionBand(QStringView text);

// The header click of a result list: with the window's sort direction flag 1 sorts descending,
// else ascending, and answers the flag's new value (the opposite); then replaces the list's cell
// colours by those of the competition thresholds on `colourColumn` and the row of `keyword` (the
// keyword whose query filled the list). A shown list is hidden meanwhile.
int HeaderClick(
    ListOperations &list, int column, int sortDirection, int colourColumn, const QString &keyword);

} // namespace kw
