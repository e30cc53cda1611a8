/*
 * Reads status-bar pane records, works out each pane's right edge from the widths, and rewrites
 * one pane's text inside the definition text.
 */
#include "core/runtime/StatusPanes.h"

#include "core/runtime/DefinitionText.h"

#include <algorithm>
#include <limits>

namespace kw {

QList<StatusPane> ReadStatusPanes(QStringView panesText)
{
    QList<StatusPane> panes;
    for (const QStringList &r : DefinitionRecords(panesText, StatusPaneFieldCount))
        panes.append({ReadDefinitionInt(r[0]), ReadDefinitionInt(r[1]), ReadDefinitionInt(r[2]),
                      r[3], r[4]});
    return panes;
}

QList<int> StatusPaneRightEdges(const QList<StatusPane> &panes)
{
    QList<int> edges(panes.size(), 0);
    long long sum = 0;
    for (qsizetype i = 0; i < panes.size(); ++i) {
        // A negative width ends the run: that pane gets -1 and the panes after it keep 0. Widths
        // 100, 50, -1, 30 give 100, 150, -1, 0.
        if (panes[i].width < 0) {
            edges[i] = -1;
            break;
        }
        // The running sum is capped at the largest int, so very wide panes cannot overflow it.
        sum = std::min<long long>(sum + panes[i].width, std::numeric_limits<int>::max());
        edges[i] = int(sum);
    }
    return edges;
}

std::optional<QString> WithStatusPaneText(QStringView panesText, int index, QStringView paneText)
{
    QStringList fields = SplitText(panesText, u"\n");
    // Only complete records count, so an index into a trailing partial record is rejected.
    if (index < 0 || index >= fields.size() / StatusPaneFieldCount)
        return std::nullopt;
    QString line;
    line.reserve(paneText.size());
    for (qsizetype i = 0; i < paneText.size(); ++i) {
        const QChar c = paneText[i];
        // Line breaks become blanks so the text stays on one line: "a\r\nb" gives "a b", while
        // "a\n\rb" gives two blanks.
        if (c == u'\r' && i + 1 < paneText.size() && paneText[i + 1] == u'\n')
            continue; // CR LF: one blank, for the LF
        line.append(c == u'\n' || c == u'\r' ? QChar(u' ') : c);
    }
    // Field 3 of the record holds the pane's text.
    fields[qsizetype(index) * StatusPaneFieldCount + 3] = line;
    return JoinDefinitionFields(fields);
}

} // namespace kw
