/*
 * Declares the leaf option classes: colour, text, line, item and area styles, the emphasis, blur
 * and select states, animation and symbol settings, and the axis parts. Each setter stores one
 * value under the key it names through one of the base's typed helpers, SetText, SetNumber,
 * SetInt, SetBool, SetColour or SetPosition, so the argument type decides which kind of value is
 * written. Classes build on one another by inheritance: a calendar label is a label, a label is a
 * text style and a text style is a colour, opacity and shadow block.
 */
#pragma once

#include "core/charts/OptionBase.h"

// Style blocks, states and the parts of an axis: option classes without sub-objects. Their
// setters name the ECharts member they write; anything else goes through SetRaw or SetText.
namespace rg_Kavel_ECharts {

// Common base of the components: id, z levels and the place.
class rg_TuBiaoZuJianJiChuLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    void SetId(const QString &id) { SetText(QStringLiteral("id"), id); }
    // Both are whole numbers; zlevel separates drawing layers and z orders within one.
    void SetZLevel(int level) { SetInt(QStringLiteral("zlevel"), level); }
    void SetZ(int z) { SetInt(QStringLiteral("z"), z); }
    // Place and size are text passed to SetPosition, not numbers, so one setter takes any form
    // that helper accepts.
    void SetLeft(const QString &value) { SetPosition(QStringLiteral("left"), value); }
    void SetTop(const QString &value) { SetPosition(QStringLiteral("top"), value); }
    void SetRight(const QString &value) { SetPosition(QStringLiteral("right"), value); }
    void SetBottom(const QString &value) { SetPosition(QStringLiteral("bottom"), value); }
    void SetWidth(const QString &value) { SetPosition(QStringLiteral("width"), value); }
    void SetHeight(const QString &value) { SetPosition(QStringLiteral("height"), value); }
};

// Colour, opacity and shadow: the base of the style blocks.
class rg_YanSeTouMingDuYinYingYangShiLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    // Colours go through SetColour rather than SetText, here and for shadowColor and borderColor.
    void SetColor(const QString &colour) { SetColour(QStringLiteral("color"), colour); }
    void SetOpacity(double opacity) { SetNumber(QStringLiteral("opacity"), opacity); }
    void SetShadowBlur(double blur) { SetNumber(QStringLiteral("shadowBlur"), blur); }
    void SetShadowColor(const QString &colour) { SetColour(QStringLiteral("shadowColor"), colour); }
    void SetShadowOffsetX(double x) { SetNumber(QStringLiteral("shadowOffsetX"), x); }
    void SetShadowOffsetY(double y) { SetNumber(QStringLiteral("shadowOffsetY"), y); }
};

// lineStyle
class rg_XianTiaoYangShiLei : public rg_YanSeTouMingDuYinYingYangShiLei
{
public:
    // Width is a number; the line type is text such as solid, dashed or dotted.
    void SetWidth(double width) { SetNumber(QStringLiteral("width"), width); }
    void SetType(const QString &type) { SetText(QStringLiteral("type"), type); }
};

// textStyle, subtextStyle, nameTextStyle and the like.
class rg_WenBenYangShiLei : public rg_YanSeTouMingDuYinYingYangShiLei
{
public:
    // Only the size is numeric; weight, family and style are text, so a weight such as bold or 600
    // is given as a string.
    void SetFontSize(double size) { SetNumber(QStringLiteral("fontSize"), size); }
    void SetFontWeight(const QString &weight) { SetText(QStringLiteral("fontWeight"), weight); }
    void SetFontFamily(const QString &family) { SetText(QStringLiteral("fontFamily"), family); }
    void SetFontStyle(const QString &style) { SetText(QStringLiteral("fontStyle"), style); }
};

// label, axisLabel
class rg_BiaoQianYangShiLei : public rg_WenBenYangShiLei
{
public:
    // A setter named SetPosition here would hide the base's two-argument SetPosition helper in
    // this class and in rg_RiLiBiaoQianYangShiLei.
    void SetLabelPosition(const QString &place) { SetText(QStringLiteral("position"), place); }
    void SetFormatter(const QString &formatter) { SetText(QStringLiteral("formatter"), formatter); }
    // Degrees as a plain number; no unit is added.
    void SetRotate(double degrees) { SetNumber(QStringLiteral("rotate"), degrees); }
};

// itemStyle
class rg_TuXingYangShiLei : public rg_YanSeTouMingDuYinYingYangShiLei
{
public:
    void SetBorderColor(const QString &colour) { SetColour(QStringLiteral("borderColor"), colour); }
    void SetBorderWidth(double width) { SetNumber(QStringLiteral("borderWidth"), width); }
};

// areaStyle
class rg_OuYuTianChongYangShiLei : public rg_YanSeTouMingDuYinYingYangShiLei
{
};

// labelLine
class rg_BiaoQianYinDaoXianLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    // A number, unlike the gauge pointer's SetLength, which takes text.
    void SetLength(double length) { SetNumber(QStringLiteral("length"), length); }
    void SetSmooth(bool smooth) { SetBool(QStringLiteral("smooth"), smooth); }
};

// Animation settings.
class rg_TuBiaoDongHuaSheZhiLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    // Switches animation on or off; the other setters write keys with the animation prefix.
    void SetAnimation(bool on) { SetBool(QStringLiteral("animation"), on); }
    // Milliseconds as an integer under animationDuration; SetDelay likewise writes animationDelay.
    void SetDuration(int ms) { SetInt(QStringLiteral("animationDuration"), ms); }
    void SetEasing(const QString &easing) { SetText(QStringLiteral("animationEasing"), easing); }
    void SetDelay(int ms) { SetInt(QStringLiteral("animationDelay"), ms); }
};

// Symbol settings.
class rg_BiaoJiTuXingJiChuLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    // Symbol name as text; size and rotation are numbers, rotation in degrees.
    void SetSymbol(const QString &symbol) { SetText(QStringLiteral("symbol"), symbol); }
    // One number, so width and height come out equal; a pair goes through SetRaw.
    void SetSymbolSize(double size) { SetNumber(QStringLiteral("symbolSize"), size); }
    void SetSymbolRotate(double degrees) { SetNumber(QStringLiteral("symbolRotate"), degrees); }
};

// emphasis
class rg_XuanTingGaoLiangLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    // Focus is text such as series or self; scale is a plain flag.
    void SetFocus(const QString &focus) { SetText(QStringLiteral("focus"), focus); }
    void SetScale(bool scale) { SetBool(QStringLiteral("scale"), scale); }
};

// blur
class rg_DanChuZhuangTaiLei : public rg_TuBiaoCanShuJiChuLei
{
};

// select
class rg_XuanZhongZhuangTaiLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    void SetDisabled(bool disabled) { SetBool(QStringLiteral("disabled"), disabled); }
};

// axisLine
class rg_ZhouXianPeiZhiLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    // Whether the axis line sits on the other axis's zero, as a boolean.
    void SetOnZero(bool onZero) { SetBool(QStringLiteral("onZero"), onZero); }
};

// axisTick, minorTick
class rg_ZhouKeDuPeiZhiLei : public rg_TuBiaoCanShuJiChuLei
{
public:
    // Both tick options are plain flags.
    void SetAlignWithLabel(bool align) { SetBool(QStringLiteral("alignWithLabel"), align); }
    void SetInside(bool inside) { SetBool(QStringLiteral("inside"), inside); }
};

// splitLine, minorSplitLine
class rg_WangGeFenGeXianLei : public rg_TuBiaoCanShuJiChuLei
{
public:
};

// splitArea
class rg_WangGeFenGeOuYuLei : public rg_TuBiaoCanShuJiChuLei
{
public:
};

// dayLabel, monthLabel, yearLabel of a calendar.
class rg_RiLiBiaoQianYangShiLei : public rg_BiaoQianYangShiLei
{
public:
    // The name map goes in as text; a custom array of names needs SetRaw.
    void SetNameMap(const QString &nameMap) { SetText(QStringLiteral("nameMap"), nameMap); }
};

// A bag of members of its own, written like any option object.
class rg_ZiDingBiaoXianBiaoYuLei : public rg_TuBiaoCanShuJiChuLei
{
};

} // namespace rg_Kavel_ECharts
