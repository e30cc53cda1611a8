#include "gui/results/ResultForm.h"

#include "core/app/MenuTexts.h"
#include "core/app/ProgramState.h"
#include "core/results/CellColours.h"
#include "core/results/ListSorting.h"
#include "gui/results/SpreadsheetTasks.h"
#include "gui/ui/GuiThread.h"
#include "gui/ui/Translation.h"

#include <QAction>
#include <QKeySequence>
#include <QPalette>
#include <QSet>

#include <algorithm>

namespace kw::gui {
namespace {

using rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuangHuiZhiCanShu;

const auto ListFont = QStringLiteral("微软雅黑 Light, 16, 0, 0, 0, 0, 0");
const auto NoticeFont = QStringLiteral("微软雅黑, 10, 1, 0, 0, 0, 0");
constexpr kw::gui::ColourRef NoticeBackColour = 0xE6F0FF; // light orange
constexpr QColor NoticeTextColour {0xB0, 0x00, 0x00}; // dark red
constexpr int NoticeId = 110;

// The lists of the result windows that exist (GUI thread only), so that a colour change queued
// for a list that has gone meanwhile is dropped.
QSet<const ListOperations *> &LiveLists()
{
    static QSet<const ListOperations *> lists;
    return lists;
}

// A shown list draws its cells again when the colours of one of them change.
void WatchCellColours()
{
    static const bool installed = [] {
        CellColourRegistry::Instance().SetChangeListener([](const ListOperations *list) {
            PostToGuiThread([list] {
                if (LiveLists().contains(list))
                    static_cast<rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 *>(
                        const_cast<ListOperations *>(list))
                        ->Redraw();
            });
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

ResultForm::ResultForm(ResultWindowKind kind)
    : m_kind(kind)
{
    const ResultWindowDesign &design = DesignOf(kind);
    m_listPlace = design.listPlace;
    SetCaption(Shown(design.title)); // the tab's and the frame's caption
    SetBackColor(FormColour);
    SetDefaultClientSize(DesignClientSize);

    MenuCommand.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t, int id) { OnMenuCommand(id); });
    SizeChanged.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { FitToClient(ClientSize()); });
    m_list.RightClicked.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { OnListRightClicked(); });
    m_list.ColumnClicked.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t, int column) { OnColumnClicked(column); });
    m_list.CellDrawing.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t,
            rg_ChaoJiLieBiaoKuangHuiZhiCanShu &parameters) { OnCellDrawing(parameters); });
    if (kind == ResultWindowKind::ItemscoutRelated)
        m_list.DoubleClicked.Bind(
            [this](CKavObject *, CKavObject *, std::int64_t) { OnListDoubleClicked(); });

    auto &p = m_list.Properties();
    p.ViewType = rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6::ReportView;
    p.FullRowSelect = true;
    p.GridLines = true;
    p.ShowSelectionAlways = true;
    // The summary's rows are written by their place (row 3 is always the competition): sorting
    // them would put the next query's figures beside the wrong labels for good.
    // The history's rows stay newest first: each one's marks compare it with the row below.
    p.HeaderClickable = kind != ResultWindowKind::Summary && kind != ResultWindowKind::History;
    p.EditLabels = design.cellEditing;
    p.EditSubItems = design.cellEditing;
    if (kind == ResultWindowKind::Summary)
        p.LabelColumn = 0;
    m_list.SetColumnsText(design.columnsText);
    m_list.SetRowsText(design.rowsText);
    m_list.SetFontText(ListFont);

    WatchCellColours();
    LiveLists().insert(&m_list);
}

ResultForm::~ResultForm()
{
    LiveLists().remove(&m_list);
    ClearCellColours(m_list); // a list made later in the same place must not inherit them
}

void ResultForm::CreateControls(QWidget *client)
{
    const ResultWindowDesign &design = DesignOf(m_kind);
    // In the language of the texts installed now (the favourites' window outlives main windows).
    SetCaption(Shown(design.title));
    m_groupBox.SetBackColor(GroupBoxColour);
    m_groupBox.Create(client, GroupBoxPlace.x(), GroupBoxPlace.y(), GroupBoxPlace.width(),
        GroupBoxPlace.height(), GroupBoxId);
    QWidget *box = m_groupBox.Widget();
    CreateControlsBeforeList(box);
    const QRect place = design.listPlace;
    m_list.Create(box, place.x(), place.y(), place.width(), place.height(), design.listId);
    CreateControlsAfterList(box);

    m_notice.SetBackColor(NoticeBackColour);
    m_notice.SetFontText(NoticeFont);
    m_notice.SetVisible(false);
    m_notice.Create(box, place.x(), place.y(), place.width(), NoticeHeight, NoticeId);
    QPalette palette = m_notice.Widget()->palette();
    palette.setColor(QPalette::WindowText, NoticeTextColour);
    m_notice.Widget()->setPalette(palette);
    m_notice.Widget()->setContentsMargins(6, 0, 6, 0);
    FitToClient(client->size());

    // Keys of the list itself (not of its cell editor): Ctrl+C copies the selected row, and in
    // the favourites window Delete deletes it.
    auto addKey = [this](QKeySequence::StandardKey key, std::function<void()> act) {
        auto *action = new QAction(m_list.Widget());
        action->setShortcuts(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(action, &QAction::triggered, action, std::move(act));
        m_list.Widget()->addAction(action);
    };
    addKey(QKeySequence::Copy, [this] { CopySelectedRow(); });
    if (m_kind == ResultWindowKind::Favourites)
        addKey(QKeySequence::Delete, [this] { OnMenuCommand(RowCommand::DeleteKeyword); });
}

void ResultForm::ClearAnswers()
{
    m_list.DeleteAllRows();
    ClearCellColours(m_list);
}

void ResultForm::SetNotice(const QString &text)
{
    m_noticeText = text;
    PlaceNotice();
}

QRect ResultForm::ListPlaceIn(QSize room) const
{
    return QRect(0, ListTop, room.width(), std::max(room.height() - ListTop, 0));
}

void ResultForm::FitToClient(QSize client)
{
    if (!m_groupBox.IsCreated())
        return; // done when the window is made
    // The design's box is 10 pixels narrower than the form and one pixel taller.
    const QSize margins = GroupBoxPlace.size() - DesignClientSize;
    const QSize box = (client + margins).expandedTo(QSize(0, 0));
    m_groupBox.Move(GroupBoxPlace.x(), GroupBoxPlace.y(), box.width(), box.height());
    m_listPlace = ListPlaceIn(QSize(box.width(), std::max(client.height() - GroupBoxPlace.y(), 0)));
    PlaceNotice();
}

void ResultForm::PlaceNotice()
{
    if (!m_list.IsCreated())
        return; // done when the window is made
    const QRect place = m_listPlace;
    const int top = m_noticeText.isEmpty() ? 0 : NoticeHeight;
    m_notice.SetText(m_noticeText);
    m_notice.Widget()->setToolTip(m_noticeText); // the whole text where the line cuts it
    m_notice.SetVisible(top > 0);
    m_notice.Move(place.x(), place.y(), place.width(), NoticeHeight);
    m_list.Move(place.x(), place.y() + top, place.width(), std::max(place.height() - top, 0));
}

// The header click: sort by the column in the direction of the window's flag, then colour (the
// row of the program's current keyword among them).
void ResultForm::OnColumnClicked(int column)
{
    SetSortDirection(HeaderClick(
        m_list, column, SortDirection(), ColourColumnFor(m_kind), CurrentKeyword().Get()));
    RowsSorted();
}

// Each cell drawn takes its colours from the registry, if it has any there.
void ResultForm::OnCellDrawing(rg_ChaoJiLieBiaoKuangHuiZhiCanShu &parameters)
{
    const auto colour = CellColourRegistry::Instance().TakeSnapshot().Find(
        &m_list, parameters.Row, parameters.Column);
    if (colour) {
        parameters.TextColor = colour->text;
        parameters.BackColor = colour->back;
    }
}

} // namespace kw::gui
