#pragma once

#include <QString>

namespace kw::gui {

// A text that the core made, in Chinese, for the window and for files or kwdesk-cli alike
// (a query's progress and failures, an update's failure, a download's progress), as the
// window shows it. A fixed text is translated whole; a text filled in from one of the known
// patterns ("无法替换程序：%1") gets the pattern's translation with its values, each shown the
// same way, so the core's names inside them ("相关关键词", "超时") come translated as well.
// Lists joined with "；" or "、" are shown piece by piece. Any other text stays as it is;
// in Chinese every text does.
QString ShownCoreText(const QString &text);

} // namespace kw::gui
