#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The shop's data the board runs on, read at login and by the start timer. A read that fails is
// asked again at once a few times; one that still fails is named to staff and asked again later,
// with a growing pause, until it loads. What did not load is unknown, not its default: the values
// keep what an earlier read brought, and whatever acts on them asks StartupDataUnknown first.
enum class StartupRead { ShopList, Switches, Coupons, Settings, Staff, Tables, Credit, Reservations };

struct StartupRetrySchedule
{
    // Reads in a row when a read is asked for (the first one included), while each fails quickly.
    int attemptsAtOnce = 3;
    // The pauses before the later reads of one read; the last one repeats.
    QList<int> pausesMs{30000, 60000, 120000, 300000, 600000};
    // A read that failed only after this long (a backend that does not answer) is asked again at
    // the later moments, not at once.
    int quickFailureMs = 2000;
    // How long a login waits for its reads before the main window opens: a read still waiting then
    // goes on in the background.
    int loginWaitMs = 5000;
    // While a login's bookings are awaited (its full list is not stored yet) or a short list waits
    // to be confirmed, the full list is asked again at least this often, counted from the start of
    // the ask before: its pauses grow no further.
    int awaitedListPauseMs = 30000;
};

// The schedule in force; tests set one without real waits.
const StartupRetrySchedule& StartupRetries();
void SetStartupRetrySchedule(const StartupRetrySchedule& schedule);

// Runs the read (its loader: Read_좌석 for the tables, ...), asked again at once as the schedule
// says. A read that still fails stays named and is asked again later. True when it loaded. Its waits hold staff's input as every read staff asked for does. A read asked for while
// the same read waits for its answer asks nothing and returns whether its data is known, unless
// the waiting one is a later read in the background: that one is given up and this one asked.
bool LoadStartupData(StartupRead read);
// The same read when staff did not ask for it (the credit's refresh, the start's full list), as
// background work (core/reply_wait.h): it holds neither the screen nor staff's input, goes on under
// any window and is given up at a logout. `done` runs when it has ended, loaded or not.
void RefreshStartupData(StartupRead read, const std::function<void()>& done = {});

// The reads of a login: each is asked at once in the background, in the order asked, so that none
// waits behind another that gets no answer. The login then waits for them, a few seconds at most.
class LoginReads
{
public:
    LoginReads();
    void ask(StartupRead read);
    // Waits, holding staff's input, until every read asked has ended or the schedule's login wait
    // has passed; `waiting` is told the names of those not ended yet, first at once and again
    // whenever one ends. A read still waiting then goes on in the background, and is named to staff
    // as missing until it has loaded. Returns the reads whose ask loaded by then.
    QList<StartupRead> wait(const std::function<void(const QStringList& names)>& waiting);

private:
    struct Asked;
    std::shared_ptr<Asked> m_asked;   // shared with the reads, which may end after the wait
};

// Each read that failed, or loaded what may not be the shop's whole data, is asked again on its
// own, with its own growing pause, in the background: later reads hold neither the screen nor
// staff's input, and go on under any window. The reads due at a moment are asked together, each in
// background work of its own: one that gets no answer holds up none of the others. As soon as the
// backend answers whole again after it was down as a whole (core/backend_return.h), every such read
// is asked at once, and its pauses start again from the first; a read that fails alone keeps its
// pauses, but for the full list while the board waits for it (the schedule's awaitedListPauseMs).

// Called by a loader while its start-up read runs it: what the read brought is taken, but may not
// be the shop's whole data (a list to be confirmed by the next read): the read is asked again, the
// first time at once in the background, then at the later moments, until it brings it whole. It
// is not named to staff as missing.
void AskStartupDataAgainLater(StartupRead read);
// Called by a loader while its start-up read runs it: the list the board runs on came empty, asked
// once more and empty again, which is the shop's answer (none), taken and shown so. The backend may
// have been starting, so the read is asked again at its pauses in the background, quietly: it is
// named to nobody, and a later ask that fails changes nothing for staff. A list that comes whole
// ends it.
void AskStartupDataAgainQuietly(StartupRead read);
// True while the read is asked again at the later moments: its last read failed, or loaded what
// its loader asked to be asked again (not an empty list asked again quietly).
bool StartupDataAskedAgain(StartupRead read);

// True while every read of the data since the login has failed: its values are not the shop's.
bool StartupDataUnknown(StartupRead read);
// The names staff know the reads by ("좌석", "예약설정", ...), of those whose last read failed, in
// the order of the login.
QStringList MissingStartupData();
QString StartupDataName(StartupRead read);
// The names of those among the reads whose data is unknown.
QStringList UnknownStartupData(const QList<StartupRead>& reads);

// A new login or a logout: nothing is known yet of its shop's data, nothing is missing, no later
// read waits, a later read still waiting for its answer is given up (its answer is never taken),
// and nothing is known of the backend's paths (core/backend_return.h). A reservation list that waited to be
// confirmed stays in the cache as it is.
void ForgetStartupData();

// What the program does when the missing reads change (the notice) and when a read that had
// failed has loaded, or whether it is asked again has changed (the board drawn again).
struct StartupReadsListener
{
    std::function<void()> missingChanged;
    std::function<void(StartupRead read)> loadedLater;
};
void SetStartupReadsListener(const StartupReadsListener& listener);
