#pragma once

#include "core/charts/CoordinateOptions.h"
#include "core/charts/SeriesOptions.h"

#include <functional>

namespace rg_Kavel_ECharts {

// Everything a chart draws: one object of each top-level component, the coordinate systems,
// the axes, the series, the top-level texts (colour list, background, dark mode), custom
// top-level members and the theme. ToText writes the option the chart page assigns to
// `window.option`.
class ChartOptions final : public CKavObject
{
public:
    static QString DefaultThemeName() { return QStringLiteral("none"); }

    rg_TuBiaoBiaoTiLanLei &Title() { return m_title; }
    rg_TuBiaoTuLiLei &Legend() { return m_legend; }
    rg_TuBiaoDiShiKuangLei &Tooltip() { return m_tooltip; }
    rg_TuBiaoGongJuLanLei &Toolbox() { return m_toolbox; }
    rg_ZuoBiaoZhouZhiShiQiLei &AxisPointer() { return m_axisPointer; }
    rg_TuBiaoShiJiaoYingSheLei &VisualMap() { return m_visualMap; }
    rg_TuBiaoShuJuOuYuSuFangLei &DataZoom() { return m_dataZoom; }
    rg_TuBiaoOuYuXuanZeZuJianLei &Brush() { return m_brush; }
    rg_TuBiaoZuoBiaoJiZuJianLei &Coordinates() { return m_coordinates; }
    rg_TuBiaoZuoBiaoZhouZuJianLei &Axes() { return m_axes; }
    rg_TuBiaoJiLieJiLei &Series() { return m_series; }
    // Top-level members written after everything else.
    rg_ZiDingBiaoXianBiaoYuLei &CustomMembers() { return m_custom; }

    // Script text of the colour list, e.g. "['#c23531', '#2f4554']".
    void SetColourList(const QString &script) { m_colourList = script; }
    // A colour ("#fff", written quoted) or an object ("{...}", written as it stands).
    void SetBackground(const QString &background) { m_background = background; }
    void SetDarkMode(const QString &script) { m_darkMode = script; }

    // The theme name given to echarts.init; one of the library's own themes is registered
    // first when the name is one of theirs.
    void SetThemeName(const QString &name) { m_themeName = name; }
    QString ThemeName() const { return m_themeName; }
    // A theme object (script text) registered under its own name before drawing; used only
    // when both are given.
    void SetCustomTheme(const QString &name, const QString &themeScript);
    QString CustomThemeName() const { return m_customThemeName; }
    QString CustomThemeText() const { return m_customThemeText; }

    // Appends a series with "type" and "name"; its "data" is the integers as an array when
    // `values` is not empty, else `dataScript` as it stands (nothing when that is empty too).
    rg_TuBiaoJiLieLei &AddSeries(const QString &type, const QString &name,
        const QString &dataScript, const QList<int> &values = {});
    // Appends an axis with "type" and "name"; a "category" axis also gets `dataScript` as its
    // "data".
    rg_TuBiaoZuoBiaoZhouLei &AddXAxis(
        const QString &type, const QString &name, const QString &dataScript);
    rg_TuBiaoZuoBiaoZhouLei &AddYAxis(
        const QString &type, const QString &name, const QString &dataScript);
    // Appends a grid placed by the four positions (an empty one is left unset).
    rg_ZhiJiaoZuoBiaoJiLei &AddGrid(
        const QString &left, const QString &top, const QString &right, const QString &bottom);

    // Empties every component, list and the custom members, and the colour list and background
    // texts. Without `keepTheme` the theme name and the custom theme go as well.
    void Reset(bool keepTheme);

    // The option: "{" + title, legend, tooltip, toolbox, axisPointer, series, color,
    // backgroundColor, darkMode, the coordinate systems, the axes, visualMap, dataZoom, brush
    // and the custom members, each only when it has something + "}".
    QString ToText() const;

private:
    rg_TuBiaoBiaoTiLanLei m_title;
    rg_TuBiaoTuLiLei m_legend;
    rg_TuBiaoDiShiKuangLei m_tooltip;
    rg_TuBiaoGongJuLanLei m_toolbox;
    rg_ZuoBiaoZhouZhiShiQiLei m_axisPointer;
    rg_TuBiaoShiJiaoYingSheLei m_visualMap;
    rg_TuBiaoShuJuOuYuSuFangLei m_dataZoom;
    rg_TuBiaoOuYuXuanZeZuJianLei m_brush;
    rg_TuBiaoZuoBiaoJiZuJianLei m_coordinates;
    rg_TuBiaoZuoBiaoZhouZuJianLei m_axes;
    rg_TuBiaoJiLieJiLei m_series;
    rg_ZiDingBiaoXianBiaoYuLei m_custom;
    QString m_colourList;
    QString m_background;
    QString m_darkMode;
    QString m_themeName = DefaultThemeName();
    QString m_customThemeName;
    QString m_customThemeText;
};

// The scripts one drawing runs in the chart page, in this order: the option, the theme's
// registration (may be empty), the drawing itself on a zero timeout.
struct RenderScripts
{
    QString option;
    QString theme;
    QString draw;
};

// The stored registration script of a theme name; empty for a name without one.
using BuiltInThemeScripts = std::function<QString(const QString &name)>;

// The scripts that draw `optionText` with the theme: a custom theme when both its name and its
// text are given, else the built-in theme of that exact name, if any ("none" has none).
RenderScripts MakeRenderScripts(const QString &optionText, const QString &themeName,
    const QString &customThemeName, const QString &customThemeText,
    const BuiltInThemeScripts &builtInThemes);
RenderScripts MakeRenderScripts(
    const ChartOptions &options, const BuiltInThemeScripts &builtInThemes);

// The script that merges `optionText` into the chart drawn last (ECharts setOption), on a zero
// timeout so that it runs after a drawing sent before it.
QString MergeOptionScript(const QString &optionText);

} // namespace rg_Kavel_ECharts
