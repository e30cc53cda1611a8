#pragma once

#include "core/research/QuerySteps.h"
#include "core/timeline/TimelineReading.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// What a round of tracking tells: the figures of a keyword that moved enough since the last
// time they were known.
namespace kw {

class Settings;

// The kinds of alert, as kwdesk-cli and alerts.jsonl name them.
namespace AlertKind {
inline constexpr QStringView RankUp = u"rankUp";
inline constexpr QStringView RankDown = u"rankDown";
inline constexpr QStringView RankLost = u"rankLost";
inline constexpr QStringView RankFound = u"rankFound";
inline constexpr QStringView VolumeUp = u"volumeUp";
inline constexpr QStringView VolumeDown = u"volumeDown";
inline constexpr QStringView CompetitionBand = u"competitionBand";
} // namespace AlertKind

struct TrackAlert
{
    QString keyword;
    QString kind; // AlertKind
    std::optional<QString> before; // the figure's text as last known; none: not ranked
    std::optional<QString> after; // its text now; none: not ranked
    QDateTime time; // of the reading that moved
    // The service whose figure moved ("itemscout", "pandarank") for 搜索量 and 竞争率; empty
    // for the mall's rank.
    QString service;

    bool operator==(const TrackAlert &) const = default;
};

// How far a figure moves before it is told (track/rankStep, track/volumePercent).
struct AlertThresholds
{
    int rankStep = 5; // places
    double volumePercent = 30; // of the volume before

    // The settings; the defaults above where one is not a number above 0.
    static AlertThresholds FromSettings(const Settings &settings);
};

// The figures a round compares, each none while unknown (its step or lookup failed, or there
// was no reading). The rank is "" when the mall's products are not ranked.
struct TrackedFigures
{
    std::optional<QString> rank;
    std::array<std::optional<QString>, 2> volume; // by QueryService: the summary's 搜索量
    std::array<std::optional<QString>, 2> competition; // the summary's 竞争率

    bool operator==(const TrackedFigures &) const = default;
};

// The figures of one reading and one rank reading (either may be missing).
TrackedFigures FiguresOf(const TimelineReading *reading, const RankReading *rank);
// Each figure as the newest reading that knows it has it (the lists newest first; rank
// readings of other malls than `mall` left out): a failed reading is never the one before.
TrackedFigures LastKnownFigures(
    const QList<TimelineReading> &readings, const QList<RankReading> &ranks, const QString &mall);

// The alerts of figures that moved from `before` to `now`, in the order rank, 搜索量,
// 竞争率 (itemscout before PANDA Rank). A figure unknown on either side raises nothing, nor does
// a rank never known before: the first reading of a keyword is no change.
QList<TrackAlert> CompareFigures(const QString &keyword, const TrackedFigures &before,
    const TrackedFigures &now, const QDateTime &time, const AlertThresholds &thresholds);

// An alert as one JSON object on one line (as kwdesk-cli prints it and alerts.jsonl keeps it).
QByteArray TrackAlertJson(const TrackAlert &alert);
// Reads one back; none when the line is no alert.
std::optional<TrackAlert> ReadTrackAlertJson(const QByteArray &line);
// Appends the alerts to the file (alerts.jsonl: one object a line), in one write so that
// rounds of other processes never cut into a line. The reason it failed, else empty.
QString AppendTrackAlerts(const QString &path, const QList<TrackAlert> &alerts);
// The alerts of such a file from byte `from` on, oldest first; lines that are no alert are
// left out, and so is a last line not ended yet (a round writing it). `end` gets where the
// lines read end: the next read starts there. A file shorter than `from` (made anew) is read
// from its start.
QList<TrackAlert> ReadTrackAlerts(
    const QString &path, qint64 from = 0, qint64 *end = nullptr, QString *error = nullptr);

// Where the alerts a window has shown end in alerts.jsonl (kept in `path`, alerts.shown): the
// alerts after it are new to the window. 0 when nothing was shown.
qint64 ShownAlertsEnd(const QString &path);
QString SetShownAlertsEnd(const QString &path, qint64 end);

// The service whose figure moved, for people: " (itemscout)"; empty for the mall's rank.
QString ServiceSuffix(const TrackAlert &alert);
// For people: "원피스 排名 12 → 3", "원피스 搜索量 (itemscout) 1,000 → 2,000".
QString TrackAlertText(const TrackAlert &alert);
// How large a move is, to name the largest first (a rank lost or found above any move).
double TrackAlertSize(const TrackAlert &alert);

} // namespace kw
