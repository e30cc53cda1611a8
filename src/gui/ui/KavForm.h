#pragma once

#include "core/runtime/EventBinding.h"
#include "core/runtime/KavObject.h"
#include "gui/ui/Colour.h"

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>

class QMenuBar;

namespace rg_Kavel_MFCJieMian_JiBen {
class rg_CaiChanLei;
}

// The window kit's form: caption, background, default client size and the form events. The
// object exists before its window; Create makes the window, then the form's controls (in
// CreateControls), then raises Created. The client area is the window's central widget, in
// which controls sit at fixed places.
class CKavWinForm : public CKavObject
{
public:
    CKavWinForm();
    ~CKavWinForm() override;
    CKavWinForm(const CKavWinForm &) = delete;
    CKavWinForm &operator=(const CKavWinForm &) = delete;

    // parent null: a top-level window centred on the primary screen; else a child widget.
    // Without a menu bar given, the form's menu object (if any) is built and attached; its
    // commands arrive as MenuCommand.
    bool Create(QWidget *parent = nullptr, QMenuBar *menuBar = nullptr);
    bool IsCreated() const { return !m_window.isNull(); }
    QMainWindow *Window() const { return m_window.data(); }
    QWidget *Client() const;

    void Show();
    void Close();
    // Forgets the window without raising events (the window is deleted).
    void Destroy();

    void SetCaption(const QString &caption);
    // The window's text while it has a window, else the caption it will be made with.
    QString Caption() const;
    void SetBackColor(kw::gui::ColourRef colour);
    kw::gui::ColourRef BackColor() const { return m_backColor; }
    void SetDefaultClientSize(QSize size) { m_defaultClientSize = size; }
    QSize DefaultClientSize() const { return m_defaultClientSize; }
    QSize ClientSize() const;
    void SetSizable(bool sizable) { m_sizable = sizable; }
    void SetMaximizeBox(bool enabled) { m_maximizeBox = enabled; }
    // The menu object whose menu the window carries; it must outlive the form's window.
    void SetMenu(rg_Kavel_MFCJieMian_JiBen::rg_CaiChanLei *menu) { m_menu = menu; }

    CKavEvent<void()> Created;
    CKavEvent<void()> SizeChanged;
    CKavEvent<bool()> CloseRequested; // a true answer cancels the close
    CKavEvent<void(int)> MenuCommand; // command id
    CKavEvent<void()> MiddleButtonPressed;

protected:
    virtual void CreateControls(QWidget *client) { Q_UNUSED(client); }

private:
    friend class KavFormWindow;

    QPointer<QMainWindow> m_window; // owned by its parent widget, or by this object when top-level
    QString m_caption;
    kw::gui::ColourRef m_backColor = kw::gui::ButtonFaceColour;
    QSize m_defaultClientSize {640, 480};
    bool m_sizable = true;
    bool m_maximizeBox = true;
    rg_Kavel_MFCJieMian_JiBen::rg_CaiChanLei *m_menu = nullptr; // not owned
};
