#pragma once

#include "core/results/ResultTable.h"
#include "gui/ui/Colour.h"

#include <QAbstractTableModel>
#include <QList>

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {
class rg_ChaoJiLieBiaoKuang6;
}

namespace kw::gui {

// Shows a super list view's table to its Qt view. It observes the table, so every change of the
// table reaches the view as the matching model signal; large appends become one reset.
//
// A suspended model shows no rows and leaves the table unobserved, so that any thread may
// change the table directly (the list is hidden meanwhile); resuming shows the table as it is
// then.
class SuperListModel final : public QAbstractTableModel, private ResultTableObserver
{
public:
    // Appending at least this many rows at once resets the model instead of inserting.
    static constexpr int ResetThreshold = 1000;

    SuperListModel(rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &list,
        ResultTable &table, QObject *parent);
    ~SuperListModel() override;

    void SetSuspended(bool suspended);
    bool IsSuspended() const { return m_suspended; }
    // The list's colours or images changed: every cell is drawn again.
    void RefreshAll();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct CellColours
    {
        int row = -1;
        int column = -1;
        ColourRef text = 0;
        ColourRef back = 0;
    };

    void ReadShape();
    CellColours ColoursOf(int row, int column) const;

    void RowsAboutToBeInserted(int first, int last) override;
    void RowsInserted() override;
    void RowsAboutToBeRemoved(int first, int last) override;
    void RowsRemoved() override;
    void CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) override;
    void RowsAboutToBeReordered() override;
    void RowsReordered(const QList<int> &order) override;
    void TableAboutToBeReset() override;
    void TableReset() override;

    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6
        &m_list; // owns the view that owns this
    ResultTable &m_table; // the list's, outlives this
    bool m_suspended = false;
    bool m_insertingByReset = false;
    bool m_removingByReset = false;
    int m_rowCount = 0;
    int m_columnCount = 0;
    QList<int> m_alignments; // Qt alignment per column
    QModelIndexList m_persistentBeforeReorder;
    // The colours of the cell drawn last: a view asks for the text colour and then for the
    // background of the same cell, and the drawing event is raised once for both.
    mutable CellColours m_lastColours;
};

} // namespace kw::gui
