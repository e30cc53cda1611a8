#include "core/research/FavouritesRanking.h"

#include "core/research/RankLookupRun.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace kw {

QString RankProgress::StatusText(const TextShown &shown) const
{
    if (!finished)
        return ShownBy(shown, QStringLiteral("查询排名 %1/%2")).arg(done).arg(total);
    if (total == 0)
        return ShownBy(shown, QStringLiteral("没有可查询排名的收藏"));
    QString text = ShownBy(shown, QStringLiteral("查询排名完毕 %1/%2")).arg(done).arg(total);
    if (failed > 0)
        text += ShownBy(shown, QStringLiteral("，失败 %1 个")).arg(failed);
    if (skipped > 0)
        text += ShownBy(shown, QStringLiteral("，%1 个已删除")).arg(skipped);
    if (writeStatus == FavouritesStore::Status::Busy)
        text += ShownBy(shown, QStringLiteral("，收藏文件正被其他程序使用，部分排名未保存"));
    else if (writeStatus == FavouritesStore::Status::WriteFailed)
        text += ShownBy(shown, QStringLiteral("，收藏文件无法写入，部分排名未保存"));
    return text;
}

struct FavouritesRanking::Shared
{
    std::shared_ptr<FavouritesStore> store;
    QList<int> ids; // read by several workers at once: only ever through at(), never detached
    ProgressHandler progress;
    // Set by Cancel: a write waiting for another process to release the file gives up, so
    // that Cancel, which waits for it, never waits for the file.
    std::atomic<bool> cancelled = false;

    mutable std::mutex lock;
    RankProgress state; // guarded by lock

    std::optional<QString> KeywordOf(qsizetype index) const
    {
        const int id = ids.at(index);
        if (id == 0)
            return QString();
        if (const std::optional<FavouriteRow> row = store->Row(id))
            return row->cells.value(1);
        return std::nullopt;
    }

    void Write(const QList<RankLookupRun::Result> &results)
    {
        QList<FavouriteRank> ranks;
        QList<int> failedIds;
        int skipped = 0;
        for (const RankLookupRun::Result &result : results) {
            if (!result.answer) {
                ++skipped;
                continue;
            }
            // (A non-const [] would detach the list, shared with the caller's, under a worker
            // that reads it.)
            const int id = ids.at(result.index);
            if (result.answer->Failed())
                failedIds.append(id);
            if (id != 0)
                ranks.append({id, result.answer->rank, result.answer->rankText,
                    result.answer->FailureText()});
        }
        QList<int> missing;
        const FavouritesStore::Status status = ranks.isEmpty()
            ? FavouritesStore::Status::Done
            : store->SetRanks(ranks, &missing, [this] { return cancelled.load(); });
        // A row deleted before its answer was written counts as skipped, failed or not.
        const int failed = int(failedIds.size()
            - std::count_if(failedIds.cbegin(), failedIds.cend(),
                [&](int id) { return id != 0 && missing.contains(id); }));
        RankProgress now;
        {
            std::lock_guard locker(lock);
            state.done += int(results.size());
            state.failed += failed;
            state.skipped += skipped + int(missing.size());
            if (status == FavouritesStore::Status::Busy
                || status == FavouritesStore::Status::WriteFailed)
                state.writeStatus = status;
            now = state;
        }
        Tell(now);
    }

    void Finish()
    {
        RankProgress now;
        {
            std::lock_guard locker(lock);
            state.finished = true;
            now = state;
        }
        Tell(now);
    }

    void Tell(const RankProgress &now) const
    {
        if (progress)
            progress(now);
    }
};

FavouritesRanking::FavouritesRanking(std::shared_ptr<FavouritesStore> store, const QList<int> &ids,
    ProgressHandler progress, const QString &mallName)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->store = std::move(store);
    m_shared->ids = ids;
    m_shared->progress = std::move(progress);
    m_shared->state.total = int(ids.size());
    // The handlers hold the shared part: a worker may still ask for a keyword after this
    // object has gone (Cancel keeps them from writing or telling).
    const std::shared_ptr<Shared> shared = m_shared;
    m_run = RankLookupRun::Start(ids.size(), mallName,
        {[shared](qsizetype index) { return shared->KeywordOf(index); },
            [shared](const QList<RankLookupRun::Result> &results) { shared->Write(results); },
            [shared] { shared->Finish(); }});
}

FavouritesRanking::~FavouritesRanking()
{
    Cancel();
}

QList<int> FavouritesRanking::AllRows(const FavouritesStore &store)
{
    QList<int> ids;
    for (const FavouriteRow &row : store.Rows())
        ids.append(row.id);
    return ids;
}

void FavouritesRanking::Cancel()
{
    m_shared->cancelled = true;
    m_run->Cancel();
}

bool FavouritesRanking::Wait(int milliseconds) const
{
    return m_run->Wait(milliseconds);
}

RankProgress FavouritesRanking::Progress() const
{
    std::lock_guard locker(m_shared->lock);
    return m_shared->state;
}

} // namespace kw
