// Stacks of their own: a fiber deleted while suspended unwinds what its code holds, and events
// handled on another thread while a fiber runs leave it the fiber that runs.
#include "core/fiber.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// Holds two guards, one in a deeper frame, and suspends there; nothing after the suspension may
// run once the fiber is deleted, an ordinary handler around it included.
void holdAndSuspend(QStringList& steps)
{
    const auto outer = qScopeGuard([&steps] { steps << "outer frame"; });
    [&steps] {
        const auto inner = qScopeGuard([&steps] { steps << "inner frame"; });
        try {
            Fiber::Current()->suspend();
        } catch (const std::exception&) {
            steps << "caught";
        }
        steps << "went on";
    }();
    steps << "went on";
}

// Handles a user event by saying so and waiting until it is let go.
class HoldingReceiver : public QObject
{
public:
    HoldingReceiver(QSemaphore& inside, QSemaphore& letGo) : m_inside(inside), m_letGo(letGo) {}

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_inside.release();
        m_letGo.acquire();
        return true;
    }

private:
    QSemaphore& m_inside;
    QSemaphore& m_letGo;
};

} // namespace

// Deleted from the thread's own stack or from inside another fiber, which goes on as the fiber
// that runs.
TEST(Fiber, ADeletedSuspendedFiberUnwindsItsFramesAndNothingElseOfItRuns)
{
    for (const bool fromAnotherFiber : {false, true}) {
        SCOPED_TRACE(fromAnotherFiber ? "from another fiber" : "from the thread's own stack");
        QStringList steps;
        Fiber::Id id = 0;
        Fiber::Start([&] {
            id = Fiber::Current()->id();
            holdAndSuspend(steps);
        });
        Fiber* suspended = Fiber::Find(id);
        ASSERT_TRUE(suspended && suspended->suspended());

        Fiber* deleter = nullptr;
        Fiber* currentAfter = nullptr;
        if (fromAnotherFiber) {
            Fiber::Start([&] {
                deleter = Fiber::Current();
                delete suspended;
                currentAfter = Fiber::Current();
            });
        } else {
            delete suspended;
            currentAfter = Fiber::Current();
        }
        EXPECT_EQ(steps, (QStringList{"inner frame", "outer frame"}));
        EXPECT_EQ(Fiber::Find(id), nullptr);
        EXPECT_FALSE(Fiber::Ids().contains(id));
        EXPECT_EQ(currentAfter, deleter);
        EXPECT_EQ(Fiber::Current(), nullptr);
    }
}

// The network's threads handle events of their own all the time: one handled on another thread
// while a fiber runs is no handler running inside the fiber.
TEST(Fiber, AnEventHandledOnAnotherThreadLeavesTheRunningFiberCurrent)
{
    QSemaphore inside;
    QSemaphore letGo;
    Fiber* started = nullptr;
    Fiber* whileHandled = nullptr;
    Fiber* afterHandled = nullptr;
    Fiber::Start([&] {
        started = Fiber::Current();
        std::thread other([&] {
            HoldingReceiver receiver(inside, letGo);
            QEvent event(QEvent::User);
            QCoreApplication::sendEvent(&receiver, &event);
        });
        inside.acquire();
        whileHandled = Fiber::Current();
        letGo.release();
        other.join();
        afterHandled = Fiber::Current();
    });
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(whileHandled, started);
    EXPECT_EQ(afterHandled, started);
}
