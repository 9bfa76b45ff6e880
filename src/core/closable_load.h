#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QNetworkReply;

// A window's own load, which a close of the window ends. While it lives, the requests its window's
// code waits for let staff close the window at once (its close control, or the window manager's
// close), while their other input waits for the answer, as in every wait, and comes in after it.
// The close unloads the window (the registry hides it): the request waited for ends then, no later
// request of the load goes out, and the load is given up, its answer dropped. Made on the stack of
// the window's code around its requests; a request made meanwhile by other code (a timer, the
// close's own steps) is not the load's.
class ClosableLoad
{
public:
    ClosableLoad(QWidget& window, QWidget& closeControl);
    ~ClosableLoad();
    ClosableLoad(const ClosableLoad&) = delete;
    ClosableLoad& operator=(const ClosableLoad&) = delete;

    // The window was closed (or is gone) since the load began.
    bool givenUp() const { return m_givenUp; }

    // The load whose own code runs now; none elsewhere, and none inside its waits.
    static ClosableLoad* Current();
    // Waits for the reply in a nested event loop that lets the window's close in; false when the
    // load was given up (the reply is then aborted).
    bool wait(QNetworkReply& reply);

private:
    class Watch;
    void giveUp();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_closeControl;
    std::unique_ptr<Watch> m_watch;
    ClosableLoad* m_outer;
    QPointer<QNetworkReply> m_waiting;
    bool m_givenUp = false;
};
