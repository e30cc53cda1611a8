// The main window's part in tracking: 跟踪关键词 / 取消跟踪, the favourites' marks of the tracked
// keywords and the count of new alerts.

#include "gui/app/MainWindow.h"

#include "core/timeline/TimelineStore.h"
#include "core/tracking/TrackedKeywords.h"
#include "gui/ui/GuiThread.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace rg_Kavel_ChengXu {
namespace {

// The tracked keywords as the favourites' marks want them; empty when they could not be read.
QSet<QString> TrackedSet(const kw::TimelineResult<QList<kw::TrackedKeyword>> &tracked)
{
    QSet<QString> keywords;
    for (const kw::TrackedKeyword &entry : tracked.value)
        keywords.insert(entry.keyword);
    return keywords;
}

QString TrackingText(const QString &keyword, bool track, const kw::TimelineResult<int> &done)
{
    const char *text = nullptr;
    if (!done.Ok())
        text = track ? QT_TRANSLATE_NOOP("kwdesk", "跟踪“%1”失败：%2")
                     : QT_TRANSLATE_NOOP("kwdesk", "取消跟踪“%1”失败：%2");
    else if (track)
        text = done.value > 0 ? QT_TRANSLATE_NOOP("kwdesk", "已跟踪“%1”")
                              : QT_TRANSLATE_NOOP("kwdesk", "“%1”已在跟踪中");
    else
        text = done.value > 0 ? QT_TRANSLATE_NOOP("kwdesk", "已取消跟踪“%1”")
                              : QT_TRANSLATE_NOOP("kwdesk", "“%1”不在跟踪中");
    const QString shown = QCoreApplication::translate("kwdesk", text);
    return done.Ok() ? shown.arg(keyword) : shown.arg(keyword, done.error);
}

// The status bar's count of new alerts; it goes when the alerts are looked at.
QString NewAlertsText(int count)
{
    return QCoreApplication::translate("kwdesk", "新提醒 %1 条").arg(count);
}

} // namespace

void rg_WoDeZhuChuangKou::ChangeTracking(const QString &keyword, bool track)
{
    const QStringList keywords = kw::TrackableKeywords({keyword});
    if (keywords.isEmpty()) {
        m_statusBar.SetPaneText(
            DetailPane, QCoreApplication::translate("kwdesk", "没有可跟踪的关键词"));
        return;
    }
    // The store's calls wait for its thread: made from the pool, never from the GUI thread.
    QThreadPool::globalInstance()->start(
        [link = m_queryLink, store = kw::TimelineStore::Default(), keywords, track] {
            const kw::TimelineResult<int> done
                = track ? store->Track(keywords) : store->Untrack(keywords);
            const QString text = TrackingText(keywords.first(), track, done);
            const auto tracked = store->Tracked();
            kw::gui::PostToGuiThread([link, text, tracked] {
                if (!link->window)
                    return;
                link->window->StatusBar().SetPaneText(DetailPane, text);
                if (tracked.Ok())
                    FavouritesWindow().SetTrackedKeywords(TrackedSet(tracked));
            });
        });
}

void rg_WoDeZhuChuangKou::ReadTrackedKeywords()
{
    QThreadPool::globalInstance()->start(
        [link = m_queryLink, store = kw::TimelineStore::Default()] {
            const auto tracked = store->Tracked();
            if (!tracked.Ok())
                return; // the store tells its own failures
            kw::gui::PostToGuiThread([link, keywords = TrackedSet(tracked)] {
                if (link->window)
                    FavouritesWindow().SetTrackedKeywords(keywords);
            });
        });
}

void rg_WoDeZhuChuangKou::FollowAlerts()
{
    m_alertsWindow.NewAlerts.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t, int count) { NewAlertsCame(count); });
    m_alertsWindow.Follow();
}

void rg_WoDeZhuChuangKou::NewAlertsCame(int count)
{
    // A round ended: the tracked set may have changed with it (kwdesk-cli track add --favourites).
    ReadTrackedKeywords();
    if (m_workspace.CurrentWindow() == m_alertsWindow.Window()) {
        m_alertsWindow.MarkShown(); // in front: seen as they come
        return;
    }
    m_statusBar.SetPaneText(DetailPane, NewAlertsText(count));
}

void rg_WoDeZhuChuangKou::ShowAlerts()
{
    BringBack(m_alertsWindow, true);
    m_alertsWindow.MarkShown();
    // The count told no longer holds.
    const QString shown = m_statusBar.PaneText(DetailPane);
    bool counted = false;
    const int count = QString(shown).remove(QRegularExpression(u"\\D"_s)).toInt(&counted);
    if (counted && shown == NewAlertsText(count))
        m_statusBar.SetPaneText(DetailPane, {});
}

} // namespace rg_Kavel_ChengXu
