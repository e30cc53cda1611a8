#pragma once

#include <QString>

namespace kw {

// A version text as a number: every "." removed, then read as a decimal int32 (leading white
// space and sign allowed, the leading digits taken, 0 without any, saturating at the bounds).
int VersionNumber(const QString &versionText);

// True when the newest version is greater than the current one.
bool IsUpdateAvailable(const QString &currentVersion, const QString &newestVersion);

// The version of this build in the form yyyy.MM.dd.nn, as --version prints it and the update
// check compares it (the dots do not count there). The project's CMakeLists.txt holds it.
QString CurrentVersionText();

} // namespace kw
