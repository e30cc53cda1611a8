/*
 * Cuts definition texts into fields and records and reads their numbers. SplitText does the
 * cutting, DefinitionRecords groups its line-feed fields into fixed-size records, and
 * JoinDefinitionFields joins fields back together.
 */
#include "core/runtime/DefinitionText.h"

#include <limits>

namespace kw {
namespace {

QStringView trimmedField(QStringView field)
{
    qsizetype begin = 0;
    qsizetype end = field.size();
    // Every character up to U+0020 counts as blank here, control characters included.
    while (begin < end && field[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && field[end - 1].unicode() <= 0x20)
        --end;
    return field.mid(begin, end - begin);
}

} // namespace

QStringList SplitText(QStringView text, QStringView separators, SplitOption options)
{
    QStringList fields;
    if (text.isEmpty())
        return fields;
    const bool trim = (int(options) & int(SplitOption::Trim)) != 0;
    const bool drop = (int(options) & int(SplitOption::DropEmpty)) != 0;
    auto take = [&](QStringView field) {
        if (trim)
            field = trimmedField(field);
        if (drop && field.isEmpty())
            return;
        fields.append(field.toString());
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (separators.contains(text[i])) {
            take(text.mid(start, i - start));
            start = i + 1;
        }
    }
    // The last field is taken after the loop, so a,,b, cut at commas gives four fields: a, an
    // empty field, b and another empty field.
    take(text.mid(start));
    return fields;
}

int ReadDefinitionInt(QStringView field)
{
    qsizetype i = 0;
    while (i < field.size() && (field[i] == u' ' || field[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == u'-' || field[i] == u'+')) {
        negative = field[i] == u'-';
        ++i;
    }
    constexpr long long limit = std::numeric_limits<int>::max();
    long long value = 0;
    for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i) {
        value = value * 10 + (field[i].unicode() - u'0');
        // Clamping at one past the int maximum keeps the long long from overflowing and still lets
        // -2147483648 come out exact. So 3000000000 reads as 2147483647, and -99999999999 reads as
        // -2147483648.
        if (value > limit + 1)
            value = limit + 1;
    }
    if (negative)
        return int(-value);
    return int(value > limit ? limit : value);
}

QList<QStringList> DefinitionRecords(QStringView text, int fieldsPerRecord)
{
    QList<QStringList> records;
    if (fieldsPerRecord <= 0)
        return records;
    const QStringList fields = SplitText(text, u"\n");
    // Integer division drops a partial last record: seven lines with three fields per record give
    // two records.
    const qsizetype complete = fields.size() / fieldsPerRecord;
    records.reserve(complete);
    for (qsizetype r = 0; r < complete; ++r)
        records.append(fields.mid(r * fieldsPerRecord, fieldsPerRecord));
    return records;
}

QString JoinDefinitionFields(const QStringList &fields)
{
    return fields.join(u'\n');
}

} // namespace kw
