/*
 * Installs, reads and removes a daily schedule that runs the program's "track run" command.
 * TrackSchedulePlace::FromEnvironment finds the user unit folder, the program's absolute path, the
 * variables to carry over and whether a user systemd is running. ScheduleTrackRound writes a
 * oneshot service and a daily timer there. With a user systemd, it then reloads and enables the
 * timer through systemctl; without one, it returns a crontab line for the caller to install.
 * ReadTrackSchedule reports what is installed, and UnscheduleTrackRound disables and deletes it.
 */
#include "core/tracking/TrackSchedule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

const QString ServiceName = u"kwdesk-track.service"_s;
const QString TimerName = u"kwdesk-track.timer"_s;
constexpr int SystemctlTimeoutMs = 15000;
// Each one that is set goes into the service's Environment= lines and the crontab line, as an
// absolute path.
constexpr const char *CarriedVariables[] = {"KWDESK_HOME", "KWDESK_CONFIG"};

// One word of a unit's assignment, quoted as systemd reads it: the quotes and backslashes
// escaped, "%" (specifiers) doubled; in a command line also "$" (variables).
QString UnitQuoted(const QString &text, bool commandLine = false)
{
    QString quoted = text;
    // Backslashes are escaped first, so the ones added for quotes are not doubled. For example,
    // a%b"c becomes "a%%b\"c".
    quoted.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s).replace(u'%', u"%%"_s);
    if (commandLine)
        quoted.replace(u'$', u"$$"_s);
    return u'"' + quoted + u'"';
}

// A word for the shell that cron runs, in single quotes; "%" ends a crontab command unless
// escaped.
QString ShellQuoted(const QString &text)
{
    QString quoted = text;
    // A quote closes the word, is escaped, then reopens it: it's becomes 'it'\''s'.
    quoted.replace(u'\'', u"'\\''"_s).replace(u'%', u"\\%"_s);
    return u'\'' + quoted + u'\'';
}

QString TimeText(const QTime &time)
{
    // The hour is zero-padded, so it matches the two-digit pattern that ReadTrackSchedule looks
    // for.
    return time.toString(u"HH:mm"_s);
}

QString Write(const QString &path, const QByteArray &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return path + u": "_s + file.errorString();
    return {};
}

// Runs `systemctl --user ARGUMENTS`; the reason it failed, else empty.
QString Systemctl(const QStringList &arguments)
{
    QProcess process;
    // The channels are merged so that a failure's text includes what systemctl printed to stderr.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(u"systemctl"_s, QStringList {u"--user"_s} + arguments);
    if (!process.waitForStarted(SystemctlTimeoutMs))
        return u"systemctl: "_s + process.errorString();
    if (!process.waitForFinished(SystemctlTimeoutMs)) {
        // The process is killed and waited for, so no systemctl is left running after a timeout.
        process.kill();
        process.waitForFinished();
        return u"systemctl --user %1: timed out"_s.arg(arguments.join(u' '));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return u"systemctl --user %1: %2"_s.arg(
            arguments.join(u' '), QString::fromLocal8Bit(process.readAll()).trimmed());
    return {};
}

} // namespace

TrackSchedulePlace TrackSchedulePlace::FromEnvironment(
    const QProcessEnvironment &environment, const QString &program)
{
    TrackSchedulePlace place;
    QString config = environment.value(u"XDG_CONFIG_HOME"_s);
    // A relative XDG_CONFIG_HOME is disregarded. An unset HOME falls back to Qt's home path.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir(environment.value(u"HOME"_s, QDir::homePath())).filePath(u".config"_s);
    place.folder = QDir(config).filePath(u"systemd/user"_s);
    // The path is made absolute, so it still works when the unit or cron starts from another
    // folder.
    place.program = QFileInfo(program).absoluteFilePath();
    for (const char *name : CarriedVariables) {
        const QString value = environment.value(QString::fromLatin1(name));
        if (!value.isEmpty())
            place.environment.append(
                {QString::fromLatin1(name), QFileInfo(value).absoluteFilePath()});
    }
    const QString runtime = environment.value(u"XDG_RUNTIME_DIR"_s);
    // A user systemd counts as running only when its private socket exists under XDG_RUNTIME_DIR.
    place.userSystemd = !runtime.isEmpty() && QFileInfo::exists(runtime + u"/systemd/private"_s);
    return place;
}

QString TrackSchedulePlace::ServicePath() const
{
    return QDir(folder).filePath(ServiceName);
}

QString TrackSchedulePlace::TimerPath() const
{
    return QDir(folder).filePath(TimerName);
}

QString TrackSchedulePlace::EnabledLink() const
{
    return QDir(folder).filePath(u"timers.target.wants/"_s + TimerName);
}

std::optional<QTime> ParseDailyTime(const QString &text)
{
    static const QRegularExpression pattern(u"^([0-9]{1,2}):([0-9]{2})$"_s);
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern allows hours up to 99, but QTime rejects times like 24:00 or 7:75, so those give
    // none.
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QByteArray TrackServiceUnit(const TrackSchedulePlace &place)
{
    QString unit = u"[Unit]\n"
                   "Description=kwdesk: daily round of the tracked keywords\n"
                   "\n"
                   "[Service]\n"
                   "Type=oneshot\n"_s;
    // Each variable is one quoted NAME=value word.
    for (const auto &[name, value] : place.environment)
        unit += u"Environment="_s + UnitQuoted(name + u'=' + value) + u'\n';
    // Exit status 3: the round ran, some keyword had a failed step (told in its alerts' place).
    unit += u"ExecStart=%1 track run\n"
            "SuccessExitStatus=3\n"_s.arg(UnitQuoted(place.program, true));
    return unit.toUtf8();
}

QByteArray TrackTimerUnit(const QTime &time)
{
    // The time fills the daily OnCalendar line. Persistent=true has systemd run a time that was
    // missed while the machine was off.
    return u"[Unit]\n"
           "Description=kwdesk: daily round of the tracked keywords at %1\n"
           "\n"
           "[Timer]\n"
           "OnCalendar=*-*-* %1:00\n"
           "Persistent=true\n"
           "Unit=%2\n"
           "\n"
           "[Install]\n"
           "WantedBy=timers.target\n"_s.arg(TimeText(time), ServiceName)
               .toUtf8();
}

QString TrackCrontabLine(const TrackSchedulePlace &place, const QTime &time)
{
    // The minute comes first, then the hour, unpadded: 07:05 gives "5 7 * * * ".
    QString line = u"%1 %2 * * * "_s.arg(time.minute()).arg(time.hour());
    for (const auto &[name, value] : place.environment)
        line += name + u'=' + ShellQuoted(value) + u' ';
    return line + ShellQuoted(place.program) + u" track run"_s;
}

ScheduleOutcome ScheduleTrackRound(const TrackSchedulePlace &place, const QTime &time)
{
    ScheduleOutcome outcome;
    if (!QDir().mkpath(place.folder)) {
        outcome.error = place.folder + u": 无法创建文件夹"_s;
        return outcome;
    }
    // Both units are written even when cron will be used, so ReadTrackSchedule still finds the
    // time.
    outcome.error = Write(place.ServicePath(), TrackServiceUnit(place));
    if (outcome.error.isEmpty())
        outcome.error = Write(place.TimerPath(), TrackTimerUnit(time));
    if (!outcome.error.isEmpty())
        return outcome;
    // Without a user systemd, enabled stays false and the caller has to install the returned line.
    if (!place.userSystemd) {
        outcome.crontab = TrackCrontabLine(place, time);
        return outcome;
    }
    // Each step runs only when the one before succeeded. The reload comes first, so systemd sees
    // the rewritten files.
    outcome.error = Systemctl({u"daemon-reload"_s});
    if (outcome.error.isEmpty())
        outcome.error = Systemctl({u"enable"_s, u"--now"_s, TimerName});
    // A timer enabled before keeps its new time only once restarted.
    if (outcome.error.isEmpty())
        outcome.error = Systemctl({u"restart"_s, TimerName});
    outcome.enabled = outcome.error.isEmpty();
    return outcome;
}

TrackScheduleState ReadTrackSchedule(const TrackSchedulePlace &place)
{
    TrackScheduleState state;
    state.service = QFileInfo::exists(place.ServicePath());
    QFile timer(place.TimerPath());
    state.timer = timer.exists();
    if (timer.open(QIODevice::ReadOnly)) {
        // Only a time in TrackTimerUnit's exact form is recognised; any other OnCalendar leaves
        // time none.
        static const QRegularExpression calendar(
            u"^OnCalendar=\\*-\\*-\\* ([0-9]{2}:[0-9]{2}):00$"_s,
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = calendar.match(QString::fromUtf8(timer.readAll()));
        if (match.hasMatch())
            state.time = ParseDailyTime(match.captured(1));
    }
    // isSymLink also catches a dangling link, which exists() alone would miss.
    state.enabled
        = QFileInfo(place.EnabledLink()).isSymLink() || QFileInfo::exists(place.EnabledLink());
    return state;
}

int UnscheduleTrackRound(const TrackSchedulePlace &place, QString *error)
{
    // The timer is disabled before its file goes; if that fails, the function returns 0 with
    // nothing removed.
    if (place.userSystemd && QFileInfo::exists(place.TimerPath()))
        if (const QString failed = Systemctl({u"disable"_s, u"--now"_s, TimerName});
            !failed.isEmpty()) {
            *error = failed;
            return 0;
        }
    int removed = 0;
    for (const QString &path : {place.TimerPath(), place.ServicePath()}) {
        QFile file(path);
        if (!file.exists())
            continue;
        // A failed removal returns the count so far, with error set.
        if (!file.remove()) {
            *error = path + u": "_s + file.errorString();
            return removed;
        }
        ++removed;
    }
    // A link left by an enable while no user systemd ran.
    QFile::remove(place.EnabledLink());
    // The reload runs only after a removal, and its outcome does not change the returned count.
    if (place.userSystemd && removed > 0)
        Systemctl({u"daemon-reload"_s});
    return removed;
}

} // namespace kw
