/*
 * Lists, for each series-side option class, its nested option objects as pairs of an ECharts
 * member name and the member that holds it, and builds mark data items. The derived lists extend
 * SeriesStyleBase's five entries instead of repeating them, so a style part added there reaches
 * both the series and its data items.
 */
#include "core/charts/SeriesOptions.h"

namespace rg_Kavel_ECharts {

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_BiaoZhuPeiZhiLei::SubObjects() const
{
    return {{QStringLiteral("itemStyle"), &m_itemStyle},
        {QStringLiteral("lineStyle"), &m_lineStyle}, {QStringLiteral("label"), &m_label},
        {QStringLiteral("emphasis"), &m_emphasis}};
}

// Append adds a new item to m_data and hands it back; name and type are set on it before the
// reference goes to the caller, who may go on styling that item.
rg_BiaoZhuPeiZhiLei &rg_TuBiaoBiaoZhuLei::AddItem(const QString &name, const QString &type)
{
    rg_BiaoZhuPeiZhiLei &item = m_data.Append();
    item.SetName(name);
    item.SetType(type);
    return item;
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_TuBiaoBiaoZhuLei::SubObjects() const
{
    return {{QStringLiteral("data"), &m_data}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> SeriesStyleBase::SubObjects() const
{
    return {{QStringLiteral("itemStyle"), &m_itemStyle},
        {QStringLiteral("lineStyle"), &m_lineStyle}, {QStringLiteral("label"), &m_label},
        {QStringLiteral("labelLine"), &m_labelLine}, {QStringLiteral("areaStyle"), &m_areaStyle}};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_JiLieShuJuLei::SubObjects() const
{
    // Six entries: the base's five plus endLabel.
    return SeriesStyleBase::SubObjects() << SubObject {QStringLiteral("endLabel"), &m_endLabel};
}

QList<rg_TuBiaoCanShuJiChuLei::SubObject> rg_TuBiaoJiLieLei::SubObjects() const
{
    // The gauge parts sit under ECharts' own names, so GaugeTitle is listed as title and
    // GaugeAxisLine as axisLine; with the base's five this makes eighteen entries.
    return SeriesStyleBase::SubObjects()
        + QList<SubObject> {{QStringLiteral("emphasis"), &m_emphasis},
            {QStringLiteral("blur"), &m_blur}, {QStringLiteral("select"), &m_select},
            {QStringLiteral("tooltip"), &m_tooltip}, {QStringLiteral("markPoint"), &m_markPoint},
            {QStringLiteral("markLine"), &m_markLine}, {QStringLiteral("markArea"), &m_markArea},
            {QStringLiteral("title"), &m_gaugeTitle}, {QStringLiteral("detail"), &m_gaugeDetail},
            {QStringLiteral("pointer"), &m_gaugePointer},
            {QStringLiteral("progress"), &m_gaugeProgress},
            {QStringLiteral("anchor"), &m_gaugeAnchor},
            {QStringLiteral("axisLine"), &m_gaugeAxisLine}};
}

} // namespace rg_Kavel_ECharts
