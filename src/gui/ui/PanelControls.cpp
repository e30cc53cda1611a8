/*
 * Gives the advanced group box and the picture box their Qt widgets. The picture box keeps its
 * picture and display mode under its own lock, so any thread may set them. Each setter then asks
 * the GUI thread to repaint the widget, and the widget's paint handler reads both values back
 * through the same locked getters.
 */
#include "gui/ui/PanelControls.h"

#include "gui/ui/GuiThread.h"

#include <QPainter>

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {
namespace {

// Draws the box's picture. It keeps no copy of its own, so every repaint shows whatever the box
// holds at that moment.
class PictureWidget final : public QWidget
{
public:
    PictureWidget(const rg_TuPianKuang2 &box, QWidget *parent)
        : QWidget(parent)
        , m_box(box)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The picture is read once through the locked getter into a local value, so a SetPicture
        // from a worker during this paint cannot change what this paint draws.
        const QImage picture = m_box.Picture();
        if (picture.isNull())
            return;
        QPainter painter(this);
        // Stretch mode scales the picture to the whole widget with smoothing. Any other mode value
        // draws it at natural size from the top-left corner, clipped by the widget.
        if (m_box.DisplayMode() == rg_TuPianKuang2::StretchMode) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect(), picture);
        } else {
            painter.drawImage(QPoint(0, 0), picture);
        }
    }

private:
    const rg_TuPianKuang2 &m_box; // owns this widget
};

} // namespace

QWidget *rg_GaoJiFenZuKuang6::CreateWidget(QWidget *parent)
{
    return new QWidget(parent);
}

QWidget *rg_TuPianKuang2::CreateWidget(QWidget *parent)
{
    return new PictureWidget(*this, parent);
}

void rg_TuPianKuang2::SetDisplayMode(int mode)
{
    {
        QMutexLocker locker(&m_lock);
        m_mode = mode;
    }
    // The lock is released before Repaint, because Repaint may wait for the GUI thread, and the
    // paint handler there takes this same lock.
    Repaint();
}

int rg_TuPianKuang2::DisplayMode() const
{
    QMutexLocker locker(&m_lock);
    return m_mode;
}

bool rg_TuPianKuang2::SetPictureBytes(const QByteArray &bytes)
{
    // Decoding needs no GUI thread: a worker's download is shown without blocking the window.
    const QImage picture = QImage::fromData(bytes);
    SetPicture(picture);
    // The null image from failed decoding was stored anyway, so a false answer also means the box
    // is now empty.
    return !picture.isNull();
}

void rg_TuPianKuang2::SetPicture(const QImage &picture)
{
    {
        QMutexLocker locker(&m_lock);
        m_picture = picture;
    }
    Repaint();
}

void rg_TuPianKuang2::ClearPicture()
{
    SetPicture(QImage());
}

bool rg_TuPianKuang2::HasPicture() const
{
    QMutexLocker locker(&m_lock);
    return !m_picture.isNull();
}

QImage rg_TuPianKuang2::Picture() const
{
    QMutexLocker locker(&m_lock);
    return m_picture;
}

void rg_TuPianKuang2::Repaint()
{
    // Widget() is null while no window exists. The picture stays in the control, and a widget
    // created later shows it.
    kw::gui::CallOnGuiThread([this] {
        if (QWidget *widget = Widget())
            widget->update();
    });
}

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
