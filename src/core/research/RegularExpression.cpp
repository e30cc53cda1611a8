#include "core/research/RegularExpression.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace rg_Kavel_YuanChuangRuanJian {
namespace {

struct CodeDeleter
{
    void operator()(pcre2_code *code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter
{
    void operator()(pcre2_match_data *data) const { pcre2_match_data_free(data); }
};
struct MatchContextDeleter
{
    void operator()(pcre2_match_context *context) const { pcre2_match_context_free(context); }
};
struct JitStackDeleter
{
    void operator()(pcre2_jit_stack *stack) const { pcre2_jit_stack_free(stack); }
};

// Length of the UTF-8 character that starts at `at` (1 for a stray byte), so that an empty
// match never makes the scan stop inside a character.
PCRE2_SIZE CharacterLength(const QByteArray &text, PCRE2_SIZE at)
{
    PCRE2_SIZE length = 1;
    while (at + length < PCRE2_SIZE(text.size())
        && (static_cast<unsigned char>(text[qsizetype(at + length)]) & 0xC0) == 0x80)
        ++length;
    return length;
}

} // namespace

int rg_ZhengZeBiaoDaShiLeif::FindAllGroups(
    const QString &text, const QString &pattern, QStringList &groups) const
{
    return FindAllGroups(text.toUtf8(), pattern, groups);
}

int rg_ZhengZeBiaoDaShiLeif::FindAllGroups(
    const QByteArray &utf8Text, const QString &pattern, QStringList &groups) const
{
    groups.clear();
    const QByteArray patternUtf8 = pattern.toUtf8();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    std::unique_ptr<pcre2_code, CodeDeleter> code(pcre2_compile(
        reinterpret_cast<PCRE2_SPTR>(patternUtf8.constData()), PCRE2_SIZE(patternUtf8.size()),
        PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset, nullptr));
    if (!code)
        return 0;

    // The JIT is faster by far where the platform has one; without it the interpreter runs.
    const bool jit = pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE) == 0;
    std::unique_ptr<pcre2_match_context, MatchContextDeleter> context(
        pcre2_match_context_create(nullptr));
    if (!context)
        return 0;
    pcre2_set_match_limit(context.get(), MatchLimit);
    pcre2_set_depth_limit(context.get(), DepthLimit);
    std::unique_ptr<pcre2_jit_stack, JitStackDeleter> jitStack;
    if (jit) {
        jitStack.reset(pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr));
        if (jitStack)
            pcre2_jit_stack_assign(context.get(), nullptr, jitStack.get());
    }

    quint32 groupCount = 0;
    pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &groupCount);
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> match(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!match)
        return 0;

    const auto subject = reinterpret_cast<PCRE2_SPTR>(utf8Text.constData());
    const auto length = PCRE2_SIZE(utf8Text.size());
    PCRE2_SIZE start = 0;
    quint32 options = 0;
    while (start <= length) {
        const int rc
            = pcre2_match(code.get(), subject, length, start, options, match.get(), context.get());
        if (rc == PCRE2_ERROR_NOMATCH && options != 0) {
            // No non-empty match at the place of the last empty one: step one character on.
            options = 0;
            start += CharacterLength(utf8Text, start);
            continue;
        }
        if (rc < 0)
            break; // no more matches, or the matcher gave up
        const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(match.get());
        for (quint32 group = 1; group <= groupCount; ++group) {
            const PCRE2_SIZE from = ovector[2 * group];
            const PCRE2_SIZE to = ovector[2 * group + 1];
            if (from == PCRE2_UNSET || to < from) {
                groups.append(QString());
                continue;
            }
            groups.append(QString::fromUtf8(utf8Text.constData() + from, qsizetype(to - from)));
        }
        const PCRE2_SIZE matchStart = ovector[0];
        const PCRE2_SIZE matchEnd = ovector[1];
        if (matchEnd < matchStart)
            break; // \K in a look-ahead: the scan could not go on from here
        // After an empty match try once more at the same place for a non-empty one.
        options = matchEnd == matchStart ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
        start = matchEnd;
    }
    return int(groups.size());
}

} // namespace rg_Kavel_YuanChuangRuanJian
