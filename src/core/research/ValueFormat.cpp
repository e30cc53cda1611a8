/*
 * Turns numbers into the texts a query shows, matching C's "%.15G" printing under a C-locale
 * scope. RoundDecimal rounds halves away from zero, using a small nudge for values stored just
 * below a half. NumberText pads and groups the printed text. CompetitionText works with truncated
 * hundredths of a ratio. PercentEncode prepares keywords for request URLs.
 */
#include "core/research/ValueFormat.h"

#include "core/runtime/DefinitionText.h"
#include "core/runtime/NumberText.h"

#include <QByteArray>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kw {
namespace {

// The nudge serves both as the tolerance for treating a value as zero and as the lift that pushes
// values stored a hair below a half upward.
constexpr double Nudge = 0.000001;

// "%.15G" of a double.
QString PrintG15(double value)
{
    char buffer[64];
    // The scope keeps the decimal point as "." while snprintf runs, whatever locale the process
    // has.
    CLocaleScope scope;
    const int n = std::snprintf(buffer, sizeof buffer, "%.15G", value);
    // A negative result from snprintf gives an empty text, and longer output is cut to what the
    // buffer holds.
    return QString::fromLatin1(buffer, n < 0 ? 0 : qMin<int>(n, sizeof buffer - 1));
}

bool IsPlainNumber(QStringView body)
{
    if (body.isEmpty())
        return false;
    for (QChar c : body)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.')
            return false;
    return true;
}

void InsertThousandsSeparators(QString &text)
{
    const qsizetype bodyStart = text.startsWith(u'-') ? 1 : 0;
    if (!IsPlainNumber(QStringView(text).mid(bodyStart)))
        return;
    qsizetype point = text.indexOf(u'.', bodyStart);
    if (point < 0)
        point = text.size();
    // Right to left, so the positions still to come stay where they were.
    for (qsizetype at = point - 3; at > bodyStart; at -= 3)
        text.insert(at, u',');
}

} // namespace

QString IntText(std::int32_t value)
{
    return QString::number(value);
}

QString LongText(std::int64_t value)
{
    return QString::number(qint64(value));
}

double RoundDecimal(double value, int decimals)
{
    if (value >= -Nudge && value <= Nudge)
        return value;
    const double magnitude = std::fabs(value);
    double scaled = 0;
    // For example, 2.675 with 2 decimals scales to about 267.4999999 and becomes 267.500000 after
    // the nudge, so it rounds to 268 and gives 2.68. For 1250 with -2 decimals the scaled value is
    // 12.5, which gives 13 and then 1300.
    if (decimals > 0)
        scaled = magnitude * std::pow(10.0, decimals) + Nudge;
    else if (decimals < 0)
        scaled = magnitude / std::pow(10.0, -double(decimals)) + Nudge;
    else
        scaled = magnitude + Nudge;
    double whole = 0;
    const double fraction = std::modf(scaled, &whole);
    const double rounded = fraction >= 0.5 ? whole + 1 : whole;
    double result = rounded;
    if (decimals > 0)
        result = rounded / std::pow(10.0, decimals);
    else if (decimals < 0)
        result = rounded * std::pow(10.0, -double(decimals));
    // Rounding works on the magnitude and the sign is put back afterwards, so -2.5 with 0 decimals
    // becomes -3.
    return value < 0 ? -result : result;
}

QString NumberText(double value, int decimals, bool grouping)
{
    QString text;
    if (decimals == Unlimited) {
        text = PrintG15(value);
    } else {
        text = PrintG15(RoundDecimal(value, decimals));
        if (decimals > 0) {
            const qsizetype point = text.indexOf(u'.');
            // For example, 2 with 3 decimals prints as "2" and becomes "2.000"; 2.5 prints as
            // "2.5" and becomes "2.500".
            if (point < 0) {
                text += u'.' + QString(decimals, u'0');
            } else {
                const qsizetype after = text.size() - point - 1;
                if (after < decimals)
                    text += QString(decimals - after, u'0');
            }
        }
    }
    if (grouping)
        InsertThousandsSeparators(text);
    return text;
}

QString CompetitionText(QStringView productCount, QStringView searchCount)
{
    if (searchCount.isEmpty() || productCount.isEmpty())
        return QStringLiteral("10000");
    const double products = ReadDecimal(productCount);
    const double searches = ReadDecimal(searchCount);
    // The ratio is kept in hundredths and truncated toward zero. A search count within the nudge
    // of zero gives 0, so there is no division by zero.
    const double hundredths
        = (searches >= -Nudge && searches <= Nudge) ? 0.0 : std::trunc(products * 100 / searches);
    QString text = (hundredths >= -Nudge && hundredths <= Nudge) ? QStringLiteral("0")
                                                                 : PrintG15(hundredths);
    if (text.size() >= 4) {
        // A ratio of 10 or more: whole units only. Taken from the value itself rather than from
        // the text, so ratios beyond the 32-bit range or printed in exponent form stay right.
        if (std::fabs(hundredths) < 9.0e18)
            return LongText(static_cast<std::int64_t>(hundredths) / 100);
        return PrintG15(std::trunc(hundredths / 100));
    }
    // For example, 123 products and 1000 searches give 12 hundredths, so "12" becomes "012" and
    // then "0.12". A ratio of 5/10 gives "050", then "0.50", then "0.5". A ratio of 3/1 gives
    // "300", then "3.00", and once the zeros and the point are dropped, "3".
    while (text.size() < 3)
        text.prepend(u'0');
    text.insert(1, u'.');
    for (int i = 0; i < 2 && text.endsWith(u'0'); ++i)
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString CompactNumberText(QString &text)
{
    text.remove(u',');
    const int leading = ReadDefinitionInt(text);
    // For example, "1,234" becomes "1234", whose leading integer 1234 gives "1234". "3.5" has
    // leading integer 3, so it comes back whole as "3.5".
    return leading <= 9 ? text : IntText(leading);
}

QString PercentEncode(QStringView text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    QByteArray bytes = text.toUtf8();
    // Bytes from the first NUL onward are dropped before encoding.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    QByteArray encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char ch : std::as_const(bytes)) {
        const auto byte = static_cast<unsigned char>(ch);
        // Only ASCII letters and digits pass through unchanged, so "-", "_", ".", "~" and spaces
        // are encoded too. For example, "a b" becomes "a%20b", and each byte of a multi-byte UTF-8
        // character becomes its own %XX.
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z')
            || (byte >= 'a' && byte <= 'z')) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return QString::fromLatin1(encoded);
}

} // namespace kw
