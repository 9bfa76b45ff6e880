#pragma once

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

// What an outside event reports, for the choice of what goes when too much waits: a call (a ring,
// what a ring's handling waits for, or a connection lost, whose handling logs the service in
// again) is kept before any status event.
enum class OutsideEventKind { Call, Status };

struct OutsideEvent {
    QPointer<QObject> context;
    std::function<void()> handle;
    OutsideEventKind kind = OutsideEventKind::Call;
    // The bytes its payload holds (the texts its handling keeps), beside the fixed cost that every
    // waiting event has.
    qsizetype payloadBytes = 0;
};

// Outside events waiting in their order of arrival. What they hold in memory is bounded, not
// their number, so that a burst of rings however long is kept while a peer that floods short
// lines cannot fill the memory: beyond kByteLimit the oldest status event is dropped, or, while
// only calls wait, the oldest call. It counts what it dropped. Each step takes constant time
// (a push that drops, amortised: each event is dropped once at most).
class OutsideEventBuffer
{
public:
    // What one waiting event costs beside its payload: its place in the queue, its handler and
    // the handler's captures.
    static constexpr qsizetype kEventOverhead = 256;
    // Room for tens of thousands of rings.
    static constexpr qsizetype kByteLimit = 32 * 1024 * 1024;

    static qsizetype costOf(const OutsideEvent& event) { return kEventOverhead + event.payloadBytes; }

    void push(OutsideEvent event);
    bool empty() const { return m_calls.empty() && m_statuses.empty(); }
    qsizetype size() const { return qsizetype(m_calls.size() + m_statuses.size()); }
    // What the waiting events cost, by costOf.
    qsizetype bytes() const { return m_bytes; }
    // The oldest event, taken out.
    OutsideEvent takeFirst();
    // Every event, in their order, taken out.
    std::deque<OutsideEvent> takeAll();
    // The events dropped since the last call.
    int takeDropped();

private:
    struct Numbered {
        quint64 number;   // the order of arrival
        OutsideEvent event;
    };

    OutsideEvent takeFront(std::deque<Numbered>& kind);

    std::deque<Numbered> m_calls;
    std::deque<Numbered> m_statuses;
    quint64 m_next = 0;
    qsizetype m_bytes = 0;
    int m_dropped = 0;
};
