#include "platform/term_signal.h"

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

} // namespace

void OnTermSignal(std::function<void()> handle)
{
    int ends[2];
    // Neither end goes to the programs this one starts; a full pair drops a repeated signal rather
    // than blocking the handler.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return;
    g_signalEnd = ends[0];
    auto* notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, handle = std::move(handle)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(int(notifier->socket()), &byte, 1);
        handle();
    });
    struct sigaction action = {};
    action.sa_handler = wakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}
