/*
 * Implements the multi-pane status bar. The control stores its pane-definition text under a lock,
 * and its setters post ApplyPanes or ShowPaneText to the widget's context, which rebuild the
 * labels from that text on the GUI thread. StatusBarWidget holds one PaneLabel per pane and places
 * them by their right edges. It also holds a single label for simple mode, which is used when the
 * definition gives no panes. Queries about what is shown run on the GUI thread and read the
 * labels, not the stored text.
 */
#include "gui/ui/StatusBar.h"

#include "core/runtime/StatusPanes.h"
#include "gui/ui/GuiThread.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSizeGrip>

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {
namespace {

// One pane of the bar: a label with the pane's frame and an optional icon.
class PaneLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    // Bit flags from the pane's definition; Relayout reads them to choose the pane's frame.
    int drawingType = 0;
    // A pane with an icon shows its pixmap instead of text. Text updates skip such a pane, since
    // setting text on a QLabel would replace the pixmap.
    bool hasIcon = false;
};

// The bar's widget: lays its panes out by their right edges.
class StatusBarWidget final : public QWidget
{
public:
    explicit StatusBarWidget(QWidget *parent)
        : QWidget(parent)
    {
        // The simple-mode label spans the whole bar and is hidden whenever panes are shown.
        m_simple = new QLabel(this);
        m_simple->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }

    void SetSizeGrip(bool on)
    {
        // The grip is created on the first request and then stays as a child until the bar is
        // destroyed.
        if (on && !m_grip)
            m_grip = new QSizeGrip(this);
        Relayout();
    }

    void SetSimpleMode(bool simple)
    {
        m_isSimple = simple;
        m_simple->setVisible(simple);
        for (PaneLabel *pane : std::as_const(m_panes))
            pane->setVisible(!simple);
        Relayout();
    }
    bool IsSimpleMode() const { return m_isSimple; }

    void SetParts(const QList<int> &edges)
    {
        // Surplus labels are deleted from the end and missing ones are appended, so labels at
        // indexes that remain are reused.
        while (m_panes.size() > edges.size())
            delete m_panes.takeLast();
        while (m_panes.size() < edges.size()) {
            auto *pane = new PaneLabel(this);
            pane->setTextFormat(Qt::PlainText);
            // A new pane follows the current mode, so a pane added while the bar is in simple mode
            // stays hidden.
            pane->setVisible(!m_isSimple);
            m_panes.append(pane);
        }
        m_edges = edges;
        Relayout();
    }

    const QList<int> &Edges() const { return m_edges; }
    PaneLabel *PaneAt(int index) const { return m_panes.value(index); }
    int PaneCount() const { return int(m_panes.size()); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        Relayout();
    }

private:
    void Relayout()
    {
        const int h = height();
        m_simple->setGeometry(0, 0, width(), h);
        int left = 0;
        // Each pane runs from the previous right edge to its own, and an edge of -1 stretches it
        // to the bar's width. For example, edges {100, 250, -1} on a 400-wide bar give 0–100,
        // 100–250 and 250–400. An edge of 0 after that gives a zero-wide pane at x 400, and an
        // edge missing from the list reads as 0.
        for (int i = 0; i < m_panes.size(); ++i) {
            const int edge = m_edges.value(i);
            const int right = edge < 0 ? width() : edge;
            PaneLabel *pane = m_panes[i];
            pane->setGeometry(left, 0, std::max(0, right - left), h);
            // NoBorders takes precedence when both bits are set; a pane with neither bit gets the
            // sunken frame.
            if (pane->drawingType & rg_ZhuangTaiTiao2::NoBorders)
                pane->setFrameStyle(QFrame::NoFrame);
            else if (pane->drawingType & rg_ZhuangTaiTiao2::PopOut)
                pane->setFrameStyle(QFrame::Panel | QFrame::Raised);
            else
                pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // Taking the maximum keeps left from moving back when an edge is smaller than the one
            // before it.
            left = std::max(left, right);
        }
        if (m_grip) {
            const QSize size = m_grip->sizeHint();
            // The grip sits in the bottom-right corner and is raised above any pane that overlaps
            // it.
            m_grip->setGeometry(width() - size.width(), h - size.height(), size.width(), size.height());
            m_grip->raise();
        }
    }

    QLabel *m_simple = nullptr;
    QSizeGrip *m_grip = nullptr;
    QList<PaneLabel *> m_panes;
    QList<int> m_edges;
    bool m_isSimple = false;
};

} // namespace

QList<int> rg_ZhuangTaiTiao2::RightEdgesOf(const QString &panesText)
{
    // Needs no widget or lock: it only parses the text and sums the widths with the shared
    // helpers.
    return kw::StatusPaneRightEdges(kw::ReadStatusPanes(panesText));
}

rg_ZhuangTaiTiao2::rg_ZhuangTaiTiao2() = default;

QString rg_ZhuangTaiTiao2::PanesText() const
{
    QMutexLocker locker(&m_lock);
    return m_panesText;
}

void rg_ZhuangTaiTiao2::SetPanesText(const QString &text)
{
    {
        QMutexLocker locker(&m_lock);
        m_panesText = text;
    }
    // Posted because the caller may be on any thread. ApplyPanes returns when there is no bar, and
    // ApplyProperties applies the stored text once a widget exists.
    kw::gui::PostToContext(Widget(), [this] { ApplyPanes(); });
}

void rg_ZhuangTaiTiao2::SetPaneText(int index, const QString &text)
{
    {
        QMutexLocker locker(&m_lock);
        // WithStatusPaneText answers nothing for an index outside the panes, and then nothing is
        // stored or posted.
        std::optional<QString> changed = kw::WithStatusPaneText(m_panesText, index, text);
        if (!changed)
            return;
        m_panesText = *std::move(changed);
    }
    // The bar shows what the definition holds when the GUI thread gets to it, so the last
    // writer wins on screen as in the definition.
    kw::gui::PostToContext(Widget(), [this, index] { ShowPaneText(index); });
}

QString rg_ZhuangTaiTiao2::PaneText(int index) const
{
    // Reads the stored definition, not the widget, so it answers what was last set even before the
    // GUI thread shows it. An index out of range gives an empty string.
    const QList<kw::StatusPane> panes = kw::ReadStatusPanes(PanesText());
    return index >= 0 && index < panes.size() ? panes[index].text : QString();
}

QWidget *rg_ZhuangTaiTiao2::CreateWidget(QWidget *parent)
{
    auto *bar = new StatusBarWidget(parent);
    // m_sizeGrip is read only here, so SetSizeGrip affects only bars created after the call.
    bar->SetSizeGrip(m_sizeGrip);
    bar->SetSimpleMode(false);
    return bar;
}

void rg_ZhuangTaiTiao2::ApplyProperties()
{
    ApplyPanes();
}

void rg_ZhuangTaiTiao2::ApplyPanes()
{
    // Widget() is the StatusBarWidget made by CreateWidget, which is why the static cast holds.
    auto *bar = static_cast<StatusBarWidget *>(Widget());
    if (!bar)
        return;
    const QList<kw::StatusPane> panes = kw::ReadStatusPanes(PanesText());
    // An empty definition removes every pane and switches to simple mode.
    if (panes.isEmpty()) {
        bar->SetParts({});
        bar->SetSimpleMode(true);
        return;
    }
    bar->SetSimpleMode(false);
    bar->SetParts(kw::StatusPaneRightEdges(panes));
    for (int j = 0; j < panes.size(); ++j) {
        PaneLabel *label = bar->PaneAt(j);
        label->drawingType = panes[j].drawingType;
        const int icon = panes[j].iconIndex;
        // An icon index outside the pane images gives a text pane. The pixmap is cleared so that
        // an earlier icon does not linger.
        if (icon >= 0 && icon < m_paneImages.size()) {
            label->setPixmap(m_paneImages[icon].pixmap(16, 16));
            label->hasIcon = true;
        } else {
            label->setPixmap(QPixmap());
            label->hasIcon = false;
        }
        if (!label->hasIcon)
            label->setText(panes[j].text);
        label->setToolTip(panes[j].tip);
    }
    bar->resize(bar->size()); // re-apply frames
}

void rg_ZhuangTaiTiao2::ShowPaneText(int index)
{
    auto *bar = static_cast<StatusBarWidget *>(Widget());
    // In simple mode there are no pane labels to update.
    if (!bar || bar->IsSimpleMode())
        return;
    // The text is read back from the definition when this runs, so the latest write is what
    // appears.
    if (PaneLabel *label = bar->PaneAt(index); label && !label->hasIcon)
        label->setText(PaneText(index));
}

bool rg_ZhuangTaiTiao2::IsSimpleMode() const
{
    // The widget is only read on the GUI thread; without a bar the answer is false.
    return kw::gui::CallOnGuiThread([this] {
        const auto *bar = static_cast<StatusBarWidget *>(Widget());
        return bar && bar->IsSimpleMode();
    });
}

QList<int> rg_ZhuangTaiTiao2::RightEdges() const
{
    return kw::gui::CallOnGuiThread([this] {
        const auto *bar = static_cast<StatusBarWidget *>(Widget());
        // Simple mode reports no edges, which matches an empty definition.
        return bar && !bar->IsSimpleMode() ? bar->Edges() : QList<int>();
    });
}

QStringList rg_ZhuangTaiTiao2::ShownTexts() const
{
    return kw::gui::CallOnGuiThread([this] {
        QStringList texts;
        const auto *bar = static_cast<StatusBarWidget *>(Widget());
        if (bar && !bar->IsSimpleMode())
            for (int i = 0; i < bar->PaneCount(); ++i)
                texts.append(bar->PaneAt(i)->text());
        return texts;
    });
}

int rg_ZhuangTaiTiao2::IconCount() const
{
    return kw::gui::CallOnGuiThread([this] {
        int count = 0;
        const auto *bar = static_cast<StatusBarWidget *>(Widget());
        if (bar)
            for (int i = 0; i < bar->PaneCount(); ++i)
                count += bar->PaneAt(i)->hasIcon ? 1 : 0;
        return count;
    });
}

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
