#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace kw::cli {

// `kwdesk-cli update check`: runs the start-up update check and prints what the notice says
// as one JSON document. Exit status 0 when the check ran, 1 when the notice could not be read.
int RunUpdateCheckCommand(QTextStream &out, QTextStream &err);

// `kwdesk-cli update download [--full] --to DIR`: downloads the build (or the full version)
// that the notice (or the full-version document) names into DIR, verified against its
// SHA-256, and prints the file's path. Exit status 0 when the file is there, 1 when not (no
// file is left behind then).
int RunUpdateDownloadCommand(
    bool fullVersion, const QString &directory, QTextStream &out, QTextStream &err);

// Runs an `update` command line (the arguments after "update"); 2 for a wrong one.
int RunUpdateCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace kw::cli
