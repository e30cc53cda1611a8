/*
 * Builds the Qt widget behind a super list view: CreateSuperListWidget picks a QListView for the
 * icon and list types and a QTableView otherwise, configures it from the list's properties, and
 * wraps it in KitItemView. KitItemView turns mouse, key and focus input into the list's events,
 * toggles check boxes itself, and runs one CellEditor placed over a cell. SuperListDelegate paints
 * the cells, reading indents and cell tips from the list's table through the owning control. Edits
 * are written back through the control's SetCellText. Model resets, layout changes and row
 * removals close an open editor without writing anything.
 */
#include "gui/ui/SuperListWidgets.h"

#include "gui/ui/SuperListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <type_traits>

namespace kw::gui {
namespace {

using rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6;
using rg_Kavel_MFCJieMian_KuoZhanZuJian::SuperListProperties;

// Pixels of one indent step (the width of a small icon).
constexpr int IndentStep = 16;
// The cell editor starts this far right of the cell's text.
constexpr int EditorInset = 5;
// The corner that marks a cell with a tip of its own.
constexpr int CellMarkSize = 9;
constexpr QColor CellMarkColour {0xD0, 0x20, 0x20};

// Draws the cells: indents labels, and keeps the selection to column 0 unless full rows are
// selected. Never edits or toggles anything itself: the view does that.
class SuperListDelegate final : public QStyledItemDelegate
{
public:
    // The delegate keeps a reference to the control, not to the model, so it can read both the
    // properties and the table.
    SuperListDelegate(const rg_ChaoJiLieBiaoKuang6 &list, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_list(list)
    { }

    // Exposes the protected initStyleOption to the view, so its hit tests for check boxes and text
    // use the same indented geometry that painting uses.
    void InitOption(QStyleOptionViewItem *option, const QModelIndex &index) const
    {
        initStyleOption(option, index);
    }

    // Returning false for every event stops QStyledItemDelegate from toggling check boxes on its
    // own; KitItemView does the toggling in its mouse and key handlers.
    bool editorEvent(
        QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override
    {
        return false;
    }

    // A cell with a tip of its own gets a red corner, as spreadsheets mark a cell's comment.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (m_list.Table().CellTip(index.row(), index.column()).isEmpty())
            return;
        // The mark is a right triangle in the cell's top-right corner, no larger than the cell.
        // For a cell 100 wide and 6 high, size is min(9, 100, 6) = 6. The +1 is needed because
        // QRect::right() is left + width - 1.
        const QRect cell = option.rect;
        const int size = std::min({CellMarkSize, cell.width(), cell.height()});
        const QPointF corner[] = {QPointF(cell.right() + 1 - size, cell.top()),
            QPointF(cell.right() + 1, cell.top()), QPointF(cell.right() + 1, cell.top() + size)};
        // save and restore keep the antialiasing, pen and brush changes from leaking into the
        // cells painted after this one.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(CellMarkColour);
        painter->drawPolygon(corner, 3);
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Indents and column-limited selection apply only in the report view; the icon and list
        // views draw the default option.
        if (!m_list.IsReportView())
            return;
        if (index.column() == 0) {
            // The indent shifts the whole column-0 option, including icon, check box and text, by
            // 16 px per step. Indent 2, for example, moves it 32 px right.
            if (const int indent = m_list.Table().RowIndent(index.row()); indent > 0)
                option->rect.setLeft(option->rect.left() + indent * IndentStep);
        } else if (!m_list.Properties().FullRowSelect) {
            // Clearing the selected state in columns other than 0 shows the selection on the label
            // only. The view still selects whole rows.
            option->state &= ~QStyle::State_Selected;
        }
    }

private:
    const rg_ChaoJiLieBiaoKuang6 &m_list; // owns the view that owns this
};

// The in-place editor: Enter commits, Escape cancels (both swallowed), losing the focus
// commits.
class CellEditor final : public QLineEdit
{
public:
    explicit CellEditor(QWidget *parent)
        : QLineEdit(parent)
    {
        // The editor starts hidden; OpenEditor shows it over a cell.
        setObjectName(QStringLiteral("cellEditor"));
        hide();
    }

    // commit: Enter or focus loss (not Escape); focusLost: the focus has gone elsewhere.
    std::function<void(bool commit, bool focusLost)> finished;

protected:
    bool event(QEvent *event) override
    {
        // Enter and Escape belong to the editor, not to shortcuts of the window.
        if (event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                event->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The key is consumed here and not passed to QLineEdit. The second argument is false
            // because the focus has not left the editor, so EndEditing gives it back to the list.
            finished(true, false);
            return;
        case Qt::Key_Escape:
            finished(false, false);
            return;
        default:
            QLineEdit::keyPressEvent(event);
        }
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        // The editor's own context menu takes the focus for a moment only.
        if (event->reason() != Qt::PopupFocusReason && isVisible())
            finished(true, true);
    }
};

// A Qt view with the behaviour of the kit's list: the events, check-box toggles and in-place
// editing. ViewBase is QTableView (report) or QListView (icon and list views).
template<typename ViewBase> class KitItemView final : public ViewBase, public SuperListWidget
{
public:
    KitItemView(rg_ChaoJiLieBiaoKuang6 &list, QWidget *parent)
        : ViewBase(parent)
        , m_list(list)
        , m_delegate(new SuperListDelegate(list, this))
        , m_editor(new CellEditor(this->viewport()))
    {
        this->setItemDelegate(m_delegate);
        // Focus loss inverts into focusList = false, so a click elsewhere commits without pulling
        // the focus back to the list.
        m_editor->finished
            = [this](bool commit, bool focusLost) { EndEditing(commit, !focusLost); };
        QObject::connect(this, &QAbstractItemView::activated, this,
            [this] { m_list.RowActivated.Raise(&m_list); });
    }

    QAbstractItemView *View() override { return this; }
    int EditingRow() const override { return m_editRow; }

    QPoint ScrollPosition() const override
    {
        return {this->horizontalScrollBar()->value(), this->verticalScrollBar()->value()};
    }

    void SetScrollPosition(QPoint position) override
    {
        // Runs any pending layout first, so the scroll bar ranges are current. QScrollBar clamps
        // setValue to its range, so a stale range would cut the restored position short.
        this->executeDelayedItemsLayout();
        this->horizontalScrollBar()->setValue(position.x());
        this->verticalScrollBar()->setValue(position.y());
    }
    int EditingColumn() const override { return m_editColumn; }

    // The list takes the focus back only when the editor held it.
    void FinishEditing(bool commit) override { EndEditing(commit, m_editor->hasFocus()); }

    // Writes the edited text (commit) and hides the editor; the list takes the focus back
    // unless it went elsewhere.
    void EndEditing(bool commit, bool focusList)
    {
        // Nothing to end when no cell is being edited. This also stops a second call, for example
        // from a handler raised below, from repeating the events.
        if (m_editRow < 0 || !m_editor->isVisible())
            return;
        const int row = m_editRow;
        const int column = m_editColumn;
        const QString text = m_editor->text();
        // The editor is cleared before any event is raised or any cell is written. A handler, or a
        // model reset caused by SetCellText, then finds the editor idle.
        ForgetEditor();
        if (column == 0) {
            // The label edit reports its end either way; a cancelled one reports the old text.
            const int rejected = m_list.LabelEditEnded.Raise(
                &m_list, row, commit ? text : m_list.GetCellText(row, 0));
            // A non-zero answer from LabelEditEnded keeps the old label; CellEdited is raised only
            // for text that was written.
            if (commit && rejected == 0) {
                m_list.SetCellText(row, 0, text);
                m_list.CellEdited.Raise(&m_list, row, 0);
            }
        } else if (commit) {
            m_list.SetCellText(row, column, text);
            m_list.CellEdited.Raise(&m_list, row, column);
        }
        if (focusList)
            this->setFocus(Qt::OtherFocusReason);
    }

    void setModel(QAbstractItemModel *model) override
    {
        ViewBase::setModel(model);
        if (!model)
            return;
        // Before a reset the open editor is dropped and the header layout (order and widths the
        // user set) is saved; after the reset it is restored.
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            ForgetEditor();
            SaveHeader();
        });
        QObject::connect(model, &QAbstractItemModel::modelReset, this, [this] { RestoreHeader(); });
        // A layout change such as a sort can move rows under the editor, so it is closed without
        // writing.
        QObject::connect(
            model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { ForgetEditor(); });
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                // The editor is dropped only when its own row is inside the removed range
                // first..last.
                if (m_editRow >= first && m_editRow <= last)
                    ForgetEditor();
            });
        ApplyColumnWidths();
        UpdateRowHeight();
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A fresh press clears the flag left by an earlier one; it tells a following double-click
        // whether this press already toggled.
        m_toggledOnPress = false;
        if (event->button() == Qt::LeftButton) {
            if (const int row = CheckBoxRowAt(event->position().toPoint()); row >= 0) {
                Toggle(row);
                m_toggledOnPress = true;
            }
        }
        ViewBase::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        ViewBase::mouseReleaseEvent(event);
        // Clicked or RightClicked is raised first; ReportToggle then raises CheckChanged, so a
        // handler of the click event sees the box before its change is reported.
        if (event->button() == Qt::LeftButton)
            m_list.Clicked.Raise(&m_list);
        else if (event->button() == Qt::RightButton)
            m_list.RightClicked.Raise(&m_list);
        ReportToggle();
        m_toggledOnPress = false;
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            ViewBase::mouseDoubleClickEvent(event);
            return;
        }
        const QPoint pos = event->position().toPoint();
        // DoubleClicked is raised for every left double-click, before the check box and editing
        // cases are told apart.
        m_list.DoubleClicked.Raise(&m_list);
        if (const int row = CheckBoxRowAt(pos); row >= 0) {
            // A double-click on a check box toggles it like a click and edits nothing. (Where
            // the press before the double-click has toggled already, that was this toggle.)
            if (!m_toggledOnPress)
                Toggle(row);
            ReportToggle();
            return;
        }
        // A persistent index stays correct if the base handler or an event handler moves or
        // removes rows before BeginEditing uses it.
        const QPersistentModelIndex index = this->indexAt(pos);
        ViewBase::mouseDoubleClickEvent(event);
        BeginEditing(index, pos);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        ViewBase::mouseMoveEvent(event);
        const SuperListProperties &p = m_list.Properties();
        if (!p.HotTracking)
            return;
        // The row is -1 when the mouse is over no row, and HotRowChanged is raised with -1 as
        // well.
        const int row = this->indexAt(event->position().toPoint()).row();
        if (row != m_hotRow) {
            m_hotRow = row;
            if (p.HandCursor && row >= 0)
                this->viewport()->setCursor(Qt::PointingHandCursor);
            else
                this->viewport()->unsetCursor();
            m_list.HotRowChanged.Raise(&m_list, row);
        }
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        ViewBase::keyPressEvent(event);
        // Space toggles the current row after the base handler has run, and CheckChanged follows
        // at once.
        if (event->key() == Qt::Key_Space && m_list.Properties().CheckBoxes) {
            if (const QModelIndex current = this->currentIndex(); current.isValid()) {
                Toggle(current.row());
                ReportToggle();
            }
        }
    }

    void focusInEvent(QFocusEvent *event) override
    {
        ViewBase::focusInEvent(event);
        m_list.FocusGained.Raise(&m_list);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        ViewBase::focusOutEvent(event);
        m_list.FocusLost.Raise(&m_list);
    }

    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        ViewBase::currentChanged(current, previous);
        // Only a change of row counts. In the report view, moving from row 3, column 0 to row 3,
        // column 2 raises nothing.
        if (current.isValid() && (!previous.isValid() || current.row() != previous.row()))
            m_list.FocusedRowChanged.Raise(&m_list);
    }

    void scrollContentsBy(int dx, int dy) override
    {
        // The editor belongs to one place of the cell; scrolling ends the edit.
        FinishEditing(true);
        ViewBase::scrollContentsBy(dx, dy);
    }

    void changeEvent(QEvent *event) override
    {
        ViewBase::changeEvent(event);
        // Rows of the table follow the font height, so a font change recomputes them.
        if (event->type() == QEvent::FontChange)
            UpdateRowHeight();
    }

private:
    static constexpr bool IsTable = std::is_same_v<ViewBase, QTableView>;

    QStyleOptionViewItem OptionFor(const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        // The option is built as the view would paint it, then narrowed to the cell and passed
        // through the delegate, which applies the column-0 indent.
        this->initViewItemOption(&option);
        option.rect = this->visualRect(index);
        m_delegate->InitOption(&option, index);
        return option;
    }

    // The row whose check box is at pos, or -1.
    int CheckBoxRowAt(const QPoint &pos) const
    {
        if (!m_list.Properties().CheckBoxes)
            return -1;
        const QModelIndex index = this->indexAt(pos);
        // Check boxes exist only in column 0. Clicks elsewhere, or outside any item, give -1.
        if (!index.isValid() || index.column() != 0)
            return -1;
        const QStyleOptionViewItem option = OptionFor(index);
        const QRect box
            = this->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
        return box.contains(pos) ? index.row() : -1;
    }

    void Toggle(int row)
    {
        m_list.SetRowChecked(row, !m_list.IsRowChecked(row));
        m_toggledRow = row;
    }

    // CheckChanged follows the click events, with the state the toggle left.
    void ReportToggle()
    {
        // std::exchange clears the pending row, so one toggle raises CheckChanged once even when
        // several handlers call ReportToggle.
        const int row = std::exchange(m_toggledRow, -1);
        if (row >= 0)
            m_list.CheckChanged.Raise(&m_list, row, m_list.IsRowChecked(row) ? 1 : 0);
    }

    void BeginEditing(const QPersistentModelIndex &index, const QPoint &clickPos)
    {
        const SuperListProperties &p = m_list.Properties();
        // Editing needs both EditLabels and EditSubItems and the report view. Without them a
        // double-click edits nothing.
        if (!p.EditLabels || !p.EditSubItems || !m_list.IsReportView() || !index.isValid())
            return;
        const int row = index.row();
        QRect place = TextRect(index);
        // An empty text area, as in a cell narrowed to nothing, opens no editor.
        if (place.isEmpty())
            return;
        if (index.column() == 0) {
            // The index is checked again because a LabelEditStarting handler may have removed the
            // row, which invalidates the persistent index.
            if (m_list.LabelEditStarting.Raise(&m_list, row) != 0 || !index.isValid())
                return;
            OpenEditor(index, place);
            // A label edit starts with all of its text selected. In other cells the caret goes to
            // the clicked position, measured from the editor's top-left corner.
            m_editor->selectAll();
            return;
        }
        // The editor is moved 5 px right of the cell's text area.
        place.setLeft(place.left() + EditorInset);
        OpenEditor(index, place);
        m_editor->setCursorPosition(m_editor->cursorPositionAt(clickPos - place.topLeft()));
    }

    QRect TextRect(const QModelIndex &index) const
    {
        const QStyleOptionViewItem option = OptionFor(index);
        // The text rectangle is intersected with the cell, so the editor never reaches over the
        // neighbouring cells.
        return this->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this)
            & option.rect;
    }

    void OpenEditor(const QModelIndex &index, const QRect &place)
    {
        // Any edit still open is committed first, without moving the focus, before the row and
        // column are overwritten.
        EndEditing(true, false);
        m_editRow = index.row();
        m_editColumn = index.column();
        m_editor->setFont(this->font());
        m_editor->setText(m_list.GetCellText(m_editRow, m_editColumn));
        m_editor->setGeometry(place);
        m_editor->show();
        m_editor->raise();
        m_editor->setFocus(Qt::OtherFocusReason);
    }

    // Hides the editor without writing anything or raising events.
    void ForgetEditor()
    {
        m_editRow = -1;
        m_editColumn = -1;
        m_editor->hide();
    }

    void ApplyColumnWidths()
    {
        if constexpr (IsTable) {
            const QList<ListColumn> columns = m_list.Table().Columns();
            QHeaderView *header = this->horizontalHeader();
            // The loop stops at the shorter of the table's column list and the header, so a
            // mismatch between them is skipped, not indexed past.
            for (int j = 0; j < columns.size() && j < header->count(); ++j)
                header->resizeSection(j, columns[j].width);
        }
    }

    // A reset of the rows must not undo what the user did to the columns.
    void SaveHeader()
    {
        if constexpr (IsTable) {
            m_headerCount = this->horizontalHeader()->count();
            m_headerState = this->horizontalHeader()->saveState();
        }
    }

    void RestoreHeader()
    {
        if constexpr (IsTable) {
            // A saved state is restored only onto the same number of columns; otherwise the widths
            // come from the table's column definitions.
            if (m_headerCount > 0 && m_headerCount == this->horizontalHeader()->count())
                this->horizontalHeader()->restoreState(m_headerState);
            else
                ApplyColumnWidths();
        }
    }

    void UpdateRowHeight()
    {
        if constexpr (IsTable)
            this->verticalHeader()->setDefaultSectionSize(this->fontMetrics().height() + 4);
    }

    rg_ChaoJiLieBiaoKuang6 &m_list; // owns this widget
    SuperListDelegate *m_delegate; // child of this
    CellEditor *m_editor; // child of the viewport
    // m_editRow and m_editColumn are -1 while no cell is edited; EditingRow and EditingColumn
    // report them as they stand.
    int m_editRow = -1;
    int m_editColumn = -1;
    int m_hotRow = -1;
    // m_toggledRow holds the row toggled since the last ReportToggle, -1 if none.
    int m_toggledRow = -1;
    bool m_toggledOnPress = false;
    int m_headerCount = 0;
    QByteArray m_headerState;
};

void ConfigureCommon(QAbstractItemView &view, const SuperListProperties &p)
{
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(p.SingleSelection ? QAbstractItemView::SingleSelection
                                            : QAbstractItemView::ExtendedSelection);
    // Qt's own edit triggers are off; editing goes only through CellEditor, opened by a
    // double-click.
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setMouseTracking(p.HotTracking);
    view.setFocusPolicy(Qt::StrongFocus);
    view.setTextElideMode(Qt::ElideRight);
}

void ConfigureTable(QTableView &table, rg_ChaoJiLieBiaoKuang6 &list)
{
    const SuperListProperties &p = list.Properties();
    const bool report = list.IsReportView();
    table.verticalHeader()->hide();
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 lets UpdateRowHeight set rows smaller than the style's default minimum.
    table.verticalHeader()->setMinimumSectionSize(1);
    table.setWordWrap(false);
    table.setCornerButtonEnabled(false);
    // Grid lines and the header options apply only to the report view. Other types that fall to
    // the table keep a clickable, visible header without grid.
    table.setShowGrid(report && p.GridLines);
    table.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView *header = table.horizontalHeader();
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSortIndicatorShown(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsClickable(!report || (!p.NoColumnHeader && p.HeaderClickable));
    header->setSectionsMovable(report && !p.NoColumnHeader && p.HeaderDragDrop);
    header->setVisible(!(report && p.NoColumnHeader));
    // Clicks on a header section raise ColumnClicked with the section's logical index.
    QObject::connect(header, &QHeaderView::sectionClicked, &table,
        [&list](int column) { list.ColumnClicked.Raise(&list, column); });
}

void ConfigureList(QListView &view, const SuperListProperties &p)
{
    // Large icons use the icon mode with 32 px icons. Small icons and the list use the list mode
    // with 16 px icons.
    const bool icons = p.ViewType == rg_ChaoJiLieBiaoKuang6::LargeIconView;
    view.setViewMode(icons ? QListView::IconMode : QListView::ListMode);
    view.setIconSize(icons ? QSize(32, 32) : QSize(16, 16));
    // The list view always flows top to bottom. The icon views flow that way only with
    // IconAlignment 1, and in rows otherwise.
    if (p.ViewType == rg_ChaoJiLieBiaoKuang6::ListView)
        view.setFlow(QListView::TopToBottom);
    else
        view.setFlow(p.IconAlignment == 1 ? QListView::TopToBottom : QListView::LeftToRight);
    view.setWrapping(true);
    view.setMovement(QListView::Static);
    // Adjust re-lays the items out when the view is resized, which gives the auto-arrange
    // behaviour.
    view.setResizeMode(p.AutoArrange || p.ViewType == rg_ChaoJiLieBiaoKuang6::ListView
            ? QListView::Adjust
            : QListView::Fixed);
    view.setWordWrap(icons && p.LabelWrap);
    view.setUniformItemSizes(true);
}

} // namespace

QAbstractItemView *CreateSuperListWidget(rg_ChaoJiLieBiaoKuang6 &list, QWidget *parent)
{
    const SuperListProperties &p = list.Properties();
    QAbstractItemView *view = nullptr;
    // ViewType 0 to 2 gives a QListView. 3 and any other value give a QTableView.
    switch (p.ViewType) {
    case rg_ChaoJiLieBiaoKuang6::LargeIconView:
    case rg_ChaoJiLieBiaoKuang6::SmallIconView:
    case rg_ChaoJiLieBiaoKuang6::ListView: {
        auto *listView = new KitItemView<QListView>(list, parent);
        ConfigureList(*listView, p);
        view = listView;
        break;
    }
    default: {
        auto *table = new KitItemView<QTableView>(list, parent);
        ConfigureTable(*table, list);
        view = table;
        break;
    }
    }
    // The common settings come after the type-specific ones and hold for both kinds of view.
    ConfigureCommon(*view, p);
    return view;
}

SuperListWidget *AsSuperListWidget(QWidget *widget)
{
    // The answer is null for a widget that no KitItemView created.
    return dynamic_cast<SuperListWidget *>(widget);
}

} // namespace kw::gui
