/*
 * Replaces the program's file in place with a downloaded build, or says in the user's words why it
 * will not. ReplaceProgram first asks ProgramReplacementRefusal. It then downloads to a hidden
 * file beside the program, copies the program's permissions onto it, keeps the current file as the
 * ".old" backup, and renames the new file over the program. Every staged name lies in the
 * program's own folder, so each rename stays on one file system and completes in one step.
 */
#include "core/update/ProgramReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

std::filesystem::path FsPath(const QString &path)
{
    // encodeName gives the path in the bytes the file system uses, so std::filesystem names the
    // same file that Qt does.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool ListedInPackage(const QString &programFile, const QString &packageFileList)
{
    QFile list(packageFileList);
    if (!list.open(QIODevice::ReadOnly))
        return false;
    // Both sides are compared as canonical paths, so a listed symlink or a path with dots still
    // matches. An unreadable list or an unresolvable program counts as not listed.
    const QString program = QFileInfo(programFile).canonicalFilePath();
    if (program.isEmpty())
        return false;
    while (!list.atEnd()) {
        const QString listed = QString::fromUtf8(list.readLine()).trimmed();
        if (!listed.isEmpty() && QFileInfo(listed).canonicalFilePath() == program)
            return true;
    }
    return false;
}

// The hidden name beside the program under which a file waits to take `finalName`.
QString StagingPath(const QFileInfo &program, const QString &suffix)
{
    // For /opt/kw/kwdesk with ".new", this gives /opt/kw/.kwdesk.new.
    return program.absolutePath() + u"/."_s + program.fileName() + suffix;
}

// Keeps the program as its backup: a second name for the same file (a copy where the file
// system has no hard links), put in place of an older backup in one step.
QString KeepBackup(const QFileInfo &program)
{
    const QString staging = StagingPath(program, u".old.new"_s);
    // A leftover staging file would make the hard link fail, so it is removed first.
    QFile::remove(staging);
    std::error_code error;
    std::filesystem::create_hard_link(FsPath(program.absoluteFilePath()), FsPath(staging), error);
    if (error && !QFile::copy(program.absoluteFilePath(), staging))
        return u"无法保留旧程序的备份：%1"_s.arg(QString::fromStdString(error.message()));
    // The error_code overload clears `error` on success, so a link failure that the copy recovered
    // from is not reported here.
    std::filesystem::rename(
        FsPath(staging), FsPath(ProgramBackupPath(program.absoluteFilePath())), error);
    if (error) {
        QFile::remove(staging);
        return u"无法保留旧程序的备份：%1"_s.arg(QString::fromStdString(error.message()));
    }
    return {};
}

} // namespace

QString ProgramReplacementRefusal(const QString &programFile, const QString &packageFileList)
{
    const QFileInfo program(programFile);
    if (!program.isFile())
        return u"找不到程序文件 %1，无法替换程序。"_s.arg(program.absoluteFilePath());
    if (ListedInPackage(programFile, packageFileList))
        return u"%1 是由软件包安装的，请用软件包管理器更新 kwdesk（安装新版本的 .deb 软件包），"
               u"这里不替换它。完整版仍可点击“下载完整版”下载。"_s.arg(program.absoluteFilePath());
    // Asked by trying: permissions alone do not tell (read-only file systems, ACLs, root).
    QTemporaryFile probe(program.absolutePath() + u"/.kwdesk-write-test-XXXXXX"_s);
    // The probe file is removed again when it goes out of scope.
    if (!probe.open())
        return u"程序所在的文件夹 %1 不可写，无法在这里替换程序。请用软件包（.deb）或有写入权限的"
               u"用户更新 kwdesk。完整版仍可点击“下载完整版”下载。"_s.arg(program.absolutePath());
    return {};
}

QString ProgramBackupPath(const QString &programFile)
{
    return QFileInfo(programFile).absoluteFilePath() + u".old"_s;
}

bool MakeExecutable(const QString &filePath, const QString &model)
{
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // With a model, its whole permission set is taken, group and others included. Without one, the
    // file ends up readable, writable and executable by its owner alone.
    if (!model.isEmpty())
        permissions = QFileInfo(model).permissions();
    return QFile::setPermissions(
        filePath, permissions | QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

UpdateFileResult ReplaceProgram(rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n &download,
    const QString &address, const QString &checksumText, const QString &programFile,
    const QString &packageFileList)
{
    const QString refusal = ProgramReplacementRefusal(programFile, packageFileList);
    if (!refusal.isEmpty())
        return {false, refusal};
    const QFileInfo program(programFile);
    const QString fresh = StagingPath(program, u".new"_s);
    UpdateFileResult result = DownloadUpdateFile(download, address, checksumText, fresh);
    if (!result.ok)
        return result;
    const auto failed = [&fresh](const QString &why) {
        QFile::remove(fresh);
        return UpdateFileResult {false, why};
    };
    // The program itself is the model, so the new build gets the same access bits as the file it
    // replaces.
    if (!MakeExecutable(fresh, program.absoluteFilePath()))
        return failed(u"无法把下载的程序设为可执行"_s);
    // The backup is made only after the download and the permissions succeeded, so a failed
    // download never disturbs an existing backup.
    if (const QString backupError = KeepBackup(program); !backupError.isEmpty())
        return failed(backupError);
    std::error_code error;
    std::filesystem::rename(FsPath(fresh), FsPath(program.absoluteFilePath()), error);
    if (error)
        return failed(u"无法替换程序：%1"_s.arg(QString::fromStdString(error.message())));
    return {true, {}};
}

} // namespace kw
