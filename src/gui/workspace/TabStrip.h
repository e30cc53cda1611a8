#pragma once

#include "core/runtime/EventBinding.h"
#include "gui/ui/KavControl.h"

#include <QList>
#include <QPixmap>
#include <QRect>

class QTabBar;

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {

// Tab strip of the kit: one line of tabs, each with a caption and an image of the strip's
// image list. The program's own changes (adding, deleting, selecting) raise no event; only
// what the user does does. The mouse wheel does not change tabs, and the tabs cannot be
// dragged: a tab's index is its window's place in the workspace.
class rg_XuanZeGa final : public CKavWinControl
{
public:
    // The image list; a tab's image is an index into it.
    void SetImages(const QList<QPixmap> &images) { m_images = images; }

    // Appends a tab and answers its index.
    int AddTab(const QString &caption, int image);
    void DeleteTab(int index);
    void DeleteAllTabs();
    int TabCount() const;
    QString TabCaption(int index) const;
    // The image index of a tab (-1 outside the tabs).
    int TabImage(int index) const;
    void SetTabImage(int index, int image);
    // The selected tab, -1 with none.
    int Selected() const;
    void Select(int index);
    // The tab's rectangle in the strip (empty outside the tabs).
    QRect ItemRect(int index) const;
    QTabBar *Bar() const;

    CKavEvent<void()> LeftButtonDown;
    CKavEvent<void()> LeftButtonUp;
    CKavEvent<void()> LeftDoubleClicked;
    // After a left click on the strip, once its selection has followed.
    CKavEvent<void()> Clicked;
    // The user chose another tab: its index and the one selected before.
    CKavEvent<void(int index, int previous)> SelectionChanged;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    QList<QPixmap> m_images;
};

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
