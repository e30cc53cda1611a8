/*
 * Lets the user drag an embedded window by its background. A FormDragger, made a child of the
 * window and named with DraggerName, filters the window's own mouse events. A left press records
 * where it happened and where the window stood. Each move, and the release, shifts the window by
 * how far the mouse has moved. Follow keeps that mouse point inside the parent.
 */
#include "gui/workspace/FormDragging.h"

#include <QMouseEvent>
#include <QWidget>

namespace kw::gui {
namespace {

// HasMoveByDragging finds an existing dragger by this name, so SetMoveByDragging never installs a
// second filter.
const auto DraggerName = QStringLiteral("moveByDragging");

// Sees the mouse events that reach the window itself: those its child controls did not take.
class FormDragger final : public QObject
{
public:
    explicit FormDragger(QWidget *window)
        : QObject(window)
    {
        setObjectName(DraggerName);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Presses on a window without a parent are left alone, so top-level windows are never
            // dragged this way.
            if (mouse->button() != Qt::LeftButton || !window->parentWidget())
                return false;
            m_dragging = true;
            m_pressPoint = mouse->globalPosition().toPoint();
            m_startPlace = window->pos();
            // Taking the press keeps the window from handling it.
            return true;
        }
        case QEvent::MouseMove: {
            // While the button is held, the moves go to the control pressed and come up here.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (m_dragging && !(mouse->buttons() & Qt::LeftButton))
                m_dragging = false; // the release went elsewhere
            if (!m_dragging)
                return false;
            Follow(window, mouse->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!m_dragging || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
                return false;
            Follow(window, static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            m_dragging = false;
            return true;
        default:
            return false;
        }
    }

private:
    void Follow(QWidget *window, QPoint globalPoint)
    {
        const QWidget *parent = window->parentWidget();
        if (!parent)
            return;
        // This is the parent's rectangle in global coordinates, the same coordinates as the press
        // point.
        const QRect area(parent->mapToGlobal(QPoint(0, 0)), parent->size());
        if (area.isEmpty())
            return;
        // Take a parent at global (100,100), 200×100 in size, so right is 299 and bottom is 199. A
        // mouse at (350,150) becomes (299,150). With a press at (150,120) and a start place of
        // (10,10), the window moves to (159,40).
        const QPoint point(qBound(area.left(), globalPoint.x(), area.right()),
            qBound(area.top(), globalPoint.y(), area.bottom()));
        window->move(m_startPlace + (point - m_pressPoint));
    }

    bool m_dragging = false;
    QPoint m_pressPoint; // global
    QPoint m_startPlace; // in the parent
};

} // namespace

void SetMoveByDragging(QWidget *window)
{
    // The dragger's parent is the window, so Qt deletes it along with the window.
    if (window && !HasMoveByDragging(window))
        new FormDragger(window);
}

bool HasMoveByDragging(const QWidget *window)
{
    return window && window->findChild<QObject *>(DraggerName, Qt::FindDirectChildrenOnly);
}

} // namespace kw::gui
