/*
 * Builds the design of each result window once and defines the windows that are built on
 * ResultForm. DesignOf makes its table on first call, indexed by kind, and ResultForm reads each
 * entry's title, list id, place, editing flag and texts. The summary window places a chart, two
 * pictures and an insight line around its list, and when cleared it keeps its row labels. The
 * favourites window passes cell edits and sorts to its FavouritesList m_favourites, shows that
 * list's notices as status texts, and colours the rows of tracked keywords.
 */
#include "gui/results/ResultWindows.h"

#include "core/insight/InsightTexts.h"
#include "core/research/ExpandMap.h"
#include "core/research/QueryRows.h"
#include "core/results/CellColours.h"
#include "core/results/ListDefinitions.h"
#include "core/results/ResultListTexts.h"

#include "gui/ui/Translation.h"

#include <QPalette>

#include <algorithm>
#include <array>

namespace kw::gui {
namespace {

// At y 9, which is ListTop, and as wide as the group box (1384), so the list fills the box below
// its top margin.
constexpr QRect WideList {0, 9, 1384, 800};

// The expansion's list has the columns of the map's sheet: the keyword and the figures wide
// enough for their titles.
QString ExpandColumnsText()
{
    // Width by title index: 1 gets 220, 0, 2 and 3 get 60, and 4 and beyond get 160. For example,
    // titles of seven entries give 60, 220, 60, 60, 160, 160, 160.
    QList<kw::ListColumn> columns;
    const QStringList titles = kw::ExpandSheetTitles();
    for (qsizetype i = 0; i < titles.size(); ++i)
        columns.append({titles[i], i == 1 ? 220 : i < 4 ? 60 : 160, 0, -1, false});
    return kw::ColumnsTextOf(columns);
}

// The titles and places of the six result windows; their texts are the lists' own.
std::array<ResultWindowDesign, kw::ResultListKindCount> MakeDesigns()
{
    // The columns and rows texts come from the list definitions for the kind, so each design
    // carries its list's own texts.
    auto design
        = [](ResultWindowKind kind, const QString &title, int id, QRect place, bool editing) {
              return ResultWindowDesign {
                  title, id, place, editing, ColumnsTextFor(kind), RowsTextFor(kind)};
          };
    std::array<ResultWindowDesign, kw::ResultListKindCount> designs;
    // The summary is the only window with id 103 and a narrower list (560 by 837); it cannot be
    // edited in place.
    designs[size_t(ResultWindowKind::Summary)] = design(ResultWindowKind::Summary,
        QStringLiteral("itemscout关联词"), 103, QRect(0, 9, 560, 837), false);
    designs[size_t(ResultWindowKind::ItemscoutRelated)] = design(
        ResultWindowKind::ItemscoutRelated, QStringLiteral("itemscout关联词"), 102, WideList, true);
    designs[size_t(ResultWindowKind::ItemscoutCategory)]
        = design(ResultWindowKind::ItemscoutCategory, QStringLiteral("itemscout分类词"), 102,
            WideList, true);
    designs[size_t(ResultWindowKind::PandaRelated)] = design(
        ResultWindowKind::PandaRelated, QStringLiteral("PANDA相关词"), 102, WideList, true);
    designs[size_t(ResultWindowKind::PandaCategory)] = design(
        ResultWindowKind::PandaCategory, QStringLiteral("PANDA分类词"), 102, WideList, true);
    designs[size_t(ResultWindowKind::Favourites)]
        = design(ResultWindowKind::Favourites, QStringLiteral("我的收藏"), 102, WideList, true);
    designs[size_t(ResultWindowKind::History)]
        = design(ResultWindowKind::History, QStringLiteral("关键词历史"), 102, WideList, false);
    designs[size_t(ResultWindowKind::Expand)]
        = design(ResultWindowKind::Expand, QStringLiteral("扩展关键词"), 102, WideList, false);
    // The expansion's columns replace the ones the design took from the list definitions, so they
    // match the map's sheet.
    designs[size_t(ResultWindowKind::Expand)].columnsText = ExpandColumnsText();
    designs[size_t(ResultWindowKind::Alerts)]
        = design(ResultWindowKind::Alerts, QStringLiteral("提醒"), 102, WideList, false);
    return designs;
}

} // namespace

// The table is a function-local static, built once on first use; kind is used as an index with no
// range check.
const ResultWindowDesign &DesignOf(ResultWindowKind kind)
{
    static const std::array<ResultWindowDesign, kw::ResultListKindCount> designs = MakeDesigns();
    return designs[size_t(kind)];
}

} // namespace kw::gui

namespace rg_Kavel_ChengXu {

using kw::gui::ResultWindowKind;

rg_ChuangKou6::rg_ChuangKou6()
    : ResultForm(ResultWindowKind::Summary)
{
    m_itemscoutPicture.SetDisplayMode(
        rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_TuPianKuang2::StretchMode);
    m_pandaPicture.SetDisplayMode(rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_TuPianKuang2::StretchMode);
}

rg_ChuangKou6::~rg_ChuangKou6() = default;

void rg_ChuangKou6::CreateControlsBeforeList(QWidget *groupBox)
{
    // Made before the list, so the chart is the group box's first child.
    m_chart.Create(
        groupBox, ChartPlace.x(), ChartPlace.y(), ChartPlace.width(), ChartPlace.height(), ChartId);
}

// The summary's rows are written by their place, so only columns from 1 on are emptied and column
// 0's labels stay. For example, 10 rows of 3 columns give 20 empty cells in one SetCellTexts call.
void rg_ChuangKou6::ClearAnswers()
{
    auto &list = List();
    QList<kw::CellText> cells;
    for (int row = 0; row < list.RowCount(); ++row)
        for (int column = 1; column < list.ColumnCount(); ++column)
            cells.append({row, column, QString()});
    list.SetCellTexts(cells);
    kw::ClearCellColours(list);
    m_itemscoutPicture.ClearPicture();
    m_pandaPicture.ClearPicture();
    m_chart.Clear();
}

QRect rg_ChuangKou6::ListPlaceIn(QSize room) const
{
    QRect place = kw::gui::DesignOf(Kind()).listPlace;
    // The height fits the room below the list's top but never exceeds the design. With y 9: room
    // 500 gives 491, room 1000 gives 837, and room 5 gives 0.
    place.setHeight(std::clamp(room.height() - place.y(), 0, place.height()));
    return place;
}

void rg_ChuangKou6::CreateControlsAfterList(QWidget *groupBox)
{
    for (auto [picture, place, id] :
        {std::tuple {&m_itemscoutPicture, ItemscoutPicturePlace, ItemscoutPictureId},
            std::tuple {&m_pandaPicture, PandaPicturePlace, PandaPictureId}})
        picture->Create(groupBox, place.x(), place.y(), place.width(), place.height(), id);

    // The insight line is grey text with 8-pixel side margins, placed after the list and both
    // pictures.
    m_insightLine.SetFontText(QStringLiteral("微软雅黑, 11, 0, 0, 0, 0, 0"));
    m_insightLine.Create(groupBox, InsightLinePlace.x(), InsightLinePlace.y(),
        InsightLinePlace.width(), InsightLinePlace.height(), InsightLineId);
    QPalette palette = m_insightLine.Widget()->palette();
    palette.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    m_insightLine.Widget()->setPalette(palette);
    m_insightLine.Widget()->setContentsMargins(8, 0, 8, 0);
}

void rg_ChuangKou6::ShowInsight(const kw::TrendInsight &insight, const QString &seasonMarkOption)
{
    m_insightLine.SetText(kw::InsightLine(insight, kw::gui::Shown));
    m_chart.SetMergedOption(seasonMarkOption);
    auto &list = List();
    // Each row gets a tip on both figure columns when its column 0 label is non-empty and is among
    // the disagreements. Every other row gets an empty tip, which clears one left by an earlier
    // insight.
    for (int row = 0; row < list.RowCount(); ++row) {
        const QString label = list.GetCellText(row, 0);
        const QString tip = !label.isEmpty() && insight.disagreement.contains(label)
            ? kw::DisagreementTip(label, kw::gui::Shown)
            : QString();
        for (const int column : {kw::SummaryItemscoutColumn, kw::SummaryPandaColumn})
            list.SetCellTip(row, column, tip);
    }
}

rg_ChuangKou7::rg_ChuangKou7()
    : ResultForm(ResultWindowKind::ItemscoutRelated)
{ }

rg_ChuangKou9::rg_ChuangKou9()
    : ResultForm(ResultWindowKind::ItemscoutCategory)
{ }

rg_ChuangKou11::rg_ChuangKou11()
    : ResultForm(ResultWindowKind::PandaRelated)
{ }

rg_ChuangKou13::rg_ChuangKou13()
    : ResultForm(ResultWindowKind::PandaCategory)
{ }

rg_ChuangKou15::rg_ChuangKou15()
    : ResultForm(ResultWindowKind::Favourites)
{
    // An edit in place goes to the favourites list, which writes it to the store.
    List().CellEdited.Bind([this](CKavObject *, CKavObject *, std::int64_t, int row, int column) {
        m_favourites.CellEdited(row, column);
    });
    m_favourites.SetNoticeReceiver(
        [this](const QString &text) { StatusMessage.Raise(this, text); });
}

void rg_ChuangKou15::SetTrackedKeywords(const QSet<QString> &keywords)
{
    // An unchanged set returns early and costs no redraw; before the list exists, only the set is
    // kept.
    if (keywords == m_tracked)
        return;
    m_tracked = keywords;
    if (List().IsCreated())
        List().Redraw();
}

void rg_ChuangKou15::OnCellDrawing(
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuangHuiZhiCanShu &parameters)
{
    ResultForm::OnCellDrawing(parameters);
    // Runs after the registry's colours, so a tracked keyword's column 0 overrides them. The
    // emptiness test skips reading the cell text when nothing is tracked.
    if (parameters.Column == 0 && !m_tracked.isEmpty()
        && m_tracked.contains(List().GetCellText(parameters.Row, 1).trimmed())) {
        parameters.TextColor = TrackedText;
        parameters.BackColor = TrackedBack;
    }
}

void rg_ChuangKou15::RowsSorted()
{
    // A header sort reorders the rows, so the store is told to follow the list's new order.
    m_favourites.RowsReordered();
}

rg_ChuangKou15 &FavouritesWindow()
{
    // A single window for the program, made on first call. Row actions in every result window
    // reach the favourites through it.
    static rg_ChuangKou15 window;
    return window;
}

} // namespace rg_Kavel_ChengXu
