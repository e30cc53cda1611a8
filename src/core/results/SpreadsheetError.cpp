#include "core/results/SpreadsheetError.h"

namespace kw {

QString SpreadsheetMessage(const SpreadsheetStatus &status, const QString &path)
{
    QString text;
    switch (status.error) {
    case SpreadsheetError::None:
        return {};
    case SpreadsheetError::CannotWrite:
        text = QStringLiteral("无法写入文件 %1").arg(path);
        break;
    case SpreadsheetError::CannotRead:
        text = QStringLiteral("无法读取文件 %1").arg(path);
        break;
    case SpreadsheetError::NotWorkbook:
        text = QStringLiteral("%1 不是 Excel 工作簿 (.xlsx)").arg(path);
        break;
    case SpreadsheetError::Damaged:
        text = QStringLiteral("文件 %1 已损坏").arg(path);
        break;
    case SpreadsheetError::TooLarge:
        text = QStringLiteral("文件 %1 解压后过大，未读取").arg(path);
        break;
    case SpreadsheetError::Cancelled:
        text = QStringLiteral("已取消: %1").arg(path);
        break;
    }
    if (!status.detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(status.detail);
    return text;
}

} // namespace kw
