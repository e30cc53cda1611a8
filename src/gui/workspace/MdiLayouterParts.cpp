/*
 * Builds the layouter's widget and lays out its parts: a tab strip across the top, a host area
 * below it whose embedded windows each fill the whole area, and a background frame inside the host
 * that reports mouse presses through the layouter's events. CreateWidget makes the widget, the
 * host, the background and a single-shot timer. Initialize needs that widget; it then creates the
 * strip and the close button and binds their events. Layout runs on every resize and after
 * Initialize or SetStripEnd, and it ends by placing the close button on the selected tab. On
 * destruction the layouter stops hearing from embedded windows and cuts its widget's callbacks, so
 * nothing reaches it once it is gone.
 */
#include "gui/workspace/MdiLayouter.h"

#include "gui/ui/Colour.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/ProcessEnd.h"
#include "gui/workspace/WorkspacePictures.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <functional>

// The layouter's parts: its widget with the host area and the background, the tab strip and
// the floating close button, and how they are laid out.

namespace rg_Kavel_Dravik {
namespace {

// The layouter's own widget: lays its parts out when resized, and tells the layouter before
// its children (the embedded windows among them) go.
class LayouterWidget final : public QWidget
{
public:
    LayouterWidget(QWidget *parent, std::function<void()> resized, std::function<void()> dying)
        : QWidget(parent)
        , m_resized(std::move(resized))
        , m_dying(std::move(dying))
    { }
    ~LayouterWidget() override
    {
        // The destructor body runs before QWidget's destructor deletes the children. Stop
        // therefore runs while the embedded windows, children of this widget, still exist, and
        // before their destruction could reach the layouter.
        if (m_dying)
            m_dying();
    }

    // The layouter goes before its widget: the widget stops calling it.
    void Detach()
    {
        // The widget belongs to its parent and may live on after the layouter. Both callbacks are
        // tested before use, so once they are cleared the widget never calls into freed memory.
        m_resized = nullptr;
        m_dying = nullptr;
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // The base handler runs first. Layout then reads the new size from the widget itself.
        if (m_resized)
            m_resized();
    }

private:
    std::function<void()> m_resized;
    std::function<void()> m_dying;
};

// Hands presses on the background to the layouter's events.
class BackgroundWatcher final : public QObject
{
public:
    BackgroundWatcher(QWidget *background, rg_MDIBuJuQi_n &layouter)
        : QObject(background)
        , m_layouter(layouter)
    {
        // The watcher is a child of the background, so it is deleted along with it.
        background->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            // Holds the buttons down after the press and the modifiers in one int. For example, a
            // left press with Ctrl held gives Qt::LeftButton | Qt::ControlModifier.
            const int keys = int(mouse->buttons()) | int(mouse->modifiers());
            if (mouse->button() == Qt::LeftButton)
                m_layouter.BackgroundLeftPressed.Raise(&m_layouter, at.x(), at.y(), keys);
            else if (mouse->button() == Qt::RightButton)
                m_layouter.BackgroundRightPressed.Raise(&m_layouter, at.x(), at.y(), keys);
        }
        // The press is only observed: returning false lets the background handle it as usual.
        return false;
    }

private:
    rg_MDIBuJuQi_n &m_layouter;
};

} // namespace

rg_MDIBuJuQi_n::rg_MDIBuJuQi_n() = default;

rg_MDIBuJuQi_n::~rg_MDIBuJuQi_n()
{
    // The widget (and the windows in it) may outlive this object by a moment: nothing that
    // happens to them reaches it any more.
    Stop();
    // Casts to the LayouterWidget type that CreateWidget makes. Detach stops that widget from
    // calling Layout or Stop on this object after it is destroyed.
    if (auto *widget = static_cast<LayouterWidget *>(Widget()))
        widget->Detach();
}

QWidget *rg_MDIBuJuQi_n::CreateWidget(QWidget *parent)
{
    // Resizes reach Layout. The widget's destruction reaches Stop before its children go.
    auto *widget = new LayouterWidget(
        parent, [this] { Layout(); }, [this] { Stop(); });

    auto *host = new QWidget(widget);
    host->setObjectName(QStringLiteral("control%1").arg(HostAreaId));
    // Sits below the strip at design size until the first Layout gives it its real geometry.
    host->setGeometry(0, TabStripHeight + 1, DesignSize.width(), DesignSize.height());
    m_hostArea = host;

    // No border, a static edge; as large as the screen, so resizing never uncovers the host.
    auto *background = new QFrame(host);
    background->setObjectName(QStringLiteral("control%1").arg(BackgroundId));
    background->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    background->setLineWidth(1);
    background->setAutoFillBackground(true);
    // Fallback size, used when no primary screen is reported.
    QSize screen(2560, 1440);
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screen = primary->size();
    // Offset by (-1, -3) so its top and left edges lie outside the host. Layout keeps it at least
    // the host size plus (1, 3), which covers the offset.
    background->setGeometry(-1, -3, screen.width(), screen.height());
    QPalette palette = background->palette();
    palette.setColor(QPalette::Window, kw::gui::ToQColor(kw::gui::ButtonFaceColour));
    background->setPalette(palette);
    new BackgroundWatcher(background, *this);
    m_background = background;

    auto *timer = new QTimer(widget);
    timer->setSingleShot(true);
    // The widget is the context of this connection, so a pending timeout goes with the widget.
    // Starting a running timer restarts its 50 ms wait, so quick repeats place the button only
    // once.
    QObject::connect(timer, &QTimer::timeout, widget, [this] { PlaceCloseButton(); });
    m_refreshTimer = timer;
    return widget;
}

void rg_MDIBuJuQi_n::Stop()
{
    // The flag is never cleared. The loop cuts the connections of every registered window to
    // m_context.
    m_stopping = true;
    for (const Entry &entry : std::as_const(m_entries))
        Forget(entry);
}

void rg_MDIBuJuQi_n::Forget(const Entry &entry)
{
    // A window already destroyed leaves a null QPointer and has no connections left to break.
    if (entry.window)
        QObject::disconnect(entry.window, nullptr, &m_context, nullptr);
}

void rg_MDIBuJuQi_n::Initialize(const QString &separator)
{
    QWidget *widget = Widget();
    // A second call does nothing. A call before the widget exists also does nothing, but leaves
    // m_initialized false, so a later call can still succeed.
    if (m_initialized || !widget)
        return;
    m_initialized = true;
    // A zero width means the layouter was given no size. An information box is shown, and then the
    // process ends with code 0.
    if (widget->width() == 0) {
        kw::gui::ShowMessageBox(widget->window(),
            {QCoreApplication::translate(
                 "kwdesk", "请在：设计器－布局内容－选择MDI布局器－然后左侧调整该布局器大小"),
                QCoreApplication::translate("kwdesk", "温馨提示！"), QMessageBox::Ok,
                QMessageBox::Information, 0});
        // A layouter without room has no place for anything; the program cannot go on.
        kw::gui::EndProcess(0);
        return;
    }
    if (!separator.isEmpty()) {
        m_separator = separator;
        // The frame is the top-level window around the layouter. Its caption at this moment
        // becomes the base that titles are appended to.
        m_frame = widget->window();
        m_frameCaption = m_frame->windowTitle();
    }

    // Images 0 and 1 would be a home tab's; this workspace has none.
    m_tabStrip.SetImages({QPixmap(), QPixmap(), kw::gui::TabImage(SelectedTabImage),
        kw::gui::TabImage(OtherTabImage)});
    // Starts at the widget's full width; Layout then sets the strip's real width.
    m_tabStrip.Create(widget, 0, 0, widget->width(), TabStripHeight, StripId);
    // Controls the owner placed on the layouter lie over the strip.
    m_tabStrip.Widget()->lower();
    // A left press hides the close button and re-places it 50 ms later, after the press has moved
    // the selection. m_clickLatch stays false until the release.
    m_tabStrip.LeftButtonDown.Bind([this](CKavObject *, CKavObject *, std::int64_t) {
        m_clickLatch = false;
        if (m_closeButtonMode) {
            m_closeButton.SetVisible(false);
            m_refreshTimer->start(RefreshIntervalMs);
        }
    });
    m_tabStrip.LeftButtonUp.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { m_clickLatch = true; });
    m_tabStrip.LeftDoubleClicked.Bind([this](CKavObject *, CKavObject *, std::int64_t) {
        if (m_doubleClickCloses)
            CloseCurrentWindow();
    });
    // Clicked comes after the release, when the selection has settled, so the button is placed at
    // once.
    m_tabStrip.Clicked.Bind([this](CKavObject *, CKavObject *, std::int64_t) {
        m_closeButton.SetVisible(false);
        PlaceCloseButton();
    });
    m_tabStrip.SelectionChanged.Bind([this](CKavObject *, CKavObject *, std::int64_t, int index,
                                         int previous) { OnTabChosen(index, previous); });

    // These assignments come after any earlier SetConfirmClose or SetDoubleClickCloses call and
    // override it.
    m_closeButtonMode = true;
    m_confirmClose = false;

    QPalette palette = m_background->palette();
    palette.setColor(QPalette::Window, kw::gui::ToQColor(BackgroundColour));
    m_background->setPalette(palette);

    m_doubleClickCloses = true;
    m_closeButton.SetPictures(kw::gui::CloseButtonPicture(kw::gui::CloseButtonLook::Normal),
        kw::gui::CloseButtonPicture(kw::gui::CloseButtonLook::Hover),
        kw::gui::CloseButtonPicture(kw::gui::CloseButtonLook::Pressed));
    // Created at (-16, -16) on the strip, out of sight until PlaceCloseButton moves it onto the
    // selected tab.
    m_closeButton.Create(m_tabStrip.Widget(), -CloseButtonSize.width(), -CloseButtonSize.height(),
        CloseButtonSize.width(), CloseButtonSize.height(), StripId);
    m_closeButton.Clicked.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { OnCloseButtonClicked(); });
    Layout();
}

// The parts follow the layouter's size; every embedded window fills the host area again.
void rg_MDIBuJuQi_n::SetStripEnd(int x)
{
    // A value of 0 or less means no limit; Layout applies the new end at once.
    m_stripEnd = x;
    Layout();
}

void rg_MDIBuJuQi_n::Layout()
{
    const QWidget *widget = Widget();
    // Before the widget and the host exist there is nothing to lay out.
    if (!widget || !m_hostArea)
        return;
    const QSize size = widget->size();
    if (QWidget *strip = m_tabStrip.Widget()) {
        // The strip is two pixels wider than the widget, capped by a positive m_stripEnd. A widget
        // 663 wide gives 665, or 500 with a strip end of 500.
        const int width = size.width() + 2;
        strip->setGeometry(0, 0, m_stripEnd > 0 ? std::min(width, m_stripEnd) : width, strip->height());
    }
    // The host keeps its x and takes the height left below the strip: a widget 431 high gives a
    // host 398 high.
    m_hostArea->setGeometry(
        m_hostArea->x(), TabStripHeight, size.width(), size.height() - TabStripHeight);
    m_hostSize = m_hostArea->size();
    for (const Entry &entry : std::as_const(m_entries))
        if (entry.window)
            entry.window->setGeometry(QRect(QPoint(0, 0), m_hostSize));
    if (m_background)
        m_background->resize(m_background->size().expandedTo(m_hostSize + QSize(1, 3)));
    PlaceCloseButton();
}

void rg_MDIBuJuQi_n::OnCloseButtonClicked()
{
    // Acts only while the latch is set, that is, when no left press on the strip is waiting for
    // its release. With confirmation on, the user must answer Ok in a question box naming the
    // current title. The latch is set again either way.
    if (m_clickLatch) {
        const bool confirmed = !m_confirmClose
            || kw::gui::ShowMessageBox(m_frame ? m_frame.data() : Widget()->window(),
                   {QCoreApplication::translate("kwdesk", "确定要关闭【%1】吗？")
                           .arg(m_currentTitle),
                       QCoreApplication::translate("kwdesk", "询问？"),
                       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question, 0})
                == QMessageBox::Ok;
        if (confirmed) {
            CloseCurrentWindow();
            // Re-places the button 50 ms later, after the close has had time to change the
            // selected tab.
            m_refreshTimer->start(RefreshIntervalMs);
        }
    }
    m_clickLatch = true;
}

void rg_MDIBuJuQi_n::PlaceCloseButton()
{
    QWidget *button = m_closeButton.Widget();
    QWidget *strip = m_tabStrip.Widget();
    if (!m_closeButtonMode || !button || !strip)
        return;
    const int selected = m_tabStrip.Selected();
    const QRect item = m_tabStrip.ItemRect(selected);
    // Puts the button's right edge on the selected tab's right edge. For example, a tab at x 100
    // and 120 wide on a strip at x 0 with a 16-wide button gives 204, and the button moves to 200.
    const int x = item.x() + item.width() + strip->x() - button->width();
    // Hidden with no selection, or when the tab ends too near the strip's left edge or within 50
    // pixels of its right end.
    if (selected < 0 || x < 10 || x > strip->width() - 50) {
        button->hide();
        return;
    }
    button->move(x - 4, strip->y() + item.y() + 6);
    button->raise();
    // Shown only when at least 50 pixels of the widget remain to its right. For example, with a
    // width of 663 and a button at x 200, 663 - 200 - 16 = 447 leaves it visible.
    button->setVisible(Widget()->width() - button->x() - CloseButtonSize.width() >= 50);
}

void rg_MDIBuJuQi_n::ShowWindowList()
{
    // The list is owned by the frame when a separator was given, otherwise by the widget's
    // top-level window, or by no window before CreateWidget.
    m_windowList.Open(m_frame ? m_frame.data() : (Widget() ? Widget()->window() : nullptr));
}

} // namespace rg_Kavel_Dravik
