/*
 * Handles history: with no words it lists the stored keywords, with one keyword it prints that
 * keyword's readings filtered by --since and --until, export writes filtered readings to an .xlsx
 * or .csv file, and forget removes a keyword. Each form reads its arguments through ReadArguments
 * with its own allowed options, then asks the default TimelineStore and prints a JSON document
 * through Print. Command-line errors return 2 and store errors return 1.
 */
#include "cli/HistoryCommand.h"

#include "cli/JsonOutput.h"

#include "core/research/ResearchReadings.h"
#include "core/timeline/TimelineDocuments.h"
#include "core/timeline/TimelineExport.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kw::cli {
namespace {

// Exit statuses shared by every form of the command.
constexpr int WrongCommandLine = 2;
constexpr int StoreFailed = 1;

struct HistoryArguments
{
    QStringList words; // what is not an option
    ReadingFilter filter;
    // Kept apart from filter.keyword so that an empty --keyword value can be told from no
    // --keyword at all.
    bool keywordOption = false; // --keyword given
};

// Reads the options the subcommand allows (`allowed`: "--since", "--until", "--keyword");
// false with the reason on `err` for a wrong command line.
bool ReadArguments(const QStringList &arguments, const QStringList &allowed, HistoryArguments &read,
    QTextStream &err)
{
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // After "--", or for any text not starting with "--", the argument is a word; so `history
        // -- --odd` asks for the keyword "--odd".
        if (optionsEnd || !argument.startsWith(u"--")) {
            read.words.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnd = true;
            continue;
        }
        // An option not allowed for this form, or one that is the last argument, ends the command;
        // an empty value still passes this check.
        if (!allowed.contains(argument) || i + 1 >= arguments.size()) {
            err << u"kwdesk-cli: history: unknown option or missing value: %1"_s.arg(argument)
                << Qt::endl;
            return false;
        }
        // The value is taken even if it starts with "--": `--since --until` reads "--until" as a
        // date and fails.
        const QString value = arguments[++i];
        if (argument == u"--keyword") {
            read.filter.keyword = value;
            read.keywordOption = true;
            continue;
        }
        // Needs four-digit year, two-digit month and two-digit day with dashes; a single-digit
        // month or day is refused.
        const QDate date = QDate::fromString(value, u"yyyy-MM-dd"_s);
        if (!date.isValid()) {
            err << u"kwdesk-cli: history: %1 takes a date yyyy-MM-dd, not %2"_s.arg(argument, value)
                << Qt::endl;
            return false;
        }
        (argument == u"--since" ? read.filter.since : read.filter.until) = date;
    }
    return true;
}

int Failed(const QString &error, QTextStream &err)
{
    err << u"kwdesk-cli: history: "_s << error << Qt::endl;
    return StoreFailed;
}

int Print(const QByteArray &document, QTextStream &out, QTextStream &err)
{
    out << QString::fromUtf8(document);
    return ResultWritten(out, err);
}

} // namespace

int RunHistoryCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString command = arguments.value(0);
    HistoryArguments read;
    if (command == u"export") {
        if (!ReadArguments(
                arguments.mid(1), {u"--keyword"_s, u"--since"_s, u"--until"_s}, read, err))
            return WrongCommandLine;
        // The FILE word must be the only word and non-empty, and --keyword, if given, must have a
        // non-empty value.
        if (read.words.size() != 1 || read.words[0].isEmpty()
            || (read.keywordOption && read.filter.keyword.isEmpty())) {
            err << u"kwdesk-cli: history export takes one FILE"_s << Qt::endl;
            return WrongCommandLine;
        }
        const QString file = read.words[0];
        // The format is checked before the store is opened, so an unsupported file is a
        // command-line error with status 2.
        if (!TimelineExportFormatOf(file)) {
            err << u"kwdesk-cli: history export writes .xlsx or .csv files, not %1"_s.arg(file)
                << Qt::endl;
            return WrongCommandLine;
        }
        const auto exported = ExportReadings(*TimelineStore::Default(), file, read.filter);
        if (!exported.Ok())
            return Failed(exported.error, err);
        // The absolute path is reported, so a relative FILE can be located afterwards.
        QByteArray document = "{\"file\": " + JsonText(QFileInfo(file).absoluteFilePath())
            + ", \"readings\": " + QByteArray::number(exported.value.readings)
            + ", \"ranks\": " + QByteArray::number(exported.value.ranks) + "}\n";
        return Print(document, out, err);
    }
    if (command == u"forget") {
        // forget allows no options; only a lone "--" before the keyword is accepted.
        if (!ReadArguments(arguments.mid(1), {}, read, err))
            return WrongCommandLine;
        if (read.words.size() != 1 || read.words[0].isEmpty()) {
            err << u"kwdesk-cli: history forget takes one KEYWORD"_s << Qt::endl;
            return WrongCommandLine;
        }
        const auto removed = TimelineStore::Default()->Forget(read.words[0]);
        if (!removed.Ok())
            return Failed(removed.error, err);
        return Print("{\"removed\": " + QByteArray::number(removed.value) + "}\n", out, err);
    }
    // The plain form reads the whole argument list, since arguments[0] is then the keyword, not a
    // subcommand.
    if (!ReadArguments(arguments, {u"--since"_s, u"--until"_s}, read, err))
        return WrongCommandLine;
    if (read.words.isEmpty()) {
        // Date bounds without a keyword are refused instead of being ignored.
        if (read.filter.since || read.filter.until) {
            err << u"kwdesk-cli: history: --since and --until need a KEYWORD"_s << Qt::endl;
            return WrongCommandLine;
        }
        const auto keywords = TimelineStore::Default()->Keywords();
        if (!keywords.Ok())
            return Failed(keywords.error, err);
        return Print(TimelineKeywordsJson(keywords.value), out, err);
    }
    if (read.words.size() != 1 || read.words[0].isEmpty()) {
        err << u"kwdesk-cli: history takes one KEYWORD"_s << Qt::endl;
        return WrongCommandLine;
    }
    read.filter.keyword = read.words[0];
    const TimelineHistory history = TimelineStore::Default()->History(read.filter);
    // History reports failure through a non-empty error text instead of an Ok() check.
    if (!history.error.isEmpty())
        return Failed(history.error, err);
    return Print(TimelineHistoryJson(history), out, err);
}

} // namespace kw::cli
