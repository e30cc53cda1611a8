#pragma once

#include <QString>
#include <QStringList>

namespace kw {

// Starts `program` with `arguments` as a new process, each argument passed as it is (no shell
// splits or interprets anything), in the caller's environment and working directory, and does
// not wait for it. Show mode 0 asks for no window: the process gets no terminal, its standard
// input, output and error are the null device. Any other show mode leaves the standard
// channels to it (shared with this process); X programs choose their windows themselves.
// Returns true once the program has been started; false for an empty program or one that
// cannot be run.
bool RunProcess(const QString &program, const QStringList &arguments = {}, int showMode = -1);

} // namespace kw
