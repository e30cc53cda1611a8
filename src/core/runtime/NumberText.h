#pragma once

#include <QStringView>

#include <locale.h>

#include <optional>

namespace kw {

// The leading decimal number of a text, as C's strtod reads it (blanks, sign, digits, point,
// exponent); 0 when the text does not start with one.
double ReadDecimal(QStringView text);
// The decimal number a text begins with, or nothing when it begins with none: after blanks, an
// optional sign, decimal digits, optionally a point with digits, optionally an exponent ("e" or
// "E", an optional sign, digits). No hexadecimal, "inf" or "nan" as strtod would read them; a
// number beyond the double range reads as infinity.
std::optional<double> LeadingNumber(QStringView text);

// Switches the calling thread to the "C" locale while it lives, so that printf and strtod use
// "." as the decimal point even when the application took a user locale that does not.
class CLocaleScope final
{
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    locale_t m_previous;
};

} // namespace kw
