// The trend chart's texts in the window's language: the option the core writes in Chinese
// reaches the page translated, with nothing else of it changed.
#include "core/charts/ChartOptions.h"
#include "core/insight/TrendInsight.h"
#include "core/research/SearchTrend.h"
#include "gui/charts/ChartTexts.h"
#include "gui/ui/Translation.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Three monthly points, written as pretty JSON text with line breaks and a two-space indent.
kw::SearchTrend ThreeMonths()
{
    kw::SearchTrend trend;
    trend.keysText = u"[\n  \"2024.01.01\",\n  \"2024.02.01\",\n  \"2024.03.01\"\n]"_s;
    trend.valuesText = u"[\n  10,\n  80,\n  20\n]"_s;
    return trend;
}

bool HoldsChinese(const QString &text)
{
    // \p{Han} matches any character of the Han script. The pattern is static, so it is built once.
    static const QRegularExpression han(u"\\p{Han}"_s);
    return text.contains(han);
}

} // namespace

class ChartTexts final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row installs its own language, so cleanup brings Chinese back for the next row or test.
    void cleanup() { QVERIFY(kw::gui::InstallTranslations(kw::UiLanguage::Chinese)); }

    void literalsTranslated_data()
    {
        QTest::addColumn<kw::UiLanguage>("language");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("shown");

        const auto ko = kw::UiLanguage::Korean;
        const auto en = kw::UiLanguage::English;
        // Each row pairs an option text as the core writes it with the text expected on the page
        // after ShownOptionText in that row's language.
        QTest::newRow("title in double quotation marks")
            << ko << u"{\"title\":{\"text\":\"趋势图\"}}"_s
            << u"{\"title\":{\"text\":\"검색 추이\"}}"_s;
        QTest::newRow("legend in single quotation marks")
            << en << u"{\"legend\":{\"data\":['Naver排名', 'Pand排名']}}"_s
            << u"{\"legend\":{\"data\":['Naver rank', 'PANDA rank']}}"_s;
        QTest::newRow("marks among data")
            << en
            << u"{\"data\":[{\"name\":\"最大值\",\"type\":\"max\"},{\"name\":\"旺季\",\"xAxis\":\"2024-02-01\"}]}"_s
            << u"{\"data\":[{\"name\":\"Max\",\"type\":\"max\"},{\"name\":\"Peak season\",\"xAxis\":\"2024-02-01\"}]}"_s;
        // The quoted text holding an escape stays as it is, while the plain single-quoted literal
        // after it is still translated.
        QTest::newRow("a literal with escapes is left alone")
            << en << u"{\"text\":\"趋势图\\\"\",\"name\":'时间'}"_s
            << u"{\"text\":\"趋势图\\\"\",\"name\":'Time'}"_s;
        // Korean text and a Chinese text with no translation both come through unchanged.
        QTest::newRow("a text the window does not know is left alone")
            << ko << u"{\"name\":\"가방\",\"text\":\"未知\"}"_s
            << u"{\"name\":\"가방\",\"text\":\"未知\"}"_s;
        QTest::newRow("Chinese changes nothing")
            << kw::UiLanguage::Chinese << u"{\"text\":\"趋势图\"}"_s << u"{\"text\":\"趋势图\"}"_s;
    }

    void literalsTranslated()
    {
        QFETCH(kw::UiLanguage, language);
        QFETCH(QString, option);
        QFETCH(QString, shown);
        QVERIFY(kw::gui::InstallTranslations(language));
        QCOMPARE(kw::gui::ShownOptionText(option), shown);
    }

    // Everything the trend chart shows, its season's mark included, and the data view's
    // buttons, which the chart library has no Korean for.
    void trendChartHasNoChineseLeft_data()
    {
        QTest::addColumn<kw::UiLanguage>("language");
        QTest::addColumn<QString>("dataViewLang");
        QTest::newRow("ko") << kw::UiLanguage::Korean
                            << u"[\"데이터 보기\",\"닫기\",\"새로고침\"]"_s;
        QTest::newRow("en") << kw::UiLanguage::English
                            << u"[\"Data view\",\"Close\",\"Refresh\"]"_s;
    }

    void trendChartHasNoChineseLeft()
    {
        QFETCH(kw::UiLanguage, language);
        QFETCH(QString, dataViewLang);
        QVERIFY(kw::gui::InstallTranslations(language));
        rg_Kavel_ECharts::ChartOptions chart;
        kw::BuildSearchTrendOption(chart, ThreeMonths());
        // LabelDataView gives the toolbox's data view a lang array in the installed language. Han
        // is then looked for across the whole option text.
        kw::gui::LabelDataView(chart);
        QCOMPARE(chart.Toolbox().Feature().DataView().Get(u"lang"_s), dataViewLang);
        const QString option = kw::gui::ShownOptionText(chart.ToText());
        QVERIFY2(!HoldsChinese(option), qPrintable(option));

        kw::TrendInsight insight;
        // One season month. The mark holds Chinese before translation, which makes the check after
        // it meaningful.
        insight.season = QStringList {u"2024-02"_s};
        const QString mark = kw::SeasonMarkOption(ThreeMonths(), insight);
        QVERIFY(HoldsChinese(mark));
        QVERIFY2(!HoldsChinese(kw::gui::ShownOptionText(mark)), qPrintable(mark));
    }

    // With Chinese installed, LabelDataView leaves the option text exactly as it was, so the chart
    // library's own data view texts stay.
    void chineseDataViewKeepsTheLibrarysTexts()
    {
        rg_Kavel_ECharts::ChartOptions chart;
        kw::BuildSearchTrendOption(chart, ThreeMonths());
        const QString before = chart.ToText();
        kw::gui::LabelDataView(chart);
        QCOMPARE(chart.ToText(), before);
    }
};

// The GUI-less main is enough here: these tests build option texts and no widgets.
QTEST_GUILESS_MAIN(ChartTexts)
#include "tst_charttexts.moc"
