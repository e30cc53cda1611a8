#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTime>

#include <optional>

// The daily round run by the user's systemd (a service and a timer in the user's unit folder),
// or where no user systemd runs, by a crontab line the user adds.
namespace kw {

// Where the units go and what they run.
struct TrackSchedulePlace
{
    QString folder; // the user's unit folder: $XDG_CONFIG_HOME/systemd/user
    QString program; // kwdesk-cli, an absolute path
    // KWDESK_HOME and KWDESK_CONFIG as set now, so that the round finds the same data and
    // settings (nothing else of the environment is carried: the settings file holds the rest).
    QList<std::pair<QString, QString>> environment;
    // Whether the user's systemd runs ($XDG_RUNTIME_DIR/systemd/private is there).
    bool userSystemd = false;

    static TrackSchedulePlace FromEnvironment(
        const QProcessEnvironment &environment, const QString &program);
    QString ServicePath() const;
    QString TimerPath() const;
    // The link `systemctl --user enable` makes for the timer.
    QString EnabledLink() const;
};

// "HH:MM" (hours 0 to 23, minutes 00 to 59; "7:05" too); none otherwise.
std::optional<QTime> ParseDailyTime(const QString &text);

QByteArray TrackServiceUnit(const TrackSchedulePlace &place);
QByteArray TrackTimerUnit(const QTime &time);
// "MM HH * * * KWDESK_HOME='...' '/path/kwdesk-cli' track run"
QString TrackCrontabLine(const TrackSchedulePlace &place, const QTime &time);

struct TrackScheduleState
{
    std::optional<QTime> time; // the timer's daily time; none without a timer of ours
    bool service = false; // kwdesk-track.service is there
    bool timer = false; // kwdesk-track.timer is there
    bool enabled = false; // the timer is enabled
};

struct ScheduleOutcome
{
    bool enabled = false; // the timer was enabled and started
    QString crontab; // without a user systemd: the line to add
    QString error; // why the units could not be written or enabled
};

// Writes both units (replacing ours) and enables the timer when the user's systemd runs.
ScheduleOutcome ScheduleTrackRound(const TrackSchedulePlace &place, const QTime &time);
// What is set now.
TrackScheduleState ReadTrackSchedule(const TrackSchedulePlace &place);
// Disables the timer (when the user's systemd runs) and removes both units; answers how many
// files went, or none with the reason in `error`.
int UnscheduleTrackRound(const TrackSchedulePlace &place, QString *error);

} // namespace kw
