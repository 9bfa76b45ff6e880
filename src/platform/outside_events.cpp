/*
 * Runs queued outside events and the program's own tasks from zero-delay timers on the
 * application, one per turn, with flags that keep at most one turn and one task posted at a time.
 * While an event's handler runs, gHandling is set and both runners return at once, so a nested
 * loop inside a handler never starts another; handleNext reposts both after the handler returns.
 * Drops are reported when the queue empties, and KeepQueuedOutsideEvents drains it directly at the
 * end.
 */
#include "platform/outside_events.h"

#include "platform/program_exit.h"

#include <QCoreApplication>
#include <QTimer>

#include <deque>
#include <utility>

namespace {

OutsideEventBuffer gQueue;
std::deque<OutsideEvent> gTasks;   // the program's tasks waiting for a moment between handlings
std::function<void(int)> gDroppedReport;
int gDroppedElsewhere = 0;
bool gHandling = false;
bool gKeeping = false;
bool gTurnPosted = false;
bool gTaskPosted = false;

void handleNext();
void runNextTask();

struct HandlingScope {
    HandlingScope() { gHandling = true; }
    ~HandlingScope() { gHandling = false; }
};

// One event per turn of the event loop, so that windows repaint and input runs between them. At the
// process's exit the loop never turns again and nothing is posted to it: the end keeps the queued
// events itself.
void postTurn()
{
    if (gHandling || gTurnPosted || gQueue.empty() || EndStepsRunAtProcessExit())
        return;
    gTurnPosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), handleNext);
}

void postTask()
{
    if (gHandling || gTaskPosted || gTasks.empty() || EndStepsRunAtProcessExit())
        return;
    gTaskPosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), runNextTask);
}

void reportDrops()
{
    const int dropped = gQueue.takeDropped() + std::exchange(gDroppedElsewhere, 0);
    if (dropped > 0 && gDroppedReport)
        gDroppedReport(dropped);
}

void handleNext()
{
    // Cleared before the early return so that a turn that did nothing does not block a later
    // postTurn.
    gTurnPosted = false;
    if (gHandling || gQueue.empty())
        return;
    const OutsideEvent event = gQueue.takeFirst();
    {
        const HandlingScope handling;
        if (event.context)
            event.handle();
    }
    // Reported only once nothing waits, so the drops of a burst arrive as one count.
    if (gQueue.empty())
        reportDrops();
    // Tasks held back during the handler are posted first, then the next event's turn.
    postTask();
    postTurn();
}

void runNextTask()
{
    gTaskPosted = false;
    if (gHandling || gTasks.empty())
        return;
    const OutsideEvent task = std::move(gTasks.front());
    gTasks.pop_front();
    if (task.context)
        task.handle();
    postTask();
}

} // namespace

void QueueOutsideEvent(QObject* context, std::function<void()> handle, OutsideEventKind kind,
                       qsizetype payloadBytes)
{
    gQueue.push({context, std::move(handle), kind, payloadBytes});
    postTurn();
}

void CountDroppedOutsideEvents(int count)
{
    gDroppedElsewhere += count;
}

void OnOutsideEventsDropped(std::function<void(int count)> report)
{
    gDroppedReport = std::move(report);
}

void RunBetweenOutsideEvents(QObject* context, std::function<void()> task)
{
    gTasks.push_back({context, std::move(task)});
    postTask();
}

void KeepQueuedOutsideEvents()
{
    // The earlier flag is restored afterwards, so a nested call does not clear it for an outer
    // one; gHandling is not checked, so this drains even from inside a handler.
    const bool keeping = std::exchange(gKeeping, true);
    while (!gQueue.empty()) {
        const OutsideEvent event = gQueue.takeFirst();
        if (event.context)
            event.handle();
    }
    reportDrops();
    gKeeping = keeping;
}

bool KeepingOutsideEvents()
{
    return gKeeping;
}
