/*
 * Paints the workspace's pictures at run time on transparent square pixmaps with antialiasing.
 * TabImage draws a small window glyph, blue for index 2 and grey for any other index.
 * CloseButtonPicture draws a grey cross, which turns white on a red rounded square when the look
 * is Hover or Pressed.
 */
#include "gui/workspace/WorkspacePictures.h"

#include <QPainter>

namespace kw::gui {
namespace {

constexpr int TabImageSize = 26;
constexpr int CloseButtonSize = 16;

// A small window: a frame with a title bar, centred in the image.
void DrawWindowGlyph(QPainter &p, const QColor &frame, const QColor &titleBar, const QColor &body)
{
    // The half-pixel offsets put the 1-pixel outline on pixel centres so it stays sharp. The frame
    // spans 5.5 to 20.5 across the 26-pixel image, and the title bar fills its top inside the
    // frame.
    const QRectF outline(5.5, 7.5, 15, 12);
    p.setPen(QPen(frame, 1));
    p.setBrush(body);
    p.drawRoundedRect(outline, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(titleBar);
    p.drawRect(QRectF(6, 8, 14, 3.5));
}

} // namespace

QPixmap TabImage(int index)
{
    QPixmap image(TabImageSize, TabImageSize);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 2)
        DrawWindowGlyph(p, QColor(0x1E, 0x5F, 0xB4), QColor(0x2F, 0x7F, 0xE0), Qt::white);
    else
        DrawWindowGlyph(
            p, QColor(0x8C, 0x8C, 0x8C), QColor(0xB4, 0xB4, 0xB4), QColor(0xF4, 0xF4, 0xF4));
    return image;
}

QPixmap CloseButtonPicture(CloseButtonLook look)
{
    QPixmap picture(CloseButtonSize, CloseButtonSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QColor cross(0x6E, 0x6E, 0x6E);
    if (look != CloseButtonLook::Normal) {
        p.setPen(Qt::NoPen);
        // Hover uses the lighter red and Pressed the darker one; Normal draws no background at
        // all.
        p.setBrush(
            look == CloseButtonLook::Hover ? QColor(0xE8, 0x48, 0x3C) : QColor(0xA8, 0x26, 0x1C));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        cross = Qt::white;
    }
    p.setPen(QPen(cross, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    return picture;
}

} // namespace kw::gui
