#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace kw {

// A status bar's pane definition text: five lines a pane (width, drawing type, icon index,
// text, tool tip); an incomplete last pane is ignored.
inline constexpr int StatusPaneFieldCount = 5;

struct StatusPane
{
    int width = 0;
    int drawingType = 0;
    int iconIndex = -1;
    QString text;
    QString tip;

    bool operator==(const StatusPane &) const = default;
};

QList<StatusPane> ReadStatusPanes(QStringView panesText);

// The panes' right edges: running sums of the widths, which stop at the end of the int range;
// the first negative width reaches the border (-1) and the panes after it get 0.
QList<int> StatusPaneRightEdges(const QList<StatusPane> &panes);

// The definition with the text of pane `index` replaced, or nothing when `index` is not a
// pane. A status line is one line: line breaks in `paneText` become blanks, so that the text
// stays one field and the panes after it keep theirs.
std::optional<QString> WithStatusPaneText(QStringView panesText, int index, QStringView paneText);

} // namespace kw
