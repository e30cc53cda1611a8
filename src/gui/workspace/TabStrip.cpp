/*
 * Implements the kit's tab strip as a QTabBar subclass that turns left-button input into the kit's
 * events and reports the user's selection changes as SelectionChanged, with the new and the
 * previous index. Changes the program makes through the strip's own methods run inside Quietly.
 * They raise no SelectionChanged, while the bar's record of the previous selection still follows
 * them. Each tab stores its image number as tab data and shows the matching picture from m_images
 * as its icon. Tabs are sized and painted by hand, with the image and caption drawn from the left
 * and room kept at the end for a floating close button.
 */
#include "gui/workspace/TabStrip.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QWheelEvent>

#include <utility>

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {
namespace {

constexpr int Padding = 6;
constexpr int IconGap = 2;
constexpr int CloseButtonRoom = 18;

class TabStripBar final : public QTabBar
{
public:
    TabStripBar(rg_XuanZeGa &strip, QWidget *parent)
        : QTabBar(parent)
        , m_strip(strip)
    {
        setFocusPolicy(Qt::NoFocus);
        setExpanding(false);
        setMovable(false);
        setElideMode(Qt::ElideNone);
        setUsesScrollButtons(true);
        setDrawBase(false);
        setIconSize(QSize(26, 26));
        connect(this, &QTabBar::currentChanged, this, [this](int index) {
            // Every change updates m_selected, quiet or not, so the next reported change carries
            // the right previous index.
            const int previous = std::exchange(m_selected, index);
            if (!m_quiet)
                m_strip.SelectionChanged.Raise(&m_strip, index, previous);
        });
    }

    // Runs a change of the program's own, which raises no selection event.
    template<typename F> void Quietly(F &&change)
    {
        // Restoring the old flag instead of clearing it lets quiet changes nest.
        const bool wasQuiet = std::exchange(m_quiet, true);
        change();
        m_quiet = wasQuiet;
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Raised before the base handler changes the selection, so LeftButtonDown handlers run
        // while the old tab is still selected.
        if (event->button() == Qt::LeftButton)
            m_strip.LeftButtonDown.Raise(&m_strip);
        QTabBar::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base handler runs first, so by the time LeftButtonUp and Clicked are raised the
        // selection has settled.
        QTabBar::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton) {
            m_strip.LeftButtonUp.Raise(&m_strip);
            m_strip.Clicked.Raise(&m_strip);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            QTabBar::mouseDoubleClickEvent(event);
            return;
        }
        // The press before it has selected the tab already.
        m_strip.LeftButtonDown.Raise(&m_strip);
        m_strip.LeftDoubleClicked.Raise(&m_strip);
        // The base handler is skipped for left double-clicks, and accepting the event keeps it
        // from the parent.
        event->accept();
    }

    // Ignored, so the wheel never switches tabs here and the event passes on to the parent.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }

    // A tab holds its image and caption from the left, as the kit's tabs do, and keeps room at
    // its end for the close button that floats on the selected one (the caption's own blanks
    // are narrower than the button).
    QSize tabSizeHint(int index) const override
    {
        // For example, a 26-pixel icon and a caption 60 pixels wide give 6 + 26 + 2 + 60 + 18 =
        // 112.
        const int width = Padding + iconSize().width() + IconGap
            + fontMetrics().horizontalAdvance(tabText(index)) + CloseButtonRoom;
        return {width, QTabBar::tabSizeHint(index).height()};
    }

    void paintEvent(QPaintEvent *event) override
    {
        QStylePainter painter(this);
        const int selected = currentIndex();
        for (int i = 0; i < count(); ++i)
            if (i != selected && tabRect(i).intersects(event->rect()))
                PaintTab(painter, i);
        if (selected >= 0)
            PaintTab(painter, selected); // over its neighbours' edges
    }

private:
    void PaintTab(QStylePainter &painter, int index)
    {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        // Text and image stay clear of the padding and of the close button's room; the text is
        // clipped to this area.
        const QRect area = option.rect.adjusted(Padding, 0, -CloseButtonRoom, 0);
        int x = area.x();
        if (!option.icon.isNull()) {
            const QPixmap image = option.icon.pixmap(iconSize());
            // Centres the image vertically in the area, one pixel lower.
            painter.drawPixmap(x, area.center().y() - iconSize().height() / 2 + 1, image);
            x += iconSize().width() + IconGap;
        }
        painter.setPen(option.palette.color(QPalette::WindowText));
        painter.drawText(QRect(x, area.y() + 1, area.right() - x + 1, area.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, option.text);
    }

    rg_XuanZeGa &m_strip;
    int m_selected = -1;
    bool m_quiet = false;
};

TabStripBar *BarOf(const rg_XuanZeGa &strip)
{
    return static_cast<TabStripBar *>(strip.Widget());
}

} // namespace

QWidget *rg_XuanZeGa::CreateWidget(QWidget *parent)
{
    return new TabStripBar(*this, parent);
}

QTabBar *rg_XuanZeGa::Bar() const
{
    return BarOf(*this);
}

int rg_XuanZeGa::AddTab(const QString &caption, int image)
{
    TabStripBar *bar = BarOf(*this);
    if (!bar)
        return -1;
    int index = -1;
    // Adding to an empty bar makes the new tab current, and Quietly keeps that from raising
    // SelectionChanged. The index is taken from inside the lambda.
    bar->Quietly([&] { index = bar->addTab(caption); });
    SetTabImage(index, image);
    return index;
}

void rg_XuanZeGa::DeleteTab(int index)
{
    if (TabStripBar *bar = BarOf(*this); bar && index >= 0 && index < bar->count())
        bar->Quietly([&] { bar->removeTab(index); });
}

void rg_XuanZeGa::DeleteAllTabs()
{
    if (TabStripBar *bar = BarOf(*this))
        bar->Quietly([&] {
            // Removes tabs from the end until none are left.
            while (bar->count() > 0)
                bar->removeTab(bar->count() - 1);
        });
}

int rg_XuanZeGa::TabCount() const
{
    const QTabBar *bar = Bar();
    return bar ? bar->count() : 0;
}

QString rg_XuanZeGa::TabCaption(int index) const
{
    const QTabBar *bar = Bar();
    return bar ? bar->tabText(index) : QString();
}

int rg_XuanZeGa::TabImage(int index) const
{
    const QTabBar *bar = Bar();
    if (!bar || index < 0 || index >= bar->count())
        return -1;
    // Returns the stored image number, or -1 for an index out of range.
    return bar->tabData(index).toInt();
}

void rg_XuanZeGa::SetTabImage(int index, int image)
{
    QTabBar *bar = Bar();
    if (!bar || index < 0 || index >= bar->count())
        return;
    bar->setTabData(index, image);
    // An image number outside m_images gives no icon; for example, 5 with four pictures set.
    bar->setTabIcon(
        index, image >= 0 && image < m_images.size() ? QIcon(m_images[image]) : QIcon());
}

int rg_XuanZeGa::Selected() const
{
    const QTabBar *bar = Bar();
    return bar ? bar->currentIndex() : -1;
}

void rg_XuanZeGa::Select(int index)
{
    if (TabStripBar *bar = BarOf(*this); bar && index >= 0 && index < bar->count())
        bar->Quietly([&] { bar->setCurrentIndex(index); });
}

QRect rg_XuanZeGa::ItemRect(int index) const
{
    const QTabBar *bar = Bar();
    // QTabBar gives an empty rectangle for an invalid index such as -1.
    return bar ? bar->tabRect(index) : QRect();
}

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
