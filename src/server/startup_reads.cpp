#include "server/startup_reads.h"

#include "core/login_values.h"
#include "server/admin_shop_list.h"
#include "server/coupon_loader.h"
#include "server/main_credit_labels.h"
#include "server/message_credit.h"
#include "server/reservation_cache.h"
#include "server/reservation_settings_loader.h"
#include "server/shop_switches_loader.h"
#include "server/staff_loader.h"
#include "server/table_loader.h"

#include <QElapsedTimer>
#include <QTimer>

#include <array>

namespace {

constexpr int kReads = 8;

struct ReadState
{
    bool loaded = false;    // a read worked since the login
    bool failed = false;    // the last read failed: asked again later
    bool asking = false;    // a read waits for its answer
};

struct Reads
{
    StartupRetrySchedule schedule;
    std::array<ReadState, kReads> states{};
    StartupReadsListener listener;
    QTimer* later = nullptr;
    int pause = 0;          // the index of the next pause in the schedule
    bool retrying = false;
};

Reads& reads()
{
    static Reads state;
    return state;
}

int index(StartupRead read)
{
    return static_cast<int>(read);
}

bool readCredit()
{
    bool arrived = false;
    const int credit = VMR_남은문자(&arrived);
    if (arrived)
        WriteMainCreditLabels(credit);
    return arrived;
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
        return readCredit();
    case StartupRead::Reservations:
        return Load_예약_전체();
    }
    return false;
}

bool anyFailed()
{
    for (const ReadState& state : reads().states) {
        if (state.failed)
            return true;
    }
    return false;
}

void retryFailed();

void scheduleLater()
{
    Reads& all = reads();
    if (!all.later) {
        all.later = new QTimer;
        all.later->setSingleShot(true);
        QObject::connect(all.later, &QTimer::timeout, [] { retryFailed(); });
    }
    if (all.later->isActive() || all.schedule.pausesMs.isEmpty())
        return;
    const int last = static_cast<int>(all.schedule.pausesMs.size()) - 1;
    all.later->start(all.schedule.pausesMs.value(qMin(all.pause, last)));
}

void record(StartupRead read, bool loaded)
{
    Reads& all = reads();
    ReadState& state = all.states[index(read)];
    const bool wasFailed = state.failed;
    state.failed = !loaded;
    state.loaded = state.loaded || loaded;
    if (wasFailed != state.failed && all.listener.missingChanged)
        all.listener.missingChanged();
    if (loaded && wasFailed && all.listener.loadedLater)
        all.listener.loadedLater(read);
    if (!anyFailed()) {
        all.pause = 0;
        if (all.later)
            all.later->stop();
    } else {
        scheduleLater();
    }
}

// One read, unless the same read already waits for its answer.
bool attempt(StartupRead read, int times)
{
    ReadState& state = reads().states[index(read)];
    if (state.asking)
        return state.loaded;
    state.asking = true;
    bool loaded = false;
    bool quick = true;
    for (int i = 0; i < times && !loaded && quick; ++i) {
        QElapsedTimer took;
        took.start();
        loaded = runLoader(read);
        quick = took.elapsed() < reads().schedule.quickFailureMs;
    }
    reads().states[index(read)].asking = false;
    record(read, loaded);
    return loaded;
}

// The later moment: every read that failed is asked once more, in the order of the login; the
// pause grows while one still fails.
void retryFailed()
{
    Reads& all = reads();
    if (all.retrying)
        return;
    all.retrying = true;
    ++all.pause;
    // A read that fails only at its time-out ends the round: the backend is not answering, and
    // the reads after it wait for the next moment rather than hold the screen in turn.
    for (int i = 0; i < kReads; ++i) {
        if (!reads().states[i].failed || gShopID.isEmpty())
            continue;
        QElapsedTimer took;
        took.start();
        if (!attempt(static_cast<StartupRead>(i), 1) && took.elapsed() >= reads().schedule.quickFailureMs)
            break;
    }
    reads().retrying = false;
    if (anyFailed())
        scheduleLater();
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
    return attempt(read, qMax(1, reads().schedule.attemptsAtOnce));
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
    const bool hadFailed = anyFailed();
    for (ReadState& state : all.states) {
        state.loaded = false;
        state.failed = false;
    }
    all.pause = 0;
    if (all.later)
        all.later->stop();
    if (hadFailed && all.listener.missingChanged)
        all.listener.missingChanged();
}

void SetStartupReadsListener(const StartupReadsListener& listener)
{
    reads().listener = listener;
}
