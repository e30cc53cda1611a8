/*
 * Parses the expand command line over option values taken from the current settings, then runs a
 * KeywordExpansion from the trimmed seed with a BatchProgressPrinter on stderr. Expansion progress
 * reaches the printer as its batch part, and pacing waits arrive through options.waitReport. Wrong
 * command lines and an empty seed return 2 before the database steps run; otherwise
 * BatchExitStatus decides from the expansion's error, unwritten and failed counts.
 */
#include "cli/ExpandCommand.h"

#include "cli/BatchProgressPrinter.h"
#include "core/app/ProgramState.h"
#include "core/research/KeywordExpansion.h"
#include "core/settings/Settings.h"
#include "core/storage/StartupDatabaseSteps.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace kw::cli {
namespace {

// Upper bounds quoted in the error text for --jobs, --depth and --limit; of the three, only
// --depth may be 0.
constexpr int MaxJobs = 8;
constexpr int MaxDepth = 1000;
constexpr int MaxLimit = 1000000;

} // namespace

int RunExpandCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString seed;
    bool seedGiven = false;
    // Settings give the starting values; an option on the command line overrides only its own
    // field.
    ExpandOptions options = ExpandOptions::FromSettings(Settings::Current());
    const auto wrong = [&err](const QString &why) {
        err << u"kwdesk-cli: expand: "_s << why << Qt::endl;
        return 2;
    };
    // A whole number from `low` to `high`, or nothing.
    const auto number = [](const QString &text, int low, int high) -> std::optional<int> {
        bool ok = false;
        const int value = text.toInt(&ok);
        return ok && value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].isEmpty();
        // Table of the three bounded integer options, rebuilt for each argument; each entry points
        // at the field of options it sets.
        const struct
        {
            const char16_t *name;
            int *value;
            int low, high;
        } numbers[] = {{u"--depth", &options.depth, 0, MaxDepth},
            {u"--limit", &options.limit, 1, MaxLimit}, {u"--jobs", &options.jobs, 1, MaxJobs}};
        bool taken = false;
        // An entry whose name matches but has no value is skipped, so `--depth` with nothing after
        // it reaches the unknown-option branch below.
        for (const auto &n : numbers) {
            if (argument != QStringView(n.name) || !hasValue)
                continue;
            const auto value = number(arguments[++i], n.low, n.high);
            if (!value)
                return wrong(u"%1 takes a number from %2 to %3"_s.arg(QStringView(n.name))
                                 .arg(n.low)
                                 .arg(n.high));
            *n.value = *value;
            taken = true;
        }
        if (taken)
            continue;
        if (argument == u"--out" && hasValue) {
            options.directory = arguments[++i];
        } else if (argument == u"--min-volume" && hasValue) {
            // Bounded only by int's range; a negative value such as -1 is refused.
            const auto value = number(arguments[++i], 0, std::numeric_limits<int>::max());
            if (!value)
                return wrong(u"--min-volume takes a whole number from 0"_s);
            options.minVolume = *value;
        } else if (argument == u"--xlsx") {
            options.workbook = true;
        } else if (argument.startsWith(u"--")) {
            return wrong(u"unknown option or missing value: "_s + argument);
        } else if (!seedGiven) {
            seed = argument;
            seedGiven = true;
        } else {
            return wrong(u"takes one seed keyword (quote a keyword with blanks)"_s);
        }
    }
    if (!seedGiven || options.directory.isEmpty())
        return wrong(u"usage: kwdesk-cli expand SEED --out DIR [--depth D] [--limit N] "
                     "[--jobs J] [--min-volume V] [--xlsx]"_s);
    // Trimmed so that a seed of blanks only counts as empty and ends with status 2.
    options.seed = seed.trimmed();
    if (options.seed.isEmpty()) {
        err << u"请输入关键词"_s << Qt::endl;
        return 2;
    }

    RunStartupDatabaseSteps();
    options.cookieLoaded = !ServiceCookieText().Get().isEmpty();
    // No total is known before the first keyword reports, so the bar starts at 0/0.
    BatchProgressPrinter printer(err);
    options.waitReport = [&printer](const PacingWait &w) { printer(w); };
    // Only the batch part of each ExpandProgress reaches the printer.
    KeywordExpansion expansion(options, [&printer](const ExpandProgress &p) { printer(p.batch); });
    const ExpandResult result = expansion.Run();
    // The closing count is the number of rows the expansion produced.
    printer.Finish(int(result.rows.size()), result.failed);
    Q_UNUSED(out);
    return BatchExitStatus(err, result.error, result.notWritten, result.failed);
}

} // namespace kw::cli
