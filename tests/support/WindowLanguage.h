#pragma once

#include "gui/ui/SuperListView.h"
#include "gui/ui/Translation.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace kwtest {

// The window's texts in a language while it lives, as a start in that language loads them;
// Chinese again after. Windows take their titles when they are made: make them after it.
// (Qt has no English texts of its own to load, so a test checks InstalledLanguage.)
class WindowLanguage final
{
public:
    explicit WindowLanguage(kw::UiLanguage language) { kw::gui::InstallTranslations(language); }
    ~WindowLanguage() { kw::gui::InstallTranslations(kw::UiLanguage::Chinese); }
    WindowLanguage(const WindowLanguage &) = delete;
    WindowLanguage &operator=(const WindowLanguage &) = delete;
};

// Those of `texts` that a cell of the list's `column` cuts short (the list's font, the column's
// width less the cell's margins), each with the pixels it lacks; empty when all show whole. A
// text may take as much room as the widest of `chinese` (the design's own texts in that place,
// which the fonts at hand may cut short as well).
inline QStringList CutShort(rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &list,
    int column, const QStringList &texts, const QStringList &chinese = {})
{
    auto *view = static_cast<QTableView *>(list.Widget());
    const QFontMetrics metrics = view->fontMetrics();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    int room = view->horizontalHeader()->sectionSize(column) - 2 * margin;
    for (const QString &text : chinese)
        room = std::max(room, metrics.horizontalAdvance(text));
    QStringList cut;
    for (const QString &text : texts)
        if (const int lacking = metrics.horizontalAdvance(text) - room; lacking > 0)
            cut.append(QStringLiteral("%1 (%2 px)").arg(text).arg(lacking));
    return cut;
}

} // namespace kwtest
