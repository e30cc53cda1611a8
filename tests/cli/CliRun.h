#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace kwtest {

// One run of kwdesk-cli: its exit status and what it wrote.
struct CliOutcome
{
    int exitCode = -1; // -1 when it did not end normally within three minutes
    QByteArray out;
    QByteArray err;
};

inline CliOutcome RunCli(const QStringList &arguments,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(KWDESK_CLI_PATH), arguments);
    if (!cli.waitForFinished(180000) || cli.exitStatus() != QProcess::NormalExit)
        return {};
    return {cli.exitCode(), cli.readAllStandardOutput(), cli.readAllStandardError()};
}

} // namespace kwtest
