#pragma once

#include "core/concurrency/SerialTasks.h"
#include "core/research/FavouritesRanking.h"
#include "core/results/FavouritesStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFileSystemWatcher;
class QTimer;

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {
class rg_ChaoJiLieBiaoKuang6;
}

namespace kw::gui {

// The favourites window's list as the face of the favourites store. The list shows the store's
// rows (each list row holds its favourite's id as item data); what the user does to the list
// goes to the store, and so to the file; and when another process (kwdesk-cli) changes the
// file, the list follows. The store is the truth: after any change the list is made to show
// exactly its rows, in its order.
class FavouritesList final
{
public:
    explicit FavouritesList(rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &list);
    ~FavouritesList();
    FavouritesList(const FavouritesList &) = delete;
    FavouritesList &operator=(const FavouritesList &) = delete;

    // Reads the file and shows its rows, then follows its changes. Opening again reads the
    // file again.
    void Open(const QString &filePath = FavouritesStore::DefaultFilePath());
    // Stops following the file; the rows stay shown.
    void Close();
    // The store (opened at the default place on first use).
    FavouritesStore &Store();

    // Row actions (GUI thread). Each changes the store; a failure is told to the notice
    // receiver and leaves the list as the store is.
    void Add(const QStringList &cells);
    // Appends many rows (an import); answers how many, or -1 when the store refused them.
    int AddRows(const QList<QStringList> &rows);
    void DeleteRow(int row);
    void Clear();
    // After the user changed the list itself: a cell edited in place, the rows sorted.
    void CellEdited(int row, int column);
    void RowsReordered();

    // Rank lookups (GUI thread), off the GUI thread: of one row ("查询排名"; nothing is asked
    // for a row the list does not have, -1 included), or of every row top to bottom
    // ("查询所有排名"; nothing is asked for an empty list). The answers reach
    // the rows through the store as they arrive. A lookup started while another runs takes its
    // place. Progress and the outcome go to the notice receiver.
    void LookupRank(int row);
    void LookupAllRanks();
    void CancelRankLookup();
    bool IsLookingUpRanks() const;

    // Makes the list show the store's rows (GUI thread).
    void Sync();

    // Receives texts for the user (a damaged file put aside, a change that was not saved).
    void SetNoticeReceiver(std::function<void(const QString &text)> receiver);

private:
    int IdOfRow(int row) const;
    void Report(FavouritesStore::Status status);
    void Notice(const QString &text) const;
    void Watch();
    // Watches the file where it exists, else its directory until it does.
    void FollowFile();
    void StartRanking(const QList<int> &ids);

    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &m_list;
    std::shared_ptr<FavouritesStore> m_store; // null until opened
    QPointer<QObject> m_context; // receives the store's news on the GUI thread
    QFileSystemWatcher *m_watcher = nullptr; // owned by m_context
    QTimer *m_reloadTimer = nullptr; // owned by m_context
    std::unique_ptr<SerialTasks> m_reloads; // reads the file off the GUI thread
    std::function<void(const QString &)> m_notice;
    std::unique_ptr<FavouritesRanking> m_ranking; // the running or last rank lookup
    quint64 m_rankingNumber = 0; // counts the lookups started, so a replaced one's news is dropped
    bool m_rankingRunning = false;
};

} // namespace kw::gui
