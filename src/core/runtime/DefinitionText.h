#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kw {

enum class SplitOption {
    Keep = 0,       // fields as cut, empty ones included
    Trim = 1,       // remove characters up to U+0020 from both ends of every field
    DropEmpty = 2,  // remove empty fields (after trimming)
    TrimAndDrop = 3,
};

// Cuts text at any character of `separators`. Without dropping, two adjacent separators enclose
// an empty field and a separator at the very end adds one more; an empty text gives no fields.
QStringList SplitText(QStringView text, QStringView separators, SplitOption options = SplitOption::Keep);

// Reads a number field of a definition text: optional blanks and sign, then decimal digits up
// to the first other character. A field without digits reads as 0; values beyond the int range
// saturate at its ends.
int ReadDefinitionInt(QStringView field);

// Splits a definition text at line feeds (nothing trimmed or dropped) and cuts the fields into
// records of `fieldsPerRecord`; an incomplete last record is ignored.
QList<QStringList> DefinitionRecords(QStringView text, int fieldsPerRecord);

// Joins fields back into a definition text (the inverse of the split above).
QString JoinDefinitionFields(const QStringList &fields);

} // namespace kw
