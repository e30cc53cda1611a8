/*
 * Saves each list of a finished in-memory query as its own xlsx workbook in one directory, made
 * first, stopping at the first list that fails.
 */
#include "core/research/QueryWorkbooks.h"

#include "core/results/ListSpreadsheet.h"

#include <QDir>

namespace kw {

SpreadsheetStatus SaveQueryWorkbooks(const MemoryQueryTarget &target, const QString &directory,
                                     QString *failedPath)
{
    const QDir dir(directory);
    // mkpath makes missing parents too; when it fails, the directory itself is the failed path.
    if (!dir.mkpath(QStringLiteral("."))) {
        if (failedPath)
            *failedPath = directory;
        return {SpreadsheetError::CannotWrite, QStringLiteral("无法创建文件夹")};
    }
    for (const ResultListKind kind : QueryListKinds) {
        const QString path = dir.filePath(ListKey(kind) + QStringLiteral(".xlsx"));
        if (SpreadsheetStatus status = SaveListTexts(ListSheetTexts(target.Table(kind)), path);
            !status.Ok()) {
            if (failedPath)
                *failedPath = path;
            return status;
        }
    }
    return {};
}

} // namespace kw
