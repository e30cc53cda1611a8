/*
 * Paints the query button's magnifier on a transparent 30 x 30 pixmap: a filled lens ring, a white
 * glint inside it, and a thick round-capped handle.
 */
#include "gui/app/MagnifierPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace kw::gui {

QPixmap MagnifierPicture()
{
    QPixmap picture(30, 30);
    // A new QPixmap's pixels are undefined, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x4A, 0x5A, 0x70);
    // lens
    p.setPen(QPen(ink, 2.6));
    p.setBrush(QColor(0xDD, 0xEB, 0xFA));
    p.drawEllipse(QRectF(4.5, 4.5, 15, 15));
    // glint
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.6, Qt::SolidLine, Qt::RoundCap));
    // The angles are in sixteenths of a degree: the arc starts at 100° and sweeps 70°
    // counterclockwise, over the lens's upper left.
    p.drawArc(QRectF(7.5, 7.5, 9, 9), 100 * 16, 70 * 16);
    // handle
    p.setPen(QPen(ink, 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18.2, 18.2), QPointF(25.5, 25.5));
    return picture;
}

} // namespace kw::gui
