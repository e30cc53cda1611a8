/*
 * Writes a shell script that appends one line per call to a calls file in its own temporary
 * directory, and reads those lines back. Calls and Arguments re-read the file each time, so they
 * see every call made so far.
 */
#include "support/RecordingProgram.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace kwtest {
namespace {

// The unit separator the script writes between fields, so arguments with spaces stay whole.
constexpr char16_t FieldSeparator = u'\x1f';

} // namespace

RecordingProgram::RecordingProgram(const QString &name)
    : m_name(name)
{
    QFile script(FilePath());
    // A program that cannot be written stops the test run at once.
    if (!script.open(QIODevice::WriteOnly))
        qFatal("cannot write the recording program %s", qPrintable(FilePath()));
    // One line per call: the output target, then each argument, separated by U+001F. The line
    // is written with one append, so calls running at the same time do not mix.
    const QString record = m_dir.filePath(u"calls"_s);
    // readlink on /proc/$$/fd/1 gives the target of the script's standard output as Linux's /proc
    // shows it, such as /dev/null or pipe:[...].
    script.write(QStringLiteral("#!/bin/sh\n"
                                "line=$(readlink /proc/$$/fd/1)\n"
                                "sep=$(printf '\\037')\n"
                                "for a in \"$@\"; do line=\"$line$sep$a\"; done\n"
                                "printf '%s\\n' \"$line\" >> '%1'\n")
                     .arg(record)
                     .toUtf8());
    script.close();
    // The script needs the execute bit to be started by path or through PATH.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString RecordingProgram::FilePath() const
{
    return m_dir.filePath(m_name);
}

QList<RecordingProgram::Call> RecordingProgram::Calls() const
{
    QList<Call> calls;
    QFile record(m_dir.filePath(u"calls"_s));
    // Before the first call there is no calls file, so the list is empty.
    if (!record.open(QIODevice::ReadOnly))
        return calls;
    const QString text = QString::fromUtf8(record.readAll());
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList fields = line.split(FieldSeparator);
        Call call;
        // The first field is the output target; a call without arguments leaves an empty argument
        // list.
        call.output = fields.takeFirst();
        call.arguments = fields;
        calls.append(call);
    }
    return calls;
}

QList<QStringList> RecordingProgram::Arguments() const
{
    QList<QStringList> arguments;
    for (const Call &call : Calls())
        arguments.append(call.arguments);
    return arguments;
}

} // namespace kwtest
