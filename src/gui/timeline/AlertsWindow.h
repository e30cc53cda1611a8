#pragma once

#include "core/tracking/TrackAlerts.h"
#include "gui/results/ResultForm.h"

#include <QList>

#include <memory>

class QTimer;

namespace kw {
class SerialTasks;
}

namespace kw::gui {

// 提醒: the alerts of the tracking rounds that this window has not shown before. At Follow the
// alerts written to alerts.jsonl since the ones shown last (alerts.shown) are read, and from then
// on the file is looked at every few seconds, so that a round that ends while the program runs
// brings its alerts at once. Each alert is a row (序号, 时间, 关键词, 提醒, 之前, 之后) with the
// row actions on its keyword. The alerts come in counted as new until MarkShown (the window
// opened), which notes in alerts.shown that they were shown.
//
// The file is read and alerts.shown written on a thread of the window's own, in order; the GUI
// thread only puts the rows in.
class AlertsWindow final : public ResultForm
{
public:
    // How often the file is looked at, in milliseconds.
    static constexpr int PollInterval = 2000;

    AlertsWindow();
    ~AlertsWindow() override;

    // Reads the alerts not shown yet, then follows the file (again: from where it was). GUI
    // thread.
    void Follow();
    // Notes that the alerts listed so far have been shown: they are not new from now on, nor
    // at the next start. GUI thread.
    void MarkShown();
    // Alerts listed that have not been marked shown.
    int NewCount() const { return m_newCount; }
    // True from Follow until the first read has been put in.
    bool IsReading() const { return m_firstRead; }
    // The alerts listed, in the order they came in.
    const QList<TrackAlert> &Alerts() const { return m_alerts; }
    // Waits until the reads and writes handed to the window's thread have been done (tests, the
    // program's end).
    bool WaitUntilIdle(int milliseconds);

    // The row actions take the selected alert's keyword.
    QString ActionKeyword() const override;
    // Raised when alerts not shown before have come in; `count` is how many are new now.
    CKavEvent<void(int count)> NewAlerts;

protected:
    // The list exists only from the window's first opening on: the alerts that came before are
    // put in then.
    void CreateControlsAfterList(QWidget *groupBox) override;

private:
    struct Link;

    // Puts in the rows of the alerts from `first` on.
    void AppendRows(qsizetype first);

    void ReadMore();
    void Put(const QList<TrackAlert> &alerts, qint64 end);

    std::shared_ptr<Link> m_link; // shared with the reads
    std::unique_ptr<SerialTasks> m_tasks; // reads alerts.jsonl, writes alerts.shown
    QTimer *m_poll = nullptr; // owned by m_context
    std::unique_ptr<QObject> m_context; // owns m_poll
    QList<TrackAlert> m_alerts;
    qint64 m_listedEnd = -1; // where the alerts listed end in the file; -1: not read yet
    int m_newCount = 0;
    bool m_firstRead = false;
    bool m_reading = false; // a read is on its way
};

} // namespace kw::gui
