/*
 * Supplies the nested-object keys of the axis and coordinate-system classes. It also writes the
 * two containers that hold one list per top-level key. The containers emit bare "key":[...] pairs
 * through AppendMembers, with commas between them but no braces of their own, so the caller must
 * place them inside an enclosing object.
 */
#include "core/charts/CoordinateOptions.h"

namespace rg_Kavel_ECharts {

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_TuBiaoZuoBiaoZhouLei::SubObjects() const
{
    return {{QStringLiteral("axisPointer"), &m_axisPointer},
        {QStringLiteral("splitLine"), &m_splitLine}, {QStringLiteral("axisLine"), &m_axisLine},
        {QStringLiteral("axisLabel"), &m_axisLabel}, {QStringLiteral("splitArea"), &m_splitArea},
        {QStringLiteral("axisTick"), &m_axisTick},
        {QStringLiteral("nameTextStyle"), &m_nameTextStyle},
        {QStringLiteral("minorSplitLine"), &m_minorSplitLine},
        {QStringLiteral("minorTick"), &m_minorTick}};
}

void rg_TuBiaoZuoBiaoZhouZuJianLei::WriteTo(QString &out) const
{
    // Unlike ToText, this keeps the given order instead of sorting. With only yAxis and angleAxis
    // filled, out gains "yAxis":[...],"angleAxis":[...]. Empty lists add nothing, and a comma goes
    // first only when out already holds text.
    AppendMembers(out,
        {{u"xAxis", &m_x}, {u"yAxis", &m_y}, {u"radiusAxis", &m_radius}, {u"angleAxis", &m_angle},
            {u"parallelAxis", &m_parallel}, {u"singleAxis", &m_single}});
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_LeiDaTuZuoBiaoJiLei::SubObjects() const
{
    return {{QStringLiteral("name"), &m_name}, {QStringLiteral("splitLine"), &m_splitLine},
        {QStringLiteral("axisLine"), &m_axisLine}, {QStringLiteral("axisLabel"), &m_axisLabel},
        {QStringLiteral("splitArea"), &m_splitArea}, {QStringLiteral("axisTick"), &m_axisTick},
        {QStringLiteral("indicator"), &m_indicators}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_DeLiZuoBiaoJiLei::SubObjects() const
{
    return {{QStringLiteral("tooltip"), &m_tooltip}, {QStringLiteral("itemStyle"), &m_itemStyle},
        {QStringLiteral("select"), &m_select}, {QStringLiteral("label"), &m_label},
        {QStringLiteral("blur"), &m_blur}, {QStringLiteral("emphasis"), &m_emphasis}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_PingHangZuoBiaoJiLei::SubObjects() const
{
    // The default axis is a whole axis object, so its axisPointer, splitLine and other styles
    // appear nested inside parallelAxisDefault.
    return {{QStringLiteral("parallelAxisDefault"), &m_parallelAxisDefault}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_RiLiZuoBiaoJiLei::SubObjects() const
{
    return {{QStringLiteral("dayLabel"), &m_dayLabel},
        {QStringLiteral("monthLabel"), &m_monthLabel}, {QStringLiteral("yearLabel"), &m_yearLabel},
        {QStringLiteral("splitLine"), &m_splitLine}, {QStringLiteral("itemStyle"), &m_itemStyle}};
}

void rg_TuBiaoZuoBiaoJiZuJianLei::WriteTo(QString &out) const
{
    AppendMembers(out,
        {{u"grid", &m_grids}, {u"polar", &m_polars}, {u"radar", &m_radars}, {u"geo", &m_geos},
            {u"parallel", &m_parallels}, {u"calendar", &m_calendars}});
}

} // namespace rg_Kavel_ECharts
