#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace kwtest {

// One run of kwdesk-cli: its exit status and what it wrote.
struct CliOutcome
{
    int exitCode = -1; // -1 when it did not end normally within two minutes
    QByteArray out;
    QByteArray err;
};

inline CliOutcome RunCli(const QStringList &arguments)
{
    QProcess cli;
    cli.start(QStringLiteral(KWDESK_CLI_PATH), arguments);
    if (!cli.waitForFinished(120000) || cli.exitStatus() != QProcess::NormalExit)
        return {};
    return {cli.exitCode(), cli.readAllStandardOutput(), cli.readAllStandardError()};
}

} // namespace kwtest
