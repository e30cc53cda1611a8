/*
 * Moves a list's rows to and from a one-sheet workbook. A save first takes a snapshot with
 * ListSheetTexts and then writes it with SaveListTexts. An import reads the first sheet in
 * ReadRowsToImport and filters it through ImportedRows; AppendNumberedRows then adds and numbers
 * the rows, so the list is touched only after the whole file has been read.
 */
#include "core/results/ListSpreadsheet.h"

using namespace Qt::StringLiterals;

namespace kw {

QString ListSheetName()
{
    return u"分析"_s;
}

QString WorkbookPathFor(const QString &chosen)
{
    // "a.XLSX" stays as it is, while "a" and "a.xls" get ".xlsx" appended.
    if (chosen.endsWith(u".xlsx"_s, Qt::CaseInsensitive))
        return chosen;
    return chosen + u".xlsx"_s;
}

QList<QStringList> ListSheetTexts(const ListOperations &list)
{
    const int columns = list.ColumnCount();
    QList<QStringList> texts;
    const int rows = list.RowCount();
    texts.reserve(rows + 1);
    QStringList titles;
    for (int c = 0; c < columns; ++c)
        titles.append(list.GetColumnTitle(c));
    texts.append(titles);
    for (int r = 0; r < rows; ++r) {
        QStringList row = list.RowTexts(r);
        if (row.isEmpty())
            break; // the list got shorter while it was read
        // Pads short rows with empty texts and cuts long ones, so every row has as many entries as
        // the title row.
        row.resize(columns);
        texts.append(std::move(row));
    }
    return texts;
}

SpreadsheetStatus SaveListTexts(const QList<QStringList> &texts, const QString &path,
                                const SpreadsheetProgress &progress)
{
    if (!progress)
        return WriteTextWorkbook(path, ListSheetName(), texts);
    // Told in the list's rows, the title row left out.
    return WriteTextWorkbook(path, ListSheetName(), texts,
                             [&progress](qsizetype done, qsizetype total) {
                                 // With 101 texts (a title row and 100 rows), the writer's 1 of
                                 // 101 is reported as 0 of 100, and 101 of 101 as 100 of 100.
                                 return progress(std::max<qsizetype>(done - 1, 0), total - 1);
                             });
}

QList<QStringList> ImportedRows(const SheetContent &sheet, int columnCount)
{
    QList<QStringList> rows;
    if (sheet.lastRow <= 1)
        return rows;
    const int columns = std::min(sheet.lastColumn, columnCount);
    for (const SheetRow &stored : sheet.rows) {
        // Index 0 is the title row, which an import skips.
        if (stored.index < 1)
            continue;
        const SheetCell *keyword = stored.Cell(1);
        if (!keyword || !keyword->isText || keyword->text.isEmpty())
            continue;
        // At least two entries, so column 1 exists even for a list with fewer columns; column 0
        // stays empty. With columnCount 18 and lastColumn 20, the cells of columns 1 to 17 are
        // kept.
        QStringList texts(std::max(columns, 2));
        for (const SheetCell &cell : stored.cells)
            if (cell.column >= 1 && cell.column < columns && cell.isText)
                texts[cell.column] = cell.text;
        rows.append(std::move(texts));
    }
    return rows;
}

int AppendNumberedRows(ListOperations &list, const QList<QStringList> &rows)
{
    if (rows.isEmpty())
        return 0;
    const int first = list.AppendRows(rows);
    if (first < 0)
        return 0;
    QList<CellText> numbers;
    numbers.reserve(rows.size());
    // Numbers continue the list: with 5 rows already there, first is 5 and the new rows get "6",
    // "7" and so on in column 0.
    for (int i = 0; i < rows.size(); ++i)
        numbers.append({first + i, 0, QString::number(first + i + 1)});
    list.SetCellTexts(numbers);
    return int(rows.size());
}

SpreadsheetStatus ReadRowsToImport(const QString &path, int columnCount, QList<QStringList> *rows)
{
    // Cleared first, so a failed read leaves no rows.
    rows->clear();
    SheetContent sheet;
    if (SpreadsheetStatus status = ReadFirstSheet(path, &sheet, columnCount); !status.Ok())
        return status;
    *rows = ImportedRows(sheet, columnCount);
    return {};
}

SpreadsheetStatus ImportWorkbook(const QString &path, ListOperations &list, int *added)
{
    if (added)
        *added = 0;
    QList<QStringList> rows;
    if (SpreadsheetStatus status = ReadRowsToImport(path, list.ColumnCount(), &rows); !status.Ok())
        return status;
    const int count = AppendNumberedRows(list, rows);
    if (added)
        *added = count;
    return {};
}

} // namespace kw
