#include "core/closable_load.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QNetworkReply>
#include <QSinglePointEvent>
#include <QThread>
#include <QWindow>

#include <list>
#include <utility>

namespace {

ClosableLoad* g_current = nullptr;

// Staff's input that a wait holds back until its answer has come.
bool isInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return event.spontaneous();
    default:
        return false;
    }
}

bool isClick(const QEvent& event)
{
    const QEvent::Type type = event.type();
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

} // namespace

// Watches the window for its unload, and while the load waits holds staff's input back but the
// window's close: the window manager's close of the window and clicks on its close control.
class ClosableLoad::Watch : public QObject
{
public:
    explicit Watch(ClosableLoad& load) : m_load(load) { QCoreApplication::instance()->installEventFilter(this); }
    ~Watch() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The loop level of the wait whose input is held; -1 when none waits.
    void holdInputAt(int level) { m_level = level; }

    // The input held, handed back in its order to the event loop.
    void letHeldIn()
    {
        for (auto& [receiver, event] : std::exchange(m_held, {}))
            if (receiver)
                QCoreApplication::postEvent(receiver, event.release());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_load.m_window && event->type() == QEvent::Hide && !event->spontaneous())
            m_load.giveUp();
        if (m_level < 0 || m_level != QThread::currentThread()->loopLevel() || !isInput(*event) || closes(watched, *event))
            return false;
        m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }

private:
    // The widget the event is for: the receiver, or under the pointer of a click given to the
    // load's window; none for another window.
    QWidget* target(QObject* receiver, const QEvent& event) const
    {
        if (auto* widget = qobject_cast<QWidget*>(receiver))
            return widget;
        QWidget* window = m_load.m_window;
        if (!window || receiver != window->windowHandle())
            return nullptr;
        if (!isClick(event))
            return window;
        QWidget* under = window->childAt(static_cast<const QSinglePointEvent&>(event).position().toPoint());
        return under ? under : window;
    }

    // The window's close, or a click on its close control.
    bool closes(QObject* receiver, const QEvent& event) const
    {
        QWidget* widget = target(receiver, event);
        if (!widget)
            return false;
        if (event.type() == QEvent::Close)
            return widget == m_load.m_window;
        const QWidget* control = m_load.m_closeControl;
        return isClick(event) && control && (widget == control || control->isAncestorOf(widget));
    }

    ClosableLoad& m_load;
    int m_level = -1;
    std::list<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};

ClosableLoad::ClosableLoad(QWidget& window, QWidget& closeControl)
    : m_window(&window), m_closeControl(&closeControl), m_watch(std::make_unique<Watch>(*this)), m_outer(g_current)
{
    g_current = this;
    QObject::connect(&window, &QObject::destroyed, m_watch.get(), [this] { giveUp(); });
}

ClosableLoad::~ClosableLoad()
{
    g_current = m_outer;
}

ClosableLoad* ClosableLoad::Current()
{
    return g_current;
}

void ClosableLoad::giveUp()
{
    m_givenUp = true;
    if (m_waiting)
        m_waiting->abort();
}

bool ClosableLoad::wait(QNetworkReply& reply)
{
    if (m_givenUp) {
        reply.abort();
        return false;
    }
    QEventLoop loop;
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    m_waiting = &reply;
    // What runs inside the wait is other code: its requests are not the load's.
    g_current = nullptr;
    m_watch->holdInputAt(QThread::currentThread()->loopLevel() + 1);
    if (!reply.isFinished())
        loop.exec();
    m_watch->holdInputAt(-1);
    g_current = this;
    m_waiting = nullptr;
    m_watch->letHeldIn();
    return !m_givenUp;
}
