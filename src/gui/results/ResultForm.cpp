#include "gui/results/ResultForm.h"

namespace kw::gui {
namespace {

using rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuangHuiZhiCanShu;

const auto ListFont = QStringLiteral("微软雅黑 Light, 16, 0, 0, 0, 0, 0");

} // namespace

ResultForm::ResultForm(ResultWindowKind kind)
    : m_kind(kind)
{
    const ResultWindowDesign &design = DesignOf(kind);
    SetCaption(design.title);
    SetBackColor(FormColour);
    SetDefaultClientSize(DesignClientSize);

    MenuCommand.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t, int id) { OnMenuCommand(id); });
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
    p.EditLabels = design.cellEditing;
    p.EditSubItems = design.cellEditing;
    m_list.SetColumnsText(design.columnsText);
    m_list.SetRowsText(design.rowsText);
    m_list.SetFontText(ListFont);
}

ResultForm::~ResultForm() = default;

void ResultForm::CreateControls(QWidget *client)
{
    const ResultWindowDesign &design = DesignOf(m_kind);
    m_groupBox.SetBackColor(GroupBoxColour);
    m_groupBox.Create(client, GroupBoxPlace.x(), GroupBoxPlace.y(), GroupBoxPlace.width(),
        GroupBoxPlace.height(), GroupBoxId);
    QWidget *box = m_groupBox.Widget();
    CreateControlsBeforeList(box);
    const QRect place = design.listPlace;
    m_list.Create(box, place.x(), place.y(), place.width(), place.height(), design.listId);
    CreateControlsAfterList(box);
}

// The reactions of the result windows come with the row actions; until then the events are
// bound and change nothing.

void ResultForm::OnMenuCommand(int commandId)
{
    Q_UNUSED(commandId);
}

void ResultForm::OnListRightClicked() { }

void ResultForm::OnColumnClicked(int column)
{
    Q_UNUSED(column);
}

void ResultForm::OnCellDrawing(rg_ChaoJiLieBiaoKuangHuiZhiCanShu &parameters)
{
    Q_UNUSED(parameters);
}

void ResultForm::OnListDoubleClicked() { }

} // namespace kw::gui
