#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The texts every number of a keyword query is shown as. They decide what the user reads and
// how the lists sort, so they follow C's printf and strtod to the character (in the "C" locale,
// whatever locale the process runs in).
namespace kw {

// Decimals value of NumberText that prints the value as it is, with no rounding.
inline constexpr int Unlimited = 2147483647;

// "%d" of a 32-bit integer.
QString IntText(std::int32_t value);
// Decimal text of a 64-bit integer.
QString LongText(std::int64_t value);

// Rounds to `decimals` places (negative: to tens, hundreds, ...), halves away from zero. A nudge
// of 0.000001 lets values stored a hair below a half (2.675 is 2.67499999...) go up. Values
// within 0.000001 of zero come back unchanged.
double RoundDecimal(double value, int decimals);

// The value rounded to `decimals` and printed with "%.15G"; with decimals > 0 the text is padded
// with zeros to exactly that many digits after the point (a text without a point gets one).
// Unlimited prints the value unrounded. Grouping puts "," between thousands, but only into
// texts made of digits and a point (an exponent form stays as it is).
QString NumberText(double value, int decimals, bool grouping);

// Competition of a keyword: product count / search count, cut (not rounded) to two decimals,
// trailing zeros dropped; ratios of 10 and more without decimals. "10000" when either text is
// empty; "0" when the search count is 0.
QString CompetitionText(QStringView productCount, QStringView searchCount);

// Removes the thousands separators from `text` (the caller's text is changed too). A value
// whose leading integer is at most 9 is given back whole; a larger one as its integer only.
QString CompactNumberText(QString &text);

// Percent-encodes the UTF-8 bytes of `text` (up to the first NUL): ASCII letters and digits
// stay, every other byte becomes %XX with upper-case hex digits.
QString PercentEncode(QStringView text);

} // namespace kw
