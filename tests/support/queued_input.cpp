#include "support/queued_input.h"

#include <QPointF>
#include <QWidget>
#include <QWindow>

// Qt's own entry for the window system's input, which Qt exports but declares in a header it
// does not install here. The declaration matches Qt 6's; a mismatch fails at link time.
class QWindowSystemInterface
{
public:
    struct DefaultDelivery {};
    template <typename Delivery = DefaultDelivery>
    static bool handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global, Qt::MouseButtons state,
                                 Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods,
                                 Qt::MouseEventSource source);
    template <typename Delivery = DefaultDelivery>
    static bool handleCloseEvent(QWindow* window);
};

void QueueClick(QWidget& widget)
{
    QueueClickAt(widget, widget.rect().center());
}

void QueueClickAt(QWidget& widget, const QPoint& at)
{
    QWidget& top = *widget.window();
    QWindow* window = top.windowHandle();
    if (!window)
        return;
    const QPointF local = widget.mapTo(&top, at);
    const QPointF global = widget.mapToGlobal(at);
    for (const auto& [type, state] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                      std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}})
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::DefaultDelivery>(
            window, local, global, state, Qt::LeftButton, type, Qt::NoModifier, Qt::MouseEventNotSynthesized);
}

void QueueClose(QWidget& widget)
{
    if (QWindow* window = widget.window()->windowHandle())
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::DefaultDelivery>(window);
}
