/*
 * Wraps Qt widgets for three window-kit controls and turns widget activity into the controls'
 * CKavEvent events. Each control makes its widget in CreateWidget and hands the widget a pointer
 * back to itself, so the widget's handlers can raise the control's events. The combo box's
 * properties are pushed onto its widget afterwards, in ApplyProperties. Reads and writes that may
 * come from another thread go through CallOnGuiThread. Those that touch the widget first check
 * that it exists, so a call made before creation does nothing or returns an empty value. The
 * picture button paints itself instead of leaving it to the style.
 */
#include "gui/ui/BasicControls.h"

#include "gui/ui/GuiThread.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {
namespace {

// The Windows virtual-key code of a Qt key, for the keys a handler may ask about.
int VirtualKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        // Qt's key codes for digits and capital letters equal their ASCII codes, and the Windows
        // codes for those keys use the same values, so they pass through unchanged. A 0 marks a
        // key that no handler is told of.
        if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
            return qtKey;
        return 0;
    }
}

class ComboBoxWidget final : public QComboBox
{
public:
    ComboBoxWidget(rg_ZuGeKuang1 *control, QWidget *parent)
        : QComboBox(parent)
        , m_control(control)
    {
    }

    void WatchEditField()
    {
        // An editable box sends typing to a child line edit, which this widget then filters. A
        // non-editable box has none and gets its keys through keyPressEvent.
        if (lineEdit())
            lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the edit field's events are taken here; returning true keeps Enter from reaching
        // the line edit.
        if (watched == lineEdit() && HandleEvent(event))
            return true;
        return QComboBox::eventFilter(watched, event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (!HandleEvent(event))
            QComboBox::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        // This widget's own focus events and the edit field's (through the filter) both reach
        // HandleEvent, and m_hadFocus lets only the first of one visit raise FocusGained.
        HandleEvent(event);
        QComboBox::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        HandleEvent(event);
        QComboBox::focusOutEvent(event);
    }

private:
    // Raises the control's events; true when the event is consumed.
    bool HandleEvent(QEvent *event)
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const int code = VirtualKeyCode(key->key());
            // A key is passed on untouched when no handler is bound or the key has no code.
            if (m_control->KeyPressed.IsBound() && code != 0) {
                m_control->KeyPressed.Raise(m_control, code);
                // Enter belongs to the handler alone: the edit field must not add the text as
                // a new item.
                return code == 13;
            }
        } else if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Focus coming back from the control's own drop-down list is not a new visit.
            if (reason != Qt::PopupFocusReason && !m_hadFocus)
                m_control->FocusGained.Raise(m_control);
            m_hadFocus = true;
        } else if (event->type() == QEvent::FocusOut) {
            // Losing focus to the drop-down list keeps the visit open, so the refocus after the
            // list closes is not counted.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                m_hadFocus = false;
        }
        return false;
    }

    rg_ZuGeKuang1 *m_control; // owns this widget
    bool m_hadFocus = false;
};

class SuperButtonWidget final : public QToolButton
{
public:
    SuperButtonWidget(QPixmap image, int shiftX, int shiftY, QWidget *parent)
        : QToolButton(parent)
        , m_image(std::move(image))
        , m_shiftX(shiftX)
        , m_shiftY(shiftY)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // Painted by hand: the face is filled with the palette's button colour. A non-flat button
        // always shows its frame, a flat one only while hovered or pressed, and the frame is
        // darker while pressed.
        painter.fillRect(rect(), palette().color(QPalette::Button));
        const bool pressed = isDown();
        if (!autoRaise() || underMouse() || pressed) {
            painter.setPen(palette().color(pressed ? QPalette::Dark : QPalette::Mid));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        // While pressed, the image and the text both move by the shift given at creation.
        const QPoint shift = pressed ? QPoint(m_shiftX, m_shiftY) : QPoint();
        if (!m_image.isNull()) {
            QSize size = m_image.size();
            // The image is shrunk to fit inside the frame, keeping its aspect, but never enlarged
            // past its own size. A 64x32 image in a 40x24 button gets 38x22 of room and scales to
            // 38x19; that is within 64x32, so it is drawn 38x19, centred.
            size.scale(rect().size() - QSize(2, 2), Qt::KeepAspectRatio);
            QRect target(QPoint(), size.boundedTo(m_image.size()));
            target.moveCenter(rect().center() + shift);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(target, m_image);
        }
        if (!text().isEmpty()) {
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(rect().translated(shift), Qt::AlignCenter, text());
        }
    }

    void enterEvent(QEnterEvent *event) override
    {
        QToolButton::enterEvent(event);
        // The frame depends on underMouse(), so moving the mouse in or out must repaint the
        // button.
        update();
    }
    void leaveEvent(QEvent *event) override
    {
        QToolButton::leaveEvent(event);
        update();
    }

private:
    QPixmap m_image;
    int m_shiftX;
    int m_shiftY;
};

class LabelWidget final : public QLabel
{
public:
    LabelWidget(rg_BiaoQian2 *control, QWidget *parent)
        : QLabel(parent)
        , m_control(control)
    {
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // Only a left double-click raises the event, but every double-click still reaches QLabel.
        if (event->button() == Qt::LeftButton)
            m_control->LeftDoubleClicked.Raise(m_control);
        QLabel::mouseDoubleClickEvent(event);
    }

private:
    rg_BiaoQian2 *m_control; // owns this widget
};

} // namespace

// rg_ZuGeKuang1

void rg_ZuGeKuang1::SetCentredText(bool centred)
{
    m_centred = centred;
    // Only an editable box has an edit field to align. The choice is kept in m_centred, so
    // ApplyProperties can apply it once the widget exists.
    if (auto *box = static_cast<QComboBox *>(Widget()); box && box->lineEdit())
        box->lineEdit()->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft);
}

QWidget *rg_ZuGeKuang1::CreateWidget(QWidget *parent)
{
    return new ComboBoxWidget(this, parent);
}

void rg_ZuGeKuang1::ApplyProperties()
{
    auto *box = static_cast<ComboBoxWidget *>(Widget());
    box->setEditable(m_editable);
    box->setFrame(m_border);
    // NoInsert means pressing Enter never adds the typed text as an item.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFocusPolicy(m_tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    // This must follow setEditable, which is what creates the line edit to watch.
    box->WatchEditField();
    SetCentredText(m_centred);
}

QString rg_ZuGeKuang1::Text() const
{
    return kw::gui::CallOnGuiThread([this] {
        const auto *box = static_cast<QComboBox *>(Widget());
        return box ? box->currentText() : QString();
    });
}

void rg_ZuGeKuang1::SetText(const QString &text)
{
    kw::gui::CallOnGuiThread([=, this] {
        if (auto *box = static_cast<QComboBox *>(Widget()))
            box->setEditText(text);
    });
}

void rg_ZuGeKuang1::ClearItems()
{
    kw::gui::CallOnGuiThread([this] {
        if (auto *box = static_cast<QComboBox *>(Widget())) {
            box->clear();
            // The text is emptied as well, so the box is left with no items and no text.
            box->setEditText(QString());
        }
    });
}

void rg_ZuGeKuang1::InsertItem(int index, const QString &text)
{
    kw::gui::CallOnGuiThread([=, this] {
        if (auto *box = static_cast<QComboBox *>(Widget())) {
            // Inserting into an empty box makes the new item current, which would set the edit
            // text, so the text is saved first.
            const QString current = box->currentText();
            box->insertItem(index, text);
            box->setEditText(current); // inserting must not replace what the user typed
        }
    });
}

int rg_ZuGeKuang1::ItemCount() const
{
    return kw::gui::CallOnGuiThread([this] {
        const auto *box = static_cast<QComboBox *>(Widget());
        return box ? box->count() : 0;
    });
}

QString rg_ZuGeKuang1::ItemText(int index) const
{
    return kw::gui::CallOnGuiThread([=, this] {
        const auto *box = static_cast<QComboBox *>(Widget());
        return box ? box->itemText(index) : QString();
    });
}

// rg_ChaoJiAnNiu1

QWidget *rg_ChaoJiAnNiu1::CreateWidget(QWidget *parent)
{
    // The text, image, flat style and shift are read only here. The setters just store them, so
    // they must be called before the widget is created.
    auto *button = new SuperButtonWidget(m_image, m_shiftX, m_shiftY, parent);
    button->setAutoRaise(m_flat);
    button->setText(m_text);
    // The button never takes keyboard focus, so clicking it leaves focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    // The button is the connection's context, so the slot goes away with the widget.
    QObject::connect(button, &QToolButton::clicked, button, [this] { Clicked.Raise(this); });
    return button;
}

void rg_ChaoJiAnNiu1::RaiseClicked()
{
    Clicked.Raise(this);
}

// rg_BiaoQian2

QWidget *rg_BiaoQian2::CreateWidget(QWidget *parent)
{
    auto *label = new LabelWidget(this, parent);
    // The label keeps m_text, so Text() can answer without touching the widget.
    label->setText(m_text);
    // Plain text format shows any markup in the text literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString rg_BiaoQian2::Text() const
{
    return kw::gui::CallOnGuiThread([this] { return m_text; });
}

void rg_BiaoQian2::SetText(const QString &text)
{
    kw::gui::CallOnGuiThread([=, this] {
        m_text = text;
        if (auto *label = static_cast<QLabel *>(Widget()))
            label->setText(text);
    });
}

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
