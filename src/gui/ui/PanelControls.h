#pragma once

#include "gui/ui/KavControl.h"

#include <QByteArray>
#include <QImage>
#include <QMutex>

// Containers and pictures of the window kit, used as plain Qt widgets.
namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {

// Advanced group box: a plain container with a background colour. Controls are created with
// its widget as their parent.
class rg_GaoJiFenZuKuang6 final : public CKavWinControl
{
protected:
    QWidget *CreateWidget(QWidget *parent) override;
};

// Picture box: shows one picture, stretched to the box or at its natural size in the top-left
// corner. The picture belongs to the control, so a box created again shows it again. Every
// operation may be called from any thread.
class rg_TuPianKuang2 final : public CKavWinControl
{
public:
    enum DisplayMode { NormalMode = 0, StretchMode = 1 };

    void SetDisplayMode(int mode);
    int DisplayMode() const;

    // Decodes image bytes (any format Qt reads) and shows the picture. Bytes that are no
    // picture leave the box empty and answer false.
    bool SetPictureBytes(const QByteArray &bytes);
    void SetPicture(const QImage &picture);
    void ClearPicture();
    bool HasPicture() const;
    QImage Picture() const;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    void Repaint();

    mutable QMutex m_lock;
    QImage m_picture; // guarded by m_lock
    int m_mode = StretchMode; // guarded by m_lock
};

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
