#pragma once

#include "core/results/SpreadsheetError.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>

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

// A workbook written a row at a time, sheet after sheet, every cell a text cell: for more rows
// than should be held at once. Memory stays the same however many rows go out. Nothing is
// there at `path` until Finish has answered Ok (written beside it, then renamed over it); a
// writer that goes unfinished leaves the old file as it was.
class TextWorkbookWriter final
{
public:
    // The most rows one sheet holds in the file format.
    static constexpr qsizetype SheetRowLimit = 1048576;

    explicit TextWorkbookWriter(const QString &path);
    ~TextWorkbookWriter();
    TextWorkbookWriter(const TextWorkbookWriter &) = delete;
    TextWorkbookWriter &operator=(const TextWorkbookWriter &) = delete;

    // Begins a sheet; the rows written from now on go there. A sheet's rows are all written
    // before the next begins.
    SpreadsheetStatus AddSheet(const QString &name);
    // The next row of the current sheet (at most SheetRowLimit of them).
    SpreadsheetStatus WriteRow(const QStringList &cells);
    SpreadsheetStatus WriteRow(std::span<const QStringView> cells);
    qsizetype RowsInSheet() const;
    SpreadsheetStatus Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace kw
