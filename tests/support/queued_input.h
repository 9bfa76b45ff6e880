#pragma once

class QPoint;
class QWidget;

// A left click on the middle of a shown widget, queued as the window system queues staff's
// clicks: only an event loop that lets input through handles it; a wait that holds input back
// keeps it until the wait ends. (QTest's clicks are delivered at once, whatever waits.)
void QueueClick(QWidget& widget);
// The same click at a point of the widget.
void QueueClickAt(QWidget& widget, const QPoint& at);

// The window manager's close of the widget's window (its ✕ on the frame, Alt+F4), queued as the
// window system queues it: a wait that holds input back keeps it too.
void QueueClose(QWidget& widget);
