#pragma once

#include "core/runtime/KavObject.h"
#include "gui/ui/Colour.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

// The window kit's control base: the object exists (and holds its properties) before its
// widget does; Create makes the widget at a place in a parent. Operations on a control without
// a widget do nothing and answer neutral values.
class CKavWinControl : public CKavObject
{
public:
    CKavWinControl() = default;
    ~CKavWinControl() override;
    CKavWinControl(const CKavWinControl &) = delete;
    CKavWinControl &operator=(const CKavWinControl &) = delete;

    // Creates the widget; fails when one exists already.
    bool Create(QWidget *parent, int x, int y, int width, int height, int id);
    bool IsCreated() const { return !m_widget.isNull(); }
    QWidget *Widget() const { return m_widget.data(); }
    int Id() const { return m_id; }

    QRect Geometry() const;
    void Move(int x, int y, int width, int height);
    virtual void SetVisible(bool visible);
    virtual bool IsVisible() const;

    void SetFontText(const QString &fontText);
    QString FontText() const { return m_fontText; }
    void SetBackColor(kw::gui::ColourRef colour);
    kw::gui::ColourRef BackColor() const { return m_backColor; }

protected:
    // Makes the widget; the base then places it and applies the common properties.
    virtual QWidget *CreateWidget(QWidget *parent) = 0;
    // Applies the control's own properties to a fresh widget.
    virtual void ApplyProperties() {}
    virtual void ApplyBackColor();

    bool m_hasBackColor = false;

private:
    QPointer<QWidget> m_widget; // owned by its parent widget, deleted with this object
    int m_id = 0;
    bool m_visible = true;
    QString m_fontText;
    kw::gui::ColourRef m_backColor = kw::gui::ButtonFaceColour;
};
