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
    // Stops a save that still runs (its target stays as it was) and waits for the worker.
    ~SpreadsheetTasks() override;

    // Asks for a file and saves `list` to it (".xlsx" appended unless the name has it).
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

Q_SIGNALS:
    // After a task ended, on the GUI thread: how it went and the file.
    void Finished(const kw::SpreadsheetStatus &status, const QString &path);

private:
    bool Begin();
    void End(const SpreadsheetStatus &status, const QString &path, const QString &caption,
             const QString &doneText);

    QPointer<QWidget> m_owner;
    Reporter m_reporter;
    std::thread m_worker; // joined when its task has ended
    std::atomic<bool> m_stop = false;
};

} // namespace kw::gui
