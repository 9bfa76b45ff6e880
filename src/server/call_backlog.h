#pragma once

#include "core/jet_attempts.h"
#include "server/call_log_row.h"
#include "server/call_log_write.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The one writer of the call log. Every write (a new call's row, a status, a busy mark) joins its
// queue in arrival order and the queue is written from its front with one try per statement: no
// wait but the connection's short busy timeout, no message, nothing that runs the event loop. A
// write the log cannot take yet (locked, busy, the disk full, the file gone) stays in the queue
// with everything behind it: its calls held with provisional (negative) numbers, shown on the
// lists, logged, and written in order when the log takes rows again. A status or busy mark of a
// held call is set on the held row and written with it. The staff are told once per episode (from
// the event loop, never while the writer writes), in a notice that closes when the episode ends.
// At most kMostHeldCalls calls are held, the oldest giving way with a line in the main log.
inline constexpr int kMostHeldCalls = 10000;

struct CallLogWritten {
    enum Outcome { Written, Held, Refused } outcome = Written;
    // NewCall: the call with its number (provisional while held). Status and BusyMark: the call as
    // it now is, when the write changed it.
    std::optional<CallLogRow> call;
    // Refused: why the engine refused the write (a failure that another try cannot mend).
    JetError failure;
    // Writes held earlier (calls, statuses, busy marks) that this turn wrote.
    int heldWritten = 0;
    // NewCall of a call kept at the last end: the log held its row already, under that number.
    bool alreadyLogged = false;
};

// Queues the write and writes what the log takes now. A write that comes while the writer writes,
// or while the log refuses writes (until WriteHeldCalls finds it taking them again), only joins the
// queue (Held) and returns at once; so does one that comes while the program's end keeps the
// queued outside events: the end writes them all in one turn.
CallLogWritten WriteToCallLog(const CallLogWrite& write);
// Queues the writes in their order and writes them in one turn; what each came to, in order.
QList<CallLogWritten> WriteToCallLog(const QList<CallLogWrite>& writes);

bool HasHeldCalls();
// Writes what is queued, in order, until the log refuses; the count of held writes written.
int WriteHeldCalls();
// The held calls of a day ("yyyy-MM-dd"), newest first.
QList<CallLogRow> HeldCallsOfDay(const QString& day);
// Sets the status of the newest held call with that identifier while it has none (changed: the
// held call as it now is, when it changed); false when no call with the identifier is held.
bool SetHeldCallStatus(const QString& seqNo, const QString& word, std::optional<CallLogRow>& changed);
// Marks the held call with that (provisional) number busy while it has no status; false when it
// is not held or has one.
bool MarkHeldCallBusy(qint64 id);

// Who is told whenever writes are held back (by a ring, a status or a list's busy marks), so that
// they are tried again later: the main window's retry timer. It must not run the event loop.
void OnCallLogWritesHeld(std::function<void()> retryLater);
// Asks for that retry with no write held: a list whose read failed is read again from it.
void RetryCallLogLater();

// How often the main window tries the queue again while calls are held: 5 s. Tests set it.
int HeldCallsRetryMs();
void SetHeldCallsRetryMs(int ms);

// At the program's end (one of its end steps): writes what is queued, in one turn; what the log
// still cannot take is kept in "VmrCID.held" beside it (one write a line), or, when that file cannot
// be written whole, each held call not in the file already is logged as lost, with the cause. With
// nothing to keep, the file this start restored is removed; one it could not read stays, and is
// moved aside before held writes take its name (each held call logged as lost when it cannot be).
// The notice of the episode closes.
void WriteHeldCallsAtEnd();
// At the program's start: the writes kept at the last end join the queue and are written; right
// after each commit that writes some of them, before anything else, the file is left with only
// those not yet written, or removed. A kept call that the log holds already (the process ended
// between the commit and the file's rewrite) is not written again. The file stays as it was when it
// cannot be rewritten: what it holds is never lost before the log or a new file holds it.
void RestoreHeldCalls();
// Drops the queue and the busy watch, as at a fresh start.
void ForgetCallLogState();

// The cause of a failed write as the log names it: a full disk by name.
QString CallLogFailureCause(const JetError& failure);
// The service's name for the log: "KT" for kind 1, "LG U+" for kind 2.
QString CallServiceName(int kind);
