/*
 * Reads and writes the definition texts of list columns and rows. DefinitionRecords splits a text
 * into records of a fixed field count, and JoinDefinitionFields joins fields back together.
 */
#include "core/results/ListDefinitions.h"

#include "core/runtime/DefinitionText.h"

namespace kw {

QList<ListColumn> ReadColumnsText(QStringView text)
{
    QList<ListColumn> columns;
    // Fields are indexed backwards from the struct's order: r[4] is the title and r[0] is the
    // image-on-right flag, where any nonzero value counts as true.
    for (const QStringList &r : DefinitionRecords(text, ColumnFieldCount))
        columns.append({r[4], ReadDefinitionInt(r[3]), ReadDefinitionInt(r[2]),
            ReadDefinitionInt(r[1]), ReadDefinitionInt(r[0]) != 0});
    return columns;
}

QList<ListRowRecord> ReadRowsText(QStringView text)
{
    QList<ListRowRecord> records;
    for (const QStringList &r : DefinitionRecords(text, RowFieldCount))
        records.append({ReadDefinitionInt(r[0]), ReadDefinitionInt(r[1]), ReadDefinitionInt(r[2]),
            ReadDefinitionInt(r[3]), ReadDefinitionInt(r[4]), r[5], r[6]});
    return records;
}

QString ColumnsTextOf(const QList<ListColumn> &columns)
{
    QString text;
    for (const ListColumn &c : columns)
        text += JoinDefinitionFields(
                    {QString::number(c.imageOnRight ? 1 : 0), QString::number(c.headerImage),
                        QString::number(c.alignment), QString::number(c.width), c.title})
            + u'\n';
    return text;
}

QString RowsTextOf(const QList<ListRowRecord> &records)
{
    QString text;
    for (const ListRowRecord &r : records)
        text += JoinDefinitionFields({QString::number(r.continuation), QString::number(r.icon),
                    QString::number(r.stateIcon), QString::number(r.indent),
                    QString::number(r.itemData), r.text, r.tip})
            + u'\n';
    return text;
}

QString TipStoreText(QStringView rowsText)
{
    QStringList fields;
    // Keeps two of the seven fields of each record, its continuation flag and its tip. For
    // example, three records give six fields.
    for (const QStringList &r : DefinitionRecords(rowsText, RowFieldCount))
        fields << r[0] << r[6];
    return JoinDefinitionFields(fields);
}

QStringList RowTipsOf(const QList<ListRowRecord> &records)
{
    QStringList tips;
    // A record with a nonzero flag adds a cell to the previous row, so only flag-0 records start
    // rows. For example, flags 0, 1, 0 give two tips.
    for (const ListRowRecord &record : records)
        if (record.continuation == 0)
            tips.append(record.tip);
    return tips;
}

} // namespace kw
