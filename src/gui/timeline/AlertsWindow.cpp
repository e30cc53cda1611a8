/*
 * Lists tracking alerts by reading alerts.jsonl from a byte offset on the SerialTasks thread and
 * putting the alerts read into the list on the GUI thread. Follow starts the reads and the poll
 * timer. Each ReadMore posts one read, and Put records the new end offset, appends rows and raises
 * NewAlerts. MarkShown posts the write of that offset to alerts.shown on the same serial thread,
 * so it is done after the reads posted before it. Background work reaches the window only through
 * the shared Link, whose pointer the destructor clears.
 */
#include "gui/timeline/AlertsWindow.h"

#include "core/concurrency/SerialTasks.h"
#include "core/settings/Settings.h"
#include "core/tracking/AlertRows.h"
#include "gui/ui/GuiThread.h"
#include "gui/ui/Translation.h"

#include <QCoreApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kw::gui {

// What the reads hold of the window: the window while it exists (GUI thread only).
struct AlertsWindow::Link
{
    AlertsWindow *window = nullptr;
};

AlertsWindow::AlertsWindow()
    : ResultForm(ResultWindowKind::Alerts)
    , m_link(std::make_shared<Link>())
    , m_tasks(std::make_unique<SerialTasks>())
    , m_context(std::make_unique<QObject>())
{
    m_link->window = this;
    // Parented to m_context, which deletes it; m_context is also the connection's context, so no
    // timeout reaches ReadMore once it is gone.
    m_poll = new QTimer(m_context.get());
    m_poll->setInterval(PollInterval);
    QObject::connect(m_poll, &QTimer::timeout, m_context.get(), [this] { ReadMore(); });
}

AlertsWindow::~AlertsWindow()
{
    // Cleared first, so a read or write answer still posted to the GUI thread finds no window.
    m_link->window = nullptr;
    m_tasks.reset(); // a write of alerts.shown still queued is done first
}

void AlertsWindow::Follow()
{
    // Only before any read has ended: a later Follow goes on from m_listedEnd, and IsReading stays
    // false.
    if (m_listedEnd < 0)
        m_firstRead = true;
    ReadMore();
    m_poll->start();
}

void AlertsWindow::ReadMore()
{
    if (m_reading)
        return; // the next poll asks again
    m_reading = true;
    const Settings &settings = Settings::Current();
    m_tasks->Post(
        [link = m_link, from = m_listedEnd, log = settings.DataFilePath(u"alerts.jsonl"_s),
            shown = settings.DataFilePath(u"alerts.shown"_s)] {
            qint64 end = 0;
            const QList<TrackAlert> alerts
                = ReadTrackAlerts(log, from < 0 ? ShownAlertsEnd(shown) : from, &end);
            // Put runs only while link->window is set; an answer arriving after the window is gone
            // is dropped.
            PostToGuiThread([link, alerts, end] {
                if (link->window)
                    link->window->Put(alerts, end);
            });
        });
}

void AlertsWindow::Put(const QList<TrackAlert> &alerts, qint64 end)
{
    // Cleared even when nothing new came, so the next poll reads again from the new end.
    m_reading = false;
    m_firstRead = false;
    m_listedEnd = end;
    if (alerts.isEmpty())
        return;
    // The first new alert's index in m_alerts; its row is numbered first + 1.
    const qsizetype first = m_alerts.size();
    m_alerts.append(alerts);
    AppendRows(first);
    m_newCount += int(alerts.size());
    NewAlerts.Raise(this, m_newCount);
}

void AlertsWindow::AppendRows(qsizetype first)
{
    // Before the list exists the alerts are only kept; CreateControlsAfterList adds their rows
    // later.
    if (!List().IsCreated())
        return;
    QList<QStringList> rows;
    rows.reserve(m_alerts.size() - first);
    for (qsizetype i = first; i < m_alerts.size(); ++i)
        rows.append(AlertRowCells(m_alerts[i], int(i + 1), Shown));
    List().AppendRows(rows);
}

void AlertsWindow::CreateControlsAfterList(QWidget *groupBox)
{
    Q_UNUSED(groupBox);
    // A list made again (the window closed and opened) has kept its rows.
    AppendRows(List().RowCount());
}

void AlertsWindow::MarkShown()
{
    // Nothing to note without new alerts, or before any read has given an offset.
    if (m_newCount == 0 || m_listedEnd < 0)
        return;
    // Zeroed at once, before the write is done; a failed write is only told in a status message.
    m_newCount = 0;
    m_tasks->Post([link = m_link, end = m_listedEnd,
                      shown = Settings::Current().DataFilePath(u"alerts.shown"_s)] {
        const QString error = SetShownAlertsEnd(shown, end);
        if (!error.isEmpty())
            PostToGuiThread([link, error] {
                if (link->window)
                    link->window->StatusMessage.Raise(link->window,
                        QCoreApplication::translate("kwdesk", "未能记下已看过的提醒：") + error);
            });
    });
}

bool AlertsWindow::WaitUntilIdle(int milliseconds)
{
    return m_tasks->WaitUntilIdle(milliseconds);
}

QString AlertsWindow::ActionKeyword() const
{
    const int row = List().GetSelectedRow();
    // Empty when no row is selected.
    return row < 0 ? QString() : List().GetCellText(row, AlertColumn::Keyword);
}

} // namespace kw::gui
