/*
 * Turns one round's alerts into a single desktop notice and hands it to the session bus's
 * notification service. RoundNoticeOf counts the distinct keywords for the summary and puts the
 * largest moves, as weighed by TrackAlertSize, in the body. SendDesktopNotification then makes one
 * blocking Notify call with that notice.
 */
#include "core/tracking/RoundNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSet>
#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// This is the most alert lines the body holds; when there are more alerts, a total line follows
// them.
constexpr int LargestMoves = 3;
constexpr int CallTimeoutMs = 5000;

} // namespace

std::optional<RoundNotice> RoundNoticeOf(const QList<TrackAlert> &alerts)
{
    if (alerts.isEmpty())
        return std::nullopt;
    // A set is used so that a keyword with several alerts is counted once in the summary.
    QSet<QString> keywords;
    for (const TrackAlert &alert : alerts)
        keywords.insert(alert.keyword);
    QList<TrackAlert> largest = alerts;
    // The sort is stable, so moves of equal size keep their given order. For example, five alerts
    // give three lines plus "共 5 条提醒", while three alerts give three lines and no total.
    std::stable_sort(largest.begin(), largest.end(), [](const TrackAlert &a, const TrackAlert &b) {
        return TrackAlertSize(a) > TrackAlertSize(b);
    });
    QStringList lines;
    for (qsizetype i = 0; i < std::min<qsizetype>(largest.size(), LargestMoves); ++i)
        lines.append(TrackAlertText(largest[i]));
    if (alerts.size() > LargestMoves)
        lines.append(u"共 %1 条提醒"_s.arg(alerts.size()));
    return RoundNotice {u"kwdesk：%1 个关键词有变化"_s.arg(keywords.size()), lines.join(u'\n')};
}

NoticeSent SendDesktopNotification(const RoundNotice &notice, QString *error)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return NoticeSent::NoSessionBus;
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.Notifications"_s,
        u"/org/freedesktop/Notifications"_s, u"org.freedesktop.Notifications"_s, u"Notify"_s);
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout (-1: the
    // server's default).
    call << u"kwdesk"_s << 0u << QString() << notice.summary << notice.body << QStringList()
         << QVariantMap() << -1;
    // This blocks the calling thread for up to CallTimeoutMs. A timeout comes back as an error
    // reply, and so as Failed.
    const QDBusMessage reply = bus.call(call, QDBus::Block, CallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (error)
            *error = reply.errorMessage();
        return NoticeSent::Failed;
    }
    return NoticeSent::Sent;
}

} // namespace kw
