/*
 * Keeps calls and status events in two queues stamped from one arrival counter, so the oldest
 * overall is the smaller front while drops can take statuses first; takeFront is the one way out
 * and lowers the byte total.
 */
#include "platform/outside_event_buffer.h"

#include <utility>

void OutsideEventBuffer::push(OutsideEvent event)
{
    m_bytes += costOf(event);
    std::deque<Numbered>& kind = event.kind == OutsideEventKind::Call ? m_calls : m_statuses;
    kind.push_back({m_next++, std::move(event)});
    // Once no status waits, the call just pushed may itself be dropped.
    while (m_bytes > kByteLimit) {
        takeFront(m_statuses.empty() ? m_calls : m_statuses);
        ++m_dropped;
    }
}

OutsideEvent OutsideEventBuffer::takeFirst()
{
    // Called only while something waits.
    const bool call = m_statuses.empty() || (!m_calls.empty() && m_calls.front().number < m_statuses.front().number);
    return takeFront(call ? m_calls : m_statuses);
}

OutsideEvent OutsideEventBuffer::takeFront(std::deque<Numbered>& kind)
{
    OutsideEvent first = std::move(kind.front().event);
    kind.pop_front();
    m_bytes -= costOf(first);
    return first;
}

std::deque<OutsideEvent> OutsideEventBuffer::takeAll()
{
    std::deque<OutsideEvent> all;
    while (!empty())
        all.push_back(takeFirst());
    return all;
}

int OutsideEventBuffer::takeDropped()
{
    return std::exchange(m_dropped, 0);
}
