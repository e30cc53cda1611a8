#pragma once

#include "core/research/KeywordBatch.h"
#include "core/tracking/TrackAlerts.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>

// The daily round of tracking: every tracked keyword queried and its mall rank looked up, each
// reading recorded in the timeline, and what moved since it was last known told.
namespace kw {

class Settings;

struct TrackRoundOptions
{
    // Where the round keeps each keyword's query document (NNNN.json, by the keyword's place
    // among the tracked ones) and round.json while it is unfinished.
    QString directory;
    int jobs = 2; // queries at once
    QString mall; // whose rank is looked up; empty: none
    AlertThresholds thresholds;
    bool cookieLoaded = false; // the documents' "serviceCookie"
    PacingWaitReport waitReport {}; // a refused request waits to ask again
    const std::atomic<bool> *cancel = nullptr; // set from another thread: stop soon

    // The folder "track" of the data directory, the mall and thresholds of the settings.
    static TrackRoundOptions FromSettings(const Settings &settings);
};

// Told after each keyword, from the thread that ran it, one call at a time.
struct TrackProgress
{
    BatchProgress batch; // the keyword, how its query ended, the counts
    int alerts = 0; // alerts of the round so far
    bool rankFailed = false; // this keyword's rank lookup failed
};
using TrackProgressReport = std::function<void(const TrackProgress &)>;

struct TrackRoundResult
{
    int keywords = 0; // tracked keywords (0 when the round could not start)
    int failed = 0; // keywords with a failed step or a failed rank lookup
    int notWritten = 0; // keywords whose document could not be written
    bool cancelled = false; // stopped before the end: the next round goes on from there
    QList<TrackAlert> alerts; // in the order of the tracked keywords
    QString error; // the tracked keywords, the folder or alerts.jsonl: why not
};

// Runs a round over the tracked keywords of the process's timeline, `jobs` at a time, at the
// services' pace; one at a time per folder (another that runs makes this one fail at once). A round stopped part of the way (killed, cancelled) is taken up by the next
// one while the tracked keywords are the same: keywords with a complete document are not asked
// again. Each keyword's readings of this round are compared with the last ones known before
// them (CompareFigures); its last run is noted. At the end the alerts are appended to
// `alertLog` (one JSON object a line) unless it is empty.
TrackRoundResult RunTrackRound(const TrackRoundOptions &options, const QString &alertLog,
    const TrackProgressReport &report = {});

} // namespace kw
