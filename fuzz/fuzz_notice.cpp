// libFuzzer target for the marker rule of the update notice document. Input: a left marker
// line, a right marker line, then the document ("类型头\n类型尾\n...") as UTF-8. The document is
// cut by the given markers and by the five markers of the notice, the notice into its lines and
// the version compared as the start-up check compares it. Checked: a cut value is the text
// right after the first left marker, up to and without the first right marker after it; the
// notice's lines give the notice back.

#include "core/update/UpdateNotice.h"
#include "core/update/VersionCheck.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

void Check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

QString Cut(const QString &text, const QString &left, const QString &right)
{
    const QString value = kw::TextBetween(text, left, right);
    const qsizetype leftAt = text.indexOf(left);
    if (text.isEmpty() || leftAt < 0) {
        Check(value.isEmpty(), "nothing without the left marker");
        return value;
    }
    const qsizetype start = leftAt + left.size();
    Check(QStringView(text).sliced(start).startsWith(value), "the text after the left marker");
    if (!right.isEmpty()) {
        Check(!value.contains(right), "up to the first right marker");
        const bool toTheEnd = start + value.size() == text.size();
        Check(toTheEnd || QStringView(text).sliced(start + value.size()).startsWith(right),
            "ends at a right marker or the end");
    } else {
        Check(value.isEmpty(), "an empty right marker ends at once");
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype leftEnd = input.indexOf(u'\n');
    const qsizetype rightEnd = leftEnd < 0 ? -1 : input.indexOf(u'\n', leftEnd + 1);
    if (rightEnd < 0)
        return -1; // keep only inputs of the three parts
    const QString left = input.first(leftEnd);
    const QString right = input.sliced(leftEnd + 1, rightEnd - leftEnd - 1);
    const QString text = input.sliced(rightEnd + 1);
    (void)Cut(text, left, right);

    kw::rg_GengXinXinXiXing record;
    record.updateType = Cut(text, u"类型头"_s, u"类型尾"_s);
    record.downloadAddress = Cut(text, u"地址头"_s, u"地址尾"_s);
    record.notice = Cut(text, u"公告头"_s, u"公告尾"_s);
    record.newestVersion = Cut(text, u"版本头"_s, u"版本尾"_s);
    record.checksum = Cut(text, u"校验头"_s, u"校验尾"_s);

    const QStringList lines = kw::NoticeLines(record.notice);
    const QString separator = u"\\\\r"_s;
    const QString joined = lines.join(separator);
    Check(joined == record.notice || joined + separator == record.notice, "lines give the notice");

    (void)kw::IsUpdateAvailable(kw::CurrentVersionText(), record.newestVersion);
    (void)kw::VersionNumber(left);
    return 0;
}
