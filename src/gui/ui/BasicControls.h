#pragma once

#include "core/runtime/EventBinding.h"
#include "gui/ui/KavControl.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

// The plain controls of the window kit that the main window uses: one thin wrapper per widget,
// with the design's operations and events.
namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {

// Combo box. An editable drop-down by default.
class rg_ZuGeKuang1 final : public CKavWinControl
{
public:
    void SetEditable(bool editable) { m_editable = editable; }
    void SetBorder(bool border) { m_border = border; }
    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
    // Centres the text of the edit field.
    void SetCentredText(bool centred);

    QString Text() const;
    void SetText(const QString &text);
    // Empties the drop-down list; like the system's reset this also clears the text.
    void ClearItems();
    void InsertItem(int index, const QString &text);
    int ItemCount() const;
    QString ItemText(int index) const;

    // Key pressed in the edit field, with the Windows virtual-key code (13 for Enter).
    CKavEvent<int(int keyCode)> KeyPressed;
    CKavEvent<void()> FocusGained;

protected:
    QWidget *CreateWidget(QWidget *parent) override;
    void ApplyProperties() override;

private:
    bool m_editable = true;
    bool m_border = true;
    bool m_tabStop = true;
    bool m_centred = false;
};

// Super button: a picture button drawn flat (frame only while hovered), whose content moves one
// pixel right and down while pressed.
class rg_ChaoJiAnNiu1 final : public CKavWinControl
{
public:
    void SetText(const QString &text) { m_text = text; }
    void SetFlat(bool flat) { m_flat = flat; }
    void SetImage(const QPixmap &image) { m_image = image; }
    void SetPressedShift(int dx, int dy)
    {
        m_shiftX = dx;
        m_shiftY = dy;
    }

    // Raises the click event exactly as a click does.
    void RaiseClicked();

    CKavEvent<void()> Clicked;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    QString m_text;
    QPixmap m_image;
    bool m_flat = false;
    int m_shiftX = 1;
    int m_shiftY = 1;
};

// Label.
class rg_BiaoQian2 final : public CKavWinControl
{
public:
    QString Text() const;
    void SetText(const QString &text);

    CKavEvent<void()> LeftDoubleClicked;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    QString m_text;
};

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
