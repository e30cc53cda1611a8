/*
 * Base of the kit's controls. Properties set before Create are stored and applied when the widget
 * is made. Setters called from other threads run on the GUI thread through CallOnGuiThread and
 * touch the widget only while it exists.
 */
#include "gui/ui/KavControl.h"

#include "gui/ui/FontText.h"
#include "gui/ui/GuiThread.h"

#include <QPalette>

CKavWinControl::~CKavWinControl()
{
    // The QPointer is null once the parent widget has deleted the control's widget, so this delete
    // then does nothing.
    delete m_widget.data();
}

bool CKavWinControl::Create(QWidget *parent, int x, int y, int width, int height, int id)
{
    if (IsCreated())
        return false;
    QWidget *widget = CreateWidget(parent);
    if (!widget)
        return false;
    m_widget = widget;
    m_id = id;
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    widget->setGeometry(x, y, width, height);
    // Stored properties go on in this order: font, background, the subclass's own, and visibility
    // last, so the widget appears fully set up.
    if (!m_fontText.isEmpty())
        widget->setFont(kw::gui::FontFromText(m_fontText));
    if (m_hasBackColor)
        ApplyBackColor();
    ApplyProperties();
    widget->setVisible(m_visible);
    return true;
}

QRect CKavWinControl::Geometry() const
{
    return kw::gui::CallOnGuiThread([this] { return m_widget ? m_widget->geometry() : QRect(); });
}

void CKavWinControl::Move(int x, int y, int width, int height)
{
    kw::gui::CallOnGuiThread([=, this] {
        if (m_widget)
            m_widget->setGeometry(x, y, width, height);
    });
}

void CKavWinControl::SetVisible(bool visible)
{
    kw::gui::CallOnGuiThread([=, this] {
        m_visible = visible;
        if (m_widget)
            m_widget->setVisible(visible);
    });
}

bool CKavWinControl::IsVisible() const
{
    // While a widget exists this is Qt's visibility, which is false whenever an ancestor is
    // hidden, even after SetVisible(true).
    return kw::gui::CallOnGuiThread([this] { return m_widget ? m_widget->isVisible() : m_visible; });
}

void CKavWinControl::SetFontText(const QString &fontText)
{
    kw::gui::CallOnGuiThread([=, this] {
        m_fontText = fontText;
        if (m_widget)
            m_widget->setFont(kw::gui::FontFromText(fontText));
    });
}

void CKavWinControl::SetBackColor(kw::gui::ColourRef colour)
{
    kw::gui::CallOnGuiThread([=, this] {
        m_backColor = colour;
        m_hasBackColor = true;
        if (m_widget)
            ApplyBackColor();
    });
}

void CKavWinControl::ApplyBackColor()
{
    // Callers check m_widget first. The Window, Base and Button roles all take the colour, so
    // plain, input and button widgets fill alike.
    QPalette palette = m_widget->palette();
    palette.setColor(QPalette::Window, kw::gui::ToQColor(m_backColor));
    palette.setColor(QPalette::Base, kw::gui::ToQColor(m_backColor));
    palette.setColor(QPalette::Button, kw::gui::ToQColor(m_backColor));
    m_widget->setPalette(palette);
    m_widget->setAutoFillBackground(true);
}
