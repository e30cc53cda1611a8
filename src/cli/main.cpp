/*
 * Entry point of kwdesk-cli. It keeps a kw::CurlGlobal and a QCoreApplication for the whole run,
 * answers --help and --version itself, and otherwise hands the arguments after the command word to
 * the runner of that command, whose result becomes the exit status. Usage assembles the help text
 * from a fixed part, one line per setting from Settings::Keys, and a description of the settings
 * file. Anything not recognised gets a message and the usage on stderr, with exit status 2.
 */
#include "cli/BatchCommand.h"
#include "cli/ChartCommand.h"
#include "cli/ExpandCommand.h"
#include "cli/FavouritesCommand.h"
#include "cli/HistoryCommand.h"
#include "cli/QueryCommand.h"
#include "cli/RankCommand.h"
#include "cli/TrackCommand.h"
#include "cli/UpdateCommand.h"
#include "core/net/CurlGlobal.h"
#include "core/settings/Settings.h"
#include "core/update/VersionCheck.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace {

// Builds the help text on every call. The settings lines come from Settings::Keys, so a setting
// added there appears in the help without this text changing.
QString Usage()
{
    // The fixed part holds the synopsis of every command, then a paragraph per command with its
    // JSON shape and exit statuses. Exit statuses stated here for commands shown alongside agree
    // with their code: rank answers 0, 3, 1 or 2 as RunRankCommand does, and update download
    // answers 2 for a wrong line through RunUpdateCommand. The inner \" sequences yield literal
    // quotes, so the JSON samples read as JSON.
    QString text = QStringLiteral(
        "Usage: kwdesk-cli query KEYWORD [--xlsx DIR] [--strict]\n"
        "       kwdesk-cli batch FILE --out DIR [--jobs N] [--xlsx] [--retry-failed]\n"
        "       kwdesk-cli expand SEED --out DIR [--depth D] [--limit N] [--jobs J]\n"
        "                  [--min-volume V] [--xlsx]\n"
        "       kwdesk-cli chart KEYWORD --png FILE [--size WIDTHxHEIGHT]\n"
        "       kwdesk-cli update check\n"
        "       kwdesk-cli update download [--full] --to DIR\n"
        "       kwdesk-cli favourites list\n"
        "       kwdesk-cli favourites clear\n"
        "       kwdesk-cli favourites import FILE\n"
        "       kwdesk-cli favourites export FILE\n"
        "       kwdesk-cli favourites rank [--row N]\n"
        "       kwdesk-cli rank KEYWORD...\n"
        "       kwdesk-cli history [KEYWORD [--since yyyy-MM-dd] [--until yyyy-MM-dd]]\n"
        "       kwdesk-cli history export FILE [--keyword K] [--since D] [--until D]\n"
        "       kwdesk-cli history forget KEYWORD\n"
        "       kwdesk-cli track add KEYWORD... | --favourites\n"
        "       kwdesk-cli track remove KEYWORD...\n"
        "       kwdesk-cli track list\n"
        "       kwdesk-cli track run [--jobs N]\n"
        "       kwdesk-cli track schedule [daily HH:MM]\n"
        "       kwdesk-cli track unschedule\n"
        "       kwdesk-cli --version\n"
        "       kwdesk-cli --help\n"
        "\n"
        "query runs kwdesk's keyword query without a window: asks itemscout and PANDA Rank about\n"
        "KEYWORD, fills the five result lists exactly as the window does (sorted and coloured),\n"
        "records the query in the history file, the database and the keyword timeline, and\n"
        "prints one JSON document:\n"
        "\n"
        "  {\"keyword\": K, \"categoryPath\": LABEL, \"historyInsert\": 0|1,\n"
        "   \"serviceCookie\": \"loaded\"|\"none\",\n"
        "   \"lists\": {\"summary\": L, \"related\": L, \"category\": L, \"pandaTable\": L,\n"
        "             \"pandaList\": L},\n"
        "   \"images\": {\"itemscout\": {\"url\": U, \"bytes\": N}, \"panda\": {...}},\n"
        "   \"chart\": {\"startDate\": \"yyyy.MM.dd\", \"endDate\": \"yyyy.MM.dd\", \"option\": "
        "TEXT},\n"
        "   \"trend\": {\"monthly\": [[\"yyyy-MM\", N], ...], \"last12\": N, \"previous12\": N,\n"
        "             \"yearGrowth\": X, \"recent3Growth\": X, \"seasonal\": B, \"season\": "
        "[...],\n"
        "             \"peakMonth\": N, \"nextPeak\": \"yyyy-MM\", \"disagreement\": [...]},\n"
        "   \"errors\": [{\"service\": \"itemscout\"|\"pandarank\", \"step\": S, \"stepName\": N,\n"
        "               \"kind\": K, \"httpStatus\": N, \"error\": TEXT}, ...]}\n"
        "\n"
        "  L = {\"columns\": [titles], \"rows\": [[one text per column], ...],\n"
        "       \"colours\": [[row, column, textColour, backColour], ...]}\n"
        "  colours are Windows colour values (0x00BBGGRR) as integers.\n"
        "  chart: the three years of the search-trend chart and the option text the window's\n"
        "  chart draws (ECharts script text, not JSON).\n"
        "  trend: figures worked out from the chart's days (complete months, growth, season,\n"
        "  next peak; null when the chart's request failed) and the summary figures on which\n"
        "  the two services disagree (搜索量, 竞争率); see the README.\n"
        "  errors: the steps whose request failed, empty when every one was answered; kind is\n"
        "  connect, timeout, certificate, status, unreadable or abandoned, error the text the\n"
        "  status bar shows (连接失败, 超时, 证书无效, 服务器错误 503, 答复无法读取). A failed "
        "step\n"
        "  leaves the cells the window shows for it (zeros and empty texts).\n"
        "\n"
        "With --xlsx DIR the five lists are also saved as the window saves them, to\n"
        "DIR/summary.xlsx, DIR/related.xlsx, DIR/category.xlsx, DIR/pandaTable.xlsx and\n"
        "DIR/pandaList.xlsx (DIR is made when missing).\n"
        "\n"
        "Exit status: 0 when the query ran (whatever the services answered; with --strict only\n"
        "when every step was answered, else 3), 1 when the result or a workbook could not be\n"
        "written, 2 for an empty keyword or a wrong command line.\n"
        "\n"
        "batch runs the same query for every keyword of FILE (UTF-8, one keyword per line;\n"
        "blanks around a keyword and blank lines are ignored), N at a time (--jobs, 2 unless\n"
        "given, 1 to 8). Each keyword's document (as query prints it) goes to DIR/NNNN.json,\n"
        "NNNN being its number among the non-blank lines; with --xlsx its five workbooks go to\n"
        "DIR/NNNN/. A keyword seen before in FILE is asked once and gets no files of its own. A\n"
        "keyword whose every step failed gets no document. Then DIR/summary.json and\n"
        "DIR/summary.xlsx list every keyword with the summary window's figures of both\n"
        "services and whether a step failed. Documents are written whole or not at all: run\n"
        "the same command again after an interruption and it asks only for the keywords\n"
        "without a complete document. With --retry-failed it also asks again for the keywords\n"
        "whose document names failed steps, and replaces a document only when the new query\n"
        "failed no more steps. Progress goes to stderr (a bar on a terminal, else one line per\n"
        "keyword).\n"
        "Exit status 0 when every step of every keyword was answered, 3 when any failed, 1\n"
        "when a document or the summary could not be written, 2 for a wrong command line or\n"
        "an unreadable FILE.\n"
        "\n"
        "expand discovers the keywords around SEED: breadth first from SEED (depth 0), each\n"
        "keyword's query (as batch runs it: DIR/NNNN.json, resumed after an interruption)\n"
        "gives the next depth's keywords, itemscout's related keywords and PANDA Rank's related\n"
        "and category keywords in the order the lists hold them. A keyword is asked once\n"
        "(keywords are the same after trimming, folding case and collapsing inner blanks). It\n"
        "stops when depth D has been asked (2 unless given) or N keywords have (300, the seed\n"
        "included); J queries at once (2, 1 to 8). Then DIR/expand.json holds the ranked map:\n"
        "\n"
        "  {\"seed\": SEED, \"asked\": N, \"failed\": N, \"rows\": [{\"keyword\": K,\n"
        "   \"depth\": D, \"from\": PARENT|null, \"document\": \"NNNN.json\"|null,\n"
        "   \"itemscout\": {LABEL: TEXT...}, \"pandarank\": {...}, \"trend\": {...},\n"
        "   \"failed\": B, \"errors\": [...], \"rank\": N}, ...]}\n"
        "\n"
        "ranked: 搜索量 (itemscout, else PANDA Rank) at least V (500 unless given) first, by\n"
        "竞争率 ascending (itemscout's, else PANDA Rank's), then the rest the same way, failures\n"
        "last. With --xlsx also DIR/expand.xlsx (sheet \"分析\"). Depth, limit and min-volume\n"
        "default to the settings expand/depth, expand/limit, expand/minVolume. Exit status as\n"
        "batch's; 2 also for an empty SEED.\n"
        "\n"
        "chart draws the same search-trend chart with the browser engine, without a window\n"
        "(by the kwdesk program beside kwdesk-cli), writes it to FILE as a PNG (728x320 unless\n"
        "--size says otherwise; each side 16 to 8192) and prints\n"
        "  {\"keyword\": K, \"startDate\": D, \"endDate\": D, \"png\": ABSOLUTE PATH,\n"
        "   \"width\": W, \"height\": H}\n"
        "As root the browser engine needs QTWEBENGINE_DISABLE_SANDBOX=1 in the environment.\n"
        "\n"
        "Exit status 0 when the chart was written (whatever the services answered), 1 when it\n"
        "could not be, 2 for an empty keyword or a wrong command line.\n"
        "\n"
        "update check reads the version notice (KWDESK_NOTICE_URL) as kwdesk does at start-up\n"
        "and prints:\n"
        "\n"
        "  {\"current\": V, \"newest\": V, \"available\": true|false, \"type\": T,\n"
        "   \"address\": URL, \"sha256\": HEX, \"notice\": [lines as the update window shows]}\n"
        "\n"
        "Exit status 0 when the check ran, 1 when the notice could not be read (reason on\n"
        "stderr).\n"
        "\n"
        "update download fetches the build named by the version notice (with --full: the full\n"
        "version named by KWDESK_FULL_NOTICE_URL) into DIR as kwdesk (or 完整版.rar), only\n"
        "from an https address and only when its SHA-256 matches the notice's, and prints the\n"
        "file's path. Exit status 0 when the file is there, 1 when not (reason on stderr; no\n"
        "file is left behind), 2 for a wrong command line.\n"
        "\n"
        "favourites list prints the favourites that kwdesk keeps (favourites.json in the data\n"
        "directory), as the window's favourites list shows them:\n"
        "\n"
        "  {\"columns\": [the 12 titles], \"rows\": [[12 texts], ...],\n"
        "   \"rankErrors\": [{\"row\": N, \"error\": WHY}, ...]}\n"
        "\n"
        "rankErrors lists the rows whose last rank lookup failed (N from 0, WHY as the window's\n"
        "tool tip says it).\n"
        "\n"
        "favourites import FILE appends the rows of the first sheet of the .xlsx workbook FILE\n"
        "(as the window's 导入数据: from the second row on, each row whose column B holds text,\n"
        "numbered after the favourites there) and prints the list as favourites list does.\n"
        "favourites export FILE saves the favourites as a workbook (\".xlsx\" appended unless\n"
        "FILE ends in it) and prints {\"file\": PATH, \"rows\": N}. On an error the favourites\n"
        "stay as they were.\n"
        "favourites clear deletes every favourite and prints {\"removed\": N}. A window that is\n"
        "open shows the change at once; changes never overwrite each other. A damaged favourites\n"
        "file is renamed aside (named on stderr) and the favourites start empty.\n"
        "Exit status: 0 when done, 1 when the favourites file could not be written (or stayed\n"
        "locked by another program), FILE could not be read or written (the reason on stderr)\n"
        "or the result could not be written, 2 for a wrong command line.\n"
        "\n"
        "favourites rank looks up where the mall's products (KWDESK_MALL_NAME) rank for every\n"
        "favourite keyword (with --row N: for row N, from 0), as the window's 查询所有排名 does,\n"
        "at most 4 requests at once; stores each rank in its row's last two columns (titled\n"
        "\"1\" and \"2\") and prints the favourites as favourites list does. A window that is\n"
        "open shows them at once.\n"
        "Exit status: 0 when every lookup was answered (a keyword the mall has no rank for has\n"
        "empty ranks), 3 when any failed (see rankErrors), 1 when ranks could not be stored or\n"
        "the result could not be written, 2 for a row the list does not have or a wrong command\n"
        "line.\n"
        "\n"
        "rank looks up the same for each KEYWORD, without touching the favourites, and prints\n"
        "them in the order given, the texts exactly as the favourites' columns would get them:\n"
        "\n"
        "  [{\"keyword\": K, \"rank\": R, \"rankStr\": TEXT}, ...]\n"
        "\n"
        "A failed lookup has empty texts and also \"error\": WHY, \"failure\": \"noAnswer\",\n"
        "\"errorStatus\" or \"unreadable\", and \"status\": the HTTP status (0 without answer).\n"
        "Exit status: 0 when every lookup was answered, 3 when any failed, 1 when the result\n"
        "could not be written, 2 without keywords.\n"
        "\n"
        "history KEYWORD prints the keyword's timeline, oldest first: every reading kwdesk\n"
        "recorded of it (each finished query of the window, query, batch, expand and track)\n"
        "and every rank lookup (--since/--until: only those of these days, both included):\n"
        "\n"
        "  {\"keyword\": K, \"readings\": [R, ...], \"ranks\": [{\"time\": T, \"mall\": M,\n"
        "   \"rank\": TEXT|null, \"rankText\": TEXT|null, \"error\": TEXT|null}, ...]}\n"
        "  R = {\"time\": \"yyyy-MM-ddTHH:mm:ss+hh:mm\",\n"
        "       \"source\": \"window\"|\"query\"|\"batch\"|\"expand\"|\"track\",\n"
        "       \"categoryPath\": TEXT, \"itemscout\": {LABEL: TEXT|null, ...},\n"
        "       \"pandarank\": {...}, \"errors\": [as in the query document],\n"
        "       \"yearGrowth\": N|null, \"seasonal\": true|false|null, \"season\": [\"yyyy-MM\"]|null}\n"
        "  A figure whose step failed is null (unknown), never \"0\".\n"
        "history alone lists the keywords: {\"keywords\": [{\"keyword\": K, \"readings\": N,\n"
        "\"ranks\": N, \"first\": T, \"last\": T}, ...]}.\n"
        "history export FILE writes the readings (--keyword, --since, --until to choose) to an\n"
        ".xlsx workbook (sheets 读数 and 排名) or a .csv file (UTF-8 with BOM, readings only) and\n"
        "prints {\"file\": PATH, \"readings\": N, \"ranks\": N}. history forget KEYWORD removes\n"
        "the keyword's readings and rank readings and prints {\"removed\": N}.\n"
        "The timeline is timeline.sqlite in the data directory, or with KWDESK_TIMELINE_STORE=\n"
        "database the tables timeline_* of the configured MariaDB schema.\n"
        "Exit status: 0 when done, 1 when the timeline or FILE could not be read or written\n"
        "(the reason on stderr), 2 for a wrong command line.\n"
        "\n"
        "track add KEYWORD... adds keywords to the tracked keywords (kept with the timeline;\n"
        "--favourites: the keyword of every favourite) and prints {\"added\": N}; track remove\n"
        "KEYWORD... stops tracking them (their readings stay) and prints {\"removed\": N}; track\n"
        "list prints {\"tracked\": [{\"keyword\": K, \"since\": T, \"lastRun\": T|null}, ...]}.\n"
        "track run does the daily round: every tracked keyword queried as batch asks (N at a\n"
        "time, --jobs, 2 unless given, 1 to 8; documents in the data directory's folder\n"
        "track/, resumed after an interruption) and the mall's rank looked up, each reading\n"
        "recorded in the timeline (source track) and compared with the last one known before:\n"
        "\n"
        "  {\"keywords\": N, \"failed\": N, \"alerts\": [{\"keyword\": K, \"kind\": KIND,\n"
        "   \"before\": TEXT|null, \"after\": TEXT|null, \"time\": T, \"service\": S}, ...]}\n"
        "\n"
        "KIND: rankUp, rankDown (the rank moved by track/rankStep places or more), rankLost,\n"
        "rankFound, volumeUp, volumeDown (搜索量 of the service S changed by track/volumePercent\n"
        "percent or more), competitionBand (竞争率 of S moved to another colour); service only\n"
        "for the last three. A failed reading raises nothing and is never the one compared\n"
        "with. Every alert is appended to alerts.jsonl in the data directory, and one desktop\n"
        "notification per round names the changes when a session bus is there. Progress on\n"
        "stderr as batch's, with the alerts so far. Exit status as batch's (a failed rank\n"
        "lookup counts as a failed step).\n"
        "track schedule daily HH:MM runs track run every day at HH:MM: it writes the systemd\n"
        "user units kwdesk-track.service and kwdesk-track.timer (Persistent=true: a round\n"
        "missed while the computer was off runs at the next start) and enables the timer when a\n"
        "user systemd runs, else prints the crontab line to add; track schedule alone prints\n"
        "what is set; track unschedule removes the units. See the README for their documents.\n"
        "\n"
        "Settings (environment variable, settings-file key: meaning):\n");
    // One line per setting: environment variable, settings-file key and meaning. The two names are
    // read as Latin-1 and the meaning as UTF-8, so only the meaning may hold non-ASCII text.
    for (const kw::SettingKey &key : kw::Settings::Keys())
        text += QStringLiteral("  %1 (%2): %3\n")
                    .arg(QString::fromLatin1(key.environment), QString::fromLatin1(key.iniKey),
                        QString::fromUtf8(key.meaning));
    // The description of the settings file always comes after the list of keys.
    text += QStringLiteral(
        "Settings file: $KWDESK_CONFIG, else $XDG_CONFIG_HOME/kwdesk/kwdesk.ini (INI, UTF-8):\n"
        "[section] and key=value lines; a value is the text after \"=\" as written, \";\" and\n"
        "\",\" included; comments are whole lines beginning with \";\" or \"#\"; double quotes\n"
        "keep blanks at a value's ends; inside them \\\" is a quote, \\\\ a backslash.\n");
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    // Declared before everything else, so it outlives the application object and every command run
    // below.
    const kw::CurlGlobal curl;
    QCoreApplication app(argc, argv);
    // The names are set before any command runs, so anything that asks QCoreApplication for them
    // while a command runs sees "kwdesk".
    QCoreApplication::setApplicationName(QStringLiteral("kwdesk"));
    QCoreApplication::setOrganizationName(QStringLiteral("kwdesk"));
    // mid(1) drops the program's own name; `args` is empty when the program was started without
    // arguments.
    const QStringList args = QCoreApplication::arguments().mid(1);
    // Every runner writes its result to `out` and its messages to `err`; both streams stay alive
    // until main returns.
    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto isHelp = [](const QString &arg) { return arg == u"--help" || arg == u"-h"; };
    // Help is recognised as the only argument or as the second of exactly two. "kwdesk-cli track
    // --help" prints the usage with 0. "kwdesk-cli track add --help" has three arguments, so it
    // reaches Add, which refuses "--help" as an unknown option with 2.
    if (!args.isEmpty() && (isHelp(args.first()) || (args.size() == 2 && isHelp(args[1])))) {
        // Help asked for goes to stdout with status 0, while the usage printed for a wrong line
        // goes to stderr with 2.
        out << Usage();
        return 0;
    }
    // --version is recognised only alone; "kwdesk-cli --version x" ends in the
    // unknown-command-line message.
    if (args.size() == 1 && args.first() == u"--version") {
        out << QStringLiteral("kwdesk-cli %1\n").arg(kw::CurrentVersionText());
        return 0;
    }
    // Each branch passes only the words after the command word. The runner's return value is the
    // process's exit status as it stands, so the statuses the usage promises are those the runners
    // answer.
    if (!args.isEmpty() && args.first() == u"query")
        return kw::cli::RunQueryCommand(args.mid(1), out, err);
    if (!args.isEmpty() && args.first() == u"batch")
        return kw::cli::RunBatchCommand(args.mid(1), out, err);
    if (!args.isEmpty() && args.first() == u"expand")
        return kw::cli::RunExpandCommand(args.mid(1), out, err);
    // A 2 from RunUpdateCommand means a wrong line, and it has printed nothing. Falling through,
    // no later comparison matches "update", so the unknown-command-line message and the usage are
    // printed here and 2 is returned. Any other status is returned as it is.
    if (!args.isEmpty() && args.first() == u"update") {
        const int status = kw::cli::RunUpdateCommand(args.mid(1), out, err);
        if (status != 2)
            return status;
    }
    if (!args.isEmpty() && args.first() == u"rank")
        return kw::cli::RunRankCommand(args.mid(1), out, err);
    if (!args.isEmpty() && args.first() == u"favourites")
        return kw::cli::RunFavouritesCommand(args.mid(1), out, err);
    if (!args.isEmpty() && args.first() == u"history")
        return kw::cli::RunHistoryCommand(args.mid(1), out, err);
    if (!args.isEmpty() && args.first() == u"track")
        return kw::cli::RunTrackCommand(args.mid(1), out, err);
    if (!args.isEmpty() && args.first() == u"chart")
        return kw::cli::RunChartCommand(args.mid(1), out, err);
    // With no arguments at all, only the usage is printed, without the unknown-command-line line.
    if (!args.isEmpty())
        err << QStringLiteral("kwdesk-cli: unknown command line: %1\n\n").arg(args.join(u' '));
    err << Usage();
    // Reached only for an empty, unknown or wrong `update` command line, all of which answer 2.
    return 2;
}
