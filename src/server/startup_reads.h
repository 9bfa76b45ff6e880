#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The shop's data the board runs on, read at login and by the start timer. A read that fails is
// asked again at once a few times; one that still fails is named to staff and asked again later,
// with a growing pause, until it loads. What did not load is unknown, not its default: the values
// keep what an earlier read brought, and whatever acts on them asks StartupDataUnknown first.
enum class StartupRead { ShopList, Switches, Coupons, Settings, Staff, Tables, Credit, Reservations };

struct StartupRetrySchedule
{
    // Reads in a row when a read is asked for (the first one included), while each fails quickly.
    int attemptsAtOnce = 3;
    // The pauses before the later reads; the last one repeats.
    QList<int> pausesMs{30000, 60000, 120000, 300000, 600000};
    // A read that failed only after this long (a backend that does not answer) is asked again at
    // the later moments, not at once, and ends a later round: the screen is not held for the
    // time-out again and again.
    int quickFailureMs = 2000;
};

// The schedule in force; tests set one without real waits.
const StartupRetrySchedule& StartupRetries();
void SetStartupRetrySchedule(const StartupRetrySchedule& schedule);

// Runs the read (its loader: Read_좌석 for the tables, ...), asked again at once as
// the schedule says. A read that still fails stays named and is asked again later. True when it
// loaded. A read asked for while the same read waits for its answer asks nothing and returns
// whether its data is known.
bool LoadStartupData(StartupRead read);

// True while every read of the data since the login has failed: its values are not the shop's.
bool StartupDataUnknown(StartupRead read);
// The names staff know the reads by ("좌석", "예약설정", ...), of those whose last read failed, in
// the order of the login.
QStringList MissingStartupData();
QString StartupDataName(StartupRead read);
// The names of those among the reads whose data is unknown.
QStringList UnknownStartupData(const QList<StartupRead>& reads);

// A new login: nothing is known yet of its shop's data, nothing is missing, no later read waits.
void ForgetStartupData();

// What the program does when the missing reads change (the notice) and when a read that had
// failed has loaded (the board drawn again).
struct StartupReadsListener
{
    std::function<void()> missingChanged;
    std::function<void(StartupRead read)> loadedLater;
};
void SetStartupReadsListener(const StartupReadsListener& listener);
