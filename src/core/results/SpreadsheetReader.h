#pragma once

#include "core/results/SpreadsheetError.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kw {

// The size of a sheet in the file format: a reference beyond it is a damaged file.
inline constexpr int SheetRowLimit = 1048576;
inline constexpr int SheetColumnLimit = 16384;

// One cell of a sheet as it was stored: a text cell (shared string, inline string, rich text,
// or a formula's cached text result) or anything else (numbers, dates, booleans, errors).
struct SheetCell
{
    int column = 0;
    bool isText = false;
    QString text; // for text cells
};

// A stored row: its 0-based index and its cells in column order.
struct SheetRow
{
    int index = 0;
    QList<SheetCell> cells;

    const SheetCell *Cell(int column) const;
};

// The first sheet of a workbook: its stored rows in row order, and the last used row and
// column, each plus one (0 for an empty sheet).
struct SheetContent
{
    QList<SheetRow> rows;
    int lastRow = 0;
    int lastColumn = 0;
};

// What one workbook may hold in all, whatever each of its parts claims: the bytes unpacked from
// all the parts read together, and the shared strings and cells (those holding a value)
// together. A workbook past either is refused as a damaged file. The defaults leave room for
// the two large parts (strings and sheet) each at the package's part limit, and for far more
// rows than a list of this program holds.
struct WorkbookBudget
{
    qint64 unpackedBytes = 400LL * 1024 * 1024;
    qint64 items = 8'000'000;
};

// Reads the first sheet of an .xlsx workbook, in the workbook's own sheet order (workbook.xml
// and its relationships, not the names of the files in the package). Cell references may be
// missing (a cell then follows the one before it; a row the row before it) and rows may skip
// numbers. A document type declaration is refused, so no entity is ever expanded; a part that
// nests beyond reason is a damaged file.
//
// Cells at or beyond `columnLimit` are counted in lastColumn but not kept (a reader that needs
// a few columns of a wide sheet keeps only those). Each part is read once, however often the
// relationships name it, and the whole file is held to `budget`.
SpreadsheetStatus ReadFirstSheet(const QString &path, SheetContent *sheet,
    int columnLimit = SheetColumnLimit, const WorkbookBudget &budget = {});
SpreadsheetStatus ReadFirstSheetFromData(const QByteArray &data, SheetContent *sheet,
    int columnLimit = SheetColumnLimit, const WorkbookBudget &budget = {});

// Reads a sheet part's XML directly, with the shared strings part's XML (may be empty): the
// parser behind ReadFirstSheet, for tests and fuzzing. The budget's items count here too.
SpreadsheetStatus ReadSheetXml(const QByteArray &sheetXml, const QByteArray &sharedStringsXml,
    SheetContent *sheet, int columnLimit = SheetColumnLimit, const WorkbookBudget &budget = {});

} // namespace kw
