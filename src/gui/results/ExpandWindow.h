#pragma once

#include "gui/results/ResultForm.h"

#include <memory>

namespace kw {
struct ExpandProgress;
struct ExpandResult;
}

namespace kw::gui {

// 扩展关键词: the keywords around a seed, found and ranked by the same discovery as
// `kwdesk-cli expand` (settings expand/depth, expand/limit, expand/minVolume), its documents
// and expand.json in a folder of its own under the data directory's "expand" folder.
//
// The discovery runs off the GUI thread; the notice line over the list tells how far it is,
// and the window stays usable meanwhile. Once it has ended the list shows the ranked rows, with
// the columns of the map's sheet. A new expansion replaces a running one, which is cancelled.
class ExpandWindow final : public ResultForm
{
public:
    ExpandWindow();
    ~ExpandWindow() override; // cancels its expansion

    // Starts expanding `seed` (blanks at the ends removed). GUI thread.
    void Expand(const QString &seed);
    QString Seed() const { return m_seed; }
    // True from Expand until its rows are shown (or it failed).
    bool IsRunning() const { return m_running; }
    // The folder of the expansion shown last (or running).
    QString Directory() const { return m_directory; }

    // Expansions whose thread has not ended yet, of every window (replaced ones included).
    static int RunningCount();
    // Cancels every expansion (at the program's end).
    static void CancelAll();

    struct Link; // what the expansions' threads hold of the window
    struct Run; // one expansion

private:

    void Progress(const ExpandProgress &progress);
    void Finished(const ExpandResult &result);

    std::shared_ptr<Link> m_link; // shared with the expansions' threads
    std::shared_ptr<Run> m_run; // the expansion started last
    QString m_seed;
    QString m_directory;
    bool m_running = false;
};

} // namespace kw::gui
