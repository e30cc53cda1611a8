/*
 * Reads decimal numbers from text with "." as the decimal point whatever the user locale, by
 * switching the calling thread to a shared "C" locale around each strtod call.
 */
#include "core/runtime/NumberText.h"

#include <QByteArray>

#include <cstdlib>

namespace kw {
namespace {

locale_t CLocale()
{
    // Created once and kept for the life of the process; every CLocaleScope installs this same
    // object.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

} // namespace

// uselocale affects only the calling thread and returns its previous locale, which the destructor
// puts back, so scopes nest.
CLocaleScope::CLocaleScope()
    : m_previous(uselocale(CLocale()))
{
}

CLocaleScope::~CLocaleScope()
{
    uselocale(m_previous);
}

double ReadDecimal(QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    CLocaleScope scope;
    // No end pointer is asked for, so trailing text is ignored and text without a number gives 0.
    return std::strtod(bytes.constData(), nullptr);
}

std::optional<double> LeadingNumber(QStringView text)
{
    qsizetype at = 0;
    auto isDigit
        = [&](qsizetype i) { return i < text.size() && text[i] >= u'0' && text[i] <= u'9'; };
    auto digitsFrom = [&](qsizetype i) {
        while (isDigit(i))
            ++i;
        return i;
    };
    while (at < text.size() && (text[at] == u' ' || (text[at] >= u'\t' && text[at] <= u'\r')))
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    if (!isDigit(at))
        return std::nullopt;
    at = digitsFrom(at);
    // A point needs a digit after it: "12." reads 12, and ".5" is no number because a digit must
    // come first.
    if (at < text.size() && text[at] == u'.' && isDigit(at + 1))
        at = digitsFrom(at + 1);
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        qsizetype exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        // An "e" without digits is left out: "3e+" reads 3.
        if (isDigit(exponent))
            at = digitsFrom(exponent);
    }
    const QByteArray number = text.sliced(start, at - start).toLatin1();
    CLocaleScope scope;
    return std::strtod(number.constData(), nullptr);
}

} // namespace kw
