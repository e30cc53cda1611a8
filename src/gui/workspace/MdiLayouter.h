#pragma once

#include "core/runtime/EventBinding.h"
#include "gui/ui/KavControl.h"
#include "gui/workspace/PictureButton.h"
#include "gui/workspace/TabStrip.h"
#include "gui/workspace/WindowListWindow.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class CKavWinForm;
class QTimer;

namespace rg_Kavel_Dravik {

// The MDI layouter: holds forms as child windows of its host area, with a tab strip above it
// (one tab per embedded form, in the order they came), a small close button floating on the
// selected tab, and the frame window's caption kept as frame caption + separator + the title
// of the form in front. A form leaves the workspace when its window closes, however it closes:
// the layouter hears of it from the window's own destruction, on the GUI thread.
//
// Tab captions are " " + title + "  " (the blanks leave room for the close button); the
// selected tab shows image 2 of the strip, the others image 3.
class rg_MDIBuJuQi_n final : public CKavWinControl
{
public:
    static constexpr QSize DesignSize {663, 431};
    static constexpr int HostAreaId = 104;
    static constexpr int BackgroundId = 105;
    static constexpr int StripId = 65535; // the tab strip and the floating close button
    static constexpr int TabStripHeight = 33;
    static constexpr QSize CloseButtonSize {16, 16};
    static constexpr kw::gui::ColourRef BackgroundColour = 0x800080;
    static constexpr int SelectedTabImage = 2;
    static constexpr int OtherTabImage = 3;
    static constexpr int RefreshIntervalMs = 50;
    static constexpr int MaxCaptionLength = 255;

    rg_MDIBuJuQi_n();
    ~rg_MDIBuJuQi_n() override;

    // One-time set-up once the layouter's widget exists: the tab strip, the close button, the
    // background colour. A non-empty separator makes the layouter keep the caption of the
    // window it sits in. Later calls do nothing.
    void Initialize(const QString &separator);
    bool IsInitialized() const { return m_initialized; }

    // Embeds the form at the host size (creating its window when it has none), gives it a tab
    // if it has none, selects its tab and names it in the caption. With `draggable` the
    // window gets the move-by-dragging setting. False when the form has no window and none
    // can be made, or before Initialize.
    bool AddWindow(CKavWinForm *form, bool draggable);
    // Brings an embedded form to the front at the host size, selects its tab and names it in
    // the caption. A form without a tab is left alone.
    void ActivateWindow(CKavWinForm *form);
    // Asks the form of the selected tab to close; when its window is gone, the tab goes and
    // the next one comes to the front (the one before it when it was the last).
    void CloseCurrentWindow();
    // Asks every embedded form to close and empties the workspace at once.
    void CloseAllWindows();
    // Opens the window list (or brings it to the front while it is open).
    void ShowWindowList();
    rg_ChuangKouLieBiaoChuang1 &WindowList() { return m_windowList; }

    // The registry: embedded forms in tab order, with the window and title each had when it
    // came.
    int WindowCount() const { return int(m_entries.size()); }
    QList<CKavWinForm *> Windows() const;
    QStringList Titles() const;
    // Index of a window in the registry, -1 when it has none.
    int IndexOf(const QObject *window) const;
    QWidget *WindowAt(int index) const;
    QWidget *CurrentWindow() const { return m_currentWindow.data(); }
    QString CurrentTitle() const { return m_currentTitle; }
    int CurrentTab() const { return m_currentTab; }
    int PreviousTab() const { return m_previousTab; }
    QString FrameCaption() const { return m_frameCaption; }
    QString Separator() const { return m_separator; }
    QWidget *HostArea() const { return m_hostArea.data(); }
    // The host area's size at the last layout.
    QSize HostSize() const { return m_hostSize; }
    QWidget *Background() const { return m_background.data(); }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_XuanZeGa &TabStrip() { return m_tabStrip; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_TuXingAnNiu &CloseButton() { return m_closeButton; }

    // Ask before closing through the floating close button (off unless set).
    void SetConfirmClose(bool confirm) { m_confirmClose = confirm; }
    // A double-click on the tab strip closes the selected tab's form (on after Initialize).
    void SetDoubleClickCloses(bool closes) { m_doubleClickCloses = closes; }
    // The tab strip ends at most at this x (where the owner keeps controls of its own beside
    // it), so that tabs beyond it are reached through the strip's scroll buttons rather than
    // hidden under the controls; 0 for no limit (the layouter's width).
    void SetStripEnd(int x);

    // Steps the window list takes on the workspace.
    // Selects a tab, marks it with the selected image and the one before with the other.
    void SelectTab(int index);
    // Puts a window back into the host area at (0, 0) with `size` (its own size where a side
    // is 0 or less), shown and in front of the others.
    void Reembed(QWidget *window, QSize size);
    // Takes an entry and its tab out of the workspace without closing its window.
    void Unregister(int index);
    // Makes a window the current one, its window text the current title.
    void SetCurrentWindow(QWidget *window);
    // Frame caption + separator + title (the frame caption alone for an empty title); nothing
    // without a separator.
    void ShowInCaption(const QString &title);
    // Asks a window to close once the current event is done, as a posted close message would.
    static void PostClose(QWidget *window);
    // Places the floating close button on the selected tab, or hides it where it would not
    // fit.
    void PlaceCloseButton();

    // Presses on the host area's background: the point in the background and the mouse
    // buttons and modifiers held (Qt's values, ORed).
    CKavEvent<void(int x, int y, int keys)> BackgroundLeftPressed;
    CKavEvent<void(int x, int y, int keys)> BackgroundRightPressed;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    struct Entry
    {
        CKavWinForm *form = nullptr; // not owned
        QPointer<QWidget> window;
        const QObject *key = nullptr; // the window's address, to know it while it is destroyed
        QString title;
    };

    void Layout();
    // The widget is going: windows that go with it are no news any more.
    void Stop();
    // Stops hearing of an entry's window.
    void Forget(const Entry &entry);
    QWidget *Embed(CKavWinForm *form, QSize size);
    void OnTabChosen(int index, int previous);
    void OnCloseButtonClicked();
    void OnWindowDestroyed(const QObject *window);
    void RemoveClosedOnRequest(int index);
    void RemoveClosedByItself(int index);
    void FrameCaptionToText(const QString &text);
    void MakeCurrent(QWidget *window);

    QObject m_context; // receiver of the connections to embedded windows
    QPointer<QWidget> m_hostArea; // child of the layouter's widget
    QPointer<QWidget> m_background; // child of the host area
    QPointer<QTimer> m_refreshTimer; // child of the layouter's widget
    QPointer<QWidget> m_frame; // the window the layouter sits in
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_XuanZeGa m_tabStrip;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_TuXingAnNiu m_closeButton;
    rg_ChuangKouLieBiaoChuang1 m_windowList {*this};

    QList<Entry> m_entries;
    QPointer<QWidget> m_currentWindow;
    const QObject *m_currentKey = nullptr; // the current window's address, also while it goes
    QString m_currentTitle;
    int m_previousTab = -1;
    int m_currentTab = -1;
    QSize m_hostSize;
    QString m_frameCaption;
    QString m_separator;
    bool m_initialized = false;
    bool m_stopping = false; // the widget is being destroyed: windows dying now are not news
    bool m_closeRequested = false; // a close asked for through the layouter is on its way
    bool m_clickLatch = true; // false while the left button is down on the tab strip
    bool m_confirmClose = false;
    bool m_doubleClickCloses = false;
    bool m_closeButtonMode = false;
    int m_stripEnd = 0;
};

} // namespace rg_Kavel_Dravik
