#pragma once

#include "core/runtime/KavObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rg_Kavel_YuanChuangRuanJian {

// Collects capture groups of a regular expression over a whole text, on PCRE2 in UTF-8 mode
// (Perl syntax, lazy quantifiers). Safe on hostile texts: the matcher gives up after a bounded
// amount of work, and invalid UTF-8 in the text never matches but does not stop the scan.
class rg_ZhengZeBiaoDaShiLeif : public CKavObject
{
public:
    // How much backtracking one search may do before it gives up (far above what a linear scan
    // of a few megabytes needs, far below what a catastrophic pattern would spend).
    static constexpr quint32 MatchLimit = 5'000'000;
    static constexpr quint32 DepthLimit = 100'000;

    // Every match of `pattern` in `text`, left to right and not overlapping, adds the texts of
    // its capture groups 1 to n in order; a group that captured nothing, or did not take part
    // in the match, adds an empty text. `groups` is cleared first; the result is its size
    // afterwards. A pattern that does not compile gives no texts and 0. When the matcher gives
    // up on a hostile text, the texts found before that point are kept.
    int FindAllGroups(const QString &text, const QString &pattern, QStringList &groups) const;
    // The same over UTF-8 bytes, without converting the text first.
    int FindAllGroups(
        const QByteArray &utf8Text, const QString &pattern, QStringList &groups) const;
};

} // namespace rg_Kavel_YuanChuangRuanJian
