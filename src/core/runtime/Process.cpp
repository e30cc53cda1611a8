/*
 * Starts a program detached, optionally with its standard channels sent to the null device.
 */
#include "core/runtime/Process.h"

#include <QProcess>

namespace kw {

bool RunProcess(const QString &program, const QStringList &arguments, int showMode)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (showMode == 0) {
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    }
    // The detached process keeps the redirections set on this object, which may go once the start
    // has been reported.
    return process.startDetached();
}

} // namespace kw
