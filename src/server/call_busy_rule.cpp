/*
 * Watches calls that may become busy and marks them once they fall due. Calls come in through
 * WatchForBusy, from RecordCall and from the list reads. They are kept in order of the moment
 * their rows were written, then by number, so takeDue can stop at the first call that is not due.
 * The moments hash finds a number's entry in the map and turns away a number watched already. When
 * a held call is written, RenumberWatchedCall moves its entry to the real number. SettleBusyCalls
 * takes the due calls off the front, and MarkCallsBusy marks written rows through the call log's
 * writer and held rows in memory.
 */
#include "server/call_busy_rule.h"

#include "platform/clock.h"
#include "server/call_backlog.h"
#include "server/call_log.h"

#include <QHash>

#include <map>

namespace {

// Due only past 45 whole seconds: a row written at 10:00:00 is not due at 10:00:45 (secsTo gives
// 45) but is due at 10:00:46.
constexpr qint64 kBusyAfterSeconds = 45;

// The watched calls of the call log, by the moment their rows were written, then their number;
// and the moment of each number.
using WatchKey = std::pair<QString, qint64>;
// The map's key text is "yyyy-MM-dd HH:mm:ss", which sorts in time order, so begin() is the oldest
// watched call.
struct Watch {
    std::map<WatchKey, CallLogRow> calls;
    QHash<qint64, QString> moments;
};

// Never destroyed: the end steps renumber the held calls they write at the process's exit too.
Watch& watch()
{
    static auto* state = new Watch;
    return *state;
}

bool isBusyCandidate(const CallLogRow& call)
{
    return call.kind == 2 && call.status.isEmpty();
}

QDateTime momentOf(const CallLogRow& call)
{
    // An empty or malformed text gives an invalid moment, and IsDueBusy never counts such a call
    // due.
    return QDateTime::fromString(call.modified, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The calls due now, taken off the watch.
QList<CallLogRow> takeDue(const QDateTime& now)
{
    Watch& state = watch();
    QList<CallLogRow> due;
    // Works from the oldest call and stops at the first one that is not due.
    while (!state.calls.empty() && IsDueBusy(state.calls.begin()->second, now)) {
        due.append(state.calls.begin()->second);
        // The number's moment goes with the entry, so the same number can be watched again later.
        state.moments.remove(state.calls.begin()->first.second);
        state.calls.erase(state.calls.begin());
    }
    return due;
}

} // namespace

bool IsDueBusy(const CallLogRow& call, const QDateTime& now)
{
    const QDateTime modified = momentOf(call);
    return isBusyCandidate(call) && modified.isValid() && modified.secsTo(now) > kBusyAfterSeconds;
}

void WatchForBusy(const CallLogRow& call)
{
    Watch& state = watch();
    // Only kind 2 without a status is watched, and a number at most once.
    if (!isBusyCandidate(call) || state.moments.contains(call.id))
        return;
    state.calls.emplace(WatchKey{call.modified, call.id}, call);
    state.moments.insert(call.id, call.modified);
}

void RenumberWatchedCall(qint64 provisional, qint64 id)
{
    Watch& state = watch();
    const auto moment = state.moments.constFind(provisional);
    if (moment == state.moments.constEnd())
        return;
    // The recorded moment rebuilds the exact key of the map entry.
    const auto node = state.calls.find(WatchKey{*moment, provisional});
    CallLogRow call = node->second;
    state.calls.erase(node);
    state.moments.remove(provisional);
    call.id = id;
    // The call goes back under its real number at the same moment, so it keeps its place in the
    // order.
    WatchForBusy(call);
}

QList<CallLogRow> MarkCallsBusy(const QList<CallLogRow>& due)
{
    QList<CallLogRow> changed;
    QList<CallLogWrite> marks;
    for (CallLogRow call : due) {
        // A non-negative number is a written row and gets a busy mark through the writer. A
        // negative one is a held call, marked in memory unless it already has a status.
        if (call.id >= 0) {
            marks.append({CallLogWrite::BusyMark, call});
        } else if (MarkHeldCallBusy(call.id)) {
            call.status = kBusyStatus;
            changed.append(call);
        }
    }
    if (marks.isEmpty())
        return changed;
    const QList<CallLogWritten> written = WriteToCallLog(marks);
    for (int i = 0; i < marks.size(); ++i) {
        // A mark counts when it is held, to be written with the queue, or when the write reports
        // the changed call. A written mark with no call found a status already, and a refused one
        // is dropped.
        if (written[i].outcome == CallLogWritten::Held || written[i].call.has_value()) {
            CallLogRow call = marks[i].call;
            call.status = kBusyStatus;
            changed.append(call);
        }
    }
    return changed;
}

QList<CallLogRow> SettleBusyCalls()
{
    return MarkCallsBusy(takeDue(CurrentClock().now()));
}

void ForgetWatchedCalls()
{
    watch() = Watch{};
}
