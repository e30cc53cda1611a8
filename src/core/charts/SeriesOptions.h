/*
 * Declares the option classes of a series: the series itself, its data items, the items of its
 * marks and the parts of a gauge. Scalar setters store one ECharts member each under a fixed key,
 * while the accessors hand out references to nested option objects held by value, which each
 * class's SubObjects names under their ECharts keys. A caller thus configures a series in place,
 * for example MarkPoint().AddItem(...).ItemStyle().SetColor(...), and the nested objects live as
 * long as the object that owns them.
 */
#pragma once

#include "core/charts/ComponentOptions.h"

// Series, their data items, marks and gauge parts.
namespace rg_Kavel_ECharts {

// One data item of a mark point, line or area.
class rg_BiaoZhuPeiZhiLei : public rg_BiaoJiTuXingJiChuLei
{
public:
    void SetName(const QString &name) { SetText(QStringLiteral("name"), name); }
    // "max", "min", "average"
    void SetType(const QString &type) { SetText(QStringLiteral("type"), type); }
    // A plain number, unlike rg_JiLieShuJuLei::SetValue, which takes script text.
    void SetValue(double value) { SetNumber(QStringLiteral("value"), value); }
    // Raw script, as SetData takes it, for example an array literal giving both coordinates.
    void SetCoord(const QString &script) { SetRaw(QStringLiteral("coord"), script); }
    rg_TuXingYangShiLei &ItemStyle() { return m_itemStyle; }
    rg_XianTiaoYangShiLei &LineStyle() { return m_lineStyle; }
    rg_BiaoQianYangShiLei &Label() { return m_label; }
    rg_XuanTingGaoLiangLei &Emphasis() { return m_emphasis; }

protected:
    // Names four nested objects: this item has no labelLine or areaStyle, unlike SeriesStyleBase.
    QList<SubObject> SubObjects() const override;

private:
    rg_TuXingYangShiLei m_itemStyle;
    rg_XianTiaoYangShiLei m_lineStyle;
    rg_BiaoQianYangShiLei m_label;
    rg_XuanTingGaoLiangLei m_emphasis;
};

// markPoint, markLine or markArea of a series.
class rg_TuBiaoBiaoZhuLei : public rg_BiaoJiTuXingJiChuLei
{
public:
    void SetSilent(bool silent) { SetBool(QStringLiteral("silent"), silent); }
    // Appends a data item with "name" and "type" (for example "最大值" and "max").
    rg_BiaoZhuPeiZhiLei &AddItem(const QString &name, const QString &type);
    // The item list itself, for items built without AddItem or changed later.
    OptionList<rg_BiaoZhuPeiZhiLei> &Data() { return m_data; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    // Listed by SubObjects under the key data.
    OptionList<rg_BiaoZhuPeiZhiLei> m_data;
};

// What a series and each of its data items can style: item, line, label, label guide line
// and area.
class SeriesStyleBase : public rg_BiaoJiTuXingJiChuLei
{
public:
    // Each accessor returns the member itself, so settings made through it stay in this object.
    rg_TuXingYangShiLei &ItemStyle() { return m_itemStyle; }
    rg_XianTiaoYangShiLei &LineStyle() { return m_lineStyle; }
    rg_BiaoQianYangShiLei &Label() { return m_label; }
    rg_BiaoQianYinDaoXianLei &LabelLine() { return m_labelLine; }
    rg_OuYuTianChongYangShiLei &AreaStyle() { return m_areaStyle; }

protected:
    // Returns five entries that rg_JiLieShuJuLei and rg_TuBiaoJiLieLei extend rather than replace.
    QList<SubObject> SubObjects() const override;

private:
    rg_TuXingYangShiLei m_itemStyle;
    rg_XianTiaoYangShiLei m_lineStyle;
    rg_BiaoQianYangShiLei m_label;
    rg_BiaoQianYinDaoXianLei m_labelLine;
    rg_OuYuTianChongYangShiLei m_areaStyle;
};

// One data item of a series.
class rg_JiLieShuJuLei : public SeriesStyleBase
{
public:
    void SetName(const QString &name) { SetText(QStringLiteral("name"), name); }
    // Raw script, so a value such as an array of numbers goes in as written.
    void SetValue(const QString &script) { SetRaw(QStringLiteral("value"), script); }
    // Listed only by this class's SubObjects, after the five inherited entries.
    rg_BiaoQianYangShiLei &EndLabel() { return m_endLabel; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_BiaoQianYangShiLei m_endLabel;
};
// A series' items; their text goes into the series with SetData(items.ToText()).
using rg_JiLieShuJuJiLei = OptionList<rg_JiLieShuJuLei>;

// Gauge title and detail.
class rg_YiBiaoPanPeiZhiLei : public rg_WenBenYangShiLei
{
public:
    // Raw script, since the pair of offsets is an array rather than text.
    void SetOffsetCenter(const QString &script) { SetRaw(QStringLiteral("offsetCenter"), script); }
    void SetFormatter(const QString &formatter) { SetText(QStringLiteral("formatter"), formatter); }
};

// Gauge pointer.
class rg_YiBiaoPanZhiZhenLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    // Goes through SetPosition, the helper the components use for left, top, width and height,
    // while SetWidth below writes a number.
    void SetLength(const QString &value) { SetPosition(QStringLiteral("length"), value); }
    void SetWidth(double width) { SetNumber(QStringLiteral("width"), width); }
};

// Gauge progress bar.
class rg_YiBiaoPanJinDuTiaoLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    void SetWidth(double width) { SetNumber(QStringLiteral("width"), width); }
};

// Gauge anchor.
class rg_YiBiaoPanZhenZhouLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    void SetSize(double size) { SetNumber(QStringLiteral("size"), size); }
};

// Gauge axis line.
class rg_YiBiaoPanZhouXianLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    void SetRoundCap(bool round) { SetBool(QStringLiteral("roundCap"), round); }
};

// One series.
class rg_TuBiaoJiLieLei : public SeriesStyleBase
{
public:
    // Chart type of the series as text; the Gauge accessors below fill members named for gauge
    // series.
    void SetType(const QString &type) { SetText(QStringLiteral("type"), type); }
    void SetName(const QString &name) { SetText(QStringLiteral("name"), name); }
    // Script text of the values.
    void SetData(const QString &script) { SetRaw(QStringLiteral("data"), script); }
    void SetSmooth(bool smooth) { SetBool(QStringLiteral("smooth"), smooth); }
    // Series that give the same stack text are stacked together.
    void SetStack(const QString &stack) { SetText(QStringLiteral("stack"), stack); }
    // Picks which of the chart's x axes this series uses, counted from 0; SetYAxisIndex does the
    // same for y axes.
    void SetXAxisIndex(int index) { SetInt(QStringLiteral("xAxisIndex"), index); }
    void SetYAxisIndex(int index) { SetInt(QStringLiteral("yAxisIndex"), index); }

    rg_XuanTingGaoLiangLei &Emphasis() { return m_emphasis; }
    rg_DanChuZhuangTaiLei &Blur() { return m_blur; }
    rg_XuanZhongZhuangTaiLei &Select() { return m_select; }
    rg_TuBiaoDiShiKuangLei &Tooltip() { return m_tooltip; }
    // The three marks share one class and differ only by the key SubObjects gives them.
    rg_TuBiaoBiaoZhuLei &MarkPoint() { return m_markPoint; }
    rg_TuBiaoBiaoZhuLei &MarkLine() { return m_markLine; }
    rg_TuBiaoBiaoZhuLei &MarkArea() { return m_markArea; }
    // Listed under title and detail, not gaugeTitle; both share rg_YiBiaoPanPeiZhiLei.
    rg_YiBiaoPanPeiZhiLei &GaugeTitle() { return m_gaugeTitle; }
    rg_YiBiaoPanPeiZhiLei &GaugeDetail() { return m_gaugeDetail; }
    rg_YiBiaoPanZhiZhenLei &GaugePointer() { return m_gaugePointer; }
    rg_YiBiaoPanJinDuTiaoLei &GaugeProgress() { return m_gaugeProgress; }
    rg_YiBiaoPanZhenZhouLei &GaugeAnchor() { return m_gaugeAnchor; }
    rg_YiBiaoPanZhouXianLei &GaugeAxisLine() { return m_gaugeAxisLine; }

protected:
    // Eighteen entries: the base's five and thirteen of its own.
    QList<SubObject> SubObjects() const override;

private:
    rg_XuanTingGaoLiangLei m_emphasis;
    rg_DanChuZhuangTaiLei m_blur;
    rg_XuanZhongZhuangTaiLei m_select;
    rg_TuBiaoDiShiKuangLei m_tooltip;
    // Three separate mark objects, each with its own item list.
    rg_TuBiaoBiaoZhuLei m_markPoint;
    rg_TuBiaoBiaoZhuLei m_markLine;
    rg_TuBiaoBiaoZhuLei m_markArea;
    // Gauge parts, named in SubObjects by their ECharts keys without the gauge prefix.
    rg_YiBiaoPanPeiZhiLei m_gaugeTitle;
    rg_YiBiaoPanPeiZhiLei m_gaugeDetail;
    rg_YiBiaoPanZhiZhenLei m_gaugePointer;
    rg_YiBiaoPanJinDuTiaoLei m_gaugeProgress;
    rg_YiBiaoPanZhenZhouLei m_gaugeAnchor;
    rg_YiBiaoPanZhouXianLei m_gaugeAxisLine;
};
using rg_TuBiaoJiLieJiLei = OptionList<rg_TuBiaoJiLieLei>;

} // namespace rg_Kavel_ECharts
