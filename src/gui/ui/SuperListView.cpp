/*
 * Implements the super list control over its ResultTable. Public calls may come from any thread.
 * OnTable runs a table operation at once on the GUI thread, under the table's lock on a worker
 * while no model observes the table, and otherwise on the GUI thread with HoldRepaints throttling
 * drawing. ApplyProperties loads the definition texts into the table once and then builds a model
 * and repaint timer for each new widget. Hiding saves the selection, current row and scroll
 * position by row key and suspends the model; showing resumes it and puts them back where those
 * rows now are.
 */
#include "gui/ui/SuperListView.h"

#include "gui/ui/GuiThread.h"
#include "gui/ui/SuperListModel.h"
#include "gui/ui/SuperListWidgets.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTimer>

#include <optional>

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {

using kw::gui::CallOnGuiThread;

namespace {

// While a worker's calls arrive one by one, the list is drawn at most this often.
constexpr int RepaintIntervalMs = 100;
// Calls this close together are one burst; the first call of a burst is drawn at once.
constexpr int BurstGapMs = 20;

} // namespace

rg_ChaoJiLieBiaoKuang6::rg_ChaoJiLieBiaoKuang6()
{
    // A new list starts with a white background.
    SetBackColor(0xFFFFFF);
}

rg_ChaoJiLieBiaoKuang6::~rg_ChaoJiLieBiaoKuang6()
{
    // The widget (and with it the model observing the table) goes before the table does.
    delete Widget();
}

QAbstractItemView *rg_ChaoJiLieBiaoKuang6::View() const
{
    return static_cast<QAbstractItemView *>(Widget());
}

template<typename R, typename Op> R rg_ChaoJiLieBiaoKuang6::OnTable(R neutral, Op op) const
{
    // Until the first window has loaded the table, every query answers its neutral value and every
    // change does nothing. The acquire pairs with the release in ApplyProperties.
    if (!m_everCreated.load(std::memory_order_acquire))
        return neutral;
    if (!kw::gui::OnGuiThread()) {
        // A list nobody shows is changed right here, under the table's lock.
        std::optional<R> result;
        // RunIfUnobserved runs op only while no model observes the table and answers whether it
        // ran.
        if (m_table.RunIfUnobserved([&] { result = op(); }))
            return *result;
        // The table is observed, so the change must reach the model as signals on the GUI thread.
        return CallOnGuiThread([&] {
            // Called before op, so a run of worker calls is counted as a burst before each one
            // changes the table.
            HoldRepaints();
            return op();
        });
    }
    return op();
}

template<typename Op> void rg_ChaoJiLieBiaoKuang6::OnTable(Op op)
{
    // The void form reuses the value form, with 0 as a dummy result.
    OnTable(0, [&] {
        op();
        return 0;
    });
}

// Window

QWidget *rg_ChaoJiLieBiaoKuang6::CreateWidget(QWidget *parent)
{
    return kw::gui::CreateSuperListWidget(*this, parent);
}

void rg_ChaoJiLieBiaoKuang6::ApplyProperties()
{
    QAbstractItemView *view = View();
    // Only the first widget loads the texts. A widget created again shows the table as it already
    // is.
    if (!m_everCreated.load(std::memory_order_acquire)) {
        // The first window reads the definition texts; later ones show the table as it is.
        if (IsReportView())
            m_table.LoadColumnsText(m_columnsText);
        m_rowsText = m_table.LoadRowsText(m_rowsText, int(m_properties.ItemImages.size()),
            int(m_properties.StateImages.size()), IsReportView());
        // The release store makes the loaded table visible to worker threads that check this flag
        // in OnTable.
        m_everCreated.store(true, std::memory_order_release);
    }
    // The timer is parented to the view, so it goes with the view. Its timeout turns the viewport
    // drawing that HoldRepaints switched off back on.
    auto *timer = new QTimer(view);
    timer->setSingleShot(true);
    timer->setInterval(RepaintIntervalMs);
    QObject::connect(
        timer, &QTimer::timeout, view, [view] { view->viewport()->setUpdatesEnabled(true); });
    m_repaintTimer = timer;
    auto *model = new kw::gui::SuperListModel(*this, m_table, view);
    // A list hidden before its widget exists starts out suspended.
    model->SetSuspended(!m_shown);
    m_model = model;
    view->setModel(model);
    ApplySelection(m_properties.CurrentSelection);
}

void rg_ChaoJiLieBiaoKuang6::ApplyBackColor()
{
    QWidget *view = Widget();
    QPalette palette = view->palette();
    const QColor back = kw::gui::ToQColor(BackColor());
    palette.setColor(QPalette::Base, back);
    if (!m_properties.ShowSelectionAlways) {
        // Without the focus the selection is not drawn.
        palette.setColor(QPalette::Inactive, QPalette::Highlight, back);
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
            palette.color(QPalette::Inactive, QPalette::Text));
    }
    view->setPalette(palette);
}

QString rg_ChaoJiLieBiaoKuang6::ColumnsText() const
{
    // The definition texts are only touched on the GUI thread, so reading them goes there too.
    return CallOnGuiThread([this] { return m_columnsText; });
}

void rg_ChaoJiLieBiaoKuang6::SetColumnsText(const QString &text)
{
    CallOnGuiThread([&] {
        m_columnsText = text;
        // The columns reach the table only after the first window exists and only in report view;
        // otherwise the text waits for ApplyProperties.
        if (m_everCreated.load(std::memory_order_acquire) && IsReportView()) {
            // An open editor is committed first, so its text is written before the table is
            // reloaded.
            if (auto *widget = kw::gui::AsSuperListWidget(Widget()))
                widget->FinishEditing(true);
            m_table.LoadColumnsText(text);
        }
    });
}

QString rg_ChaoJiLieBiaoKuang6::RowsText() const
{
    return CallOnGuiThread([this] { return m_rowsText; });
}

void rg_ChaoJiLieBiaoKuang6::SetRowsText(const QString &text)
{
    CallOnGuiThread([&] {
        // Before the first window the text is only stored, and ApplyProperties loads it.
        if (!m_everCreated.load(std::memory_order_acquire)) {
            m_rowsText = text;
            return;
        }
        if (auto *widget = kw::gui::AsSuperListWidget(Widget()))
            widget->FinishEditing(true);
        m_rowsText = m_table.LoadRowsText(text, int(m_properties.ItemImages.size()),
            int(m_properties.StateImages.size()), IsReportView());
    });
}

kw::gui::ColourRef rg_ChaoJiLieBiaoKuang6::TextColor() const
{
    return m_textColor.load();
}

void rg_ChaoJiLieBiaoKuang6::SetTextColor(kw::gui::ColourRef colour)
{
    // The colour is atomic because ColoursOf reads it on the GUI thread while any thread may set
    // it.
    m_textColor.store(colour);
    RedrawCells();
}

void rg_ChaoJiLieBiaoKuang6::RedrawCells()
{
    CallOnGuiThread([this] {
        if (m_model)
            m_model->RefreshAll();
    });
}

kw::gui::ColourRef rg_ChaoJiLieBiaoKuang6::TextBackColor() const
{
    return m_textBackColor.load();
}

void rg_ChaoJiLieBiaoKuang6::SetTextBackColor(kw::gui::ColourRef colour)
{
    m_textBackColor.store(colour);
    RedrawCells();
}

// A worker's calls reach the GUI thread one at a time, and the event loop would draw the list
// between any two of them. Instead, while they keep coming, the list is drawn every
// RepaintIntervalMs.
void rg_ChaoJiLieBiaoKuang6::HoldRepaints() const
{
    QAbstractItemView *view = View();
    // A call less than BurstGapMs after the previous worker call belongs to a burst. The first
    // call of a burst returns here, so it is drawn at once.
    const bool burst = m_lastWorkerCall.isValid() && m_lastWorkerCall.elapsed() < BurstGapMs;
    m_lastWorkerCall.start();
    // Also returns when updates are already off, so the running timer is not pushed back. For
    // calls every 5 ms, the list is drawn at 0 ms, then at about 105 ms, and so on every 100 ms.
    if (!burst || !view || !m_repaintTimer || !view->viewport()->updatesEnabled())
        return;
    view->viewport()->setUpdatesEnabled(false);
    m_repaintTimer->start();
}

// Showing and hiding. A hidden list leaves its table unobserved, so that workers fill it
// without a trip to the GUI thread for every call; showing it again draws the table once.

void rg_ChaoJiLieBiaoKuang6::SetVisible(bool visible)
{
    CallOnGuiThread([=, this] {
        // The selection is saved by Suspend while the view is still live, and Resume runs only
        // after the view is shown.
        m_shown = visible;
        if (!visible)
            Suspend();
        CKavWinControl::SetVisible(visible);
        if (visible)
            Resume();
    });
}

bool rg_ChaoJiLieBiaoKuang6::IsVisible() const
{
    // The list's own state: a list on a tab in the background is shown all the same.
    return m_shown.load();
}

void rg_ChaoJiLieBiaoKuang6::Suspend()
{
    QAbstractItemView *view = View();
    if (!view || !m_model || m_model->IsSuspended())
        return;
    // Any editor is committed before the rows vanish from the view.
    kw::gui::AsSuperListWidget(view)->FinishEditing(true);
    m_savedSelection.clear();
    // Rows are saved by key, not by index, because workers may sort or delete rows while the list
    // is hidden.
    for (const QModelIndex &index : view->selectionModel()->selectedRows())
        m_savedSelection.append(m_table.RowKey(index.row()));
    m_savedCurrentRow = m_table.RowKey(view->currentIndex().row());
    m_savedScroll = kw::gui::AsSuperListWidget(view)->ScrollPosition();
    m_model->SetSuspended(true);
}

void rg_ChaoJiLieBiaoKuang6::Resume()
{
    QAbstractItemView *view = View();
    if (!view || !m_model || !m_model->IsSuspended())
        return;
    m_model->SetSuspended(false);
    // The rows may have moved meanwhile (a sort, deletions): the selection goes where they are.
    QItemSelectionModel *selection = view->selectionModel();
    // The current row's key goes last, so rows.last() is the current row and the rest are the
    // selection. A negative row means the key no longer exists.
    const QList<int> rows = m_table.RowsOfKeys(m_savedSelection + QList {m_savedCurrentRow});
    if (const int current = rows.last(); current >= 0)
        selection->setCurrentIndex(m_model->index(current, 0), QItemSelectionModel::NoUpdate);
    QItemSelection selected;
    for (int row : rows.first(rows.size() - 1))
        if (row >= 0)
            selected.select(m_model->index(row, 0), m_model->index(row, 0));
    selection->select(selected, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_savedSelection.clear();
    // 0 means no row, as ApplySelection treats a zero key as no row.
    m_savedCurrentRow = 0;
    // Last: setting the current row scrolls to it.
    kw::gui::AsSuperListWidget(view)->SetScrollPosition(m_savedScroll);
}

// Selection

void rg_ChaoJiLieBiaoKuang6::ApplySelection(int row)
{
    QAbstractItemView *view = View();
    // Only single-selection lists apply a selection row.
    if (!view || !m_properties.SingleSelection || !m_model)
        return;
    QItemSelectionModel *selection = view->selectionModel();
    if (row < 0) {
        selection->clearSelection();
        m_savedSelection.clear();
        return;
    }
    // While suspended, the row is remembered by key for Resume. A row without a key, shown by key
    // 0, leaves the saved selection as it was.
    if (m_model->IsSuspended()) {
        if (const quint64 key = m_table.RowKey(row)) {
            m_savedSelection = {key};
            m_savedCurrentRow = key;
        }
        return;
    }
    // A row beyond the model's rows is ignored.
    if (row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    selection->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

int rg_ChaoJiLieBiaoKuang6::GetSelectedRow() const
{
    return CallOnGuiThread([this] {
        QAbstractItemView *view = View();
        // Without a view the answer is the row given in the properties.
        if (!view || !m_model)
            return m_properties.CurrentSelection;
        if (m_model->IsSuspended()) {
            int first = -1;
            // While suspended the answer is the lowest row among the saved keys that still exist,
            // or -1 when none does.
            for (int row : m_table.RowsOfKeys(m_savedSelection))
                if (row >= 0 && (first < 0 || row < first))
                    first = row;
            return first;
        }
        int first = -1;
        // The answer is the lowest selected row, or -1 when nothing is selected.
        for (const QModelIndex &index : view->selectionModel()->selectedRows())
            if (first < 0 || index.row() < first)
                first = index.row();
        return first;
    });
}

void rg_ChaoJiLieBiaoKuang6::SelectRow(int row)
{
    CallOnGuiThread([=, this] { ApplySelection(row); });
}

// Editing and check boxes

int rg_ChaoJiLieBiaoKuang6::EditingRow() const
{
    return CallOnGuiThread([this] {
        auto *widget = kw::gui::AsSuperListWidget(Widget());
        return widget ? widget->EditingRow() : -1;
    });
}

int rg_ChaoJiLieBiaoKuang6::EditingColumn() const
{
    return CallOnGuiThread([this] {
        auto *widget = kw::gui::AsSuperListWidget(Widget());
        return widget ? widget->EditingColumn() : -1;
    });
}

void rg_ChaoJiLieBiaoKuang6::FinishEditing(bool commit)
{
    CallOnGuiThread([=, this] {
        if (auto *widget = kw::gui::AsSuperListWidget(Widget()))
            widget->FinishEditing(commit);
    });
}

bool rg_ChaoJiLieBiaoKuang6::IsRowChecked(int row) const
{
    // Row state 2 means checked and 1 unchecked, as SetRowChecked writes them.
    return OnTable(false, [&] { return m_table.RowState(row) == 2; });
}

void rg_ChaoJiLieBiaoKuang6::SetRowChecked(int row, bool checked)
{
    OnTable([&] { m_table.SetRowState(row, checked ? 2 : 1); });
}

QString rg_ChaoJiLieBiaoKuang6::RowTip(int row) const
{
    return OnTable(QString(), [&] { return m_table.RowTip(row); });
}

void rg_ChaoJiLieBiaoKuang6::SetRowTip(int row, const QString &tip)
{
    OnTable([&] { m_table.SetRowTip(row, tip); });
}

QString rg_ChaoJiLieBiaoKuang6::CellTip(int row, int column) const
{
    return OnTable(QString(), [&] { return m_table.CellTip(row, column); });
}

void rg_ChaoJiLieBiaoKuang6::SetCellTip(int row, int column, const QString &tip)
{
    OnTable([&] { m_table.SetCellTip(row, column, tip); });
}

int rg_ChaoJiLieBiaoKuang6::RowItemData(int row) const
{
    return OnTable(0, [&] { return m_table.RowItemData(row); });
}

void rg_ChaoJiLieBiaoKuang6::SetRowItemData(int row, int value)
{
    OnTable([&] { m_table.SetRowItemData(row, value); });
}

// List operations

int rg_ChaoJiLieBiaoKuang6::AddRow(const QString &text)
{
    // Answers -1 before the first window, as well as whatever AddRow itself answers.
    return OnTable(-1, [&] { return m_table.AddRow(text); });
}

void rg_ChaoJiLieBiaoKuang6::SetCellText(int row, int column, const QString &text)
{
    OnTable([&] { m_table.SetCellText(row, column, text); });
}

QString rg_ChaoJiLieBiaoKuang6::GetCellText(int row, int column) const
{
    return OnTable(QString(), [&] { return m_table.GetCellText(row, column); });
}

int rg_ChaoJiLieBiaoKuang6::RowCount() const
{
    return OnTable(0, [&] { return m_table.RowCount(); });
}

int rg_ChaoJiLieBiaoKuang6::ColumnCount() const
{
    return OnTable(0, [&] { return m_table.ColumnCount(); });
}

void rg_ChaoJiLieBiaoKuang6::DeleteRow(int row)
{
    OnTable([&] { m_table.DeleteRow(row); });
}

void rg_ChaoJiLieBiaoKuang6::DeleteAllRows()
{
    OnTable([&] { m_table.DeleteAllRows(); });
}

QString rg_ChaoJiLieBiaoKuang6::GetColumnTitle(int column) const
{
    return OnTable(QString(), [&] { return m_table.GetColumnTitle(column); });
}

int rg_ChaoJiLieBiaoKuang6::FindRow(const QString &text, int column) const
{
    // Outside the report view the list searches its labels only.
    const bool report = IsReportView();
    return OnTable(-1, [&] { return m_table.FindRow(text, report ? column : 0); });
}

void rg_ChaoJiLieBiaoKuang6::RaiseColumnClicked(int column)
{
    ColumnClicked.Raise(this, column);
}

int rg_ChaoJiLieBiaoKuang6::AppendRows(const QList<QStringList> &rows)
{
    // Like the other operations, this answers -1 before the first window without changing the
    // table.
    return OnTable(-1, [&] { return m_table.AppendRows(rows); });
}

void rg_ChaoJiLieBiaoKuang6::SetCellTexts(const QList<kw::CellText> &cells)
{
    OnTable([&] { m_table.SetCellTexts(cells); });
}

QStringList rg_ChaoJiLieBiaoKuang6::RowTexts(int row) const
{
    return OnTable(QStringList(), [&] { return m_table.RowTexts(row); });
}

QStringList rg_ChaoJiLieBiaoKuang6::ColumnTexts(int column) const
{
    return OnTable(QStringList(), [&] { return m_table.ColumnTexts(column); });
}

bool rg_ChaoJiLieBiaoKuang6::ReorderRows(const QList<int> &order)
{
    return OnTable(false, [&] { return m_table.ReorderRows(order); });
}

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
