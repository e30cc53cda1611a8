/*
 * Moves a damaged file out of the way by renaming it beside itself under a timestamped name,
 * skipping any name that already exists.
 */
#include "core/runtime/FileAside.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kw {

QString PutFileAside(const QString &path)
{
    const QFileInfo file(path);
    const QString stem = file.dir().filePath(file.completeBaseName() + QStringLiteral(".damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    for (int n = 1; n < 1000; ++n) {
        // Everything before the last suffix is kept: "a.cfg.bak" becomes
        // "a.cfg.damaged-<stamp>.bak", then "-2" and up for later candidates; after 999 taken
        // names nothing is renamed.
        const QString target = stem + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + suffix;
        if (QFileInfo::exists(target))
            continue;
        return QFile::rename(path, target) ? target : QString();
    }
    return {};
}

} // namespace kw
