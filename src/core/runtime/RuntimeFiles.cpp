#include "core/runtime/RuntimeFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kw {
namespace {

// bin -> prefix is one level; the build tree's programs sit up to three levels below it
// (build/tests/support/simulator).
constexpr int LevelsUp = 4;

} // namespace

QString RuntimeDataPath(const QString &relative, const QString &programDirectory)
{
    QDir dir(programDirectory);
    for (int level = 0; level < LevelsUp; ++level) {
        if (!dir.cdUp())
            break;
        const QFileInfo candidate(
            dir.filePath(QStringLiteral("share/kwdesk/") + relative));
        if (candidate.exists())
            return candidate.absoluteFilePath();
    }
    return {};
}

QString RuntimeDataPath(const QString &relative)
{
    return RuntimeDataPath(relative, QCoreApplication::applicationDirPath());
}

} // namespace kw
