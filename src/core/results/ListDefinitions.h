#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kw {

// One column of a list as its column-definition text gives it.
struct ListColumn
{
    QString title;
    int width = 0;
    int alignment = 0; // 0 left, 1 centre, 2 right; any other value shows left
    int headerImage = -1; // index into the header images, -1 none
    bool imageOnRight = false;

    friend bool operator==(const ListColumn &, const ListColumn &) = default;
};

// One record of a rows text: a new row (continuation 0) or the next cell of the row last added.
// The integers are as written; whether an icon or state index is used depends on the images the
// list has (see ResultTable::LoadRowsText).
struct ListRowRecord
{
    int continuation = 0;
    int icon = -1;
    int stateIcon = -1;
    int indent = 0;
    int itemData = 0;
    QString text;
    QString tip;

    friend bool operator==(const ListRowRecord &, const ListRowRecord &) = default;
};

inline constexpr int ColumnFieldCount = 5;
inline constexpr int RowFieldCount = 7;

// Column-definition text: five fields per column (image on the right, header image, alignment,
// width, title), columns in display order; an incomplete last record is ignored.
QList<ListColumn> ReadColumnsText(QStringView text);

// Rows text: seven fields per record (continuation flag, icon, state icon, indent, item data,
// text, info tip); an incomplete last record is ignored.
QList<ListRowRecord> ReadRowsText(QStringView text);

// The definition texts of columns and records, as the readers above read them back. Each
// record ends with a line feed (the empty field this leaves at the end is ignored).
QString ColumnsTextOf(const QList<ListColumn> &columns);
QString RowsTextOf(const QList<ListRowRecord> &records);

// The info-tip store that replaces a rows text once its rows are loaded: for every record in
// order its continuation flag and its tip, two fields each.
QString TipStoreText(QStringView rowsText);

// The tips of the rows a rows text adds, in row order: the tip of every record whose flag is 0.
QStringList RowTipsOf(const QList<ListRowRecord> &records);

} // namespace kw
