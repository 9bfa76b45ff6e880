#include "server/cache_writer.h"

#include "core/error_line.h"
#include "core/file_exists.h"
#include "core/jet_database.h"
#include "core/jet_exec.h"
#include "core/jet_failure_log.h"
#include "core/jet_recordset.h"
#include "core/log.h"
#include "platform/program_folder.h"
#include "platform/window_registry.h"
#include "server/call_backlog.h"
#include "server/caller_id_board.h"
#include "server/cached_bookings_view.h"
#include "server/login_bookings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>

#include <deque>
#include <memory>
#include <set>

namespace {

struct Pending
{
    CacheWrite write;
    // What the write came to, for the caller that asked for it; also what tells writes apart.
    std::shared_ptr<CacheWriteOutcome> outcome;
    // Kept back by an earlier turn and logged as held: tried once per turn, without a wait.
    bool held = false;
    // The count of writes asked for before this one.
    quint64 asked = 0;
};

// The writer's state; only the writer (drain) takes writes off the queue.
struct Writer
{
    std::deque<Pending> queue;
    // The marks of the watches alive, and the writes the cache took since the earliest of them.
    std::multiset<quint64> watches;
    std::deque<Pending> taken;
    quint64 asked = 0;
    bool writing = false;
    int retryMs = 5000;
    QPointer<QTimer> timer;
};

Writer& writer()
{
    static Writer state;
    return state;
}

// Skipped: the cache refused a row that its writer skips when refused.
enum class Step { Done, Blocked, Skipped, Failed };

// A failure that passes (busy, locked, a full disk): the write waits for it. A missing file does
// not pass: the cache is gone until the next start rebuilds it.
bool isPassing(const JetError& failure)
{
    if (failure.number == kJetMissingFile)
        return false;
    return !JetFailureIsFinal(failure.number) || failure.number == kSqliteFull;
}

// The write as the held-write lines name it.
QString named(const CacheWrite& write)
{
    QString text = write.procedure + ", Num:=" + QString::number(write.row.num);
    if (write.kind != CacheWrite::Delete)
        text += ", 예약일시:=" + write.row.예약일시;
    return text;
}

// A statement that failed: held back when the failure passes, else logged and dropped.
Step statementFailed(const CacheWrite& write, int step, const JetError& failure)
{
    if (isPassing(failure))
        return Step::Blocked;
    LogError(write.module, write.procedure, step, failure.number, failure.description);
    return Step::Failed;
}

// A record set that did not open: held back when the failure passes, else logged and dropped.
Step readFailed(const CacheWrite& write, const QString& source, const JetError& failure)
{
    if (isPassing(failure))
        return Step::Blocked;
    LogRsOpenError(write.module, write.procedure, source);
    return Step::Failed;
}

// A write's first try opens its record set and runs its statement as every user of the file does
// (their tries, short waits and log lines); a held write's try runs them once, without a wait.
bool openRows(JetDatabase& db, JetRsPtr& rs, const JetSql& source, int type, bool once, JetError& failure)
{
    return once ? JetOpenRSTOnce(db, rs, source, type, failure) : JetOpenRST(db, rs, source, type, &failure);
}

bool runStatement(JetDatabase& db, const JetSql& statement, bool once, JetError& failure)
{
    if (!once) {
        long rows = 0;
        return JetExec(db, statement, rows, &failure);
    }
    QSqlQuery query(db.sql());
    if (JetRun(query, statement))
        return true;
    failure = JetErrorOf(query.lastError());
    return false;
}

Step addRow(JetDatabase& db, const CacheWrite& write, bool once, JetError& failure)
{
    JetRsPtr table;
    if (!openRows(db, table, "예약", dbAppendOnly, once, failure))
        return readFailed(write, "예약", failure);
    if (AddCacheRow(*table, write.row))
        return Step::Done;
    failure = table->LastError();
    if (write.refusalSkipped && !isPassing(failure))
        return Step::Skipped;
    return statementFailed(write, 5, failure);
}

Step rewriteRow(JetDatabase& db, const CacheWrite& write, bool once, JetError& failure)
{
    const JetSql select("SELECT * FROM 예약 WHERE Num = ?", {write.row.num});
    JetRsPtr rs;
    if (!openRows(db, rs, select, dbOpenDynaset, once, failure))
        return readFailed(write, select.display(), failure);
    if (rs->RecordCount() == 0 || RewriteCacheRow(*rs, write.row))
        return Step::Done;
    failure = rs->LastError();
    return statementFailed(write, 4, failure);
}

// A deletion that fails for good has no line of its own beyond the statement's: its text goes to
// the trace only.
Step deleteRow(JetDatabase& db, const CacheWrite& write, bool once, JetError& failure)
{
    const JetSql deletion("DELETE FROM 예약 WHERE Num = ?", {write.row.num});
    if (runStatement(db, deletion, once, failure))
        return Step::Done;
    if (isPassing(failure))
        return Step::Blocked;
    MsgDebug("E)" + write.module + "->" + write.procedure + " SQL EXEC Error: " + "\r\n" + deletion.display());
    return Step::Failed;
}

Step writeRow(JetDatabase& db, const CacheWrite& write, bool once, JetError& failure)
{
    switch (write.kind) {
    case CacheWrite::Add:
        return addRow(db, write, once, failure);
    case CacheWrite::Rewrite:
        return rewriteRow(db, write, once, failure);
    case CacheWrite::Delete:
        return deleteRow(db, write, once, failure);
    }
    return Step::Done;
}

// A write's first try opens the cache as every user of the file does; a held write's try opens
// it once. While the login's list is on its way the file may not be there yet (a first start, a
// damaged cache set aside): the write waits for the list as for a busy file.
Step attempt(const Pending& pending, JetError& failure)
{
    const QString path = AppFile("VmrBooking.mdb");
    if (LoginBookingsAwaited() && !FileExists(path)) {
        failure = {kJetMissingFile, QStringLiteral("예약 목록을 받는 중: ") + path};
        return Step::Blocked;
    }
    JetDbPtr db;
    const bool opened = pending.held ? JetOpenDBOnce(db, path, failure) : JetOpenDB(db, path, &failure);
    if (!opened) {
        if (isPassing(failure))
            return Step::Blocked;
        LogDbOpenError(pending.write.module, pending.write.procedure, path);
        return Step::Failed;
    }
    return writeRow(*db, pending.write, pending.held, failure);
}

CacheWriteOutcome outcomeOf(Step step)
{
    switch (step) {
    case Step::Done:
        return CacheWriteOutcome::Written;
    case Step::Skipped:
        return CacheWriteOutcome::Skipped;
    default:
        return CacheWriteOutcome::Failed;
    }
}

void retryNow();

void retryLater()
{
    Writer& state = writer();
    if (!state.timer) {
        state.timer = new QTimer(QCoreApplication::instance());
        QObject::connect(state.timer, &QTimer::timeout, [] { retryNow(); });
    }
    // A timer already running keeps its turn: a later held write does not put the retry off.
    if (!state.timer->isActive())
        state.timer->start(state.retryMs);
}

// The writes not held yet are held from here on: the first with the cause, those behind it as
// waiting for it.
void holdTheRest(const JetError& failure)
{
    bool front = true;
    for (Pending& pending : writer().queue) {
        if (!pending.held) {
            pending.held = true;
            const QString cause = front ? CallLogFailureCause(failure) : QStringLiteral("앞선 기록이 아직 저장되지 않음");
            WriteLog("예약 캐시 기록 보류 ... " + named(pending.write) + ", 원인:=" + cause);
        }
        front = false;
    }
    retryLater();
}

// Writes the queue from its front until the cache refuses; the count of held writes written. A
// first try may wait a moment for the file, and the event loop runs meanwhile: a write asked for
// then joins the queue behind and is written in this same turn.
int drain()
{
    Writer& state = writer();
    if (state.writing)
        return 0;
    state.writing = true;
    int heldWritten = 0;
    while (!state.queue.empty()) {
        const Pending front = state.queue.front();
        JetError failure;
        const Step step = attempt(front, failure);
        if (state.queue.empty() || state.queue.front().outcome != front.outcome)
            continue;   // dropped meanwhile
        if (step == Step::Blocked) {
            holdTheRest(failure);
            break;
        }
        state.queue.pop_front();
        *front.outcome = outcomeOf(step);
        if (step == Step::Done && !state.watches.empty())
            state.taken.push_back(front);
        if (!front.held)
            continue;
        if (step == Step::Done) {
            ++heldWritten;
            WriteLog("예약 캐시 보류분 기록 ... " + named(front.write));
        } else {
            WriteLog("예약 캐시 보류분 기록 실패 ... " + named(front.write) + ", 원인:=" + CallLogFailureCause(failure));
        }
    }
    state.writing = false;
    return heldWritten;
}

// The timer's turn: the held writes, and the board's bookings drawn again once some are written.
void retryNow()
{
    const int written = drain();
    Writer& state = writer();
    if (state.queue.empty() && state.timer)
        state.timer->stop();
    if (written == 0)
        return;
    if (auto* board = dynamic_cast<CachedBookingsView*>(FindForm(kCallerIdBoardForm)))
        board->ShowCachedBookings();
}

} // namespace

CacheWriteOutcome WriteToCache(const CacheWrite& write)
{
    auto outcome = std::make_shared<CacheWriteOutcome>(CacheWriteOutcome::Held);
    Writer& state = writer();
    state.queue.push_back({write, outcome, false, state.asked++});
    drain();
    return *outcome;
}

bool HasHeldCacheWrites()
{
    return !writer().queue.empty();
}

QList<CacheWrite> QueuedCacheWrites()
{
    QList<CacheWrite> writes;
    for (const Pending& pending : writer().queue)
        writes.append(pending.write);
    return writes;
}

int WriteHeldCacheWrites()
{
    return drain();
}

int HeldCacheWritesRetryMs()
{
    return writer().retryMs;
}

void SetHeldCacheWritesRetryMs(int ms)
{
    writer().retryMs = ms;
}

quint64 CacheWritesAskedFor()
{
    return writer().asked;
}

quint64 TakeCacheWritePlace()
{
    return writer().asked++;
}

int DropCarriedCacheWrites(quint64 mark, const std::function<bool(const CacheWrite&)>& carried)
{
    Writer& state = writer();
    const auto inHand = state.writing && !state.queue.empty() ? state.queue.front().outcome : nullptr;
    const auto dropped = [&](const Pending& pending) {
        if (pending.asked >= mark || pending.outcome == inHand || !carried(pending.write))
            return false;
        WriteLog("예약 캐시 보류분 생략 ... " + named(pending.write) + ", 원인:=새로 받은 목록에 있음");
        return true;
    };
    return int(std::erase_if(state.queue, dropped));
}

CacheWritesWatch::CacheWritesWatch() : m_mark(writer().asked)
{
    writer().watches.insert(m_mark);
}

CacheWritesWatch::~CacheWritesWatch()
{
    Writer& state = writer();
    state.watches.erase(state.watches.find(m_mark));
    const quint64 earliest = state.watches.empty() ? state.asked : *state.watches.begin();
    while (!state.taken.empty() && state.taken.front().asked < earliest)
        state.taken.pop_front();
}

std::optional<QList<CacheWrite>> CacheWritesSince(quint64 mark, bool heldBefore)
{
    const Writer& state = writer();
    if (state.writing && !state.queue.empty())
        return std::nullopt;
    QList<CacheWrite> writes;
    for (const std::deque<Pending>* list : {&state.taken, &state.queue}) {
        for (const Pending& pending : *list) {
            if (pending.asked >= mark || (heldBefore && list == &state.queue))
                writes.append(pending.write);
        }
    }
    return writes;
}

QList<CacheWrite> CacheWritesTakenSince(quint64 mark)
{
    QList<CacheWrite> writes;
    for (const Pending& pending : writer().taken)
        if (pending.asked >= mark)
            writes.append(pending.write);
    return writes;
}

bool LayCacheWrite(JetDatabase& db, const CacheWrite& write)
{
    JetError failure;
    const Step step = writeRow(db, write, true, failure);
    return step == Step::Done || step == Step::Skipped;
}

void ForgetHeldCacheWrites()
{
    Writer& state = writer();
    state.queue.clear();
    if (state.timer)
        state.timer->stop();
}
