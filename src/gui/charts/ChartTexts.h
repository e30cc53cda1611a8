#pragma once

#include <QString>

namespace rg_Kavel_ECharts {
class ChartOptions;
}

// The visible texts of a chart (title, axis names, series and legend names, marks) in the
// window's language. The core writes the option in Chinese, as kwdesk-cli and the drawing
// requests keep it; the chart control translates it on its way to the page.
namespace kw::gui {

// `optionText` (an option's script text) with each string literal, in single or double
// quotation marks, that is a text the window translates replaced by its translation; every
// other part stays as it is. In Chinese the text is returned unchanged.
QString ShownOptionText(const QString &optionText);

// Gives a data view that is shown its title and buttons in the window's language (the chart
// library knows only Chinese and English of its own). Nothing in Chinese, nor when they are set.
void LabelDataView(rg_Kavel_ECharts::ChartOptions &options);

// The language the chart pages ask for, which decides the chart library's own texts.
QString ChartPageLanguage();

} // namespace kw::gui
