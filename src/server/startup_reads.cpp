#include "server/startup_reads.h"

#include "core/log.h"
#include "core/login_values.h"
#include "core/reply_wait.h"
#include "core/backend_return.h"
#include "server/admin_shop_list.h"
#include "server/coupon_loader.h"
#include "server/main_credit_labels.h"
#include "server/reservation_cache.h"
#include "server/reservation_settings_loader.h"
#include "server/shop_switches_loader.h"
#include "server/staff_loader.h"
#include "server/table_loader.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>

#include <array>
#include <optional>
#include <utility>

namespace {

constexpr int kReads = 8;
// A later moment asks the reads due within this long of it too, so that those that fail quickly go
// before one that runs into its time-out.
constexpr int kMomentMs = 1000;

struct ReadState
{
    bool loaded = false;        // a read worked since the login
    bool failed = false;        // the last read failed: named to staff, asked again later
    bool askAgain = false;      // the last read loaded what may not be whole: asked again later
    bool askAgainNow = false;   // the loader of the read that waits asked so
    bool slow = false;          // the last read failed only at its time-out
    bool asking = false;        // a read waits for its answer
    bool backWhileAsking = false;   // the backend came back while it waited: a failure is stale
    BackgroundWork* background = nullptr;   // the work it waits in, when staff did not ask for it
    int attempts = 0;           // reads begun: only the latest decides
    int pause = 0;              // the index of the pause before its next later read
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
    bool retrying = false;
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
    return state.failed || state.askAgain;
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

void scheduleNext(ReadState& state)
{
    const QList<int>& pauses = reads().schedule.pausesMs;
    if (!pending(state) || pauses.isEmpty()) {
        state.pause = 0;
        state.due = -1;
        return;
    }
    const int at = qMin(state.pause, static_cast<int>(pauses.size()) - 1);
    state.due = reads().clock.elapsed() + pauses[at];
    state.pause = at + 1;
}

void record(StartupRead read, bool loaded, bool slow)
{
    Reads& all = reads();
    ReadState& state = all.states[index(read)];
    const bool wasFailed = state.failed;
    const bool wasAskedAgain = state.askAgain;
    state.failed = !loaded;
    state.loaded = state.loaded || loaded;
    state.slow = !loaded && slow;
    if (loaded)
        state.askAgain = state.askAgainNow;
    // A failure of a request made before the backend came back is asked at once, its pauses afresh.
    const bool stale = std::exchange(state.backWhileAsking, false) && !loaded;
    scheduleNext(state);
    if ((loaded && state.askAgain && !wasAskedAgain) || stale) {
        state.due = all.clock.elapsed();
        state.pause = 0;
    }
    armLater();
    if (wasFailed != state.failed && all.listener.missingChanged)
        all.listener.missingChanged();
    if (loaded && (wasFailed || wasAskedAgain != state.askAgain) && all.listener.loadedLater)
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
    before.askAgainNow = false;
    before.backWhileAsking = false;
    before.due = -1;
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
        scheduleNext(state);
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
    record(read, loaded, !quick);
    return loaded;
}

// The due read to ask next, of those not yet asked at this moment: those that failed quickly
// first, in the order of the login, then those that ran into their time-out; -1 when none is.
int nextDue(const std::array<bool, kReads>& asked)
{
    const qint64 now = reads().clock.elapsed() + kMomentMs;
    for (const bool slow : {false, true}) {
        for (int i = 0; i < kReads; ++i) {
            const ReadState& state = reads().states[i];
            if (!asked[i] && pending(state) && !state.asking && state.due >= 0 && state.due <= now && state.slow == slow)
                return i;
        }
    }
    return -1;
}

// A later moment: every read that is due is asked once more in the background, each on its own,
// one after the other; a moment that comes while they run waits for them.
void runLaterReads()
{
    Reads& all = reads();
    if (all.retrying || gShopID.isEmpty())
        return;
    all.retrying = true;
    RunInBackground([] {
        const auto done = qScopeGuard([] {
            reads().retrying = false;
            armLater();
        });
        const int login = reads().logins;
        std::array<bool, kReads> asked{};
        for (int next = nextDue(asked); next >= 0 && reads().logins == login && !gShopID.isEmpty();
             next = nextDue(asked)) {
            asked[next] = true;
            attempt(static_cast<StartupRead>(next), 1, true);
        }
    });
}

// The backend answers whole again after it was down: every read still asked again is asked at
// once, and its pauses start again from the first; one still waiting for an answer to a request
// made while the backend was down is asked again at once when that fails.
void askMissingAtOnce()
{
    Reads& all = reads();
    QStringList names;
    const qint64 now = all.clock.elapsed();
    for (int i = 0; i < kReads; ++i) {
        ReadState& state = all.states[i];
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

void AskStartupDataAgainLater(StartupRead read)
{
    ReadState& state = reads().states[index(read)];
    if (state.asking) {
        state.askAgainNow = true;
        return;
    }
    // A loader run outside a start-up read: what it brought is asked again all the same.
    const bool wasAskedAgain = std::exchange(state.askAgain, true);
    if (!wasAskedAgain)
        state.due = reads().clock.elapsed();
    else if (state.due < 0)
        scheduleNext(state);
    armLater();
}

bool StartupDataAskedAgain(StartupRead read)
{
    return pending(reads().states[index(read)]);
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
