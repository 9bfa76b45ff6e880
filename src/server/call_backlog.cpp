#include "server/call_backlog.h"

#include "core/jet_database.h"
#include "core/log.h"
#include "platform/message_box.h"
#include "platform/outside_events.h"
#include "platform/program_exit.h"
#include "server/call_backlog_file.h"
#include "server/call_busy_rule.h"
#include "server/call_log.h"
#include "server/logged_calls.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>

#include <deque>
#include <iterator>
#include <utility>

namespace {

struct Pending {
    CallLogWrite write;
    qint64 ticket = 0;
    // Kept back by an earlier turn (its call has its provisional number and its log line).
    bool held = false;
    // Kept at the last end, and still in "VmrCID.held".
    bool restored = false;
};

// The writer's state; only the writer (drain) changes the queue's order.
struct Writer {
    std::deque<Pending> queue;
    qint64 lastTicket = 0;
    qint64 lastProvisional = 0;
    bool writing = false;
    // The log refuses writes: the staff have been told.
    bool episode = false;
    // Which episode it is, so that a notice due after its episode has ended is not shown.
    int episodes = 0;
    // The number of the notice of this episode while it may be open (0: none).
    int notice = 0;
    // What the writer's last turn made of the writes that were not held.
    QHash<qint64, CallLogWritten> outcomes;
    int retryMs = 5000;
    std::function<void()> retryLater;
    // "VmrCID.held" was read at this start: its calls are in the queue, and the file is this run's.
    bool restoredFile = false;
    // "VmrCID.held" was there at this start but could not be read: its calls are not this run's.
    bool unreadFile = false;
};

// Never destroyed: the end steps write and keep the queue at the process's exit too, when state of
// static storage first used after they were set has been torn down already.
Writer& writer()
{
    static auto* state = new Writer;
    return *state;
}

enum class Step { Done, Blocked, Refused };

// A failure that passes (busy, locked) or that the call log outlasts (a full disk): the write waits.
bool isPassing(const JetError& failure)
{
    return !JetFailureIsFinal(failure.number) || failure.number == kSqliteFull;
}

void logLost(const CallLogRow& call, const QString& why)
{
    WriteLog("통화 기록 유실 ... TEL:=" + call.tel + ", 서비스:=" + CallServiceName(call.kind) + ", 시각:=" + call.modified
             + ", 원인:=" + why);
}

// The status word a status or busy mark writes.
QString statusOf(const CallLogWrite& write)
{
    return write.kind == CallLogWrite::Status ? write.call.status : kBusyStatus;
}

// A call kept at the last end that the log holds already (a start ended between the commit of the
// call and the rewrite of the kept file, or the file put back): its row stands for it, whatever
// status either has; a status that came for the kept call while the row had none is set on the row,
// one the row has stays. row is the call as its row now is.
bool settleLogged(JetDatabase& db, LoggedCalls& logged, const LoggedCall& there, CallLogRow& row, JetError& failure)
{
    const QString kept = logged.storedStatus(row.status);
    row.id = there.id;
    row.status = there.status;
    if (!there.status.isEmpty() || kept.isEmpty())
        return true;
    bool changed = false;
    if (!SetCallRowStatus(db, there.id, kept, changed, failure))
        return false;
    row.status = kept;
    logged.statusSet(there.id, kept);
    return true;
}

// Writes one queued write; outcome is what it came to. A call kept at the last end is looked up
// among the calls the log holds (logged), which follows what this turn writes.
Step write(JetDatabase& db, LoggedCalls& logged, const Pending& pending, CallLogWritten& outcome, JetError& failure)
{
    const CallLogRow& call = pending.write.call;
    switch (pending.write.kind) {
    case CallLogWrite::NewCall: {
        std::optional<LoggedCall> there;
        if (pending.restored && !logged.find(call, there, failure))
            return Step::Blocked;
        CallLogRow row = call;
        if (there) {
            if (!settleLogged(db, logged, *there, row, failure))
                return Step::Blocked;
        } else {
            if (!InsertCallRow(db, call, row.id, failure))
                return Step::Blocked;
            logged.written(call, row.id);
        }
        outcome.call = row;
        outcome.alreadyLogged = there.has_value();
        return Step::Done;
    }
    case CallLogWrite::Status:
        if (UpdateCallStatus(db, call.seqNo, call.status, outcome.call, failure)) {
            if (outcome.call)
                logged.statusSet(outcome.call->id, outcome.call->status);
            return Step::Done;
        }
        break;
    case CallLogWrite::BusyMark: {
        bool changed = false;
        if (SetCallRowStatus(db, call.id, kBusyStatus, changed, failure)) {
            if (changed) {
                CallLogRow row = call;
                row.status = kBusyStatus;
                outcome.call = row;
                logged.statusSet(call.id, kBusyStatus);
            }
            return Step::Done;
        }
        break;
    }
    }
    if (isPassing(failure))
        return Step::Blocked;
    outcome.outcome = CallLogWritten::Refused;
    outcome.failure = failure;
    return Step::Refused;
}

bool runStatement(JetDatabase& db, const QString& statement, JetError& failure)
{
    QSqlQuery query(db.sql());
    if (query.exec(statement))
        return true;
    failure = JetErrorOf(query.lastError());
    return false;
}

// Writes the queue from its front, in one transaction, until a write is held back; what each
// write came to, in order. Nothing when the transaction cannot begin or commit.
QList<CallLogWritten> writeFront(JetError& failure)
{
    JetDbPtr db;
    if (!JetOpenDBOnce(db, CallLogPath(), failure) || !runStatement(*db, QStringLiteral("BEGIN IMMEDIATE"), failure))
        return {};
    QList<CallLogWritten> done;
    std::optional<JetError> blocked;
    LoggedCalls logged(*db);
    for (const Pending& pending : writer().queue) {
        CallLogWritten outcome;
        if (write(*db, logged, pending, outcome, failure) == Step::Blocked) {
            blocked = failure;
            break;
        }
        done.append(outcome);
    }
    if (!runStatement(*db, QStringLiteral("COMMIT"), failure)) {
        JetError ignored;
        runStatement(*db, QStringLiteral("ROLLBACK"), ignored);
        // A full disk may have ended the transaction itself: the cause is the write it refused.
        if (blocked)
            failure = *blocked;
        return {};
    }
    return done;
}

// The cause of a held write as staff are told it.
QString causeForStaff(const JetError& failure)
{
    switch (failure.number) {
    case kSqliteFull: return QStringLiteral("디스크 공간이 부족합니다.");
    case kSqliteBusy:
    case kSqliteLocked: return QStringLiteral("다른 프로그램이 통화 기록 파일을 사용 중입니다.");
    default: return "통화 기록 파일에 쓸 수 없습니다. (오류 " + QString::number(failure.number) + ")";
    }
}

// What was held: the calls, or only a status or busy mark of a call.
QString heldForStaff(const CallLogWrite& first)
{
    return first.kind == CallLogWrite::NewCall ? QStringLiteral("받은 전화를") : QStringLiteral("통화 상태를");
}

// Told once per episode, from the event loop between the rings' handlings, never while the writer
// writes, in a box that waits for nothing: a member look-up or a ring never waits for staff to
// close it. The box goes when the episode ends, and is not shown when it has ended by its turn.
void tellStaff(const JetError& failure, const CallLogWrite& first)
{
    const QString text = failure.number == kJetMissingFile
                             ? "데이터베이스 '" + CallLogPath() + "'에 접근할 수 없습니다." + "파일이 없거나, 네트웍이 끊긴 상태입니다."
                             : "통화 기록을 저장할 수 없어 " + heldForStaff(first)
                                   + " 보류합니다. 저장할 수 있게 되면 차례로 저장합니다.\n" + causeForStaff(failure);
    const int episode = ++writer().episodes;
    RunBetweenOutsideEvents(QCoreApplication::instance(), [text, episode] {
        Writer& state = writer();
        if (state.episode && state.episodes == episode)
            state.notice = MsgNotice(text, MsgStyle::OkOnly | MsgStyle::Exclamation);
    });
}

void closeNotice()
{
    Writer& state = writer();
    if (state.notice)
        CloseNotice(std::exchange(state.notice, 0));
}

// The writes not held yet are held: a call gets its provisional number. Only the newest writes are
// not held yet: the first of them is found from the back, and returned.
std::deque<Pending>::iterator holdFresh()
{
    Writer& state = writer();
    auto fresh = state.queue.end();
    while (fresh != state.queue.begin() && !std::prev(fresh)->held)
        --fresh;
    for (auto it = fresh; it != state.queue.end(); ++it) {
        it->held = true;
        if (it->write.kind == CallLogWrite::NewCall)
            it->write.call.id = --state.lastProvisional;
    }
    return fresh;
}

// The calls newly kept back get their provisional numbers and their log lines: the first with the
// cause, those behind it as waiting for it.
void holdTheRest(const JetError& failure)
{
    Writer& state = writer();
    if (!state.episode) {
        state.episode = true;
        tellStaff(failure, state.queue.front().write);
    }
    for (auto it = holdFresh(); it != state.queue.end(); ++it) {
        const Pending& pending = *it;
        const bool front = it == state.queue.begin();
        const CallLogRow& call = pending.write.call;
        const QString cause = front ? CallLogFailureCause(failure) : QStringLiteral("앞선 통화가 아직 기록되지 않음");
        if (pending.write.kind == CallLogWrite::NewCall) {
            WriteLog("통화 기록 보류 ... TEL:=" + call.tel + ", 서비스:=" + CallServiceName(call.kind) + ", 원인:=" + cause);
        } else if (front) {
            WriteLog("통화 기록 보류 ... SeqNO:=" + call.seqNo + ", Status:=" + statusOf(pending.write) + ", 원인:=" + cause);
        }
    }
    while (int(state.queue.size()) > kMostHeldCalls) {
        if (state.queue.front().write.kind == CallLogWrite::NewCall)
            logLost(state.queue.front().write.call, QStringLiteral("보류 한도 초과"));
        state.queue.pop_front();
    }
    // At the process's exit nothing is tried later: the end keeps what is still held.
    if (state.retryLater && !EndStepsRunAtProcessExit())
        state.retryLater();
}

void endEpisode()
{
    writer().episode = false;
    closeNotice();
}

// "VmrCID.held" keeps only the restored writes not yet written: rewritten, or removed once none is
// left, as soon as a turn has committed some (the first `written` of the queue). The restored writes
// lead the queue. A file that cannot be rewritten stays whole; a later start finds the calls it
// holds in the log and does not write them twice.
void keepRestoredLeft(qsizetype written)
{
    const std::deque<Pending>& queue = writer().queue;
    if (written == 0 || !queue.front().restored)
        return;
    QList<CallLogWrite> left;
    for (auto it = queue.begin() + written; it != queue.end() && it->restored; ++it)
        left.append(it->write);
    QString whyNot;
    if (left.isEmpty())
        RemoveHeldCallsFile();
    else if (!SaveHeldCallsFile(left, whyNot))
        WriteLog("통화 기록 보류분 파일 갱신 실패 ... 남은 보류분 " + QString::number(left.size())
                 + "건은 종료 시 다시 보관, 원인:=" + whyNot);
}

// Writes the queue from its front until the log refuses; the count of held writes written. Nothing
// here runs the event loop; the guard only makes the writer's one owner plain.
int drain()
{
    Writer& state = writer();
    if (state.writing || state.queue.empty())
        return 0;
    state.writing = true;
    JetError failure;
    const QList<CallLogWritten> done = writeFront(failure);
    keepRestoredLeft(done.size());
    int heldWritten = 0;
    for (const CallLogWritten& outcome : done) {
        const Pending pending = state.queue.front();
        state.queue.pop_front();
        if (!pending.held) {
            state.outcomes.insert(pending.ticket, outcome);
            continue;
        }
        ++heldWritten;
        if (outcome.outcome == CallLogWritten::Refused) {
            WriteLog("통화 기록 보류분 기록 실패 ... SeqNO:=" + pending.write.call.seqNo + ", Status:="
                     + statusOf(pending.write) + ", 원인:=" + CallLogFailureCause(outcome.failure));
        } else if (pending.write.kind == CallLogWrite::NewCall && outcome.call) {
            WriteLog((outcome.alreadyLogged ? "통화 기록 보류분 이미 기록됨 ... m_cid_id:=" : "통화 기록 보류분 기록 ... m_cid_id:=")
                     + QString::number(outcome.call->id) + ", TEL:=" + outcome.call->tel);
            RenumberWatchedCall(pending.write.call.id, outcome.call->id);
        }
    }
    if (state.queue.empty())
        endEpisode();
    else
        holdTheRest(failure);
    state.writing = false;
    return heldWritten;
}

// A file this start could not read is moved aside before the held writes take its name, so that
// neither this save nor a failed one destroys what it holds.
bool setUnreadFileAside(QString& whyNot)
{
    Writer& state = writer();
    if (state.unreadFile && SetUnreadHeldCallsFileAside())
        state.unreadFile = false;
    if (state.unreadFile)
        whyNot = QStringLiteral("읽지 못한 보류분 파일을 옮길 수 없음");
    return !state.unreadFile;
}

} // namespace

QList<CallLogWritten> WriteToCallLog(const QList<CallLogWrite>& writes)
{
    Writer& state = writer();
    QList<qint64> tickets;
    for (const CallLogWrite& write : writes) {
        tickets.append(++state.lastTicket);
        state.queue.push_back({write, tickets.last(), false, false});
    }
    // While the log refuses writes, a new one only joins the queue: the retry timer tries again. At
    // the program's end the queued events' writes only join it: the end writes them in one turn.
    int heldWritten = 0;
    if (KeepingOutsideEvents())
        holdFresh();
    else if (state.episode)
        holdTheRest(JetError{});
    else
        heldWritten = drain();
    QList<CallLogWritten> results;
    for (int i = 0; i < writes.size(); ++i) {
        CallLogWritten written;
        if (writes[i].kind == CallLogWrite::NewCall)
            written.call = writes[i].call;
        if (const auto outcome = state.outcomes.constFind(tickets[i]); outcome != state.outcomes.constEnd()) {
            written = *outcome;
            state.outcomes.erase(outcome);
        } else {
            written.outcome = CallLogWritten::Held;
            for (auto it = state.queue.rbegin(); it != state.queue.rend(); ++it)
                if (it->ticket == tickets[i]) {
                    if (it->write.kind == CallLogWrite::NewCall)
                        written.call = it->write.call;
                    break;
                }
        }
        written.heldWritten = heldWritten;
        results.append(written);
    }
    return results;
}

CallLogWritten WriteToCallLog(const CallLogWrite& write)
{
    return WriteToCallLog(QList<CallLogWrite>{write}).constFirst();
}

bool HasHeldCalls()
{
    return !writer().queue.empty();
}

int WriteHeldCalls()
{
    return drain();
}

QList<CallLogRow> HeldCallsOfDay(const QString& day)
{
    QList<CallLogRow> calls;
    const std::deque<Pending>& queue = writer().queue;
    for (auto it = queue.rbegin(); it != queue.rend(); ++it)
        if (it->write.kind == CallLogWrite::NewCall && it->write.call.day == day)
            calls.append(it->write.call);
    return calls;
}

bool SetHeldCallStatus(const QString& seqNo, const QString& word, std::optional<CallLogRow>& changed)
{
    changed.reset();
    std::deque<Pending>& queue = writer().queue;
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
        CallLogRow& call = it->write.call;
        if (it->write.kind != CallLogWrite::NewCall || call.seqNo != seqNo)
            continue;
        if (call.status.isEmpty()) {
            call.status = word;
            changed = call;
        }
        return true;
    }
    return false;
}

bool MarkHeldCallBusy(qint64 id)
{
    for (Pending& pending : writer().queue) {
        CallLogRow& call = pending.write.call;
        if (pending.write.kind == CallLogWrite::NewCall && call.id == id) {
            if (!call.status.isEmpty())
                return false;
            call.status = kBusyStatus;
            return true;
        }
    }
    return false;
}

void OnCallLogWritesHeld(std::function<void()> retryLater)
{
    writer().retryLater = std::move(retryLater);
}

void RetryCallLogLater()
{
    if (writer().retryLater)
        writer().retryLater();
}

int HeldCallsRetryMs()
{
    return writer().retryMs;
}

void SetHeldCallsRetryMs(int ms)
{
    writer().retryMs = ms;
}

void WriteHeldCallsAtEnd()
{
    drain();
    Writer& state = writer();
    QList<CallLogWrite> kept;
    for (const Pending& pending : state.queue)
        kept.append(pending.write);
    QString whyNot;
    if (kept.isEmpty()) {
        // A file this start could not read is not this run's to remove.
        if (state.restoredFile)
            RemoveHeldCallsFile();
    } else if (!setUnreadFileAside(whyNot) || !SaveHeldCallsFile(kept, whyNot)) {
        // The restored calls not yet written are still in the file this start read, which stays.
        for (const Pending& pending : state.queue)
            if (pending.write.kind == CallLogWrite::NewCall && !pending.restored)
                logLost(pending.write.call, whyNot);
    }
    state.queue.clear();
    endEpisode();
}

void RestoreHeldCalls()
{
    const std::optional<QList<CallLogWrite>> kept = ReadHeldCallsFile();
    Writer& state = writer();
    state.unreadFile = !kept && HeldCallsFileExists();
    if (!kept)
        return;
    state.restoredFile = true;
    for (CallLogWrite write : *kept) {
        if (write.kind == CallLogWrite::NewCall)
            write.call.id = --state.lastProvisional;
        state.queue.push_back({write, ++state.lastTicket, true, true});
    }
    drain();
}

void ForgetCallLogState()
{
    Writer& state = writer();
    state.queue.clear();
    state.outcomes.clear();
    state.lastProvisional = 0;
    state.restoredFile = false;
    state.unreadFile = false;
    endEpisode();
    ForgetWatchedCalls();
}

QString CallLogFailureCause(const JetError& failure)
{
    if (failure.number == kSqliteFull)
        return "디스크 공간 부족 (" + failure.description + ")";
    return "(" + QString::number(failure.number) + ") " + failure.description;
}

QString CallServiceName(int kind)
{
    return kind == 1 ? QStringLiteral("KT") : kind == 2 ? QStringLiteral("LG U+") : QString::number(kind);
}
