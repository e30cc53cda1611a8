/*
 * Runs a result window's workbook save and import on a worker thread, one task per object at a
 * time, and reports progress through the reporter and the outcome through End and Finished.
 * SaveList and ImportInto ask for a file first and hand over to SaveListTo and ImportFrom. Those
 * call Begin, which refuses a new task while m_worker is still joinable. The worker posts each
 * progress text and its final outcome back to this object with queued invokeMethod calls, so
 * m_reporter, the message box and the appender run on the GUI thread. AllTasks lets Running find
 * every object whose task has not been joined yet.
 */
#include "gui/results/SpreadsheetTasks.h"

#include "core/results/ListSpreadsheet.h"
#include "gui/ui/FileDialogs.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/Translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kw::gui {
namespace {

const QString WorkbookFilter = u"Excel(*.xlsx)"_s;

// Every task object that exists (GUI thread). Never destroyed: task objects of windows that
// are static themselves leave it during the process's own exit.
QSet<SpreadsheetTasks *> &AllTasks()
{
    // Built on first use, whichever task object is constructed first, and reached through this
    // pointer from then on.
    static auto *tasks = new QSet<SpreadsheetTasks *>;
    return *tasks;
}

} // namespace

SpreadsheetTasks::SpreadsheetTasks(QWidget *owner, Reporter reporter)
    : m_owner(owner)
    , m_reporter(std::move(reporter))
{
    // Registered for Running; the destructor takes it out again before it joins the worker.
    AllTasks().insert(this);
}

SpreadsheetTasks::~SpreadsheetTasks()
{
    AllTasks().remove(this);
    // Set before the join so that a running save's progress callback returns false and the writer
    // gives up instead of writing to the end.
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

QList<SpreadsheetTasks *> SpreadsheetTasks::Running()
{
    QList<SpreadsheetTasks *> running;
    for (SpreadsheetTasks *tasks : AllTasks())
        if (tasks->IsBusy())
            running.append(tasks);
    return running;
}

void SpreadsheetTasks::Stop()
{
    if (!IsBusy())
        return;
    // An import is not joined here: its queued result sees the flag, adds nothing and ends as
    // Cancelled, and End joins it then.
    m_stop = true;
    // The writer sees the stop within a thousand rows and removes its temporary file.
    if (m_saving)
        m_worker.join();
}

// Answers true when no worker is joinable; busy lasts until End, or the refusal path of an import,
// joins the worker, which may be after the thread itself has finished.
bool SpreadsheetTasks::Begin()
{
    if (!IsBusy())
        return true;
    m_reporter(QCoreApplication::translate("kwdesk", "正在处理上一个文件，请稍候"));
    return false;
}

void SpreadsheetTasks::End(const SpreadsheetStatus &status, const QString &path,
    const QString &caption, const QString &failedText, const QString &doneText)
{
    // The posted End is the worker's last statement, so this join returns soon; afterwards IsBusy
    // is false before Finished goes out.
    if (m_worker.joinable())
        m_worker.join();
    if (status.Ok()) {
        m_reporter(doneText);
    } else if (status.error != SpreadsheetError::Cancelled) {
        m_reporter(failedText);
        ShowMessageBox(m_owner,
            {SpreadsheetMessage(status, path, Shown), caption, QMessageBox::Ok,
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
    // The dialog itself does not ask about replacing: the name it confirms may not be the
    // file written (".xlsx" added).
    for (;;) {
        const QString chosen = AskFileName(m_owner, FileDialogMode::Save, WorkbookFilter);
        if (chosen.isEmpty())
            return;
        // The check is made on the name with ".xlsx" added, the file that will be written; a
        // directory by that name is not asked about.
        const QFileInfo target(WorkbookPathFor(chosen));
        if (!target.exists() || target.isDir()
            || ShowMessageBox(m_owner,
                   {QCoreApplication::translate("kwdesk", "%1 已存在。\n要替换它吗？")
                           .arg(target.fileName()),
                       QCoreApplication::translate("kwdesk", "保存数据"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning})
                == QMessageBox::Yes) {
            // The name goes on as chosen; SaveListTo adds the suffix itself.
            SaveListTo(list, chosen);
            return;
        }
    }
}

void SpreadsheetTasks::SaveListTo(const ListOperations &list, const QString &chosenPath)
{
    if (!Begin())
        return;
    const QString path = WorkbookPathFor(chosenPath);
    m_reporter(QCoreApplication::translate("kwdesk", "正在保存数据"));
    // The list as it is now; the worker never touches it.
    QList<QStringList> texts = ListSheetTexts(list);
    // Reset for this task, since a Stop of an earlier one left it set.
    m_stop = false;
    m_saving = true;
    m_work = QCoreApplication::translate("kwdesk", "保存数据 → %1").arg(QFileInfo(path).fileName());
    m_worker = std::thread([this, path, texts = std::move(texts)] {
        const SpreadsheetStatus status
            = SaveListTexts(texts, path, [this](qsizetype done, qsizetype total) {
                  if (m_stop)
                      return false;
                  const QString text = QCoreApplication::translate("kwdesk", "正在保存数据 %1/%2")
                                           .arg(done)
                                           .arg(total);
                  QMetaObject::invokeMethod(
                      this, [this, text] { m_reporter(text); }, Qt::QueuedConnection);
                  return true;
              });
        // The reported count is one less than the text rows: 101 text rows report 100 rows.
        const qsizetype rows = texts.size() - 1;
        // Queued with this object as context, so the call is dropped if the object is deleted
        // first.
        QMetaObject::invokeMethod(
            this,
            [this, status, path, rows] {
                End(status, path, QCoreApplication::translate("kwdesk", "保存数据"),
                    QCoreApplication::translate("kwdesk", "保存数据失败"),
                    QCoreApplication::translate("kwdesk", "保存完毕: %1 行 → %2")
                        .arg(rows)
                        .arg(path));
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
    m_reporter(QCoreApplication::translate("kwdesk", "正在导入数据"));
    m_stop = false;
    // Marks this task as an import, so Stop does not wait for its read.
    m_saving = false;
    m_work = QCoreApplication::translate("kwdesk", "导入数据 ← %1").arg(QFileInfo(path).fileName());
    m_worker = std::thread([this, path, columnCount, append = std::move(append)] {
        QList<QStringList> rows;
        // The whole workbook is read before anything is handed back; the reader gets no stop
        // callback, so a stop takes effect only when the rows arrive.
        const SpreadsheetStatus status = ReadRowsToImport(path, columnCount, &rows);
        QMetaObject::invokeMethod(
            this,
            [this, status, path, append, rows = std::move(rows)] {
                if (m_stop) { // stopped while it read: nothing is added
                    End({SpreadsheetError::Cancelled, {}}, path, {}, {}, {});
                    return;
                }
                // The appender runs only on a read that went well; a failed read adds nothing and
                // End reports why.
                const int added = status.Ok() ? append(rows) : 0;
                if (added < 0) { // refused by the list, which has told why
                    // Joined here instead of in End, so the task ends as not busy without a second
                    // message; Finished reports the refusal as CannotWrite.
                    if (m_worker.joinable())
                        m_worker.join();
                    Q_EMIT Finished(SpreadsheetStatus {SpreadsheetError::CannotWrite, {}}, path);
                    return;
                }
                End(status, path, QCoreApplication::translate("kwdesk", "导入数据"),
                    QCoreApplication::translate("kwdesk", "导入数据失败"),
                    QCoreApplication::translate("kwdesk", "导入完毕: %1 行").arg(added));
            },
            Qt::QueuedConnection);
    });
}

void SpreadsheetTasks::ImportInto(ListOperations &list)
{
    ImportInto(list.ColumnCount(),
        [&list](const QList<QStringList> &rows) { return AppendNumberedRows(list, rows); });
}

void SpreadsheetTasks::ImportFrom(ListOperations &list, const QString &path)
{
    ImportFrom(path, list.ColumnCount(),
        [&list](const QList<QStringList> &rows) { return AppendNumberedRows(list, rows); });
}

} // namespace kw::gui
