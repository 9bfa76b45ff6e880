#include "server/startup_reads.h"

#include "core/log.h"
#include "core/login_values.h"
#include "core/reply_wait.h"
#include "core/backend_return.h"
#include "server/admin_shop_list.h"
#include "server/coupon_loader.h"
#include "server/login_bookings.h"
#include "server/main_credit_labels.h"
#include "server/reservation_cache.h"
#include "server/reservation_settings_loader.h"
#include "server/shop_switches_loader.h"
#include "server/staff_loader.h"
#include "server/table_loader.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>

#include <array>
#include <optional>
#include <utility>

namespace {

constexpr int kReads = 8;
// A later moment asks the reads due within this long of it too.
constexpr int kMomentMs = 1000;

// Why a read that loaded is asked again later.
enum class Again
{
    No,
    Doubtful,   // what it brought may not be whole
    Quietly,    // an empty list, the shop's answer, asked whether the backend has it now
};

struct ReadState
{
    bool loaded = false;        // a read worked since the login
    bool failed = false;        // the last read failed: named to staff, asked again later
    Again again = Again::No;    // the last read loaded, and is asked again later
    Again againNow = Again::No; // what the loader of the read that waits asked
    bool asking = false;        // a read waits for its answer
    bool backWhileAsking = false;   // the backend came back while it waited: a failure is stale
    BackgroundWork* background = nullptr;   // the work it waits in, when staff did not ask for it
    int attempts = 0;           // reads begun: only the latest decides
    int pause = 0;              // the index of the pause before its next later read
    qint64 began = -1;          // when its last ask began (ms on the schedule's clock)
    qint64 due = -1;            // when it is asked again (ms on the schedule's clock); -1: not
};

struct Reads
{
    StartupRetrySchedule schedule;
    std::array<ReadState, kReads> states{};
    StartupReadsListener listener;
    QTimer* later = nullptr;
    QElapsedTimer clock;
    int logins = 0;             // a read begun before a login decides nothing
};

void askMissingAtOnce();

Reads& reads()
{
    static Reads state = [] {
        SetBackendBackListener(&askMissingAtOnce);
        Reads fresh;
        fresh.clock.start();
        return fresh;
    }();
    return state;
}

int index(StartupRead read)
{
    return static_cast<int>(read);
}

bool pending(const ReadState& state)
{
    return state.failed || state.again != Again::No;
}


// The whole list; one short of its count is asked again to be confirmed, the first time at once.
bool loadReservations()
{
    const bool loaded = Load_예약_전체();
    if (loaded && ReservationListUnconfirmed())
        AskStartupDataAgainLater(StartupRead::Reservations);
    return loaded;
}

bool runLoader(StartupRead read)
{
    switch (read) {
    case StartupRead::ShopList:
        return ReadShopTelephone();
    case StartupRead::Switches:
        return Load_포스종류();
    case StartupRead::Coupons:
        return Load_쿠폰();
    case StartupRead::Settings:
        return Read_설정();
    case StartupRead::Staff:
        return Read_직원();
    case StartupRead::Tables:
        return Read_좌석();
    case StartupRead::Credit:
        return ReadAndShowCredit().has_value();
    case StartupRead::Reservations:
        return loadReservations();
    }
    return false;
}

void runLaterReads();

// The timer runs at the earliest moment a read is due again; it stops when none is.
void armLater()
{
    Reads& all = reads();
    if (!all.later) {
        all.later = new QTimer;
        all.later->setSingleShot(true);
        QObject::connect(all.later, &QTimer::timeout, [] { runLaterReads(); });
    }
    qint64 next = -1;
    for (const ReadState& state : all.states) {
        if (pending(state) && !state.asking && state.due >= 0 && (next < 0 || state.due < next))
            next = state.due;
    }
    if (next < 0)
        all.later->stop();
    else
        all.later->start(static_cast<int>(qMax<qint64>(0, next - all.clock.elapsed())));
}

// The full list while the board waits for it: the login's bookings, or the confirmation of a short
// list.
bool listAwaited(StartupRead read)
{
    return read == StartupRead::Reservations && (LoginBookingsAwaited() || ReservationListUnconfirmed());
}

void scheduleNext(StartupRead read, ReadState& state)
{
    const StartupRetrySchedule& schedule = reads().schedule;
    if (!pending(state) || schedule.pausesMs.isEmpty()) {
        state.pause = 0;
        state.due = -1;
        return;
    }
    const int at = qMin(state.pause, static_cast<int>(schedule.pausesMs.size()) - 1);
    const qint64 now = reads().clock.elapsed();
    state.due = now + schedule.pausesMs[at];
    state.pause = at + 1;
    if (listAwaited(read)) {
        const qint64 from = state.began >= 0 ? state.began : now;
        state.due = qMin(state.due, qMax(now, from + schedule.awaitedListPauseMs));
    }
}

void record(StartupRead read, bool loaded, bool background)
{
    Reads& all = reads();
    ReadState& state = all.states[index(read)];
    const bool wasFailed = state.failed;
    const Again wasAgain = state.again;
    // An empty list asked again quietly that fails in the background stays the shop's none.
    const bool quietFailure = !loaded && background && wasAgain == Again::Quietly && !wasFailed;
    state.failed = !loaded && !quietFailure;
    state.loaded = state.loaded || loaded;
    if (loaded)
        state.again = state.againNow;
    // A failure of a request made before the backend came back is asked at once, its pauses afresh.
    const bool stale = std::exchange(state.backWhileAsking, false) && !loaded;
    scheduleNext(read, state);
    if ((loaded && state.again == Again::Doubtful && wasAgain != Again::Doubtful) || stale) {
        state.due = all.clock.elapsed();
        state.pause = 0;
    }
    armLater();
    if (wasFailed != state.failed && all.listener.missingChanged)
        all.listener.missingChanged();
    if (loaded && (wasFailed || wasAgain != state.again) && all.listener.loadedLater)
        all.listener.loadedLater(read);
}

// One read, unless the same read already waits for its answer. A background read waits in its own
// work, which a read staff ask for meanwhile, or a new login, gives up.
bool attempt(StartupRead read, int times, bool background)
{
    const int i = index(read);
    ReadState& before = reads().states[i];
    if (before.asking) {
        if (background || !before.background)
            return before.loaded;
        WriteLog(StartupDataName(read) + ": 다시 묻던 요청을 그만두고 새로 요청함");
        before.background->cancel();
    }
    before.asking = true;
    before.againNow = Again::No;
    before.backWhileAsking = false;
    before.due = -1;
    before.began = reads().clock.elapsed();
    const int mine = ++before.attempts;
    const int login = reads().logins;
    std::optional<BackgroundWork> work;
    if (background)
        work.emplace();
    before.background = work ? &*work : nullptr;

    // Given up (a logout, the end) or broken off by an error: the read no longer waits, nothing it
    // brought is taken, and it stays due at its pause.
    auto unanswered = qScopeGuard([i, mine, login] {
        ReadState& state = reads().states[i];
        if (state.attempts != mine || reads().logins != login)
            return;
        state.asking = false;
        state.background = nullptr;
        scheduleNext(static_cast<StartupRead>(i), state);
        armLater();
    });
    bool loaded = false;
    bool quick = true;
    for (int n = 0; n < times && !loaded && quick && !(work && work->cancelled()); ++n) {
        QElapsedTimer took;
        took.start();
        loaded = runLoader(read);
        quick = took.elapsed() < reads().schedule.quickFailureMs;
    }
    ReadState& after = reads().states[i];
    if (after.attempts != mine || reads().logins != login)
        return loaded;
    if (work && work->cancelled())
        return false;
    unanswered.dismiss();
    after.asking = false;
    after.background = nullptr;
    record(read, loaded, background);
    return loaded;
}

QStringList namesOf(const QList<StartupRead>& list)
{
    QStringList names;
    for (StartupRead read : list)
        names << StartupDataName(read);
    return names;
}

// Reads of the login that still wait when the main window opens: named to staff as missing until
// they load, as the later reads are.
void nameStillWaiting(const QList<StartupRead>& list)
{
    bool named = false;
    for (StartupRead read : list) {
        ReadState& state = reads().states[index(read)];
        named = named || (state.asking && !state.failed);
        state.failed = state.failed || state.asking;
    }
    if (named && reads().listener.missingChanged)
        reads().listener.missingChanged();
}

bool dueBy(const ReadState& state, qint64 moment)
{
    return pending(state) && !state.asking && state.due >= 0 && state.due <= moment;
}

// A later moment: every read that is due is asked once more, each in background work of its own,
// all at once: a read that waits for an answer holds up no other.
void runLaterReads()
{
    if (gShopID.isEmpty())
        return;
    const qint64 moment = reads().clock.elapsed() + kMomentMs;
    for (int i = 0; i < kReads; ++i) {
        if (dueBy(reads().states[i], moment))
            RunInBackground([i] { attempt(static_cast<StartupRead>(i), 1, true); });
    }
    armLater();
}

// A read asked again in the background that still waits for the answer to a request made while the
// backend was down: that request is given up (its answer is never taken) and the read is asked
// again with the others. Not the full list, whose transfer may be under way and take minutes.
void giveUpWaitingRead(StartupRead read, ReadState& state)
{
    if (read == StartupRead::Reservations || !pending(state) || !state.asking || !state.background
        || !state.background->waiting())
        return;
    state.background->cancel();
    ++state.attempts;
    state.asking = false;
    state.background = nullptr;
}

// The backend answers whole again after it was down: every read still asked again is asked at
// once, also one whose request made while the backend was down still waits, and its pauses start
// again from the first; the full list, when its request still waits, is asked again at once when
// that fails.
void askMissingAtOnce()
{
    Reads& all = reads();
    QStringList names;
    const qint64 now = all.clock.elapsed();
    for (int i = 0; i < kReads; ++i) {
        ReadState& state = all.states[i];
        giveUpWaitingRead(static_cast<StartupRead>(i), state);
        state.backWhileAsking = state.asking;
        if (!pending(state) || state.asking)
            continue;
        state.due = now;
        state.pause = 0;
        names << StartupDataName(static_cast<StartupRead>(i));
    }
    if (names.isEmpty())
        return;
    WriteLog("서버가 다시 응답함: 다시 불러올 정보: " + names.join(QStringLiteral(", ")));
    armLater();
}

} // namespace

const StartupRetrySchedule& StartupRetries()
{
    return reads().schedule;
}

void SetStartupRetrySchedule(const StartupRetrySchedule& schedule)
{
    reads().schedule = schedule;
}

bool LoadStartupData(StartupRead read)
{
    return attempt(read, qMax(1, reads().schedule.attemptsAtOnce), false);
}

void RefreshStartupData(StartupRead read, const std::function<void()>& done)
{
    RunInBackground([read, done] {
        attempt(read, qMax(1, reads().schedule.attemptsAtOnce), true);
        if (done && !RequestsCancelled())
            done();
    });
}

namespace {

void askAgain(StartupRead read, Again why)
{
    ReadState& state = reads().states[index(read)];
    if (state.asking) {
        state.againNow = why;
        return;
    }
    // A loader run outside a start-up read: what it brought is asked again all the same.
    const Again was = std::exchange(state.again, why);
    if (why == Again::Doubtful && was != Again::Doubtful)
        state.due = reads().clock.elapsed();
    else if (state.due < 0)
        scheduleNext(read, state);
    armLater();
}

} // namespace

struct LoginReads::Asked
{
    QList<StartupRead> waiting;     // asked, not ended
    QList<StartupRead> loaded;      // asked, and loaded
    std::function<void()> ended;    // while the login waits
};

LoginReads::LoginReads() : m_asked(std::make_shared<Asked>())
{
}

void LoginReads::ask(StartupRead read)
{
    m_asked->waiting.append(read);
    RunInBackground([read, asked = m_asked] {
        if (attempt(read, qMax(1, reads().schedule.attemptsAtOnce), true))
            asked->loaded.append(read);
        asked->waiting.removeOne(read);
        if (asked->ended)
            asked->ended();
    });
}

QList<StartupRead> LoginReads::wait(const std::function<void(const QStringList& names)>& waiting)
{
    QEventLoop loop;
    const auto look = [this, &loop, &waiting] {
        waiting(namesOf(m_asked->waiting));
        if (m_asked->waiting.isEmpty())
            loop.quit();
    };
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(reads().schedule.loginWaitMs);
    m_asked->ended = look;
    look();
    if (!m_asked->waiting.isEmpty())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_asked->ended = nullptr;
    nameStillWaiting(m_asked->waiting);
    return m_asked->loaded;
}

void AskStartupDataAgainLater(StartupRead read)
{
    askAgain(read, Again::Doubtful);
}

void AskStartupDataAgainQuietly(StartupRead read)
{
    askAgain(read, Again::Quietly);
}

bool StartupDataAskedAgain(StartupRead read)
{
    const ReadState& state = reads().states[index(read)];
    return state.failed || state.again == Again::Doubtful;
}

bool StartupDataUnknown(StartupRead read)
{
    const ReadState& state = reads().states[index(read)];
    return state.failed && !state.loaded;
}

QString StartupDataName(StartupRead read)
{
    static const std::array<QString, kReads> names{
        QStringLiteral("매장 정보"), QStringLiteral("매장 설정(POS·로봇·QR)"), QStringLiteral("쿠폰"),
        QStringLiteral("예약설정"),  QStringLiteral("직원"),                  QStringLiteral("좌석"),
        QStringLiteral("잔여 문자"), QStringLiteral("예약 목록")};
    return names[index(read)];
}

QStringList MissingStartupData()
{
    QStringList names;
    for (int i = 0; i < kReads; ++i) {
        if (reads().states[i].failed)
            names << StartupDataName(static_cast<StartupRead>(i));
    }
    return names;
}

QStringList UnknownStartupData(const QList<StartupRead>& list)
{
    QStringList names;
    for (StartupRead read : list) {
        if (StartupDataUnknown(read))
            names << StartupDataName(read);
    }
    return names;
}

void ForgetStartupData()
{
    Reads& all = reads();
    const bool hadFailed = !MissingStartupData().isEmpty();
    ++all.logins;
    for (int i = 0; i < kReads; ++i) {
        ReadState& state = all.states[i];
        if (state.background) {
            WriteLog(StartupDataName(static_cast<StartupRead>(i)) + ": 새 로그인: 다시 묻던 요청을 그만둠");
            state.background->cancel();
        }
        state = ReadState{};
    }
    if (all.later)
        all.later->stop();
    ForgetBackendAnswers();
    ForgetUnconfirmedReservationList();
    if (hadFailed && all.listener.missingChanged)
        all.listener.missingChanged();
}

void SetStartupReadsListener(const StartupReadsListener& listener)
{
    reads().listener = listener;
}
