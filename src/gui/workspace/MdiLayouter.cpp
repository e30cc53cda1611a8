/*
 * Hosts forms as tabs inside one area. m_entries and m_tabStrip's tabs are kept in step, so an
 * entry's index is its tab's index. AddWindow embeds a form's window in m_hostArea and registers
 * it; the window is deleted when it closes. OnWindowDestroyed then removes the entry and chooses
 * the form to show next. That choice depends on whether the close came through the layouter
 * (m_closeRequested) or from the form itself. The frame's title shows its own caption, plus the
 * separator and the current title when there is one.
 */
#include "gui/workspace/MdiLayouter.h"

#include "gui/ui/KavForm.h"
#include "gui/workspace/FormDragging.h"

namespace rg_Kavel_Dravik {
namespace {

// For example, "Log" becomes " Log  "; titles read back from tabs keep these blanks.
QString TabCaption(const QString &title)
{
    return QLatin1Char(' ') + title + QLatin1String("  ");
}

} // namespace

QList<CKavWinForm *> rg_MDIBuJuQi_n::Windows() const
{
    QList<CKavWinForm *> forms;
    for (const Entry &entry : m_entries)
        forms.append(entry.form);
    return forms;
}

QStringList rg_MDIBuJuQi_n::Titles() const
{
    QStringList titles;
    for (const Entry &entry : m_entries)
        titles.append(entry.title);
    return titles;
}

// Keys are only compared by address, never dereferenced, so a window that is being destroyed can
// still be looked up; null gives -1.
int rg_MDIBuJuQi_n::IndexOf(const QObject *window) const
{
    for (qsizetype i = 0; window && i < m_entries.size(); ++i)
        if (m_entries[i].key == window)
            return int(i);
    return -1;
}

QWidget *rg_MDIBuJuQi_n::WindowAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index].window.data() : nullptr;
}

QWidget *rg_MDIBuJuQi_n::Embed(CKavWinForm *form, QSize size)
{
    // A form not yet created is created inside the host area; if that fails, AddWindow returns
    // false.
    if (!form->IsCreated() && !form->Create(m_hostArea))
        return nullptr;
    QWidget *window = form->Window();
    // A closed form's window goes, as a closed child window does; the form makes a new one
    // when it comes back.
    window->setAttribute(Qt::WA_DeleteOnClose);
    Reembed(window, size);
    return window;
}

void rg_MDIBuJuQi_n::Reembed(QWidget *window, QSize size)
{
    if (!window || !m_hostArea)
        return;
    // setParent hides the widget, which is why show() follows; already embedded windows are not
    // reparented.
    if (window->parentWidget() != m_hostArea || window->isWindow())
        window->setParent(m_hostArea, Qt::Widget);
    // A size that is not positive keeps the window's current size on that side; for example,
    // (0,300) keeps the width and sets the height to 300.
    window->setGeometry(0, 0, size.width() > 0 ? size.width() : window->width(),
        size.height() > 0 ? size.height() : window->height());
    window->show();
    window->raise();
}

bool rg_MDIBuJuQi_n::AddWindow(CKavWinForm *form, bool draggable)
{
    if (!m_initialized || !form)
        return false;
    // The window fills the host's width and the height left below the tab strip.
    const QSize size(m_hostSize.width(), Widget()->height() - TabStripHeight);
    QWidget *window = Embed(form, size);
    if (!window)
        return false;
    if (draggable)
        kw::gui::SetMoveByDragging(window);
    m_closeButton.SetVisible(false);

    // A window already registered gets no second entry or tab; it is only selected again.
    int index = IndexOf(window);
    if (index < 0) {
        // The entry and its tab are appended together, so their indexes stay equal.
        m_entries.append({form, window, window, form->Caption()});
        // The connection's context is m_context, so the slot stops being called once that object
        // is gone.
        QObject::connect(window, &QObject::destroyed, &m_context,
            [this](QObject *gone) { OnWindowDestroyed(gone); });
        index = m_tabStrip.AddTab(TabCaption(m_entries.last().title), OtherTabImage);
    }
    m_currentTitle = m_entries[index].title;
    SelectTab(index);
    ShowInCaption(m_currentTitle);
    MakeCurrent(window);
    PlaceCloseButton();
    return true;
}

void rg_MDIBuJuQi_n::ActivateWindow(CKavWinForm *form)
{
    if (!form || !form->IsCreated())
        return;
    QWidget *window = form->Window();
    const int index = IndexOf(window);
    if (index < 0)
        return;
    // Unlike a tab chosen by the user, an activated form takes the host's size.
    Reembed(window, m_hostSize);
    SelectTab(index);
    SetCurrentWindow(window);
    ShowInCaption(m_currentTitle);
    PlaceCloseButton();
}

void rg_MDIBuJuQi_n::SelectTab(int index)
{
    if (index < 0 || index >= m_tabStrip.TabCount())
        return;
    const int before = m_tabStrip.Selected();
    // Only the tab losing the selection gets the other image; choosing the same tab leaves it
    // marked as selected.
    if (before >= 0 && before != index)
        m_tabStrip.SetTabImage(before, OtherTabImage);
    m_tabStrip.Select(index);
    m_tabStrip.SetTabImage(index, SelectedTabImage);
    m_currentTab = m_previousTab = index;
}

void rg_MDIBuJuQi_n::MakeCurrent(QWidget *window)
{
    m_currentWindow = window;
    m_currentKey = window;
}

void rg_MDIBuJuQi_n::SetCurrentWindow(QWidget *window)
{
    MakeCurrent(window);
    m_currentTitle = window ? window->windowTitle() : QString();
}

void rg_MDIBuJuQi_n::ShowInCaption(const QString &title)
{
    FrameCaptionToText(title.isEmpty() ? m_frameCaption : m_frameCaption + m_separator + title);
}

void rg_MDIBuJuQi_n::FrameCaptionToText(const QString &text)
{
    // The frame's title changes only when a separator is set and a frame exists.
    if (!m_separator.isEmpty() && m_frame)
        m_frame->setWindowTitle(text);
}

// The user chose a tab: its form comes to the front at its own size.
void rg_MDIBuJuQi_n::OnTabChosen(int index, int previous)
{
    PlaceCloseButton();
    m_currentTab = index;
    m_tabStrip.SetTabImage(previous, OtherTabImage);
    m_tabStrip.SetTabImage(index, SelectedTabImage);
    if (QWidget *window = WindowAt(index)) {
        SetCurrentWindow(window);
        Reembed(window, window->size());
    }
    // The caption is cut to MaxCaptionLength characters, counting the tab's padding blanks.
    ShowInCaption(m_tabStrip.TabCaption(index).left(MaxCaptionLength));
    m_previousTab = index;
}

void rg_MDIBuJuQi_n::PostClose(QWidget *window)
{
    // The close is queued, so it runs after the current handler returns; the window's destruction
    // then arrives through OnWindowDestroyed.
    if (window)
        QMetaObject::invokeMethod(
            window, [window] { window->close(); }, Qt::QueuedConnection);
}

void rg_MDIBuJuQi_n::CloseCurrentWindow()
{
    // OnWindowDestroyed reads this flag and clears it, treating the next registered window to go
    // as one closed on request.
    m_closeRequested = true;
    PostClose(WindowAt(m_tabStrip.Selected()));
}

void rg_MDIBuJuQi_n::CloseAllWindows()
{
    if (m_entries.isEmpty())
        return;
    // The entries are cleared before any posted close runs, so the later destructions find no
    // index and change nothing.
    for (const Entry &entry : std::as_const(m_entries)) {
        Forget(entry);
        PostClose(entry.window);
    }
    m_entries.clear();
    m_tabStrip.DeleteAllTabs();
    FrameCaptionToText(m_frameCaption);
    m_currentTitle.clear();
    m_closeButton.SetVisible(false);
}

void rg_MDIBuJuQi_n::Unregister(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    // The entry and its tab are removed at the same index, which keeps the two lists in step.
    Forget(m_entries.takeAt(index));
    m_tabStrip.DeleteTab(index);
}

// A registered window is going. Closed through the layouter, its tab hands the front to the
// tab the strip selects next: the one after it, or the one before when it was the last.
void rg_MDIBuJuQi_n::OnWindowDestroyed(const QObject *window)
{
    if (m_stopping)
        return;
    const int index = IndexOf(window);
    if (index < 0)
        return;
    if (std::exchange(m_closeRequested, false))
        RemoveClosedOnRequest(index);
    else
        RemoveClosedByItself(index);
}

void rg_MDIBuJuQi_n::RemoveClosedOnRequest(int index)
{
    Unregister(index);
    // After DeleteTab, the strip's own selection decides which form comes next; -1 means no tab is
    // left.
    m_currentTab = m_tabStrip.Selected();
    if (m_currentTab >= 0) {
        m_tabStrip.SetTabImage(m_currentTab, SelectedTabImage);
        // The caption then names the form as its tab does, with the tab's blanks.
        m_currentTitle = m_tabStrip.TabCaption(m_currentTab);
        if (QWidget *next = WindowAt(m_currentTab)) {
            MakeCurrent(next);
            Reembed(next, next->size());
        }
        ShowInCaption(m_currentTitle);
    } else {
        FrameCaptionToText(m_frameCaption);
    }
    m_previousTab = m_currentTab;
    PlaceCloseButton();
}

void rg_MDIBuJuQi_n::RemoveClosedByItself(int index)
{
    // This must be read before Unregister removes the entry.
    const bool wasCurrent = m_entries[index].key == m_currentKey;
    Unregister(index);
    const int selected = m_tabStrip.Selected();
    if (selected >= 0)
        m_tabStrip.SetTabImage(selected, SelectedTabImage);
    m_currentTab = m_previousTab = selected;
    // The form in front went: the selected tab's form takes its place, so the strip, the
    // caption and what shows agree.
    if (wasCurrent && selected >= 0) {
        SetCurrentWindow(WindowAt(selected));
        Reembed(WindowAt(selected), WindowAt(selected)->size());
    }
    PlaceCloseButton();
    // With no form left, the title shows only the frame's caption.
    if (m_entries.isEmpty())
        FrameCaptionToText(m_frameCaption);
    else
        ShowInCaption(m_currentTitle);
}

} // namespace rg_Kavel_Dravik
