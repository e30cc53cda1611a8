#include "gui/results/SpreadsheetTasks.h"

#include "core/results/ListSpreadsheet.h"
#include "gui/ui/FileDialogs.h"
#include "gui/ui/MessageBoxes.h"

#include <QMetaObject>

using namespace Qt::StringLiterals;

namespace kw::gui {
namespace {

const QString WorkbookFilter = u"Excel(*.xlsx)"_s;

} // namespace

SpreadsheetTasks::SpreadsheetTasks(QWidget *owner, Reporter reporter)
    : m_owner(owner)
    , m_reporter(std::move(reporter))
{
}

SpreadsheetTasks::~SpreadsheetTasks()
{
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

bool SpreadsheetTasks::Begin()
{
    if (!IsBusy())
        return true;
    m_reporter(u"正在处理上一个文件，请稍候"_s);
    return false;
}

void SpreadsheetTasks::End(const SpreadsheetStatus &status, const QString &path,
                           const QString &caption, const QString &doneText)
{
    if (m_worker.joinable())
        m_worker.join();
    if (status.Ok()) {
        m_reporter(doneText);
    } else if (status.error != SpreadsheetError::Cancelled) {
        m_reporter(caption + u"失败"_s);
        ShowMessageBox(m_owner, {SpreadsheetMessage(status, path), caption, QMessageBox::Ok,
                                 QMessageBox::Warning});
    }
    Q_EMIT Finished(status, path);
}

void SpreadsheetTasks::SaveList(const ListOperations &list)
{
    if (IsBusy()) {
        Begin();
        return;
    }
    const QString chosen = AskFileName(m_owner, FileDialogMode::Save, WorkbookFilter);
    if (!chosen.isEmpty())
        SaveListTo(list, chosen);
}

void SpreadsheetTasks::SaveListTo(const ListOperations &list, const QString &chosenPath)
{
    if (!Begin())
        return;
    const QString path = WorkbookPathFor(chosenPath);
    m_reporter(u"正在保存数据"_s);
    // The list as it is now; the worker never touches it.
    QList<QStringList> texts = ListSheetTexts(list);
    m_stop = false;
    m_worker = std::thread([this, path, texts = std::move(texts)] {
        const SpreadsheetStatus status
            = SaveListTexts(texts, path, [this](qsizetype done, qsizetype total) {
                  if (m_stop)
                      return false;
                  const QString text = u"正在保存数据 %1/%2"_s.arg(done).arg(total);
                  QMetaObject::invokeMethod(this, [this, text] { m_reporter(text); },
                                            Qt::QueuedConnection);
                  return true;
              });
        const qsizetype rows = texts.size() - 1;
        QMetaObject::invokeMethod(
            this,
            [this, status, path, rows] {
                End(status, path, u"保存数据"_s, u"保存完毕: %1 行 → %2"_s.arg(rows).arg(path));
            },
            Qt::QueuedConnection);
    });
}

void SpreadsheetTasks::ImportInto(int columnCount, Appender append)
{
    if (IsBusy()) {
        Begin();
        return;
    }
    const QString path = AskFileName(m_owner, FileDialogMode::Open, WorkbookFilter);
    if (!path.isEmpty())
        ImportFrom(path, columnCount, std::move(append));
}

void SpreadsheetTasks::ImportFrom(const QString &path, int columnCount, Appender append)
{
    if (!Begin())
        return;
    m_reporter(u"正在导入数据"_s);
    m_stop = false;
    m_worker = std::thread([this, path, columnCount, append = std::move(append)] {
        QList<QStringList> rows;
        const SpreadsheetStatus status = ReadRowsToImport(path, columnCount, &rows);
        QMetaObject::invokeMethod(
            this,
            [this, status, path, append, rows = std::move(rows)] {
                const int added = status.Ok() ? append(rows) : 0;
                if (added < 0) { // refused by the list, which has told why
                    if (m_worker.joinable())
                        m_worker.join();
                    Q_EMIT Finished(SpreadsheetStatus{SpreadsheetError::CannotWrite, {}}, path);
                    return;
                }
                End(status, path, u"导入数据"_s, u"导入完毕: %1 行"_s.arg(added));
            },
            Qt::QueuedConnection);
    });
}

void SpreadsheetTasks::ImportInto(ListOperations &list)
{
    ImportInto(list.ColumnCount(), [&list](const QList<QStringList> &rows) {
        return AppendNumberedRows(list, rows);
    });
}

void SpreadsheetTasks::ImportFrom(ListOperations &list, const QString &path)
{
    ImportFrom(path, list.ColumnCount(), [&list](const QList<QStringList> &rows) {
        return AppendNumberedRows(list, rows);
    });
}

} // namespace kw::gui
