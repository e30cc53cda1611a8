#pragma once

#include "core/runtime/EventBinding.h"
#include "gui/ui/KavControl.h"

#include <QPixmap>

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {

// Graphic button of the kit: no frame, one picture for each of its looks (normal, under the
// mouse, pressed). A click raises Clicked.
class rg_TuXingAnNiu final : public CKavWinControl
{
public:
    void SetPictures(const QPixmap &normal, const QPixmap &hover, const QPixmap &pressed);

    CKavEvent<void()> Clicked;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    QPixmap m_normal;
    QPixmap m_hover;
    QPixmap m_pressed;
};

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
