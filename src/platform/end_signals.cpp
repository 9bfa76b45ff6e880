#include "platform/end_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal's end of the pair: the handler writes one byte there, which is all it may do.
int g_signalEnd = -1;

void wakeEventLoop(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalEnd, &byte, 1);
    errno = saved;
}

// Takes every byte the signals wrote, so that signals that came together make one turn.
void takeAll(int socket)
{
    char bytes[64];
    while (::read(socket, bytes, sizeof bytes) > 0) {
    }
}

} // namespace

void OnEndSignals(std::function<void()> handle)
{
    int ends[2];
    // Neither end goes to the programs this one starts; a full pair drops a repeated signal rather
    // than blocking the handler, and the reading end never blocks the event loop.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return;
    g_signalEnd = ends[0];
    auto* notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, handle = std::move(handle)] {
        takeAll(int(notifier->socket()));
        handle();
    });
    struct sigaction action = {};
    action.sa_handler = wakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}
