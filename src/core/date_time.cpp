/*
 * Calendar helpers and a tick-based wait. Delay takes one reading of the tick, then runs short
 * nested event loops until the 32-bit elapsed time reaches the wanted span.
 */
#include "core/date_time.h"

#include "core/reply_wait.h"
#include "platform/clock.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

// The longest the wait sleeps between two readings of the tick.
constexpr int kPollMs = 10;

quint32 elapsedSince(int start)
{
    // Unsigned subtraction survives the wrap. For example, a start of 0xFFFFFFF0 and a current
    // tick of 0x10 give 0x20, which is 32 ms.
    return static_cast<quint32>(GetTickCountMS()) - static_cast<quint32>(start);
}

void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int LastDayOfMonth(const QDate& date)
{
    return date.isValid() ? date.daysInMonth() : 0;
}

QString GetWeekdayKor(const QDate& date)
{
    // Qt's dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the index minus one.
    static const QString names[] = {"월", "화", "수", "목", "금", "토", "일"};
    return date.isValid() ? names[date.dayOfWeek() - 1] : QString();
}

int GetTickCountMS()
{
    return static_cast<int>(static_cast<quint32>(CurrentClock().tick64()));
}

void Delay(int milliseconds)
{
    const int start = GetTickCountMS();
    // A zero or negative span returns at once, without stepping aside.
    if (milliseconds <= 0 || StepAsideInBackground(milliseconds))
        return;
    const auto wanted = static_cast<quint32>(milliseconds);
    // Each loop lasts at most kPollMs, so the tick is read again often and the wait ends close to
    // the wanted time.
    for (quint32 elapsed = elapsedSince(start); elapsed < wanted; elapsed = elapsedSince(start))
        runEventsFor(static_cast<int>(std::min<quint32>(wanted - elapsed, kPollMs)));
}
