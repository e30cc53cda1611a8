/*
 * Builds ECharts option text from the component objects ChartOptions holds and wraps it in the
 * scripts the chart page runs. The Add methods append an element to the series, axes or grids and
 * return it, so a caller can set more on it in place. ToText writes all members in one fixed
 * order, and MakeRenderScripts turns that text and the theme into the option, theme-registration
 * and drawing scripts. Reset empties the content so the same object can describe the next chart,
 * keeping the theme when asked.
 */
#include "core/charts/ChartOptions.h"

namespace rg_Kavel_ECharts {
namespace {

// Shared by the X and Y axes; only a "category" axis takes dataScript, so for "value" or other
// types the script is ignored.
rg_TuBiaoZuoBiaoZhouLei &AddAxis(rg_TuBiaoZuoBiaoZhouJiLei &axes, const QString &type,
    const QString &name, const QString &dataScript)
{
    rg_TuBiaoZuoBiaoZhouLei &axis = axes.Append();
    axis.SetType(type);
    if (type == u"category")
        axis.SetData(dataScript);
    axis.SetName(name);
    return axis;
}

} // namespace

void ChartOptions::SetCustomTheme(const QString &name, const QString &themeScript)
{
    m_customThemeName = name;
    m_customThemeText = themeScript;
}

rg_TuBiaoJiLieLei &ChartOptions::AddSeries(
    const QString &type, const QString &name, const QString &dataScript, const QList<int> &values)
{
    rg_TuBiaoJiLieLei &series = m_series.Append();
    series.SetType(type);
    series.SetName(name);
    // Non-empty values win: the integers are written as the "data" array and dataScript is
    // ignored, e.g. values {3, 5} give data [3,5] whatever the script says.
    if (values.isEmpty())
        series.SetData(dataScript);
    else
        series.SetIntArray(QStringLiteral("data"), values);
    return series;
}

rg_TuBiaoZuoBiaoZhouLei &ChartOptions::AddXAxis(
    const QString &type, const QString &name, const QString &dataScript)
{
    return AddAxis(m_axes.XAxes(), type, name, dataScript);
}

rg_TuBiaoZuoBiaoZhouLei &ChartOptions::AddYAxis(
    const QString &type, const QString &name, const QString &dataScript)
{
    return AddAxis(m_axes.YAxes(), type, name, dataScript);
}

rg_ZhiJiaoZuoBiaoJiLei &ChartOptions::AddGrid(
    const QString &left, const QString &top, const QString &right, const QString &bottom)
{
    rg_ZhiJiaoZuoBiaoJiLei &grid = m_coordinates.Grids().Append();
    grid.SetLeft(left);
    grid.SetTop(top);
    grid.SetRight(right);
    grid.SetBottom(bottom);
    return grid;
}

void ChartOptions::Reset(bool keepTheme)
{
    m_title = {};
    m_legend = {};
    m_tooltip = {};
    m_toolbox = {};
    m_axisPointer = {};
    m_visualMap = {};
    m_dataZoom.Clear();
    m_brush = {};
    m_coordinates = {};
    m_axes = {};
    m_series.Clear();
    m_custom = {};
    m_colourList.clear();
    m_background.clear();
    if (!keepTheme) {
        m_themeName.clear();
        m_customThemeName.clear();
        m_customThemeText.clear();
    }
}

QString ChartOptions::ToText() const
{
    QString out;
    AppendMembers(out,
        {{u"title", &m_title}, {u"legend", &m_legend}, {u"tooltip", &m_tooltip},
            {u"toolbox", &m_toolbox}, {u"axisPointer", &m_axisPointer}, {u"series", &m_series}});
    AppendMember(out, u"color", m_colourList);
    // "#fff" is written as "\"#fff\"", text starting with '{' is an object and is written
    // unquoted, and an empty background stays empty.
    AppendMember(out, u"backgroundColor",
        m_background.isEmpty() || m_background.startsWith(u'{') ? m_background
                                                                : u'"' + m_background + u'"');
    AppendMember(out, u"darkMode", m_darkMode);
    m_coordinates.WriteTo(out);
    m_axes.WriteTo(out);
    AppendMembers(
        out, {{u"visualMap", &m_visualMap}, {u"dataZoom", &m_dataZoom}, {u"brush", &m_brush}});
    // The custom members' text is a whole object such as "{a:1}"; slicing off its first and last
    // characters leaves "a:1", which joins the outer object after a comma only when something came
    // before.
    const QString custom = m_custom.ToText();
    if (!custom.isEmpty()) {
        if (!out.isEmpty())
            out += u',';
        out += QStringView(custom).sliced(1, custom.size() - 2);
    }
    return u'{' + out + u'}';
}

RenderScripts MakeRenderScripts(const QString &optionText, const QString &themeName,
    const QString &customThemeName, const QString &customThemeText,
    const BuiltInThemeScripts &builtInThemes)
{
    RenderScripts scripts;
    scripts.option = QStringLiteral("window.option=") + optionText;
    QString name = themeName;
    // The custom theme is used only when both its name and text are non-empty, and then its name
    // goes to echarts.init; otherwise the built-in lookup runs on themeName, and an empty
    // builtInThemes function leaves the theme script empty.
    if (!customThemeName.isEmpty() && !customThemeText.isEmpty()) {
        scripts.theme = QStringLiteral("ThemeObj=") + customThemeText
            + QStringLiteral(";echarts.registerTheme('") + customThemeName
            + QStringLiteral("', ThemeObj);");
        name = customThemeName;
    } else if (builtInThemes) {
        scripts.theme = builtInThemes(themeName);
    }
    // A chart drawn before is disposed so that init makes a new one with this theme name, which
    // then takes the option the option script set.
    scripts.draw = QStringLiteral("setTimeout(()=>{if(myChart != undefined)myChart.dispose(); "
                                  "myChart = echarts.init (dom,'")
        + name + QStringLiteral("'); myChart.setOption(option);},0)");
    return scripts;
}

QString MergeOptionScript(const QString &optionText)
{
    // Unlike the drawing script this keeps the chart and merges into it, and does nothing when no
    // chart has been drawn yet.
    return QStringLiteral("setTimeout(()=>{if(myChart != undefined)myChart.setOption(") + optionText
        + QStringLiteral(");},0)");
}

// All four inputs are read from options, so the option text is rebuilt by ToText on each call.
RenderScripts MakeRenderScripts(
    const ChartOptions &options, const BuiltInThemeScripts &builtInThemes)
{
    return MakeRenderScripts(options.ToText(), options.ThemeName(), options.CustomThemeName(),
        options.CustomThemeText(), builtInThemes);
}

} // namespace rg_Kavel_ECharts
