// Stacks of their own: a fiber deleted while suspended unwinds what its code holds, events handled
// on another thread while a fiber runs leave it the fiber that runs, and a stack takes memory only
// as it is touched.
#include "core/fiber.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QList>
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

// One mapping of the process, as /proc/self/smaps lists it.
struct Mapping
{
    quintptr start = 0;
    quintptr end = 0;
    QByteArray permissions;   // "rw-p", "---p"
    QList<QByteArray> flags;  // its VmFlags: "nr" is a mapping without a reserve
};

QList<Mapping> mappings()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    QList<Mapping> all;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (line.startsWith("VmFlags:") && !all.isEmpty()) {
            all.last().flags = line.mid(8).simplified().split(' ');
            continue;
        }
        const QList<QByteArray> fields = line.split(' ');
        const QList<QByteArray> range = fields.first().split('-');
        bool startRead = false;
        bool endRead = false;
        Mapping mapping{range.first().toULongLong(&startRead, 16), range.last().toULongLong(&endRead, 16),
                        fields.value(1), {}};
        if (range.size() == 2 && startRead && endRead)
            all.append(mapping);
    }
    return all;
}

const Mapping* holding(const QList<Mapping>& all, quintptr address)
{
    for (const Mapping& mapping : all) {
        if (mapping.start <= address && address < mapping.end)
            return &mapping;
    }
    return nullptr;
}

} // namespace

// A thousand suspended fibers, each with a thread's room on its stack, take the memory they touched
// and reserve nothing against the machine's commit: every stack is mapped without a reserve, with a
// page below it that may not be touched.
TEST(Fiber, SuspendedFibersReserveNoMemoryBeyondWhatTheyTouch)
{
    QFile overcommit(QStringLiteral("/proc/sys/vm/overcommit_memory"));
    if (overcommit.open(QIODevice::ReadOnly) && overcommit.readAll().trimmed() == "2")
        GTEST_SKIP() << "a kernel that never overcommits reserves every writable mapping in full";
    constexpr int kFibers = 1000;
    QList<Fiber::Id> ids;
    QList<quintptr> stackPlaces;
    const auto end = qScopeGuard([&ids] {
        for (const Fiber::Id id : ids)
            delete Fiber::Find(id);
    });
    for (int i = 0; i < kFibers; ++i) {
        Fiber::Start([&ids, &stackPlaces] {
            ids.append(Fiber::Current()->id());
            stackPlaces.append(quintptr(__builtin_frame_address(0)));
            Fiber::Current()->suspend();
        });
    }
    ASSERT_EQ(stackPlaces.size(), kFibers);

    const QList<Mapping> all = mappings();
    for (const quintptr place : stackPlaces) {
        const Mapping* stack = holding(all, place);
        ASSERT_NE(stack, nullptr);
        EXPECT_TRUE(stack->flags.contains("nr")) << stack->flags.join(' ').toStdString();
        const Mapping* below = holding(all, stack->start - 1);
        ASSERT_NE(below, nullptr);
        EXPECT_TRUE(below->permissions.startsWith("---")) << below->permissions.toStdString();
    }
}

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
