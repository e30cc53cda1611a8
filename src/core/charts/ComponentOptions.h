/*
 * Chart components written as one object each, with the small option classes nested in them.
 * Setters store members through the base class's SetText, SetRaw, SetBool, SetInt and SetNumber:
 * texts arrive quoted, while numbers and script arrive as they stand. Accessors hand out
 * references to nested style objects, which the caller fills in place. At write time each class's
 * SubObjects names those nested objects, and each one that has something set appears under its
 * key. The data-zoom component is a list of entries rather than one object.
 */
#pragma once

#include "core/charts/StyleOptions.h"

// The chart's top-level components that are one object each: title, legend, tooltip, toolbox,
// axis pointer, visual map, brush, and the data-zoom list.
namespace rg_Kavel_ECharts {

// axisPointer (top level, in a tooltip, on an axis)
class rg_ZuoBiaoZhouZhiShiQiLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    void SetType(const QString &type) { SetText(QStringLiteral("type"), type); }
    // SetSnap(false) still writes "snap":false, because SetBool never passes an empty text.
    void SetSnap(bool snap) { SetBool(QStringLiteral("snap"), snap); }
    // The reference stays bound to this object's member, so anything set through it appears in the
    // next ToText.
    rg_XianTiaoYangShiLei &LineStyle() { return m_lineStyle; }
    rg_BiaoQianYangShiLei &Label() { return m_label; }
    rg_YanSeTouMingDuYinYingYangShiLei &ShadowStyle() { return m_shadowStyle; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_XianTiaoYangShiLei m_lineStyle;
    rg_BiaoQianYangShiLei m_label;
    rg_YanSeTouMingDuYinYingYangShiLei m_shadowStyle;
};

// title
class rg_TuBiaoBiaoTiLanLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    // An empty title sets nothing, so passing "" leaves a text set earlier in place.
    void SetTitleText(const QString &text) { SetText(QStringLiteral("text"), text); }
    void SetSubtext(const QString &text) { SetText(QStringLiteral("subtext"), text); }
    rg_WenBenYangShiLei &TextStyle() { return m_textStyle; }
    rg_WenBenYangShiLei &SubtextStyle() { return m_subtextStyle; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_WenBenYangShiLei m_textStyle;
    rg_WenBenYangShiLei m_subtextStyle;
};

// legend
class rg_TuBiaoTuLiLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    // Script text of the entries, e.g. "['a', 'b']".
    void SetData(const QString &script) { SetRaw(QStringLiteral("data"), script); }
    void SetOrient(const QString &orient) { SetText(QStringLiteral("orient"), orient); }
    rg_WenBenYangShiLei &TextStyle() { return m_textStyle; }
    rg_TuXingYangShiLei &ItemStyle() { return m_itemStyle; }
    rg_WenBenYangShiLei &PageTextStyle() { return m_pageTextStyle; }
    rg_XianTiaoYangShiLei &LineStyle() { return m_lineStyle; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_WenBenYangShiLei m_textStyle;
    rg_TuXingYangShiLei m_itemStyle;
    rg_WenBenYangShiLei m_pageTextStyle;
    rg_XianTiaoYangShiLei m_lineStyle;
};

// tooltip (top level, in a series, in a geo system)
class rg_TuBiaoDiShiKuangLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    void SetTrigger(const QString &trigger) { SetText(QStringLiteral("trigger"), trigger); }
    // The formatter is written in quotation marks, so it can only be a template text, not script
    // such as a function.
    void SetFormatter(const QString &formatter) { SetText(QStringLiteral("formatter"), formatter); }
    rg_WenBenYangShiLei &TextStyle() { return m_textStyle; }
    rg_ZuoBiaoZhouZhiShiQiLei &AxisPointer() { return m_axisPointer; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_WenBenYangShiLei m_textStyle;
    // The tooltip's own axis pointer. Its line, label and shadow styles nest one level deeper in
    // the written text.
    rg_ZuoBiaoZhouZhiShiQiLei m_axisPointer;
};

// One toolbox button's settings.
class rg_GongJuAnNiuPeiZhi : public rg_TuBiaoCanShuJiChuLei
{
public:
    // A button with only a title writes {"title":"..."}. A button with nothing set is left out of
    // feature entirely.
    void SetTitle(const QString &title) { SetText(QStringLiteral("title"), title); }
    void SetReadOnly(bool readOnly) { SetBool(QStringLiteral("readOnly"), readOnly); }
};

// The toolbox's feature buttons.
class rg_GongJuLanAnNiuPeiZhiLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    rg_GongJuAnNiuPeiZhi &Restore() { return m_restore; }
    rg_GongJuAnNiuPeiZhi &DataZoom() { return m_dataZoom; }
    rg_GongJuAnNiuPeiZhi &DataView() { return m_dataView; }
    rg_GongJuAnNiuPeiZhi &MagicType() { return m_magicType; }
    rg_GongJuAnNiuPeiZhi &Brush() { return m_brush; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_GongJuAnNiuPeiZhi m_restore;
    rg_GongJuAnNiuPeiZhi m_dataZoom;
    rg_GongJuAnNiuPeiZhi m_dataView;
    rg_GongJuAnNiuPeiZhi m_magicType;
    rg_GongJuAnNiuPeiZhi m_brush;
};

// toolbox
class rg_TuBiaoGongJuLanLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    void SetOrient(const QString &orient) { SetText(QStringLiteral("orient"), orient); }
    // A NaN or infinite size sets nothing, through SetNumber.
    void SetItemSize(double size) { SetNumber(QStringLiteral("itemSize"), size); }
    rg_GongJuLanAnNiuPeiZhiLei &Feature() { return m_feature; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    // Written under "feature". If no button has anything set, feature is empty text and is left
    // out too.
    rg_GongJuLanAnNiuPeiZhiLei m_feature;
};

// One piece of a piecewise visual map.
class rg_FenDuanYingSheLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    void SetMin(double min) { SetNumber(QStringLiteral("min"), min); }
    void SetMax(double max) { SetNumber(QStringLiteral("max"), max); }
    void SetLabel(const QString &label) { SetText(QStringLiteral("label"), label); }
    // Goes through SetColour and so SetText: #ff0000 is stored as "#ff0000", quotation marks
    // included.
    void SetColor(const QString &colour) { SetColour(QStringLiteral("color"), colour); }
};

// visualMap
class rg_TuBiaoShiJiaoYingSheLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    void SetType(const QString &type) { SetText(QStringLiteral("type"), type); }
    void SetMin(double min) { SetNumber(QStringLiteral("min"), min); }
    void SetMax(double max) { SetNumber(QStringLiteral("max"), max); }
    void SetDimension(int dimension) { SetInt(QStringLiteral("dimension"), dimension); }
    rg_WenBenYangShiLei &TextStyle() { return m_textStyle; }
    // Pieces live in a deque, so a reference from Append stays valid while more are added. A piece
    // with nothing set is written {} to keep its place.
    OptionList<rg_FenDuanYingSheLei> &Pieces() { return m_pieces; }
    rg_ZiDingBiaoXianBiaoYuLei &OutOfRange() { return m_outOfRange; }
    rg_ZiDingBiaoXianBiaoYuLei &InRange() { return m_inRange; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_WenBenYangShiLei m_textStyle;
    OptionList<rg_FenDuanYingSheLei> m_pieces;
    rg_ZiDingBiaoXianBiaoYuLei m_outOfRange;
    rg_ZiDingBiaoXianBiaoYuLei m_inRange;
};

// inBrush, outOfBrush
class rg_ShuaXuanFanWeiYangShi : public rg_TuBiaoCanShuJiChuLei
{
public:
    // colorAlpha is a plain number: 0.3 is written 0.3, the shortest text that reads back as the
    // same double.
    void SetColorAlpha(double alpha) { SetNumber(QStringLiteral("colorAlpha"), alpha); }
};

// brush
class rg_TuBiaoOuYuXuanZeZuJianLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    // Script text, e.g. "['rect', 'clear']".
    void SetToolbox(const QString &script) { SetRaw(QStringLiteral("toolbox"), script); }
    void SetBrushMode(const QString &mode) { SetText(QStringLiteral("brushMode"), mode); }
    rg_ShuaXuanFanWeiYangShi &InBrush() { return m_inBrush; }
    rg_ShuaXuanFanWeiYangShi &OutOfBrush() { return m_outOfBrush; }

protected:
    QList<SubObject> SubObjects() const override;

private:
    rg_ShuaXuanFanWeiYangShi m_inBrush;
    rg_ShuaXuanFanWeiYangShi m_outOfBrush;
};

// One data-zoom entry.
class rg_ShuJuOuYuSuFangLei : public rg_TuBiaoZuJianJiChuLei
{
public:
    void SetType(const QString &type) { SetText(QStringLiteral("type"), type); }
    // start and end are written as given, e.g. 20.5 gives "start":20.5. The percent range is not
    // checked here.
    void SetStart(double percent) { SetNumber(QStringLiteral("start"), percent); }
    void SetEnd(double percent) { SetNumber(QStringLiteral("end"), percent); }
    void SetXAxisIndex(int index) { SetInt(QStringLiteral("xAxisIndex"), index); }
};

// dataZoom: the list of entries.
class rg_TuBiaoShuJuOuYuSuFangLei : public OptionList<rg_ShuJuOuYuSuFangLei>
{
};

} // namespace rg_Kavel_ECharts
