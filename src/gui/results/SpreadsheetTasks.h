#pragma once

#include "core/results/ListOperations.h"
#include "core/results/SpreadsheetError.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <thread>

namespace kw::gui {

// "保存数据" and "导入数据" of a result window: the file is chosen in a dialog owned by the
// window, the list is read at once on the GUI thread and the file written (or read) on a
// worker, with progress in the status bar, so that a list of 100,000 rows never freezes the
// window. A failure is told in a message box with the reason; a failed import leaves the list
// as it was. One task at a time: a second one while the first runs is refused with a notice.
class SpreadsheetTasks final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpreadsheetTasks)

public:
    // Receives the progress and outcome texts for the status bar.
    using Reporter = std::function<void(const QString &text)>;

    SpreadsheetTasks(QWidget *owner, Reporter reporter);
    // Stops the task that still runs (see Stop) and waits for its worker.
    ~SpreadsheetTasks() override;

    // The window that owns the dialogs and message boxes from now on.
    void SetOwner(QWidget *owner) { m_owner = owner; }

    // Asks for a file and saves `list` to it (".xlsx" appended unless the name has it). A file
    // that exists by that name is replaced only when the user agrees; otherwise the dialog
    // asks again.
    void SaveList(const ListOperations &list);
    void SaveListTo(const ListOperations &list, const QString &chosenPath);
    // Appends imported rows on the GUI thread; answers how many, or -1 when they could not be
    // added (the appender has told the user why).
    using Appender = std::function<int(const QList<QStringList> &rows)>;

    // Asks for a workbook and appends its rows (for a list of `columnCount` columns, numbered
    // by the appender) through `append`.
    void ImportInto(int columnCount, Appender append);
    void ImportFrom(const QString &path, int columnCount, Appender append);
    // The same into a list (which must outlive this object), numbered after its rows.
    void ImportInto(ListOperations &list);
    void ImportFrom(ListOperations &list, const QString &path);

    bool IsBusy() const { return m_worker.joinable(); }

    // The task running now, as the user reads it ("保存数据 → 文件名"), empty when none runs.
    QString RunningWork() const { return IsBusy() ? m_work : QString(); }
    // Stops the running task and waits for what must not be cut off: a save ends at once, its
    // temporary file removed and its target as it was; an import adds nothing (its reading,
    // which writes nothing, is not waited for). Finished tells Cancelled.
    void Stop();
    // Every task object of the process with a task running (GUI thread).
    static QList<SpreadsheetTasks *> Running();

Q_SIGNALS:
    // After a task ended, on the GUI thread: how it went and the file.
    void Finished(const kw::SpreadsheetStatus &status, const QString &path);

private:
    bool Begin();
    // Reports the end of a task: `doneText` when it went well, else `failedText` and a message
    // box titled `caption` (nothing when it was stopped).
    void End(const SpreadsheetStatus &status, const QString &path, const QString &caption,
        const QString &failedText, const QString &doneText);

    QPointer<QWidget> m_owner;
    Reporter m_reporter;
    std::thread m_worker; // joined when its task has ended
    std::atomic<bool> m_stop = false;
    bool m_saving = false; // the running task is a save
    QString m_work; // what the running task does, for the user
};

} // namespace kw::gui
