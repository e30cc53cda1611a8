/*
 * Carries out the `track` subcommands for the tracked keywords and their daily round.
 * RunTrackCommand takes the first argument as the subcommand and hands the rest to one of six
 * handlers. Each handler checks its arguments, calls TimelineStore::Default() or the schedule
 * functions, prints one JSON object through Print and answers the exit status: 2 from Wrong for a
 * bad command line, 1 from StoreFailed for a store or system error. Run also runs the start-up
 * database steps, reports progress on `err` through a BatchProgressPrinter, sends one desktop
 * notification for the round's alerts, and lets BatchExitStatus pick the final status.
 */
#include "cli/TrackCommand.h"

#include "cli/BatchProgressPrinter.h"
#include "cli/JsonOutput.h"
#include "core/app/ProgramState.h"
#include "core/results/FavouritesStore.h"
#include "core/settings/Settings.h"
#include "core/storage/StartupDatabaseSteps.h"
#include "core/tracking/RoundNotification.h"
#include "core/tracking/TrackSchedule.h"
#include "core/tracking/TrackedKeywords.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcessEnvironment>

using namespace Qt::StringLiterals;

namespace kw::cli {
namespace {

constexpr int WrongCommandLine = 2;
constexpr int Failed = 1;
// Upper bound of --jobs for `track run`, so only 1 to 8 are accepted.
constexpr int MaxJobs = 8;

int Wrong(QTextStream &err, const QString &why)
{
    err << u"kwdesk-cli: track: "_s << why << Qt::endl;
    return WrongCommandLine;
}

int StoreFailed(QTextStream &err, const QString &error)
{
    err << u"kwdesk-cli: track: "_s << error << Qt::endl;
    return Failed;
}

// Answers 0 when the document reached `out`, otherwise ResultWritten's nonzero status.
int Print(const QByteArray &document, QTextStream &out, QTextStream &err)
{
    out << QString::fromUtf8(document);
    return ResultWritten(out, err);
}

// "--favourites" may come with or without keywords. Any other argument beginning with "--", and
// any keyword that is empty after trimming, is refused before the store is touched.
int Add(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList keywords;
    bool favourites = false;
    for (const QString &argument : arguments) {
        if (argument == u"--favourites")
            favourites = true;
        else if (argument.startsWith(u"--"))
            return Wrong(err, u"unknown option: "_s + argument);
        else if (argument.trimmed().isEmpty())
            return Wrong(err, u"an empty keyword cannot be tracked"_s);
        else
            keywords.append(argument);
    }
    if (favourites) {
        // The favourites are read from their default file. Their keywords are appended after those
        // given on the command line.
        FavouritesStore store(FavouritesStore::DefaultFilePath());
        store.Reload();
        keywords += FavouriteKeywords(store);
    }
    // With --favourites an empty favourites list is not an error: Track is called with an empty
    // list and the count it answers is printed.
    if (keywords.isEmpty() && !favourites)
        return Wrong(err, u"usage: kwdesk-cli track add KEYWORD... | --favourites"_s);
    const auto added = TimelineStore::Default()->Track(TrackableKeywords(keywords));
    if (!added.Ok())
        return StoreFailed(err, added.error);
    return Print("{\"added\": " + QByteArray::number(added.value) + "}\n", out, err);
}

// Unlike Add, blank arguments are not refused one by one. When TrackableKeywords leaves no
// keyword, including when no arguments were given, the usage is printed.
int Remove(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    for (const QString &argument : arguments)
        if (argument.startsWith(u"--"))
            return Wrong(err, u"unknown option: "_s + argument);
    const QStringList keywords = TrackableKeywords(arguments);
    if (keywords.isEmpty())
        return Wrong(err, u"usage: kwdesk-cli track remove KEYWORD..."_s);
    const auto removed = TimelineStore::Default()->Untrack(keywords);
    if (!removed.Ok())
        return StoreFailed(err, removed.error);
    return Print("{\"removed\": " + QByteArray::number(removed.value) + "}\n", out, err);
}

int List(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (!arguments.isEmpty())
        return Wrong(err, u"list takes no arguments"_s);
    const auto tracked = TimelineStore::Default()->Tracked();
    if (!tracked.Ok())
        return StoreFailed(err, tracked.error);
    return Print(TrackedListJson(tracked.value), out, err);
}

int Run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // The options start from the settings and only --jobs overrides them. "--jobs 4" sets 4
    // workers. "--jobs x" or "--jobs 9" gets the range message, while a trailing "--jobs" without
    // a value, or any other argument, gets the usage.
    TrackRoundOptions options = TrackRoundOptions::FromSettings(Settings::Current());
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == u"--jobs" && i + 1 < arguments.size()) {
            bool number = false;
            options.jobs = arguments[++i].toInt(&number);
            if (!number || options.jobs < 1 || options.jobs > MaxJobs)
                return Wrong(err, u"--jobs takes a number from 1 to %1"_s.arg(MaxJobs));
        } else {
            return Wrong(err, u"usage: kwdesk-cli track run [--jobs N]"_s);
        }
    }
    // The tracked list is read only to size the progress printer. A store error stops the command
    // before the database steps run.
    const auto tracked = TimelineStore::Default()->Tracked();
    if (!tracked.Ok())
        return StoreFailed(err, tracked.error);
    RunStartupDatabaseSteps();
    options.cookieLoaded = !ServiceCookieText().Get().isEmpty();
    BatchProgressPrinter printer(err, int(tracked.value.size()), true);
    // The printer lives on the stack and both callbacks hold it by reference; it receives pacing
    // waits and progress until Finish.
    options.waitReport = [&printer](const PacingWait &w) { printer(w); };
    const TrackRoundResult round
        = RunTrackRound(options, Settings::Current().DataFilePath(u"alerts.jsonl"_s),
            [&printer](const TrackProgress &p) { printer(p); });
    printer.Finish(round.keywords, round.failed);
    // A notification that could not be sent is only reported on `err` and does not change the exit
    // status.
    if (const auto notice = RoundNoticeOf(round.alerts)) {
        QString why;
        if (SendDesktopNotification(*notice, &why) == NoticeSent::Failed)
            err << u"kwdesk-cli: track: no desktop notification: "_s << why << Qt::endl;
    }
    // The round's document is printed before the exit status is worked out, so a write failure
    // wins over the round's own errors.
    if (const int written = Print(TrackRoundJson(round), out, err); written != 0)
        return written;
    return BatchExitStatus(err, round.error, round.notWritten, round.failed);
}

TrackSchedulePlace SchedulePlace()
{
    return TrackSchedulePlace::FromEnvironment(
        QProcessEnvironment::systemEnvironment(), QCoreApplication::applicationFilePath());
}

// Gives the quoted path when the file is there, and JSON null otherwise.
QByteArray PathOrNull(bool there, const QString &path)
{
    return there ? JsonText(path) : QByteArray("null");
}

int Schedule(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const TrackSchedulePlace place = SchedulePlace();
    // Without arguments the command only reports. No daily time gives "schedule": null and "time":
    // null, and a time of 07:30 gives "daily" and "07:30".
    if (arguments.isEmpty()) {
        const TrackScheduleState state = ReadTrackSchedule(place);
        return Print("{\"schedule\": " + QByteArray(state.time ? "\"daily\"" : "null")
                + ", \"time\": "
                + (state.time ? JsonText(state.time->toString(u"HH:mm"_s)) : QByteArray("null"))
                + ", \"service\": " + PathOrNull(state.service, place.ServicePath())
                + ", \"timer\": " + PathOrNull(state.timer, place.TimerPath())
                + ", \"enabled\": " + (state.enabled ? "true" : "false") + "}\n",
            out, err);
    }
    if (arguments.size() != 2 || arguments[0] != u"daily")
        return Wrong(err, u"usage: kwdesk-cli track schedule [daily HH:MM]"_s);
    const auto time = ParseDailyTime(arguments[1]);
    if (!time)
        return Wrong(err, u"a time of day HH:MM (00:00 to 23:59), not "_s + arguments[1]);
    const ScheduleOutcome outcome = ScheduleTrackRound(place, *time);
    // An error is fatal at once only when no timer file exists afterwards. When a timer file is
    // there, the document is still printed and the error then answers 1 below, replacing the
    // printing status.
    if (!outcome.error.isEmpty() && !QFileInfo::exists(place.TimerPath()))
        return StoreFailed(err, outcome.error);
    // A non-empty crontab line means it has to be added by hand; it goes to `err`, and also into
    // the document's "crontab" field.
    if (!outcome.crontab.isEmpty())
        err << u"kwdesk-cli: track: no user systemd runs; add this line to your crontab "
               "(crontab -e):\n"_s
            << outcome.crontab << Qt::endl;
    const int written = Print("{\"schedule\": \"daily\", \"time\": "
            + JsonText(time->toString(u"HH:mm"_s)) + ", \"service\": "
            + JsonText(place.ServicePath()) + ", \"timer\": " + JsonText(place.TimerPath())
            + ", \"enabled\": " + (outcome.enabled ? "true" : "false") + ", \"crontab\": "
            + (outcome.crontab.isEmpty() ? QByteArray("null") : JsonText(outcome.crontab)) + "}\n",
        out, err);
    if (!outcome.error.isEmpty())
        return StoreFailed(err, outcome.error);
    return written;
}

int Unschedule(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (!arguments.isEmpty())
        return Wrong(err, u"unschedule takes no arguments"_s);
    QString error;
    // The error is checked before anything is printed, so a failed removal prints no document.
    const int removed = UnscheduleTrackRound(SchedulePlace(), &error);
    if (!error.isEmpty())
        return StoreFailed(err, error);
    return Print("{\"removed\": " + QByteArray::number(removed) + "}\n", out, err);
}

} // namespace

int RunTrackCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // value(0) gives an empty string when there are no arguments, which matches no subcommand and
    // ends in the usage with 2.
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (command == u"add")
        return Add(rest, out, err);
    if (command == u"remove")
        return Remove(rest, out, err);
    if (command == u"list")
        return List(rest, out, err);
    if (command == u"run")
        return Run(rest, out, err);
    if (command == u"schedule")
        return Schedule(rest, out, err);
    if (command == u"unschedule")
        return Unschedule(rest, out, err);
    return Wrong(err, u"usage: kwdesk-cli track add|remove|list|run|schedule|unschedule ..."_s);
}

} // namespace kw::cli
