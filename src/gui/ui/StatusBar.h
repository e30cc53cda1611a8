#pragma once

#include "gui/ui/KavControl.h"

#include <QIcon>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {

// Multi-pane status line configured by a pane-definition text: five lines per pane (width,
// drawing type, icon index, text, tool tip). Every operation may be called from any thread.
class rg_ZhuangTaiTiao2 final : public CKavWinControl
{
public:
    enum DrawingType { NoBorders = 0x0100, PopOut = 0x0200 };

    rg_ZhuangTaiTiao2();

    QString PanesText() const;
    // Sets the definition text; a live bar re-applies its panes at once.
    void SetPanesText(const QString &text);
    // Replaces the text of pane `index`; an index outside the panes changes nothing.
    void SetPaneText(int index, const QString &text);
    QString PaneText(int index) const;

    void SetPosition(int position) { m_position = position; }
    int Position() const { return m_position; }
    void SetSizeGrip(bool sizeGrip) { m_sizeGrip = sizeGrip; }
    void SetPaneImages(const QList<QIcon> &images) { m_paneImages = images; }

    // What the live bar shows (empty without a bar).
    bool IsSimpleMode() const;
    QList<int> RightEdges() const;
    QStringList ShownTexts() const;
    int IconCount() const; // panes that show an icon

    // The right edges a pane-definition text gives: running sums of the widths; the first
    // negative width gives -1 and the panes after it 0.
    static QList<int> RightEdgesOf(const QString &panesText);

protected:
    QWidget *CreateWidget(QWidget *parent) override;
    void ApplyProperties() override;

private:
    void ApplyPanes();
    void ShowPaneText(int index);

    mutable QMutex m_lock;
    QString m_panesText; // guarded by m_lock
    int m_position = 0;
    bool m_sizeGrip = false;
    QList<QIcon> m_paneImages;
};

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
