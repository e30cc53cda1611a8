#pragma once

#include "core/tracking/TrackAlerts.h"

#include <QList>
#include <QString>

#include <optional>

// The one desktop notification of a round (org.freedesktop.Notifications on the session bus).
namespace kw {

struct RoundNotice
{
    QString summary; // "kwdesk：3 个关键词有变化"
    QString body; // the largest moves, one a line
};

// The notice of a round's alerts: how many keywords changed and the largest moves (at most
// three); none when nothing changed.
std::optional<RoundNotice> RoundNoticeOf(const QList<TrackAlert> &alerts);

enum class NoticeSent { Sent, NoSessionBus, Failed };
// Shows it through the session bus's notification service (waits 5 s at most); the reason in
// `error` when the service did not take it.
NoticeSent SendDesktopNotification(const RoundNotice &notice, QString *error = nullptr);

} // namespace kw
