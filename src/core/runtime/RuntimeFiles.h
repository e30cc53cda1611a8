#pragma once

#include <QString>

namespace kw {

// The program's own read-only files live in share/kwdesk beside the folder of the running
// program: /usr/share/kwdesk for /usr/bin/kwdesk, build/share/kwdesk for the build tree's
// programs (staged there by the build). The folder is found by going up from the program's own
// folder, never by a path fixed at build time, so an installed tree and a build tree both work
// wherever they are put.
//
// Returns the absolute path of share/kwdesk/<relative> in the nearest such folder that holds
// it, or an empty text when none does. Needs a QCoreApplication.
QString RuntimeDataPath(const QString &relative);

// The same search from a given program folder (for tests and tools).
QString RuntimeDataPath(const QString &relative, const QString &programDirectory);

} // namespace kw
