#pragma once

#include "core/results/SpreadsheetError.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kw {

// The most characters a cell holds in the file format, as stored (the format's escapes
// included); a text that would store longer is cut to fit.
inline constexpr qsizetype CellTextLimit = 32767;

// Told how far a write has come (rows written, rows in all); answering false stops it.
using SpreadsheetProgress = std::function<bool(qsizetype done, qsizetype total)>;

// Writes an .xlsx workbook of one sheet named `sheetName`: rows[i][j] into cell (i, j), every
// cell a text cell (numbers and texts that look like formulas included). The workbook is
// written to a temporary file beside `path` and renamed over it once complete, so a failed or
// stopped write never destroys the file that was there. A file replaced keeps its permissions;
// a new one gets those of any new file (the umask's).
SpreadsheetStatus WriteTextWorkbook(const QString &path, const QString &sheetName,
                                    const QList<QStringList> &rows,
                                    const SpreadsheetProgress &progress = {});

} // namespace kw
