/*
 * Reads version texts as plain ints for the update check. Dots are dropped and the rest is parsed
 * like a decimal int, so "1.2.3" reads as 123. An update counts as available only when the newest
 * version reads greater than the current one.
 */
#include "core/update/VersionCheck.h"

#include <limits>

namespace kw {

int VersionNumber(const QString &versionText)
{
    const QString text = QString(versionText).remove(u'.');
    qsizetype i = 0;
    // The white space skipped is the space and the characters tab through carriage return.
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr long long max = std::numeric_limits<int>::max();
    constexpr long long min = std::numeric_limits<int>::min();
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Capping at max + 1 keeps long digit runs from overflowing long long. It still lets
        // "-2147483648" reach 2147483648 and return exactly the int minimum.
        if (value > max + 1)
            value = max + 1; // stays beyond either bound from here on
    }
    if (negative)
        return int(-value < min ? min : -value);
    return int(value > max ? max : value);
}

bool IsUpdateAvailable(const QString &currentVersion, const QString &newestVersion)
{
    return VersionNumber(currentVersion) < VersionNumber(newestVersion);
}

QString CurrentVersionText()
{
    return QStringLiteral(KWDESK_VERSION);
}

} // namespace kw
