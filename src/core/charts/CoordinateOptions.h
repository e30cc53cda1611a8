/*
 * Single axes and the grid, polar, radar, geo, parallel and calendar systems, each held in a list
 * type so a chart can carry several. Two container classes gather these lists and write them under
 * their top-level keys in a fixed order. The option objects, in contrast, write their members
 * sorted by key. Axes and systems reuse the style classes from the included headers as
 * sub-objects, each written only when something in it is set.
 */
#pragma once

#include "core/charts/ComponentOptions.h"

// Axes and coordinate systems, each kind a list under its own top-level key.
namespace rg_Kavel_ECharts {

// One axis (xAxis, yAxis, radiusAxis, angleAxis, parallelAxis, singleAxis).
class rg_TuBiaoZuoBiaoZhouLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    void SetType(const QString &type) { SetText(QStringLiteral("type"), type); }
    void SetName(const QString &name) { SetText(QStringLiteral("name"), name); }
    // Script text of the category values.
    void SetData(const QString &script) { SetRaw(QStringLiteral("data"), script); }
    // SetBoundaryGap(false) writes "boundaryGap":false rather than leaving the member out.
    void SetBoundaryGap(bool gap) { SetBool(QStringLiteral("boundaryGap"), gap); }
    // min and max take finite doubles only; a NaN or infinity leaves the member as it was.
    void SetMin(double min) { SetNumber(QStringLiteral("min"), min); }
    void SetMax(double max) { SetNumber(QStringLiteral("max"), max); }
    rg_ZuoBiaoZhouZhiShiQiLei &AxisPointer() { return m_axisPointer; }
    rg_WangGeFenGeXianLei &SplitLine() { return m_splitLine; }
    rg_ZhouXianPeiZhiLei &AxisLine() { return m_axisLine; }
    rg_BiaoQianYangShiLei &AxisLabel() { return m_axisLabel; }
    rg_WangGeFenGeOuYuLei &SplitArea() { return m_splitArea; }
    rg_ZhouKeDuPeiZhiLei &AxisTick() { return m_axisTick; }
    rg_WenBenYangShiLei &NameTextStyle() { return m_nameTextStyle; }
    // The minor split line and minor tick reuse the major classes but are separate members,
    // written under their own keys.
    rg_WangGeFenGeXianLei &MinorSplitLine() { return m_minorSplitLine; }
    rg_ZhouKeDuPeiZhiLei &MinorTick() { return m_minorTick; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_ZuoBiaoZhouZhiShiQiLei m_axisPointer;
    rg_WangGeFenGeXianLei m_splitLine;
    rg_ZhouXianPeiZhiLei m_axisLine;
    rg_BiaoQianYangShiLei m_axisLabel;
    rg_WangGeFenGeOuYuLei m_splitArea;
    rg_ZhouKeDuPeiZhiLei m_axisTick;
    rg_WenBenYangShiLei m_nameTextStyle;
    rg_WangGeFenGeXianLei m_minorSplitLine;
    rg_ZhouKeDuPeiZhiLei m_minorTick;
};
using rg_TuBiaoZuoBiaoZhouJiLei = OptionList<rg_TuBiaoZuoBiaoZhouLei>;

// The chart's axis lists, written in this order: xAxis, yAxis, radiusAxis, angleAxis,
// parallelAxis, singleAxis.
class rg_TuBiaoZuoBiaoZhouZuJianLei : public CKavObject
{
public:
    // Each accessor returns a list to append to. An axis appended with nothing set is still
    // written, so XAxes().Append() alone yields "xAxis":[{}].
    rg_TuBiaoZuoBiaoZhouJiLei &XAxes() { return m_x; }
    rg_TuBiaoZuoBiaoZhouJiLei &YAxes() { return m_y; }
    rg_TuBiaoZuoBiaoZhouJiLei &RadiusAxes() { return m_radius; }
    rg_TuBiaoZuoBiaoZhouJiLei &AngleAxes() { return m_angle; }
    rg_TuBiaoZuoBiaoZhouJiLei &ParallelAxes() { return m_parallel; }
    rg_TuBiaoZuoBiaoZhouJiLei &SingleAxes() { return m_single; }
    // Appends each list that is not empty under its key (AppendMember).
    void WriteTo(QString &out) const;

private:
    // All six lists start empty, so a fresh container writes nothing at all.
    rg_TuBiaoZuoBiaoZhouJiLei m_x, m_y, m_radius, m_angle, m_parallel, m_single;
};

// grid
class rg_ZhiJiaoZuoBiaoJiLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    void SetContainLabel(bool contain) { SetBool(QStringLiteral("containLabel"), contain); }
};
using rg_ZhiJiaoZuoBiaoJiJiLei = OptionList<rg_ZhiJiaoZuoBiaoJiLei>;

// polar
class rg_JiZuoBiaoJiLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    // center and radius are written as they stand, so percentages need their own quotes, e.g.
    // ['50%','55%'] or '75%'. Unlike SetPosition, nothing here adds quotes.
    void SetCenter(const QString &script) { SetRaw(QStringLiteral("center"), script); }
    void SetRadius(const QString &script) { SetRaw(QStringLiteral("radius"), script); }
};
using rg_JiZuoBiaoJiJiLei = OptionList<rg_JiZuoBiaoJiLei>;

// One indicator of a radar.
class rg_LeiDaTuZhiBiaoLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    // An indicator with only a name writes {"name":"..."}; min and max are left out until set.
    void SetName(const QString &name) { SetText(QStringLiteral("name"), name); }
    void SetMin(double min) { SetNumber(QStringLiteral("min"), min); }
    void SetMax(double max) { SetNumber(QStringLiteral("max"), max); }
};

// radar
class rg_LeiDaTuZuoBiaoJiLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    void SetShape(const QString &shape) { SetText(QStringLiteral("shape"), shape); }
    void SetCenter(const QString &script) { SetRaw(QStringLiteral("center"), script); }
    void SetRadius(const QString &script) { SetRaw(QStringLiteral("radius"), script); }
    // Name() is a label style nested under the key "name", not a text. This class has no setter
    // for a name text.
    rg_BiaoQianYangShiLei &Name() { return m_name; }
    rg_WangGeFenGeXianLei &SplitLine() { return m_splitLine; }
    rg_ZhouXianPeiZhiLei &AxisLine() { return m_axisLine; }
    rg_BiaoQianYangShiLei &AxisLabel() { return m_axisLabel; }
    rg_WangGeFenGeOuYuLei &SplitArea() { return m_splitArea; }
    rg_ZhouKeDuPeiZhiLei &AxisTick() { return m_axisTick; }
    // Indicators keep their append order in the written list.
    OptionList<rg_LeiDaTuZhiBiaoLei> &Indicators() { return m_indicators; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_BiaoQianYangShiLei m_name;
    rg_WangGeFenGeXianLei m_splitLine;
    rg_ZhouXianPeiZhiLei m_axisLine;
    rg_BiaoQianYangShiLei m_axisLabel;
    rg_WangGeFenGeOuYuLei m_splitArea;
    rg_ZhouKeDuPeiZhiLei m_axisTick;
    OptionList<rg_LeiDaTuZhiBiaoLei> m_indicators;
};
using rg_LeiDaTuZuoBiaoJiJiLei = OptionList<rg_LeiDaTuZuoBiaoJiLei>;

// geo
class rg_DeLiZuoBiaoJiLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    void SetMap(const QString &map) { SetText(QStringLiteral("map"), map); }
    void SetRoam(bool roam) { SetBool(QStringLiteral("roam"), roam); }
    // The geo system carries its own tooltip, which nests an axis pointer in turn, so settings can
    // sit three levels deep under "tooltip".
    rg_TuBiaoDiShiKuangLei &Tooltip() { return m_tooltip; }
    rg_TuXingYangShiLei &ItemStyle() { return m_itemStyle; }
    rg_XuanZhongZhuangTaiLei &Select() { return m_select; }
    rg_BiaoQianYangShiLei &Label() { return m_label; }
    rg_DanChuZhuangTaiLei &Blur() { return m_blur; }
    rg_XuanTingGaoLiangLei &Emphasis() { return m_emphasis; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_TuBiaoDiShiKuangLei m_tooltip;
    rg_TuXingYangShiLei m_itemStyle;
    rg_XuanZhongZhuangTaiLei m_select;
    rg_BiaoQianYangShiLei m_label;
    rg_DanChuZhuangTaiLei m_blur;
    rg_XuanTingGaoLiangLei m_emphasis;
};
using rg_DeLiZuoBiaoJiJiLei = OptionList<rg_DeLiZuoBiaoJiLei>;

// parallel
class rg_PingHangZuoBiaoJiLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    void SetLayout(const QString &layout) { SetText(QStringLiteral("layout"), layout); }
    // The returned axis is a full axis object: every axis setter and style applies, and all of it
    // is written under parallelAxisDefault.
    rg_TuBiaoZuoBiaoZhouLei &ParallelAxisDefault() { return m_parallelAxisDefault; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_TuBiaoZuoBiaoZhouLei m_parallelAxisDefault;
};
using rg_PingHangZuoBiaoJiJiLei = OptionList<rg_PingHangZuoBiaoJiLei>;

// calendar
class rg_RiLiZuoBiaoJiLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    // range and cellSize are written as they stand, so a list such as [20, 'auto'] passes through
    // unchanged. Any texts inside it need their own quotes.
    void SetRange(const QString &script) { SetRaw(QStringLiteral("range"), script); }
    void SetCellSize(const QString &script) { SetRaw(QStringLiteral("cellSize"), script); }
    void SetOrient(const QString &orient) { SetText(QStringLiteral("orient"), orient); }
    // The day, month and year labels share one class but are three members, each written only when
    // something is set on it.
    rg_RiLiBiaoQianYangShiLei &DayLabel() { return m_dayLabel; }
    rg_RiLiBiaoQianYangShiLei &MonthLabel() { return m_monthLabel; }
    rg_RiLiBiaoQianYangShiLei &YearLabel() { return m_yearLabel; }
    rg_WangGeFenGeXianLei &SplitLine() { return m_splitLine; }
    rg_TuXingYangShiLei &ItemStyle() { return m_itemStyle; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_RiLiBiaoQianYangShiLei m_dayLabel;
    rg_RiLiBiaoQianYangShiLei m_monthLabel;
    rg_RiLiBiaoQianYangShiLei m_yearLabel;
    rg_WangGeFenGeXianLei m_splitLine;
    rg_TuXingYangShiLei m_itemStyle;
};
using rg_RiLiZuoBiaoJiJiLei = OptionList<rg_RiLiZuoBiaoJiLei>;

// The chart's coordinate-system lists, written in this order: grid, polar, radar, geo,
// parallel, calendar.
class rg_TuBiaoZuoBiaoJiZuJianLei : public CKavObject
{
public:
    // Written in WriteTo's fixed order. A geo list with two entries, the first left untouched,
    // writes "geo":[{},{...}].
    rg_ZhiJiaoZuoBiaoJiJiLei &Grids() { return m_grids; }
    rg_JiZuoBiaoJiJiLei &Polars() { return m_polars; }
    rg_LeiDaTuZuoBiaoJiJiLei &Radars() { return m_radars; }
    rg_DeLiZuoBiaoJiJiLei &Geos() { return m_geos; }
    rg_PingHangZuoBiaoJiJiLei &Parallels() { return m_parallels; }
    rg_RiLiZuoBiaoJiJiLei &Calendars() { return m_calendars; }
    // Appends each list that is not empty under its key (AppendMember).
    void WriteTo(QString &out) const;

private:
    rg_ZhiJiaoZuoBiaoJiJiLei m_grids;
    rg_JiZuoBiaoJiJiLei m_polars;
    rg_LeiDaTuZuoBiaoJiJiLei m_radars;
    rg_DeLiZuoBiaoJiJiLei m_geos;
    rg_PingHangZuoBiaoJiJiLei m_parallels;
    rg_RiLiZuoBiaoJiJiLei m_calendars;
};

} // namespace rg_Kavel_ECharts
