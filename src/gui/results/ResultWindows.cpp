#include "gui/results/ResultWindows.h"

#include "core/results/ListDefinitions.h"

#include <array>

namespace kw::gui {
namespace {

struct Column
{
    const char16_t *title;
    int width;
    int alignment = 0; // 0 left, 2 right
};

QString ColumnsText(std::initializer_list<Column> columns)
{
    QList<ListColumn> list;
    for (const Column &c : columns)
        list.append({QString::fromUtf16(c.title), c.width, c.alignment, -1, false});
    return ColumnsTextOf(list);
}

// One new row per label: text in column 0, no icon, state, indent, data or tip.
QString LabelRowsText(std::initializer_list<const char16_t *> labels)
{
    QList<ListRowRecord> records;
    for (const char16_t *label : labels)
        records.append({0, -1, -1, 0, 0, QString::fromUtf16(label), QString()});
    return RowsTextOf(records);
}

QString ItemscoutColumns()
{
    return ColumnsText({{u"序号", 50}, {u"关键词", 200}, {u"出处", 50}, {u"代表分类", 80},
        {u"重复次数", 80}, {u"分类", 50}, {u"PC搜索量", 100}, {u"手机搜索量", 100},
        {u"总搜索量", 80}, {u"商品数", 80}, {u"竞争强度", 80}, {u"PC广告单价", 80},
        {u"手机广告单介", 100}, {u"PC点击率", 80}, {u"手机点击率", 100}, {u"平均点击量", 100},
        {u"广告竞争率", 100}, {u"点击广告比率", 100}});
}

constexpr QRect WideList {0, 9, 1384, 800};

// The texts and places of the six result windows.
std::array<ResultWindowDesign, 6> MakeDesigns()
{
    std::array<ResultWindowDesign, 6> designs;
    designs[size_t(ResultWindowKind::Summary)]
        = {QStringLiteral("itemscout关联词"), 103, QRect(0, 9, 560, 837), false,
            ColumnsText({{u"序号", 150}, {u"itemscout", 200, 2}, {u"PANDA", 200, 2}}),
            LabelRowsText({u"关键词", u"搜索量", u"商品数", u"竞争率", u"", u"平均单价",
                u"6个月销售额", u"6个月销售数量", u"", u"广告单价", u"", u"", u"", u"", u"动销率",
                u"捆绑销售", u"海外购", u"展现率", u"", u"", u"购物排名", u"购物评价"})};
    designs[size_t(ResultWindowKind::ItemscoutRelated)]
        = {QStringLiteral("itemscout关联词"), 102, WideList, true, ItemscoutColumns(), QString()};
    designs[size_t(ResultWindowKind::ItemscoutCategory)]
        = {QStringLiteral("itemscout分类词"), 102, WideList, true, ItemscoutColumns(), QString()};
    designs[size_t(ResultWindowKind::PandaRelated)]
        = {QStringLiteral("PANDA相关词"), 102, WideList, true,
            ColumnsText(
                {{u"序号", 50}, {u"关键词", 200}, {u"分类", 100}, {u"类型", 100}, {u"商品数", 100},
                    {u"流量", 100}, {u"竞争率", 100}, {u"购物转换率", 100}, {u"参考数", 100}}),
            QString()};
    designs[size_t(ResultWindowKind::PandaCategory)]
        = {QStringLiteral("PANDA分类词"), 102, WideList, true,
            ColumnsText({{u"序号", 50}, {u"关键词", 200}, {u"分类", 100}, {u"prodPrcAvg", 50},
                {u"商品数", 150}, {u"流量", 150}, {u"竞争率", 100}, {u"转化率", 80},
                {u"广告费", 100}, {u"平均单价", 150}, {u"参数", 100}}),
            QString()};
    designs[size_t(ResultWindowKind::Favourites)]
        = {QStringLiteral("我的收藏"), 102, WideList, true,
            ColumnsText({{u"序号", 50}, {u"关键词", 200}, {u"分类", 150}, {u"prodPrcAvg", 100},
                {u"商品数", 150}, {u"流量", 150}, {u"竞争率", 100}, {u"转化率", 80},
                {u"广告费", 100}, {u"平均单价", 150}, {u"1", 50}, {u"2", 50}}),
            QString()};
    return designs;
}

} // namespace

const ResultWindowDesign &DesignOf(ResultWindowKind kind)
{
    static const std::array<ResultWindowDesign, 6> designs = MakeDesigns();
    return designs[size_t(kind)];
}

ChartArea::ChartArea()
{
    SetBackColor(0xFFFFFF);
}

QWidget *ChartArea::CreateWidget(QWidget *parent)
{
    return new QWidget(parent);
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
    m_chart.Create(
        groupBox, ChartPlace.x(), ChartPlace.y(), ChartPlace.width(), ChartPlace.height(), ChartId);
}

void rg_ChuangKou6::CreateControlsAfterList(QWidget *groupBox)
{
    for (auto [picture, place, id] :
        {std::tuple {&m_itemscoutPicture, ItemscoutPicturePlace, ItemscoutPictureId},
            std::tuple {&m_pandaPicture, PandaPicturePlace, PandaPictureId}})
        picture->Create(groupBox, place.x(), place.y(), place.width(), place.height(), id);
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
{ }

rg_ChuangKou15 &FavouritesWindow()
{
    static rg_ChuangKou15 window;
    return window;
}

} // namespace rg_Kavel_ChengXu
