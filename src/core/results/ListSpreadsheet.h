#pragma once

#include "core/results/ListOperations.h"
#include "core/results/SpreadsheetError.h"
#include "core/results/SpreadsheetReader.h"
#include "core/results/SpreadsheetWriter.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kw {

// The one sheet every saved list has.
QString ListSheetName();

// The file a save writes for the name the user chose: ".xlsx" appended unless the name already
// ends in it, in any case.
QString WorkbookPathFor(const QString &chosen);

// What a save writes: the list's column titles, then every row with all its columns. Read
// from the list at once, so the writing can run on another thread while the list changes.
QList<QStringList> ListSheetTexts(const ListOperations &list);

// Saves texts taken by ListSheetTexts to `path` (already with its ".xlsx"). Progress counts the
// list's rows (the titles left out).
SpreadsheetStatus SaveListTexts(const QList<QStringList> &texts, const QString &path,
                                const SpreadsheetProgress &progress = {});

// The rows an import adds to a list of `columnCount` columns: every sheet row after the first
// whose column-1 cell is a non-empty text cell, with the texts of its columns 1 onwards (a
// cell that holds no text gives an empty text; columns beyond the list's are dropped). Column
// 0 is left empty for the row's number.
QList<QStringList> ImportedRows(const SheetContent &sheet, int columnCount);

// Reads the first sheet of the workbook at `path` and answers the rows an import adds to a list
// of `columnCount` columns (ImportedRows); nothing on failure.
SpreadsheetStatus ReadRowsToImport(const QString &path, int columnCount, QList<QStringList> *rows);

// Reads the first sheet of the workbook at `path` and appends its rows to `list` by the rule
// of ImportedRows, numbering them in column 0 after the rows already there (row d gets d + 1).
// The whole file is read before the list is touched: a failed import leaves it as it was.
// `added`, when given, receives the number of rows appended.
SpreadsheetStatus ImportWorkbook(const QString &path, ListOperations &list, int *added = nullptr);

// Appends rows made by ImportedRows and numbers them.
int AppendNumberedRows(ListOperations &list, const QList<QStringList> &rows);

} // namespace kw
