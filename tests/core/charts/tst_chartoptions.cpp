/*
 * Tests for ChartOptions covering four things: exact serialised text, copies that stay
 * independent, Reset with and without the theme, and the three scripts MakeRenderScripts builds.
 * Each serialise row pairs a Build functor with the text it must produce. serialise runs that
 * functor on a fresh chart and compares ToText. Every row starts from an empty chart, so rows
 * cannot affect one another. The render rows feed a theme name, a custom theme name and text, and
 * a lookup functor, then check the option, theme and draw scripts.
 */
#include "core/charts/ChartOptions.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace rg_Kavel_ECharts;

using Build = std::function<void(ChartOptions &)>;
// Registering the std::function type lets QTest::addColumn<Build> and QFETCH carry a lambda as row
// data.
Q_DECLARE_METATYPE(Build)

// The option model: what each setting writes, the order of members and of the top-level parts,
// reset, and the scripts one drawing runs.
class tst_ChartOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serialise_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QString>("expected");

        // An untouched chart still writes an empty object, "{}", rather than an empty string.
        QTest::newRow("nothing set") << Build([](ChartOptions &) {}) << u"{}"_s;
        // The setters run in the order top, left, show, but the output is sorted left, show, top.
        // The text "20" is written as the bare number 20, while "5%" stays quoted.
        QTest::newRow("members in key order") << Build([](ChartOptions &c) {
            c.Title().SetTop(u"20"_s);
            c.Title().SetLeft(u"5%"_s);
            c.Title().SetShow(true);
        }) << uR"({"title":{"left":"5%","show":true,"top":20}})"_s;
        // U+1F600 is D83D DE00 in UTF-16, so it sorts before U+FF01 (by code point it would not).
        QTest::newRow("ordinal UTF-16 order") << Build([](ChartOptions &c) {
            // Traced by UTF-16 unit: 'B' is 0x42, 'a' is 0x61, the emoji's first unit is 0xD83D
            // and '！' is 0xFF01, which gives the expected order B, a, 😀, ！.
            for (const QString &key : {u"！"_s, u"😀"_s, u"a"_s, u"B"_s})
                c.CustomMembers().SetInt(key, 1);
        }) << uR"({"B":1,"a":1,"😀":1,"！":1})"_s;
        // An empty title text after "T" does not clear "T". An empty value through SetRaw or
        // SetPosition is likewise ignored.
        QTest::newRow("empty texts change nothing") << Build([](ChartOptions &c) {
            c.Title().SetTitleText(u"T"_s);
            c.Title().SetTitleText(QString());
            c.Title().SetRaw(u"text"_s, QString());
            c.Title().SetPosition(u"left"_s, QString());
        }) << uR"({"title":{"text":"T"}})"_s;
        // TextStyle was touched only with an empty colour, so no "textStyle":{} appears.
        QTest::newRow("empty sub-object left out") << Build([](ChartOptions &c) {
            c.Title().SetTitleText(u"T"_s);
            c.Title().TextStyle().SetColor(QString());
        }) << uR"({"title":{"text":"T"}})"_s;
        QTest::newRow("sub-objects sorted with the members")
            << Build([](ChartOptions &c) {
                   // Sub-objects sort among the axis's plain members: axisLabel, axisLine, name,
                   // splitLine, type. An empty data text writes no data member.
                   auto &axis = c.AddXAxis(u"value"_s, u"n"_s, QString());
                   axis.SplitLine().SetShow(false);
                   axis.AxisLine().SetShow(true);
                   axis.AxisLabel().SetFormatter(u"{value} 次"_s);
               })
            << uR"({"xAxis":[{"axisLabel":{"formatter":"{value} 次"},"axisLine":{"show":true},)"
               uR"("name":"n","splitLine":{"show":false},"type":"value"}]})"_s;
        // A textStyle sub-object that has a member replaces the raw text set under the same key;
        // only the sub-object's text is written.
        QTest::newRow("sub-object replaces a member of its key") << Build([](ChartOptions &c) {
            c.Title().SetRaw(u"textStyle"_s, u"{color:'red'}"_s);
            c.Title().TextStyle().SetColor(u"#f27705"_s);
        }) << uR"({"title":{"textStyle":{"color":"#f27705"}}})"_s;
        // Toolbox buttons nest under "feature". Because keys are sorted, "feature" comes before
        // the toolbox's own "show".
        QTest::newRow("toolbox buttons under feature")
            << Build([](ChartOptions &c) {
                   c.Toolbox().SetShow(true);
                   c.Toolbox().Feature().DataView().SetShow(true);
                   c.Toolbox().Feature().Restore().SetTitle(u"还原"_s);
               })
            << uR"({"toolbox":{"feature":{"dataView":{"show":true},"restore":{"title":"还原"}},)"
               uR"("show":true}})"_s;
        // A plain colour text is quoted. The next row shows that text starting with a brace is
        // written unquoted, exactly as given.
        QTest::newRow("background colour quoted")
            << Build([](ChartOptions &c) { c.SetBackground(u"#fff"_s); })
            << uR"({"backgroundColor":"#fff"})"_s;
        QTest::newRow("background object raw")
            << Build([](ChartOptions &c) { c.SetBackground(u"{type:'radial'}"_s); })
            << uR"({"backgroundColor":{type:'radial'}})"_s;
        // Series keep the order they were added ("b" before "a"), not an order by name. Data can
        // come as text ("[1,2]") or as an int list ({3,-4}) when the text is empty.
        QTest::newRow("two series in order")
            << Build([](ChartOptions &c) {
                   c.AddSeries(u"line"_s, u"b"_s, u"[1,2]"_s);
                   c.AddSeries(u"bar"_s, u"a"_s, QString(), {3, -4});
               })
            << uR"({"series":[{"data":[1,2],"name":"b","type":"line"},)"
               uR"({"data":[3,-4],"name":"a","type":"bar"}]})"_s;
        // An empty data text together with an empty list writes no data member at all.
        QTest::newRow("series without data or marks")
            << Build([](ChartOptions &c) { c.AddSeries(u"line"_s, u"s"_s, QString(), {}); })
            << uR"({"series":[{"name":"s","type":"line"}]})"_s;
        // Mark items keep insertion order. AddItem returns the new item, so its ItemStyle can be
        // set in the same expression.
        QTest::newRow("mark items in order")
            << Build([](ChartOptions &c) {
                   auto &series = c.AddSeries(u"line"_s, u"s"_s, QString());
                   series.MarkLine().AddItem(u"平均值"_s, u"average"_s);
                   series.MarkLine().AddItem(u"最大值"_s, u"max"_s).ItemStyle().SetColor(u"red"_s);
               })
            << uR"({"series":[{"markLine":{"data":[{"name":"平均值","type":"average"},)"
               uR"({"itemStyle":{"color":"red"},"name":"最大值","type":"max"}]},"name":"s",)"
               uR"("type":"line"}]})"_s;
        // A piecewise visual map with no pieces and a markPoint with no items write no empty
        // arrays.
        QTest::newRow("empty lists at any depth write nothing")
            << Build([](ChartOptions &c) {
                   c.VisualMap().SetType(u"piecewise"_s);
                   c.AddSeries(u"line"_s, u"s"_s, QString());
                   c.Series().At(0).MarkPoint().SetSilent(true);
               })
            << uR"({"series":[{"markPoint":{"silent":true},"name":"s","type":"line"}],)"
               uR"("visualMap":{"type":"piecewise"}})"_s;
        // The first grid has nothing set but is still written as {}, so the second grid stays at
        // index 1.
        QTest::newRow("element with nothing set keeps its place") << Build([](ChartOptions &c) {
            c.AddGrid(QString(), QString(), QString(), QString());
            c.AddGrid(u"5%"_s, u"10"_s, QString(), QString());
        }) << uR"({"grid":[{},{"left":"5%","top":10}]})"_s;
        // The "[1]" given to the value axis is dropped, while the category axis writes its data as
        // given.
        QTest::newRow("value axis takes no data")
            << Build([](ChartOptions &c) {
                   c.AddYAxis(u"value"_s, u"v"_s, u"[1]"_s);
                   c.AddXAxis(u"category"_s, u"c"_s, u"['a']"_s);
               })
            << uR"({"xAxis":[{"data":['a'],"name":"c","type":"category"}],)"
               uR"("yAxis":[{"name":"v","type":"value"}]})"_s;
        // The infinite number writes no "inf" member. 0.25 is written as-is, and the colour is
        // quoted like a text.
        QTest::newRow("typed values") << Build([](ChartOptions &c) {
            auto &m = c.CustomMembers();
            m.SetBool(u"b"_s, false);
            m.SetNumber(u"n"_s, 0.25);
            m.SetNumber(u"inf"_s, std::numeric_limits<double>::infinity());
            m.SetIntArray(u"i"_s, {1, 20, 300});
            m.SetColour(u"c"_s, u"#f27705"_s);
        }) << uR"({"b":false,"c":"#f27705","i":[1,20,300],"n":0.25})"_s;
        // The quote inside the text is placed between the surrounding quotes unchanged.
        QTest::newRow("texts are not escaped")
            << Build([](ChartOptions &c) { c.Title().SetTitleText(u"a\"b"_s); })
            << uR"({"title":{"text":"a"b"}})"_s;
        QTest::newRow("custom members alone")
            << Build([](ChartOptions &c) { c.CustomMembers().SetRaw(u"animation"_s, u"false"_s); })
            << uR"({"animation":false})"_s;
        // Parts are set here roughly in reverse of the output order. The output follows a fixed
        // sequence from title to brush, with custom members ("aria") last. darkMode "true" becomes
        // the bare true.
        QTest::newRow("top-level order")
            << Build([](ChartOptions &c) {
                   c.CustomMembers().SetInt(u"aria"_s, 1);
                   c.Brush().SetBrushMode(u"single"_s);
                   c.DataZoom().Append().SetType(u"inside"_s);
                   c.VisualMap().SetMax(9);
                   c.Axes().SingleAxes().Append();
                   c.AddYAxis(u"value"_s, QString(), QString());
                   c.AddXAxis(u"time"_s, QString(), QString());
                   c.Coordinates().Calendars().Append().SetOrient(u"vertical"_s);
                   c.Coordinates().Polars().Append();
                   c.AddGrid(u"1"_s, QString(), QString(), QString());
                   c.SetDarkMode(u"true"_s);
                   c.SetBackground(u"#000"_s);
                   c.SetColourList(u"['#c23531']"_s);
                   c.AddSeries(u"pie"_s, QString(), QString());
                   c.AxisPointer().SetType(u"line"_s);
                   c.Toolbox().SetShow(false);
                   c.Tooltip().SetTrigger(u"item"_s);
                   c.Legend().SetData(u"[]"_s);
                   c.Title().SetTitleText(u"t"_s);
               })
            << uR"({"title":{"text":"t"},"legend":{"data":[]},"tooltip":{"trigger":"item"},)"
               uR"("toolbox":{"show":false},"axisPointer":{"type":"line"},)"
               uR"("series":[{"type":"pie"}],"color":['#c23531'],"backgroundColor":"#000",)"
               uR"("darkMode":true,"grid":[{"left":1}],"polar":[{}],)"
               uR"("calendar":[{"orient":"vertical"}],"xAxis":[{"type":"time"}],)"
               uR"("yAxis":[{"type":"value"}],"singleAxis":[{}],"visualMap":{"max":9},)"
               uR"("dataZoom":[{"type":"inside"}],"brush":{"brushMode":"single"},"aria":1})"_s;
    }

    // Each row builds on its own default-constructed chart.
    void serialise()
    {
        QFETCH(Build, build);
        QFETCH(QString, expected);
        ChartOptions chart;
        build(chart);
        QCOMPARE(chart.ToText(), expected);
    }

    // A copy taken after title text "a" is set keeps "a" in the original, even after the copy
    // changes its text and adds a textStyle.
    void copiesShareUntilWritten()
    {
        rg_TuBiaoBiaoTiLanLei title;
        title.SetTitleText(u"a"_s);
        rg_TuBiaoBiaoTiLanLei copy = title;
        copy.SetTitleText(u"b"_s);
        copy.TextStyle().SetColor(u"red"_s);
        QCOMPARE(title.ToText(), uR"({"text":"a"})"_s);
        QCOMPARE(copy.ToText(), uR"({"text":"b","textStyle":{"color":"red"}})"_s);
        // Get answers a member in its written form, quotes included.
        QCOMPARE(copy.Get(u"text"_s), uR"("b")"_s);
    }

    // The theme name and the custom theme name and text survive Reset only when it is asked to
    // keep the theme.
    void reset_data()
    {
        QTest::addColumn<bool>("keepTheme");
        QTest::addColumn<QString>("themeName");
        QTest::newRow("keeping the theme") << true << u"dark"_s;
        QTest::newRow("with the theme") << false << QString();
    }

    void reset()
    {
        QFETCH(bool, keepTheme);
        QFETCH(QString, themeName);
        ChartOptions chart;
        chart.SetThemeName(u"dark"_s);
        chart.SetCustomTheme(u"mine"_s, u"{}"_s);
        chart.Title().SetTitleText(u"t"_s);
        chart.Title().TextStyle().SetColor(u"red"_s);
        chart.AddSeries(u"line"_s, u"s"_s, u"[1]"_s).MarkPoint().AddItem(u"m"_s, u"max"_s);
        chart.AddXAxis(u"category"_s, u"x"_s, u"[1]"_s);
        chart.AddGrid(u"5%"_s, QString(), QString(), QString());
        chart.DataZoom().Append().SetType(u"slider"_s);
        chart.CustomMembers().SetInt(u"z"_s, 1);
        chart.SetColourList(u"['red']"_s);
        chart.SetBackground(u"#fff"_s);
        chart.SetDarkMode(u"true"_s);
        // Whichever way it is called, Reset drops the title, series with marks, axes, grids,
        // dataZoom, custom members, colour list and background.
        chart.Reset(keepTheme);
        // The dark-mode text is not one of the texts a reset clears.
        QCOMPARE(chart.ToText(), uR"({"darkMode":true})"_s);
        QCOMPARE(chart.ThemeName(), themeName);
        QCOMPARE(chart.CustomThemeName(), keepTheme ? u"mine"_s : QString());
        QCOMPARE(chart.CustomThemeText(), keepTheme ? u"{}"_s : QString());
    }

    // Rows trace how the init name is chosen. "dark" gets the looked-up script; "none" gets no
    // script; "Dark" differs only in case, gets no script and is still passed to init. A custom
    // name with text wins and is registered from that text; a custom name with empty text falls
    // back to the built-in name.
    void renderScripts_data()
    {
        QTest::addColumn<QString>("themeName");
        QTest::addColumn<QString>("customName");
        QTest::addColumn<QString>("customText");
        QTest::addColumn<QString>("themeScript");
        QTest::addColumn<QString>("initName");
        QTest::newRow("built-in dark")
            << u"dark"_s << QString() << QString() << u"register dark"_s << u"dark"_s;
        QTest::newRow("none registers nothing")
            << u"none"_s << QString() << QString() << QString() << u"none"_s;
        QTest::newRow("names are exact")
            << u"Dark"_s << QString() << QString() << QString() << u"Dark"_s;
        QTest::newRow("custom theme") << u"dark"_s << u"mine"_s << u"{color:['#000']}"_s
                                      << u"ThemeObj={color:['#000']};echarts.registerTheme("
                                         "'mine', ThemeObj);"_s
                                      << u"mine"_s;
        QTest::newRow("custom name without text falls back")
            << u"dark"_s << u"mine"_s << QString() << u"register dark"_s << u"dark"_s;
    }

    void renderScripts()
    {
        QFETCH(QString, themeName);
        QFETCH(QString, customName);
        QFETCH(QString, customText);
        QFETCH(QString, themeScript);
        QFETCH(QString, initName);
        ChartOptions chart;
        chart.SetThemeName(themeName);
        chart.SetCustomTheme(customName, customText);
        chart.Title().SetTitleText(u"t"_s);
        // The lookup answers only for exactly "dark"; any other name, including "Dark", gets an
        // empty script.
        const RenderScripts scripts = MakeRenderScripts(chart,
            [](const QString &name) { return name == u"dark" ? u"register dark"_s : QString(); });
        // The option script assigns window.option the same text that ToText gives.
        QCOMPARE(scripts.option, uR"(window.option={"title":{"text":"t"}})"_s);
        QCOMPARE(scripts.theme, themeScript);
        // The draw script defers its work with setTimeout, disposes any earlier chart, then inits
        // on dom with the chosen theme name and applies the option.
        QCOMPARE(scripts.draw,
            u"setTimeout(()=>{if(myChart != undefined)myChart.dispose(); myChart = echarts.init "
            "(dom,'"_s
                + initName + u"'); myChart.setOption(option);},0)"_s);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(tst_ChartOptions)
#include "tst_chartoptions.moc"
