#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kw {

// The keyword history file "log.txt" in the data directory: UTF-8 without byte-order mark, one
// keyword per line, CR LF between lines, newest first, keywords as typed.
class KeywordHistory final
{
public:
    static constexpr int DropDownLimit = 20;
    // How long Prepend waits for another writer of the file before it gives up.
    static constexpr int LockWaitMs = 5000;

    explicit KeywordHistory(QString filePath);

    // The history file of the current settings' data directory.
    static KeywordHistory Default();

    const QString &FilePath() const { return m_path; }

    // Rewrites the file as keyword, CR LF, then the earlier content. The new content is written
    // to a temporary file and renamed over the old one, so a failed write keeps the old history.
    // Writers of the same file, in this process or others, take turns: a lock file beside it
    // ("log.txt.lock") is held from the read to the rename. False when the lock cannot be had
    // within LockWaitMs (a lock left by a process that died is taken over).
    bool Prepend(const QString &keyword) const;
    // Prepend on a thread of the process's own, so that the caller never waits for the lock or
    // the write (the window); lines given one after another are written in that order. `done`
    // is told on that thread whether the line was written.
    void PrependInBackground(const QString &keyword, std::function<void(bool written)> done) const;
    // Waits until the lines given to PrependInBackground have been written or given up (at
    // exit, so that none is lost); false when the time ran out first.
    static bool WaitForBackgroundWrites(int milliseconds);

    // The lines of the file, trimmed, without empty ones; a missing file gives none.
    QStringList Lines() const;

    // What the keyword box's drop-down shows: the newest lines, at most DropDownLimit.
    QStringList DropDownEntries() const;

private:
    QString m_path;
};

} // namespace kw
