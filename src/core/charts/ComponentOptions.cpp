/*
 * Each composite option class lists its nested style objects with the key each is written under.
 * rg_TuBiaoCanShuJiChuLei::ToText calls SubObjects on every write and folds each non-empty result
 * into the member map. The pointers address the object's own members, so a copy reports its own
 * sub-objects, not the original's.
 */
#include "core/charts/ComponentOptions.h"

namespace rg_Kavel_ECharts {

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_ZuoBiaoZhouZhiShiQiLei::SubObjects() const
{
    // The list order does not affect the output: ToText inserts each text into a key-ordered map,
    // so these come out sorted by key.
    return {{QStringLiteral("lineStyle"), &m_lineStyle}, {QStringLiteral("label"), &m_label},
        {QStringLiteral("shadowStyle"), &m_shadowStyle}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_TuBiaoBiaoTiLanLei::SubObjects() const
{
    return {{QStringLiteral("textStyle"), &m_textStyle},
        {QStringLiteral("subtextStyle"), &m_subtextStyle}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_TuBiaoTuLiLei::SubObjects() const
{
    return {{QStringLiteral("textStyle"), &m_textStyle},
        {QStringLiteral("itemStyle"), &m_itemStyle},
        {QStringLiteral("pageTextStyle"), &m_pageTextStyle},
        {QStringLiteral("lineStyle"), &m_lineStyle}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_TuBiaoDiShiKuangLei::SubObjects() const
{
    return {{QStringLiteral("textStyle"), &m_textStyle},
        {QStringLiteral("axisPointer"), &m_axisPointer}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_GongJuLanAnNiuPeiZhiLei::SubObjects() const
{
    return {{QStringLiteral("restore"), &m_restore}, {QStringLiteral("dataZoom"), &m_dataZoom},
        {QStringLiteral("dataView"), &m_dataView}, {QStringLiteral("magicType"), &m_magicType},
        {QStringLiteral("brush"), &m_brush}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_TuBiaoGongJuLanLei::SubObjects() const
{
    return {{QStringLiteral("feature"), &m_feature}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_TuBiaoShiJiaoYingSheLei::SubObjects() const
{
    // pieces is a list. It is written as [...] once a piece is appended and is left out while the
    // list is empty.
    return {{QStringLiteral("textStyle"), &m_textStyle}, {QStringLiteral("pieces"), &m_pieces},
        {QStringLiteral("outOfRange"), &m_outOfRange}, {QStringLiteral("inRange"), &m_inRange}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_TuBiaoOuYuXuanZeZuJianLei::SubObjects() const
{
    return {{QStringLiteral("inBrush"), &m_inBrush}, {QStringLiteral("outOfBrush"), &m_outOfBrush}};
}

} // namespace rg_Kavel_ECharts
