/*
 * Draws a frameless button from three pictures, scaled to its rectangle: the pressed one while
 * held down, the hover one while under the mouse, and the normal one otherwise. rg_TuXingAnNiu
 * keeps the pictures until its widget is made, and the widget takes its own copies, so SetPictures
 * only affects widgets created later. A click raises Clicked.
 */
#include "gui/workspace/PictureButton.h"

#include <QAbstractButton>
#include <QPainter>

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {
namespace {

class PictureButtonWidget final : public QAbstractButton
{
public:
    PictureButtonWidget(
        const QPixmap &normal, const QPixmap &hover, const QPixmap &pressed, QWidget *parent)
        : QAbstractButton(parent)
        , m_normal(normal)
        , m_hover(hover)
        , m_pressed(pressed)
    {
        setFocusPolicy(Qt::NoFocus);
        // Hover tracking repaints the button as the mouse enters and leaves, so the hover picture
        // shows.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap &picture = isDown() ? m_pressed : underMouse() ? m_hover : m_normal;
        QPainter(this).drawPixmap(rect(), picture);
    }

private:
    QPixmap m_normal;
    QPixmap m_hover;
    QPixmap m_pressed;
};

} // namespace

void rg_TuXingAnNiu::SetPictures(
    const QPixmap &normal, const QPixmap &hover, const QPixmap &pressed)
{
    m_normal = normal;
    m_hover = hover;
    m_pressed = pressed;
}

QWidget *rg_TuXingAnNiu::CreateWidget(QWidget *parent)
{
    auto *button = new PictureButtonWidget(m_normal, m_hover, m_pressed, parent);
    QObject::connect(button, &QAbstractButton::clicked, button, [this] { Clicked.Raise(this); });
    return button;
}

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
