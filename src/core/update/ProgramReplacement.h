#pragma once

#include "core/update/UpdateDownload.h"

#include <QString>
#include <QStringView>

namespace kw {

// The package manager's list of the files of the installed kwdesk package.
inline constexpr QStringView PackageFileList = u"/var/lib/dpkg/info/kwdesk.list";

// Why `programFile` is not replaced in place, in the words the user is shown; empty when it
// may be. A program that the package installed (named in `packageFileList`) is updated by the
// package manager; a program whose folder takes no new file from this process cannot be.
QString ProgramReplacementRefusal(
    const QString &programFile, const QString &packageFileList = PackageFileList.toString());

// Where the replaced program is kept: beside it, its name with ".old" added.
QString ProgramBackupPath(const QString &programFile);

// Gives the file the permissions of `model` (the owner's own when there is none), and read and
// execute for its owner. False when that fails.
bool MakeExecutable(const QString &filePath, const QString &model = {});

// Puts a new build in place of `programFile`: downloads it (DownloadUpdateFile) to a hidden
// file beside the program, makes it executable like the program, keeps the program as
// ProgramBackupPath (replacing an older backup), then renames the new file over the program
// in one step. A running program keeps the file it was started from. When any step fails,
// the program is left as it was and the new file is removed.
UpdateFileResult ReplaceProgram(rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n &download,
    const QString &address, const QString &checksumText, const QString &programFile,
    const QString &packageFileList = PackageFileList.toString());

} // namespace kw
