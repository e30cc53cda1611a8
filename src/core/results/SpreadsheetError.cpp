/*
 * Turns a workbook operation's status into the message shown to the user: each error has one
 * template, passed through ShownBy with the path put in place of %1, and any detail of the status
 * is appended in parentheses.
 */
#include "core/results/SpreadsheetError.h"

namespace kw {

QString SpreadsheetMessage(
    const SpreadsheetStatus &status, const QString &path, const TextShown &shown)
{
    QString text;
    switch (status.error) {
    case SpreadsheetError::None:
        // Success has no message, and any detail it carries is ignored.
        return {};
    case SpreadsheetError::CannotWrite:
        text = ShownBy(shown, QStringLiteral("无法写入文件 %1")).arg(path);
        break;
    case SpreadsheetError::CannotRead:
        text = ShownBy(shown, QStringLiteral("无法读取文件 %1")).arg(path);
        break;
    case SpreadsheetError::NotWorkbook:
        text = ShownBy(shown, QStringLiteral("%1 不是 Excel 工作簿 (.xlsx)")).arg(path);
        break;
    case SpreadsheetError::Damaged:
        text = ShownBy(shown, QStringLiteral("文件 %1 已损坏")).arg(path);
        break;
    case SpreadsheetError::TooLarge:
        text = ShownBy(shown, QStringLiteral("文件 %1 解压后过大，未读取")).arg(path);
        break;
    case SpreadsheetError::Cancelled:
        text = ShownBy(shown, QStringLiteral("已取消: %1")).arg(path);
        break;
    }
    // A Damaged status with detail "sheet: row number out of range" gets " (sheet: row number out
    // of range)" after the template's text.
    if (!status.detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(status.detail);
    return text;
}

} // namespace kw
