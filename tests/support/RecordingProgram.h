#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kwtest {

// A small program, written as a shell script into a directory of its own, that records every
// call: its arguments and where its standard output went. Put Directory() first on PATH to
// stand in for a program of the desktop (xdg-open), or run FilePath() directly.
class RecordingProgram final
{
public:
    struct Call
    {
        QString output; // target of the standard output: "/dev/null", "pipe:[...]", ...
        QStringList arguments;
    };

    explicit RecordingProgram(const QString &name);
    RecordingProgram(const RecordingProgram &) = delete;
    RecordingProgram &operator=(const RecordingProgram &) = delete;

    QString Directory() const { return m_dir.path(); }
    QString FilePath() const;
    // The calls recorded so far, oldest first.
    QList<Call> Calls() const;
    // The arguments of each recorded call.
    QList<QStringList> Arguments() const;

private:
    QTemporaryDir m_dir;
    QString m_name;
};

} // namespace kwtest
