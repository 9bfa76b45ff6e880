#include "shell/main_window.h"

#include "core/date_time.h"
#include "core/log.h"
#include "core/login_values.h"
#include "platform/clock.h"
#include "server/login_bookings.h"
#include "server/startup_reads.h"
#include "shell/shell_globals.h"

namespace {

constexpr int kStartDelayMs = 1000;
constexpr int kClockIntervalMs = 500;
// Clock ticks between two credit requests: 30 seconds.
constexpr int kTicksPerCredit = 60;

} // namespace

void frmMainMDI::startTimers()
{
    m_clockTicks = 0;
    Start_Timer = new QTimer(this);
    Start_Timer->setInterval(kStartDelayMs);
    // Due before the first activation's one-second wait ends (a coarse timer may fire up to 5 %
    // late), so that the board opened after the wait draws from the rebuilt cache.
    Start_Timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(Start_Timer, &QTimer::timeout, this, [this] { Start_Timer_Timer(); });
    Start_Timer->start();
    TimerClock = new QTimer(this);
    TimerClock->setInterval(kClockIntervalMs);
    QObject::connect(TimerClock, &QTimer::timeout, this, [this] { TimerClock_Timer(); });
    TimerClock->start();
}

// Rebuilds the reservation cache from its empty template and the backend's full list, once, in
// the background.
void frmMainMDI::Start_Timer_Timer()
{
    if (!Start_Timer->isActive())
        return;
    Start_Timer->stop();
    readShopBookings();
}

void frmMainMDI::ReadLoginBookings()
{
    AwaitLoginBookings();
    if (!Start_Timer->isActive())
        readShopBookings();
}

// Until the list is stored the board draws the cache only when it holds a list of this shop, said to
// be refreshed. A failed list keeps the cache as it was and is asked again until it loads; a list
// given up at a logout is asked again by the next login.
void frmMainMDI::readShopBookings()
{
    WriteLog(QStringLiteral("회원, 예약 Loading ... Start !!"));
    RefreshStartupData(StartupRead::Reservations, [] {
        gStartLoaded = true;
        WriteLog(QStringLiteral("회원, 예약 Loading ... End !!"));
    });
}

// The clock ("MM.dd (요) hh:mm") on every tick; the credit on every 60th, in the background. While
// no shop is logged in no credit is asked for, and a read without a credit keeps the labels as
// they are (and is named to staff until one loads).
void frmMainMDI::TimerClock_Timer()
{
    const QDateTime now = CurrentClock().now();
    lblClock->setText(now.toString(QStringLiteral("MM.dd")) + " (" + GetWeekdayKor(now.date()) + ") "
                      + now.toString(QStringLiteral("HH:mm")));
    if (++m_clockTicks < kTicksPerCredit)
        return;
    m_clockTicks = 0;
    if (gShopID.isEmpty())
        return;
    RefreshStartupData(StartupRead::Credit);
}
