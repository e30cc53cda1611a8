// kwdesk-simulator: the itemscout and PANDA Rank stand-in as a program, for trying kwdesk
// without accounts (scripts/demo). Prints the two base addresses, then answers until it is
// interrupted or terminated.

#include "support/simulator/ServiceSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using kwtest::Scenario;

namespace {

// Ends of one connected socket pair: OnSignal writes to [1] and the notifier watches [0]; both
// stay -1 when QuitOnSignals cannot create the pair.
int g_signalPipe[2] = {-1, -1};

// Signal handler: it only writes one byte, because write() may be called from a handler and Qt
// calls may not; the byte wakes the event loop through the notifier. The result is not checked,
// since a handler has nowhere to report a failure.
void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

// Quits the event loop on SIGINT and SIGTERM, so the server stops and its files go.
void QuitOnSignals(QCoreApplication &app)
{
    // Without the pair no handler is installed, so SIGINT and SIGTERM keep their default action
    // and end the process without Simulator::Stop.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    // Parented to the application, so it lives as long as the event loop it ends.
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Names accepted by --scenario and --keyword-scenario; their order is the order shown in --help.
// Built once, on the first call.
const QList<QPair<QString, Scenario>> &ScenarioNames()
{
    static const QList<QPair<QString, Scenario>> names
        = {{u"normal"_s, Scenario::Normal}, {u"garbage"_s, Scenario::Garbage},
            {u"empty"_s, Scenario::Empty}, {u"truncated"_s, Scenario::Truncated},
            {u"cut-short"_s, Scenario::CutShort}, {u"server-error"_s, Scenario::ServerError},
            {u"no-answer"_s, Scenario::NoAnswer}, {u"close"_s, Scenario::Close},
            {u"trickle"_s, Scenario::Trickle}, {u"random"_s, Scenario::Random}};
    return names;
}

// Appends the newline and flushes at once, so a script reading the piped output sees each address
// line without waiting for a buffer to fill.
void Print(FILE *stream, const QString &line)
{
    std::fputs(line.toUtf8().append('\n').constData(), stream);
    std::fflush(stream);
}

} // namespace

// Checks every option before starting anything; bad options exit with 2 and a failed start exits
// with 1. The simulator is then configured, prints its addresses and answers until the event loop
// quits.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"kwdesk-simulator"_s);
    QStringList scenarioNames;
    for (const auto &[name, scenario] : ScenarioNames())
        scenarioNames.append(name);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Answers the itemscout and PANDA Rank requests of kwdesk on 127.0.0.1 from fixture "
        "files. Prints \"itemscout URL\" and \"pandarank URL\", one per line."_s);
    parser.addHelpOption();
    const QCommandLineOption port(
        u"port"_s, u"Port to listen on (0: any free port)."_s, u"port"_s, u"0"_s);
    const QCommandLineOption latency(
        u"latency"_s, u"Delay of every answer in ms."_s, u"ms"_s, u"0"_s);
    const QCommandLineOption records(u"records"_s,
        u"Make every keyword list this long (0: as the fixtures have it)."_s, u"count"_s, u"0"_s);
    const QCommandLineOption scenario(u"scenario"_s,
        u"How to answer: "_s + scenarioNames.join(u", "_s) + u"."_s, u"name"_s, u"normal"_s);
    const QCommandLineOption keywordScenario(u"keyword-scenario"_s,
        u"How to answer requests about one keyword, as KEYWORD=NAME (may be repeated)."_s,
        u"keyword=name"_s);
    const QCommandLineOption fixtures(u"fixtures"_s, u"Folder of the fixture files."_s, u"dir"_s,
        kwtest::ServiceSimulator::DefaultFixtureDirectory());
    const QCommandLineOption tls(u"tls"_s,
        u"Serve HTTPS with a certificate made at start; "
        "prints \"ca-file PATH\" to trust."_s);
    const QCommandLineOption quiet(u"quiet"_s, u"Do not log requests on standard error."_s);
    const QCommandLineOption refuse(u"refuse"_s,
        u"Refuse the next COUNT requests of a service (itemscout or pandarank) with STATUS "
        "(429 or 503), with a Retry-After of SECONDS when given: "
        "SERVICE=COUNT:STATUS[:SECONDS] (may be repeated)."_s,
        u"service=count:status[:seconds]"_s);
    parser.addOptions(
        {port, latency, records, scenario, keywordScenario, fixtures, tls, quiet, refuse});
    parser.process(app);

    // toUInt fails on anything but digits; the upper bound is checked with the rest at the single
    // error exit.
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    Scenario chosen = Scenario::Normal;
    bool scenarioOk = false;
    // An unknown name leaves scenarioOk false, which later rejects the whole run.
    for (const auto &[name, value] : ScenarioNames())
        if (name == parser.value(scenario)) {
            chosen = value;
            scenarioOk = true;
        }
    QList<std::pair<QString, Scenario>> keywordScenarios;
    for (const QString &rule : parser.values(keywordScenario)) {
        // lastIndexOf lets the keyword itself contain '=': "a=b=garbage" gives keyword "a=b" with
        // the garbage scenario. equals > 0 rejects a rule with no '=' (-1) and one with an empty
        // keyword (0).
        const qsizetype equals = rule.lastIndexOf(u'=');
        bool known = false;
        for (const auto &[name, value] : ScenarioNames())
            if (equals > 0 && name == rule.mid(equals + 1)) {
                keywordScenarios.append({rule.left(equals), value});
                known = true;
            }
        scenarioOk = scenarioOk && known;
    }
    struct Refusal
    {
        kwtest::SimulatedService service;
        int count;
        int status;
        QByteArray retryAfter;
    };
    QList<Refusal> refusals;
    for (const QString &rule : parser.values(refuse)) {
        // "pandarank=3:503:10" gives sides ["pandarank", "3:503:10"] and parts ["3", "503", "10"]:
        // the next 3 requests get 503 with Retry-After "10". Without '=', sides.value(1) is empty,
        // so parts[0] still exists.
        const QStringList sides = rule.split(u'=');
        const QStringList parts = sides.value(1).split(u':');
        bool countOk = false;
        bool statusOk = false;
        // The refusal is built before the rule is checked. An invalid rule is still appended, but
        // main returns 2 before any refusal is used.
        const Refusal refusal {sides[0] == u"itemscout"_s ? kwtest::SimulatedService::Itemscout
                                                          : kwtest::SimulatedService::Pandarank,
            parts[0].toInt(&countOk), parts.value(1).toInt(&statusOk), parts.value(2).toLatin1()};
        scenarioOk = scenarioOk && sides.size() == 2
            && (sides[0] == u"itemscout"_s || sides[0] == u"pandarank"_s) && countOk && statusOk
            && parts.size() <= 3;
        refusals.append(refusal);
    }
    if (!portOk || portNumber > 65535 || !scenarioOk) {
        Print(stderr,
            u"kwdesk-simulator: bad --port, --scenario, --keyword-scenario or --refuse "
            "(see --help)"_s);
        return 2;
    }

    kwtest::ServiceSimulator simulator(parser.isSet(tls) ? kwtest::LocalHttpServer::Tls::SelfSigned
                                                         : kwtest::LocalHttpServer::Tls::None,
        parser.value(fixtures));
    // toInt gives 0 for text that is not a number, so a bad --latency means no delay and a bad
    // --records means the fixture lengths.
    simulator.SetLatency(parser.value(latency).toInt());
    simulator.SetGeneratedRecords(parser.value(records).toInt());
    simulator.SetScenario(chosen);
    for (const auto &[keyword, value] : keywordScenarios)
        simulator.SetKeywordScenario(keyword, value);
    for (const Refusal &refusal : refusals)
        simulator.RefuseRequests(
            refusal.service, {}, refusal.count, refusal.status, refusal.retryAfter);
    if (!parser.isSet(quiet)) {
        // Requests are logged on standard error, so standard output carries only the lines that
        // scripts parse.
        simulator.SetRequestObserver([](const kwtest::ServiceRequest &request) {
            Print(stderr, QString::fromUtf8(request.method + ' ' + request.rawTarget));
        });
    }
    if (!simulator.Start(quint16(portNumber))) {
        Print(stderr,
            u"kwdesk-simulator: cannot listen on port %1 or read the fixtures in %2"_s
                .arg(portNumber)
                .arg(parser.value(fixtures)));
        return 1;
    }
    // One "SERVICE URL" line per service, as the help text promises; scripts read these to find
    // the chosen port.
    Print(stdout, u"itemscout "_s + simulator.ItemscoutUrl());
    Print(stdout, u"pandarank "_s + simulator.PandarankUrl());
    if (parser.isSet(tls))
        Print(stdout, u"ca-file "_s + simulator.CaFile());
    // Installed only after the addresses are printed. A signal before this point ends the process
    // with the default action.
    QuitOnSignals(app);
    const int code = app.exec();
    // Runs after the loop quits on a signal, so the server shuts down instead of the process
    // simply ending.
    simulator.Stop();
    return code;
}
