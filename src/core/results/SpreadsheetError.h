#pragma once

#include "core/runtime/TextShown.h"

#include <QMetaType>
#include <QString>

namespace kw {

// How reading or writing a workbook ended.
enum class SpreadsheetError {
    None,
    CannotWrite, // the file (or its temporary sibling) could not be written
    CannotRead, // no such file, a folder, no permission
    NotWorkbook, // readable, but no .xlsx workbook
    Damaged, // a workbook whose parts are cut, corrupt or malformed
    TooLarge, // a part that would unpack beyond the sane limits
    Cancelled, // stopped by the caller
};

// The outcome of a workbook operation: what went wrong and the particulars (file, part, the
// system's or library's words), for a message to the user.
struct SpreadsheetStatus
{
    SpreadsheetError error = SpreadsheetError::None;
    QString detail;

    bool Ok() const { return error == SpreadsheetError::None; }
};

// The message a user is shown for a failed operation on `path`: Chinese, or its words as
// `shown` shows them.
QString SpreadsheetMessage(
    const SpreadsheetStatus &status, const QString &path, const TextShown &shown = {});

} // namespace kw

Q_DECLARE_METATYPE(kw::SpreadsheetStatus)
