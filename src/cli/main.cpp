#include "cli/ChartCommand.h"
#include "cli/QueryCommand.h"
#include "core/net/CurlGlobal.h"
#include "core/settings/Settings.h"
#include "core/update/VersionCheck.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace {

QString Usage()
{
    QString text = QStringLiteral(
        "Usage: kwdesk-cli query KEYWORD\n"
        "       kwdesk-cli chart KEYWORD --png FILE [--size WIDTHxHEIGHT]\n"
        "       kwdesk-cli --version\n"
        "       kwdesk-cli --help\n"
        "\n"
        "Runs kwdesk's keyword query without a window: asks itemscout and PANDA Rank about\n"
        "KEYWORD, fills the five result lists exactly as the window does (sorted and coloured),\n"
        "records the query in the history file and the database, and prints one JSON document:\n"
        "\n"
        "  {\"keyword\": K, \"categoryPath\": LABEL, \"historyInsert\": 0|1,\n"
        "   \"serviceCookie\": \"loaded\"|\"none\",\n"
        "   \"lists\": {\"summary\": L, \"related\": L, \"category\": L, \"pandaTable\": L,\n"
        "             \"pandaList\": L},\n"
        "   \"images\": {\"itemscout\": {\"url\": U, \"bytes\": N}, \"panda\": {...}},\n"
        "   \"chart\": {\"startDate\": \"yyyy.MM.dd\", \"endDate\": \"yyyy.MM.dd\", \"option\": "
        "TEXT}}\n"
        "\n"
        "  L = {\"columns\": [titles], \"rows\": [[one text per column], ...],\n"
        "       \"colours\": [[row, column, textColour, backColour], ...]}\n"
        "  colours are Windows colour values (0x00BBGGRR) as integers.\n"
        "  chart: the three years of the search-trend chart and the option text the window's\n"
        "  chart draws (ECharts script text, not JSON).\n"
        "\n"
        "chart draws the same search-trend chart with the browser engine, without a window\n"
        "(by the kwdesk program beside kwdesk-cli), writes it to FILE as a PNG (728x320 unless\n"
        "--size says otherwise; each side 16 to 8192) and prints\n"
        "  {\"keyword\": K, \"startDate\": D, \"endDate\": D, \"png\": ABSOLUTE PATH,\n"
        "   \"width\": W, \"height\": H}\n"
        "As root the browser engine needs QTWEBENGINE_DISABLE_SANDBOX=1 in the environment.\n"
        "\n"
        "Exit status: 0 when the query ran or the chart was written (whatever the services\n"
        "answered), 1 when the result or the chart could not be written, 2 for an empty keyword\n"
        "or a wrong command line.\n"
        "\n"
        "Settings (environment variable, settings-file key: meaning):\n");
    for (const kw::SettingKey &key : kw::Settings::Keys())
        text += QStringLiteral("  %1 (%2): %3\n")
                    .arg(QString::fromLatin1(key.environment), QString::fromLatin1(key.iniKey),
                         QString::fromUtf8(key.meaning));
    text += QStringLiteral(
        "Settings file: $KWDESK_CONFIG, else $XDG_CONFIG_HOME/kwdesk/kwdesk.ini (INI).\n");
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    const kw::CurlGlobal curl;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kwdesk"));
    QCoreApplication::setOrganizationName(QStringLiteral("kwdesk"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto isHelp = [](const QString &arg) { return arg == u"--help" || arg == u"-h"; };
    if (!args.isEmpty() && (isHelp(args.first()) || (args.size() == 2 && isHelp(args[1])))) {
        out << Usage();
        return 0;
    }
    if (args.size() == 1 && args.first() == u"--version") {
        out << QStringLiteral("kwdesk-cli %1\n").arg(kw::CurrentVersionText());
        return 0;
    }
    if (args.size() == 2 && args.first() == u"query")
        return kw::cli::RunQueryCommand(args[1], out, err);
    if (args.size() == 1 && args.first() == u"query")
        return kw::cli::RunQueryCommand(QString(), out, err);
    if (!args.isEmpty() && args.first() == u"chart")
        return kw::cli::RunChartCommand(args.mid(1), out, err);
    if (!args.isEmpty())
        err << QStringLiteral("kwdesk-cli: unknown command line: %1\n\n").arg(args.join(u' '));
    err << Usage();
    return 2;
}
