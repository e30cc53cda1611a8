/*
 * Keeps result forms as pages of a closable, movable QTabWidget, with m_forms mirroring the tab
 * order one to one. Adding appends to both, dragging a tab moves its list entry, and closing
 * removes both at the same index before the form's window is destroyed. A tab's close button leads
 * to CloseWindow for the form whose window is that page. ActiveWindow relies on the mirror to map
 * the current tab index to its form.
 */
#include "gui/workspace/ResultTabHost.h"

#include "gui/ui/KavForm.h"

#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>

namespace kw::gui {
namespace {

// The host's widget: the tab widget fills it; controls placed on the host by the main window
// lie above the tab strip.
class HostWidget final : public QWidget
{
public:
    explicit HostWidget(QWidget *parent)
        : QWidget(parent)
        , tabs(new QTabWidget(this))
    {
        tabs->setObjectName(QStringLiteral("resultTabs"));
        tabs->setDocumentMode(true);
        tabs->setTabsClosable(true);
        tabs->setMovable(true);
        tabs->setElideMode(Qt::ElideNone);
        tabs->tabBar()->setExpanding(false);
    }

    QTabWidget *tabs;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        tabs->setGeometry(rect());
        // Lowered after each resize, so controls the main window places on the host stay above the
        // tabs.
        tabs->lower();
    }
};

} // namespace

ResultTabHost::ResultTabHost() = default;
ResultTabHost::~ResultTabHost() = default;

QWidget *ResultTabHost::CreateWidget(QWidget *parent)
{
    auto *host = new HostWidget(parent);
    QObject::connect(host->tabs, &QTabWidget::tabCloseRequested, host, [this, host](int index) {
        QWidget *page = host->tabs->widget(index);
        for (CKavWinForm *form : std::as_const(m_forms))
            if (form->Window() == page) {
                CloseWindow(form);
                return;
            }
    });
    QObject::connect(host->tabs->tabBar(), &QTabBar::tabMoved, host, [this](int from, int to) {
        // Keeps m_forms at the same positions as the tabs after a drag, which ActiveWindow and
        // CloseWindow depend on.
        m_forms.move(from, to);
    });
    return host;
}

QTabWidget *ResultTabHost::Tabs() const
{
    auto *host = static_cast<HostWidget *>(Widget());
    return host ? host->tabs : nullptr;
}

bool ResultTabHost::AddWindow(CKavWinForm *form, bool draggable)
{
    Q_UNUSED(draggable);
    QTabWidget *tabs = Tabs();
    if (!tabs || !form)
        return false;
    if (!m_forms.contains(form)) {
        // A form without a window gets one parented to the tab widget. If creation fails, nothing
        // is added.
        if (!form->IsCreated() && !form->Create(tabs))
            return false;
        m_forms.append(form);
        tabs->addTab(form->Window(), form->Caption());
    }
    ActivateWindow(form);
    return true;
}

void ResultTabHost::ActivateWindow(CKavWinForm *form)
{
    if (QTabWidget *tabs = Tabs(); tabs && form && form->Window())
        tabs->setCurrentWidget(form->Window());
}

void ResultTabHost::CloseWindow(CKavWinForm *form)
{
    QTabWidget *tabs = Tabs();
    const qsizetype at = m_forms.indexOf(form);
    if (!tabs || at < 0)
        return;
    m_forms.removeAt(at);
    // The same index serves both, because the list mirrors the tabs.
    tabs->removeTab(int(at));
    // The tab is taken away first, and then the form's window. The form object stays in the
    // caller's hands.
    form->Destroy();
}

void ResultTabHost::CloseAllWindows()
{
    // Iterates over a copy, because CloseWindow removes entries from m_forms.
    for (CKavWinForm *form : QList<CKavWinForm *>(m_forms))
        CloseWindow(form);
}

int ResultTabHost::WindowCount() const
{
    return int(m_forms.size());
}

CKavWinForm *ResultTabHost::ActiveWindow() const
{
    QTabWidget *tabs = Tabs();
    if (!tabs)
        return nullptr;
    const int index = tabs->currentIndex();
    // With no tabs the current index is -1, which gives nullptr.
    return index >= 0 && index < m_forms.size() ? m_forms[index] : nullptr;
}

QList<CKavWinForm *> ResultTabHost::Windows() const
{
    return m_forms;
}

} // namespace kw::gui
