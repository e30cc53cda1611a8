#pragma once

#include <QString>

namespace kw {

// Renames a damaged file to "<name>.damaged-<yyyyMMdd-HHmmss>[-n].<suffix>" beside it, never
// deleting it; answers the new path, empty when it could not be renamed (another process may
// have done it first).
QString PutFileAside(const QString &path);

} // namespace kw
