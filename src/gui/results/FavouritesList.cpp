#include "gui/results/FavouritesList.h"

#include "gui/ui/GuiThread.h"
#include "gui/ui/SuperListView.h"
#include "gui/ui/Translation.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QSet>
#include <QTimer>

namespace kw::gui {
namespace {

// Changes of the file come in bursts (a rename, then more from the same process): the file is
// read once the burst is over.
constexpr int ReloadDelayMs = 50;

} // namespace

FavouritesList::FavouritesList(rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &list)
    : m_list(list)
{ }

FavouritesList::~FavouritesList()
{
    Close();
}

void FavouritesList::Open(const QString &filePath)
{
    Close();
    m_store = std::make_shared<FavouritesStore>(filePath);
    // Owned by the application too, so that it goes with it even if this list outlives it.
    m_context = new QObject(QCoreApplication::instance());
    m_store->SetChangeListener([this, context = m_context](const FavouritesChange &change) {
        PostToContext(context.data(), [this, change] {
            if (!change.damagedFileKeptAs.isEmpty())
                Notice(QCoreApplication::translate("kwdesk", "收藏文件已损坏，已另存为 %1")
                           .arg(QFileInfo(change.damagedFileKeptAs).fileName()));
            if (change.rowsChanged)
                Sync();
        });
    });
    m_store->Reload();
    Sync();
    m_reloads = std::make_unique<SerialTasks>();
    Watch();
}

void FavouritesList::Close()
{
    CancelRankLookup();
    if (m_store)
        m_store->SetChangeListener(nullptr);
    m_reloads.reset(); // waits for a reload under way
    delete m_context.data(); // with it the watcher, the timer and every call queued for it
    m_watcher = nullptr;
    m_reloadTimer = nullptr;
}

FavouritesStore &FavouritesList::Store()
{
    if (!m_store)
        Open();
    return *m_store;
}

// Only the favourites file is watched, never its directory, which other files share (the
// history, lock files, downloads). The file is replaced by a rename, which ends a watch on it:
// the watch is set again on the new file at every change. While the file does not exist the
// directory is watched until it appears. The file is read again, off the GUI thread, once a
// burst of changes is over; the list follows the store's news.
void FavouritesList::Watch()
{
    m_watcher = new QFileSystemWatcher(m_context);
    m_reloadTimer = new QTimer(m_context);
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(ReloadDelayMs);
    QObject::connect(m_reloadTimer, &QTimer::timeout, m_context, [this] {
        if (m_store && m_reloads)
            m_reloads->Post([store = m_store] { store->Reload(); });
    });
    const auto changed = [this] {
        FollowFile();
        m_reloadTimer->start();
    };
    QObject::connect(m_watcher, &QFileSystemWatcher::fileChanged, m_reloadTimer, changed);
    QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_reloadTimer, changed);
    QDir().mkpath(QFileInfo(m_store->FilePath()).absolutePath());
    FollowFile();
}

void FavouritesList::FollowFile()
{
    const QString file = m_store->FilePath();
    const QString directory = QFileInfo(file).absolutePath();
    if (QFileInfo::exists(file)) {
        if (!m_watcher->files().contains(file))
            m_watcher->addPath(file);
        if (m_watcher->directories().contains(directory))
            m_watcher->removePath(directory);
    } else if (!m_watcher->directories().contains(directory)) {
        m_watcher->addPath(directory);
    }
}

int FavouritesList::IdOfRow(int row) const
{
    return row >= 0 && row < m_list.RowCount() ? m_list.RowItemData(row) : 0;
}

void FavouritesList::Add(const QStringList &cells)
{
    Report(Store().Append({cells}));
}

int FavouritesList::AddRows(const QList<QStringList> &rows)
{
    if (rows.isEmpty())
        return 0;
    const FavouritesStore::Status status = Store().Append(rows);
    Report(status);
    return status == FavouritesStore::Status::Done ? int(rows.size()) : -1;
}

void FavouritesList::DeleteRow(int row)
{
    if (const int id = IdOfRow(row))
        Report(Store().Remove({id}));
}

void FavouritesList::Clear()
{
    Report(Store().Clear());
}

void FavouritesList::CellEdited(int row, int column)
{
    if (const int id = IdOfRow(row))
        Report(Store().SetCells(id, {{column, m_list.GetCellText(row, column)}}));
}

void FavouritesList::RowsReordered()
{
    QList<int> ids;
    for (int row = 0; row < m_list.RowCount(); ++row)
        ids.append(m_list.RowItemData(row));
    Report(Store().Reorder(ids));
}

void FavouritesList::LookupRank(int row)
{
    if (const int id = IdOfRow(row))
        StartRanking({id});
}

void FavouritesList::LookupAllRanks()
{
    StartRanking(FavouritesRanking::AllRows(Store()));
}

void FavouritesList::StartRanking(const QList<int> &ids)
{
    Store();
    CancelRankLookup();
    const quint64 number = ++m_rankingNumber;
    m_rankingRunning = true;
    // Told on the lookup's workers: the news travels to the GUI thread and counts only while
    // this lookup is the newest.
    auto progress = [this, number, context = m_context](const RankProgress &now) {
        PostToContext(context.data(), [this, number, now] {
            if (number != m_rankingNumber)
                return;
            m_rankingRunning = !now.finished;
            Notice(now.StatusText(Shown));
        });
    };
    if (!ids.isEmpty()) {
        RankProgress start;
        start.total = int(ids.size());
        Notice(start.StatusText(Shown));
    }
    m_ranking = std::make_unique<FavouritesRanking>(m_store, ids, progress);
}

void FavouritesList::CancelRankLookup()
{
    if (m_ranking)
        m_ranking->Cancel();
    ++m_rankingNumber;
    m_rankingRunning = false;
}

bool FavouritesList::IsLookingUpRanks() const
{
    return m_rankingRunning;
}

void FavouritesList::Report(FavouritesStore::Status status)
{
    switch (status) {
    case FavouritesStore::Status::Done:
    case FavouritesStore::Status::NoSuchRow:
        break;
    case FavouritesStore::Status::Busy:
        Notice(QCoreApplication::translate("kwdesk", "收藏文件正被其他程序使用，本次修改未保存"));
        break;
    case FavouritesStore::Status::WriteFailed:
        Notice(QCoreApplication::translate("kwdesk", "收藏文件无法写入，本次修改未保存"));
        break;
    }
    // The list may hold what the store refused (an edit, an order): show the store again.
    Sync();
}

void FavouritesList::Sync()
{
    if (!m_store)
        return;
    const QList<FavouriteRow> rows = m_store->Rows();
    QSet<int> kept;
    for (const FavouriteRow &row : rows)
        kept.insert(row.id);

    // Rows the store no longer holds (or never held) go.
    if (rows.isEmpty() && m_list.RowCount() > 0)
        m_list.DeleteAllRows();
    QSet<int> shown;
    for (int r = m_list.RowCount() - 1; r >= 0; --r) {
        const int id = m_list.RowItemData(r);
        if (kept.contains(id) && !shown.contains(id))
            shown.insert(id);
        else
            m_list.DeleteRow(r);
    }
    // Rows new to the list come at its end...
    QList<QStringList> added;
    QList<int> addedIds;
    for (const FavouriteRow &row : rows)
        if (!shown.contains(row.id)) {
            added.append(row.cells);
            addedIds.append(row.id);
        }
    if (!added.isEmpty()) {
        const int first = m_list.AppendRows(added);
        if (first < 0)
            return; // the list has never had a window
        for (qsizetype k = 0; k < addedIds.size(); ++k)
            m_list.SetRowItemData(first + int(k), addedIds[k]);
    }
    // ...then every row moves to the store's place for it.
    QHash<int, int> listRow;
    for (int r = 0; r < m_list.RowCount(); ++r)
        listRow.insert(m_list.RowItemData(r), r);
    QList<int> order;
    bool moved = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        order.append(listRow.value(rows[i].id));
        moved = moved || order.last() != i;
    }
    if (moved)
        m_list.ReorderRows(order);
    // Texts last, only where they differ.
    QList<CellText> changed;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList texts = m_list.RowTexts(int(i));
        texts.resize(FavouritesStore::ColumnCount);
        for (int c = 0; c < FavouritesStore::ColumnCount; ++c)
            if (texts[c] != rows[i].cells[c])
                changed.append({int(i), c, rows[i].cells[c]});
    }
    if (!changed.isEmpty())
        m_list.SetCellTexts(changed);
    // A failed rank lookup's reason is the row's tool tip.
    for (qsizetype i = 0; i < rows.size(); ++i)
        m_list.SetRowTip(int(i), rows[i].rankError);
}

void FavouritesList::SetNoticeReceiver(std::function<void(const QString &)> receiver)
{
    m_notice = std::move(receiver);
}

void FavouritesList::Notice(const QString &text) const
{
    if (m_notice)
        m_notice(text);
}

} // namespace kw::gui
