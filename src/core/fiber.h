#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>
#include <memory>

// Work that runs on a stack of its own, on the UI thread: it runs until it suspends itself (it
// waits for an answer) and whoever started or resumed it goes on meanwhile; it is resumed later
// from wherever the event loop runs then, however deep (under a modal window, inside another wait),
// and runs until it suspends again or ends. One stack runs at a time: nothing runs beside it.
class Fiber
{
public:
    using Id = quint64;

    // Starts the body on its own stack and runs it until it suspends or ends.
    static void Start(std::function<void()> body);
    // The fiber whose own code runs now on this thread. None on the thread's own stack, and none
    // while an event is handled or an event loop runs inside a fiber: what runs there is someone
    // else's (a click's handler, a timer's) and may not suspend it. Events that other threads
    // handle meanwhile (the network's) change nothing here.
    static Fiber* Current();
    static Fiber* Find(Id id);
    // Every fiber that has not ended.
    static QList<Id> Ids();

    // Only for Current(): back to whoever started or last resumed it, until it is resumed.
    void suspend();
    // Runs a suspended fiber until it suspends again or ends (it is then deleted).
    void resume();
    // Deleting a suspended fiber unwinds its stack as an exception would: the destructors of what
    // its code holds run there, and none of its code after the suspension does.
    ~Fiber();
    bool suspended() const { return m_suspended; }
    // How often it has suspended itself so far.
    quint64 suspensions() const { return m_suspensions; }
    Id id() const { return m_id; }
    // Taken just before it suspends itself: resumes it when called later from the event loop, if it
    // is still in that suspension then. Called for an earlier suspension, or after it ended, it does
    // nothing.
    std::function<void()> resumerOfNextSuspension() const;

    // Whatever its user keeps with it.
    void* tag = nullptr;

    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

private:
    struct Switch;
    explicit Fiber(std::function<void()> body);
    void entry();
    void switchIn();
    template <class Jump>
    void runUntilBack(Jump jump);

    Id m_id;
    std::function<void()> m_body;
    std::unique_ptr<Switch> m_switch;
    Fiber* m_outer = nullptr;      // the fiber that resumed it, none from the program's own stack
    int m_outerHandling = 0;       // events handled on the resumer's stack
    int m_loopLevel = 0;           // the event loop level it was resumed at
    quint64 m_suspensions = 0;
    bool m_suspended = false;
    bool m_ended = false;
};

// Marks the handling of one event on the thread that makes it, for Fiber::Current(): the program's
// application wraps every event it handles in one (core/program_application.h).
class EventHandlingMark
{
public:
    EventHandlingMark();
    ~EventHandlingMark();
    EventHandlingMark(const EventHandlingMark&) = delete;
    EventHandlingMark& operator=(const EventHandlingMark&) = delete;
};
