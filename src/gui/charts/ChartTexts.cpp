#include "gui/charts/ChartTexts.h"

#include "core/charts/ChartOptions.h"
#include "gui/ui/Translation.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace kw::gui {
namespace {

// The trend chart's texts, as the core writes them into its option.
[[maybe_unused]] const char *const ChartTexts[] = {
    QT_TRANSLATE_NOOP("kwdesk", "趋势图"),
    QT_TRANSLATE_NOOP("kwdesk", "时间"),
    QT_TRANSLATE_NOOP("kwdesk", "搜索量"),
    QT_TRANSLATE_NOOP("kwdesk", "最大值"),
    QT_TRANSLATE_NOOP("kwdesk", "最小值"),
    QT_TRANSLATE_NOOP("kwdesk", "旺季"),
    QT_TRANSLATE_NOOP("kwdesk", "Naver排名"),
    QT_TRANSLATE_NOOP("kwdesk", "Pand排名"),
};

// `text` as the inside of a string literal in `quote`.
QString Escaped(const QString &text, QChar quote)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == quote)
            out += u'\\';
        out += c;
    }
    return out;
}

QString JsonText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

QString ShownOptionText(const QString &optionText)
{
    if (InstalledLanguage() == UiLanguage::Chinese)
        return optionText;
    QString out;
    out.reserve(optionText.size());
    qsizetype i = 0;
    while (i < optionText.size()) {
        const QChar quote = optionText.at(i);
        if (quote != u'"' && quote != u'\'') {
            out += quote;
            ++i;
            continue;
        }
        // The literal runs to the next quotation mark of its kind that no backslash escapes.
        qsizetype end = i + 1;
        bool escaped = false;
        while (end < optionText.size() && (escaped || optionText.at(end) != quote)) {
            escaped = !escaped && optionText.at(end) == u'\\';
            ++end;
        }
        const QString inside = optionText.mid(i + 1, end - i - 1);
        // A literal with escapes in it is no text of the window's.
        const QString shown = inside.contains(u'\\') ? inside : Shown(inside);
        out += quote;
        out += shown == inside ? inside : Escaped(shown, quote);
        if (end < optionText.size())
            out += quote;
        i = end + 1;
    }
    return out;
}

void LabelDataView(rg_Kavel_ECharts::ChartOptions &options)
{
    auto &dataView = options.Toolbox().Feature().DataView();
    if (InstalledLanguage() == UiLanguage::Chinese || dataView.Get(u"show"_s) != u"true"
        || !dataView.Get(u"lang"_s).isEmpty())
        return;
    // As JSON: a translation may hold quotation marks.
    const QString title = QCoreApplication::translate("kwdesk", "数据视图");
    const QJsonArray lang {title, QCoreApplication::translate("kwdesk", "关闭"),
        QCoreApplication::translate("kwdesk", "刷新")};
    dataView.SetRaw(u"lang"_s, JsonText(lang));
    dataView.SetRaw(u"title"_s, JsonText(QJsonArray {title}).sliced(1).chopped(1));
}

QString ChartPageLanguage()
{
    switch (InstalledLanguage()) {
    case UiLanguage::Chinese:
        break;
    case UiLanguage::Korean:
        return u"ko,en"_s;
    case UiLanguage::English:
        return u"en"_s;
    }
    return u"zh-CN,zh"_s;
}

} // namespace kw::gui
