/*
 * Gives the form object its Qt window. KavFormWindow is a main window whose central widget is the
 * client area, and it passes close, resize and middle-click events on to the form's events. The
 * form holds the window through a QPointer and builds it in Create. Destroy detaches the window
 * before deleting it, so that no event reaches a form being torn down.
 */
#include "gui/ui/KavForm.h"

#include "gui/ui/GuiThread.h"
#include "gui/ui/KavMenu.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>

// The window behind a form: forwards Qt's events to the form's bindings.
class KavFormWindow final : public QMainWindow
{
public:
    KavFormWindow(CKavWinForm *form, QWidget *parent)
        : QMainWindow(parent)
        , m_form(form)
    {
        auto *client = new QWidget(this);
        client->setObjectName(QStringLiteral("client"));
        // Resizes and mouse presses in the client area arrive at the client widget, not at the
        // window, so the window filters them here.
        client->installEventFilter(this);
        setCentralWidget(client);
        // Opaque, so that the windows stacked behind it in a workspace are not painted while
        // it covers them.
        setAutoFillBackground(true);
    }

    void Detach() { m_form = nullptr; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // A handler that answers true keeps the window open; with no form attached, the close
        // always goes through.
        if (m_form && m_form->CloseRequested.Raise(m_form)) {
            event->ignore();
            return;
        }
        event->accept();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_form && watched == centralWidget()) {
            if (event->type() == QEvent::Resize)
                m_form->SizeChanged.Raise(m_form);
            else if (event->type() == QEvent::MouseButtonPress
                && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
                m_form->MiddleButtonPressed.Raise(m_form);
        }
        return QMainWindow::eventFilter(watched, event);
    }

private:
    CKavWinForm *m_form; // the form that made this window; it outlives the window
};

CKavWinForm::CKavWinForm() = default;

CKavWinForm::~CKavWinForm()
{
    Destroy();
}

bool CKavWinForm::Create(QWidget *parent, QMenuBar *menuBar)
{
    if (IsCreated())
        return false;
    auto *window = new KavFormWindow(this, parent);
    m_window = window;
    // With a parent, the window is embedded as an ordinary child widget, without a frame or title
    // bar.
    if (parent)
        window->setWindowFlags(Qt::Widget);
    else {
        Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        if (m_maximizeBox)
            flags |= Qt::WindowMaximizeButtonHint;
        window->setWindowFlags(flags);
    }
    if (!menuBar && m_menu) {
        menuBar = m_menu->Build();
        m_menu->SetCommandReceiver([this](int id) { MenuCommand.Raise(this, id); });
    }
    if (menuBar)
        window->setMenuBar(menuBar);
    window->setWindowTitle(m_caption);
    // Applied now that the client exists, so a colour set before Create takes effect.
    SetBackColor(m_backColor);

    QWidget *client = window->centralWidget();
    const int menuHeight = menuBar ? menuBar->sizeHint().height() : 0;
    // The default size is for the client, so the menu bar's height is added: 640x480 with a
    // 24-pixel bar gives 640x504.
    window->resize(m_defaultClientSize.width(), m_defaultClientSize.height() + menuHeight);
    if (!m_sizable)
        window->setFixedSize(window->size());
    if (!parent) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), window->size());
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
    }
    // Controls are made before Created is raised, so handlers of Created find them in place.
    CreateControls(client);
    Created.Raise(this);
    return true;
}

QWidget *CKavWinForm::Client() const
{
    return m_window ? m_window->centralWidget() : nullptr;
}

void CKavWinForm::Show()
{
    if (m_window)
        m_window->show();
}

void CKavWinForm::Close()
{
    if (m_window)
        m_window->close();
}

void CKavWinForm::Destroy()
{
    if (auto *window = static_cast<KavFormWindow *>(m_window.data())) {
        // Detaching first and clearing the pointer keep any event fired while the window is
        // deleted from reaching the form.
        window->Detach();
        m_window = nullptr;
        delete window;
    }
}

void CKavWinForm::SetCaption(const QString &caption)
{
    kw::gui::CallOnGuiThread([=, this] {
        m_caption = caption;
        if (m_window)
            m_window->setWindowTitle(caption);
    });
}

QString CKavWinForm::Caption() const
{
    // The window's text as it stands: others (the MDI layouter) may have written it.
    return kw::gui::CallOnGuiThread(
        [this] { return m_window ? m_window->windowTitle() : m_caption; });
}

void CKavWinForm::SetBackColor(kw::gui::ColourRef colour)
{
    m_backColor = colour;
    if (QWidget *client = Client()) {
        QPalette palette = client->palette();
        palette.setColor(QPalette::Window, kw::gui::ToQColor(colour));
        client->setPalette(palette);
        client->setAutoFillBackground(true);
    }
}

QSize CKavWinForm::ClientSize() const
{
    const QWidget *client = Client();
    // Without a window this is an invalid QSize (-1 by -1), not zero.
    return client ? client->size() : QSize();
}
