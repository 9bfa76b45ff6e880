/*
 * Ties network waits to the fibers of background work. A fiber's tag points at its innermost
 * BackgroundWork piece, and pieces chain outward through m_outer. Only the outermost piece, the
 * one RunInBackground makes, records the reply being waited for, so a cancel from any piece can
 * abort it. WaitForReply suspends the fiber if there is one, or else waits through a window's
 * closable load, or else in a nested event loop.
 */
#include "core/reply_wait.h"

#include "core/closable_load.h"
#include "core/fiber.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>

namespace {

int g_totalLimitMs = 180000;

// The innermost piece of the background work whose own code runs now; none elsewhere.
BackgroundWork* innermost(const Fiber* fiber)
{
    return fiber ? static_cast<BackgroundWork*>(fiber->tag) : nullptr;
}

// Aborts the reply when the total limit has passed; the timer ends with the wait.
void limitTotal(QTimer& timer, QNetworkReply& reply)
{
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &reply, &QNetworkReply::abort);
    timer.start(g_totalLimitMs);
}

// The fiber goes on once the reply has finished, from the event loop (never inside the reply's own
// signal); a resume meant for an earlier suspension does nothing.
void suspendUntilFinished(Fiber& fiber, QNetworkReply& reply)
{
    QObject::connect(&reply, &QNetworkReply::finished, QCoreApplication::instance(),
                     fiber.resumerOfNextSuspension(), Qt::QueuedConnection);
    fiber.suspend();
}

} // namespace

BackgroundWork::BackgroundWork() : m_fiber(Fiber::Current()), m_outer(innermost(m_fiber))
{
    Q_ASSERT(m_fiber);
    // Pieces stack on the fiber: a new one becomes the innermost and remembers the previous one,
    // which the destructor restores, so pieces must end in the reverse order of their making.
    if (m_fiber)
        m_fiber->tag = this;
}

BackgroundWork::~BackgroundWork()
{
    if (m_fiber)
        m_fiber->tag = m_outer;
}

BackgroundWork& BackgroundWork::outermost()
{
    BackgroundWork* piece = this;
    while (piece->m_outer)
        piece = piece->m_outer;
    return *piece;
}

void BackgroundWork::cancel()
{
    m_cancelled = true;
    // Only the outermost piece records the waiting reply, so an inner piece reaches it through the
    // chain.
    if (QNetworkReply* waiting = outermost().m_waiting)
        waiting->abort();
}

bool BackgroundWork::cancelled() const
{
    for (const BackgroundWork* piece = this; piece; piece = piece->m_outer) {
        if (piece->m_cancelled)
            return true;
    }
    return false;
}

bool BackgroundWork::waiting() const
{
    const BackgroundWork* piece = this;
    while (piece->m_outer)
        piece = piece->m_outer;
    return piece->m_waiting != nullptr;
}

bool WaitForReply(QNetworkReply& reply)
{
    Fiber* const fiber = Fiber::Current();
    BackgroundWork* const work = innermost(fiber);
    // When the work is given up before the wait, the reply is aborted and ends as a failure.
    if (work && work->cancelled()) {
        reply.abort();
        return false;
    }
    if (reply.isFinished())
        return true;
    // The timer lives on this stack and is destroyed when the wait returns, so its abort cannot
    // fire afterwards.
    QTimer totalLimit;
    limitTotal(totalLimit, reply);
    if (!work) {
        if (ClosableLoad* load = ClosableLoad::Current())
            return load->wait(reply);
        QEventLoop wait;
        QObject::connect(&reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    BackgroundWork& whole = work->outermost();
    // While the fiber is suspended, the outermost piece names the reply so that cancel() can abort
    // it; the mark is cleared after the fiber resumes.
    whole.m_waiting = &reply;
    suspendUntilFinished(*fiber, reply);
    whole.m_waiting = nullptr;
    // A cancel during the suspension yields false even when the reply finished in the meantime.
    return !work->cancelled();
}

bool StepAsideInBackground(int ms)
{
    Fiber* const fiber = Fiber::Current();
    const BackgroundWork* const work = innermost(fiber);
    if (!work)
        return false;
    if (work->cancelled())
        return true;
    // A negative wait counts as zero, and the fiber resumes from the event loop.
    QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, QCoreApplication::instance(),
                       fiber->resumerOfNextSuspension());
    fiber->suspend();
    return true;
}

void RunInBackground(std::function<void()> work)
{
    // A box would hold the work, and every event queued behind it, until staff answered it.
    static const bool boxesHeld = (SetBoxesHeldWhile(InBackgroundWork), true);
    Q_UNUSED(boxesHeld);
    Fiber::Start([work = std::move(work)] {
        // The outermost piece lives as long as the work does, so every inner piece and every wait
        // belongs to it.
        const BackgroundWork whole;
        work();
    });
}

void GiveUpBackgroundWork()
{
    for (const Fiber::Id id : Fiber::Ids()) {
        Fiber* fiber = Fiber::Find(id);
        BackgroundWork* piece = innermost(fiber);
        if (!piece)
            continue;
        piece->outermost().cancel();
        // The cancel has already aborted any waiting reply; resuming lets the work run on, and its
        // requests fail from then on.
        fiber->resume();
    }
}

bool InBackgroundWork()
{
    return innermost(Fiber::Current()) != nullptr;
}

bool RequestsCancelled()
{
    if (const BackgroundWork* work = innermost(Fiber::Current()))
        return work->cancelled();
    const ClosableLoad* load = ClosableLoad::Current();
    return load && load->givenUp();
}

int RequestTotalLimitMs()
{
    return g_totalLimitMs;
}

void SetRequestTotalLimitMs(int ms)
{
    g_totalLimitMs = ms;
}
