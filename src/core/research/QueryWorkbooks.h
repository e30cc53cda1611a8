#pragma once

#include "core/research/MemoryQueryTarget.h"
#include "core/results/SpreadsheetError.h"

#include <QString>

namespace kw {

// Saves the five lists of a finished query as the window's "保存数据" writes them, to
// DIR/summary.xlsx, DIR/related.xlsx, DIR/category.xlsx, DIR/pandaTable.xlsx and
// DIR/pandaList.xlsx; DIR is made when missing. Stops at the first failure and names its file
// in `failedPath`.
SpreadsheetStatus SaveQueryWorkbooks(const MemoryQueryTarget &target, const QString &directory,
                                     QString *failedPath = nullptr);

} // namespace kw
