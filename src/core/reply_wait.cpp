#include "core/reply_wait.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

namespace {

int g_totalLimitMs = 180000;
// The innermost background work whose requests are being made; none inside one of its waits,
// where whatever runs is someone else's.
BackgroundWork* g_work = nullptr;
int g_heldWaits = 0;

} // namespace

BackgroundWork::BackgroundWork() : m_outer(g_work)
{
    g_work = this;
}

BackgroundWork::~BackgroundWork()
{
    g_work = m_outer;
}

void BackgroundWork::cancel()
{
    m_cancelled = true;
    if (m_waiting)
        m_waiting->abort();
}

bool WaitForReply(QNetworkReply& reply)
{
    BackgroundWork* const work = g_work;
    if (work && work->m_cancelled) {
        reply.abort();
        return false;
    }
    if (reply.isFinished())
        return true;
    const bool holdsInput = !work || g_heldWaits > 0;
    QEventLoop wait;
    QObject::connect(&reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    QTimer totalLimit;
    totalLimit.setSingleShot(true);
    QObject::connect(&totalLimit, &QTimer::timeout, &reply, &QNetworkReply::abort);
    totalLimit.start(g_totalLimitMs);
    g_work = nullptr;
    g_heldWaits += holdsInput ? 1 : 0;
    if (work)
        work->m_waiting = &reply;
    wait.exec(holdsInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    if (work)
        work->m_waiting = nullptr;
    g_heldWaits -= holdsInput ? 1 : 0;
    g_work = work;
    return !(work && work->m_cancelled);
}

bool InputHeldByAWait()
{
    return g_heldWaits > 0;
}

bool RequestsCancelled()
{
    return g_work && g_work->cancelled();
}

int RequestTotalLimitMs()
{
    return g_totalLimitMs;
}

void SetRequestTotalLimitMs(int ms)
{
    g_totalLimitMs = ms;
}
