/*
 * Draws the panel itself in paintEvent from its colour, picture, frame and fitted-caption fields,
 * and each setter stores its value and asks for a repaint. Presses and double presses set the
 * pressed look and go to a ClickSequence, whose answer on release decides clicked(). Resizes and
 * corner changes reapply the rounded mask, and disabling clears the pressed look.
 */
#include "platform/panel_button.h"

#include "platform/fitted_controls.h"
#include "platform/rounded_region.h"

#include <QMouseEvent>
#include <QPainter>

PanelButton::PanelButton(QWidget* parent, int index) : QFrame(parent), m_index(index)
{
    setFocusPolicy(Qt::NoFocus);
}

void PanelButton::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void PanelButton::setFaceColor(const QColor& color)
{
    m_face = color;
    update();
}

void PanelButton::setTextColor(const QColor& color)
{
    m_text = color;
    update();
}

void PanelButton::setFrameColor(const QColor& color)
{
    m_frame = color;
    update();
}

void PanelButton::setFrameLine(int pixels)
{
    // A negative width is taken as 0, which draws no frame and leaves the whole rect to the
    // caption.
    m_frameLine = qMax(0, pixels);
    update();
}

void PanelButton::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PanelButton::setCorner(int corner)
{
    m_corner = corner;
    applyCorner();
}

void PanelButton::applyCorner()
{
    // A corner of 0 or less removes any earlier mask.
    if (m_corner > 0)
        setMask(RoundedRegion(width() + 1, height() + 1, m_corner));
    else
        clearMask();
}

void PanelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect all = rect();
    // While pressed, the face darkens (115) and the picture and caption move one pixel right and
    // down; the frame stays put.
    const int shift = m_pressed ? 1 : 0;
    painter.fillRect(all, m_pressed ? m_face.darker(115) : m_face);
    if (!m_picture.isNull())
        painter.drawPixmap(all.translated(shift, shift), m_picture);
    if (m_frameLine > 0) {
        QPen pen(m_frame, m_frameLine);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The pen is centred on the path, so a 3-pixel line drawn on a rect inset by 1.5 keeps its
        // whole width inside the widget.
        const qreal inset = m_frameLine / 2.0;
        painter.drawRect(QRectF(all).adjusted(inset, inset, -inset, -inset));
    }
    const FittedText shown = shownCaption();
    ShowWholeTextAsTip(*this, m_caption, shown.elided);
    // Lighter only when the button itself is disabled: one in a window disabled while it waits
    // keeps its look, whatever its colours.
    painter.setPen(testAttribute(Qt::WA_ForceDisabled) ? m_text.lighter(160) : m_text);
    painter.setFont(shown.font);
    painter.drawText(captionBox().translated(shift, shift), kCaptionFlags, shown.text);
}

QRect PanelButton::captionBox() const
{
    // A 3-pixel frame on a 100×40 button leaves a 94×34 box.
    return rect().adjusted(m_frameLine, m_frameLine, -m_frameLine, -m_frameLine);
}

FittedText PanelButton::shownCaption() const
{
    return FitText(QString(m_caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), font(),
                   captionBox().size(), kCaptionFlags);
}

void PanelButton::mousePressEvent(QMouseEvent* event)
{
    m_clicks.press();
    // A disabled button still counts and signals the press but does not look pressed.
    setPressedLook(isEnabled());
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void PanelButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_clicks.doublePress();
    setPressedLook(isEnabled());
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    emit doubleClicked();
}

void PanelButton::mouseReleaseEvent(QMouseEvent* event)
{
    setPressedLook(false);
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
    // The release is judged against the rect, and clicked() comes after mouseUp.
    if (m_clicks.release(*event, rect()))
        emit clicked();
}

void PanelButton::setPressedLook(bool pressed)
{
    m_pressed = pressed;
    update();
}

void PanelButton::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    applyCorner();
}

void PanelButton::changeEvent(QEvent* event)
{
    // A button disabled mid-press gets no release to clear its look, so the look is dropped here.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        setPressedLook(false);
    QFrame::changeEvent(event);
}
