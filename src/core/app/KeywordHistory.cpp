#include "core/app/KeywordHistory.h"

#include "core/concurrency/SerialTasks.h"
#include "core/runtime/DefinitionText.h"
#include "core/settings/Settings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include <chrono>
#include <thread>

namespace kw {
namespace {

// Waits for the lock, looking again every few milliseconds (QLockFile's own wait doubles its
// pauses from 0.1 s on, so among several busy writers one would look again only a few times and
// could miss every turn).
bool Acquire(QLockFile &lock, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

SerialTasks &BackgroundWrites()
{
    static SerialTasks tasks;
    return tasks;
}

} // namespace

KeywordHistory::KeywordHistory(QString filePath)
    : m_path(std::move(filePath))
{
}

KeywordHistory KeywordHistory::Default()
{
    return KeywordHistory(Settings::Current().DataFilePath(QStringLiteral("log.txt")));
}

bool KeywordHistory::Prepend(const QString &keyword) const
{
    // Other writers (another thread, the window and kwdesk-cli runs in other processes) wait
    // from the read to the commit, so that none writes back a history without another's line.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!Acquire(lock, LockWaitMs))
        return false;
    QByteArray previous;
    QFile old(m_path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return false; // never replace a history we could not read
        previous = old.readAll();
        old.close();
    }
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(keyword.toUtf8());
    out.write("\r\n", 2);
    out.write(previous);
    return out.commit();
}

void KeywordHistory::PrependInBackground(
    const QString &keyword, std::function<void(bool written)> done) const
{
    BackgroundWrites().Post([history = *this, keyword, done = std::move(done)] {
        const bool written = history.Prepend(keyword);
        if (done)
            done(written);
    });
}

bool KeywordHistory::WaitForBackgroundWrites(int milliseconds)
{
    return BackgroundWrites().WaitUntilIdle(milliseconds);
}

QStringList KeywordHistory::Lines() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return SplitText(QString::fromUtf8(file.readAll()), u"\r\n", SplitOption::TrimAndDrop);
}

QStringList KeywordHistory::DropDownEntries() const
{
    return Lines().mid(0, DropDownLimit);
}

} // namespace kw
