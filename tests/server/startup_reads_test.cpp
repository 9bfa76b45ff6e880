// The shop's start-up data against the stand-in: a read that fails is asked again until it loads,
// staff are told once, and what did not load keeps what an earlier read brought.
#include "core/backend_reads.h"
#include "core/backend_request.h"
#include "core/login_values.h"
#include "core/win_http.h"
#include "server/login_bookings.h"
#include "server/reservation_cache.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"
#include "support/log_entries.h"
#include "support/program_dir.h"
#include "support/queued_input.h"
#include "support/request_limit.h"
#include "support/silent_backend.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

struct ReadUnderTest
{
    const char* name;
    StartupRead read;
    QString path;          // the endpoint whose answers are spoiled
    QString firstCloser;   // a list cut after its last record's first field fails: that field
                           // closes so; empty where the record is then left out alone, or for a record
    bool emptyAskedAgain;  // an empty answer is asked again at once (the next, whole, stands)
    bool cutRecordFails = false; // the last record cut after its number is evident (a record without
                                 // its closer, or a reservation without the fields it carries)
};

const QList<ReadUnderTest> kReads = {
    {"shop list", StartupRead::ShopList, "/bestAdmin/memberloading.php", "]ID", true},
    {"switches", StartupRead::Switches, "/bestAdmin/memberstate.php", "", true},
    {"coupons", StartupRead::Coupons, "/vbPHP/couponload.php", "]num", true, true},
    {"settings", StartupRead::Settings, "/program/zzimloading.php", "", true},
    {"staff", StartupRead::Staff, "/program/shopmanagerloading.php", "", true},
    {"tables", StartupRead::Tables, "/program/qrtableloading.php", "", true},
    {"credit", StartupRead::Credit, "/program/alramsavingLoading.php", "", true},
    {"reservations", StartupRead::Reservations, "/vbPHP/zzimorderload.php", "]num", false, true},
};

enum class Spoil { Whole, CutInField, CutBetweenRecords, Empty, Status500, Dropped };

const QList<std::pair<Spoil, const char*>> kSpoils = {
    {Spoil::Whole, "whole"},     {Spoil::CutInField, "cut inside a field"},
    {Spoil::CutBetweenRecords, "cut between records"}, {Spoil::Empty, "empty"},
    {Spoil::Status500, "500"},   {Spoil::Dropped, "dropped"},
};

// The answer of that kind made from the whole one; none where the kind has no records.
std::optional<StandinReply> spoiled(const QString& whole, Spoil spoil, const ReadUnderTest& r)
{
    switch (spoil) {
    case Spoil::Whole:
        return StandinReply::text(whole);
    case Spoil::CutInField:
        return StandinReply::text(whole.left(whole.lastIndexOf('[') + 1));
    case Spoil::CutBetweenRecords:
        if (r.firstCloser.isEmpty())
            return std::nullopt;
        return StandinReply::text(whole.left(whole.lastIndexOf(r.firstCloser) + r.firstCloser.size()));
    case Spoil::Empty:
        return StandinReply::text("");
    case Spoil::Status500:
        return StandinReply::text("<html><body>Internal Server Error</body></html>", 500);
    case Spoil::Dropped:
        return StandinReply::drop();
    }
    return std::nullopt;
}

// The request poll's ask, its answer judged as the poll judges it (which tells the backend's return
// how the path answered).
void askPoll()
{
    const BackendRead& read = reads::TableRequests();
    HttpOutcome outcome = HttpOutcome::Failed;
    int status = 0;
    const QString answer = BackendRequest("poll ... ", read).send(&outcome, &status);
    read.judge(answer, outcome, status);
}

// What a logged-in program asks the backend meanwhile, at a hundredth of its pace: the request
// poll every 15 s and the credit's refresh every 30 s.
class RunningProgram
{
public:
    RunningProgram()
    {
        m_poll.setInterval(150);
        QObject::connect(&m_poll, &QTimer::timeout, &askPoll);
        m_credit.setInterval(300);
        QObject::connect(&m_credit, &QTimer::timeout, [] { RefreshStartupData(StartupRead::Credit); });
        m_poll.start();
        m_credit.start();
    }

private:
    QTimer m_poll;
    QTimer m_credit;
};

class StartupReads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.0.mdb"));
        SetStartupRetrySchedule({1, {1, 2, 4}});
        SetStartupReadsListener({[this] { told.append(MissingStartupData()); },
                                 [this](StartupRead read) { loadedLater.append(read); }});
    }

    void forgetValues()
    {
        gShopTel = "old";
        gPosKind = 99;
        gRobotUse = !robotUse();
        gCoupon.clear();
        gSchHour = {0, 0};
        gStaff.clear();
        gStaffCount = 0;
        gSeat.clear();
        gSeatCount = 0;
    }

    bool robotUse() { return backend.shop().memberState.value("robotUSE") == "Y"; }

    int tablesInUse()
    {
        int count = 0;
        for (const StandinRecord& table : backend.shop().tables)
            count += table.value("tableYN") == "Y";
        return count;
    }

    // Whether the values of the read are the shop's.
    bool holdsTheShops(StartupRead read)
    {
        const ShopState& shop = backend.shop();
        switch (read) {
        case StartupRead::ShopList:
            return gShopTel == shop.account.value("tel");
        case StartupRead::Switches:
            return gPosKind != 99 && gRobotUse == robotUse();
        case StartupRead::Coupons:
            return gCoupon.size() == shop.coupons.size();
        case StartupRead::Settings:
            return gSchHour[1] == shop.settings.value("ZZimScheduleScaleB1").toInt();
        case StartupRead::Staff:
            return gStaffCount == shop.staff.size() && gStaffCount > 0;
        case StartupRead::Tables:
            return gSeatCount == tablesInUse() && gSeatCount > 0;
        case StartupRead::Credit:
        case StartupRead::Reservations:
            return true;
        }
        return false;
    }

    // The credit's refresh as the clock asks it, in the background, waited for; whether it is to
    // load.
    void refreshCredit(bool loads = true)
    {
        bool done = false;
        RefreshStartupData(StartupRead::Credit, [&done] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 10000));
        EXPECT_EQ(MissingStartupData().contains(StartupDataName(StartupRead::Credit)), !loads);
    }

    // The whole answer of the read, asked as the program asked it.
    QString wholeAnswer(const ReadUnderTest& r)
    {
        EXPECT_TRUE(LoadStartupData(r.read)) << r.name;
        const StandinRequest asked = backend->requestsTo(r.path).last();
        return GetWinHttp(backend->baseUrl() + r.path, QString::fromUtf8(asked.body));
    }

    TempProgramDir dir;
    StandinFixture backend;
    QList<QStringList> told;
    QList<StartupRead> loadedLater;
};

} // namespace

// The first answer spoiled, the later ones whole: the read loads, with the shop's values; staff
// were told once, by name, and the notice went when it loaded.
TEST_F(StartupReads, AReadThatFailedIsAskedAgainUntilItLoads)
{
    for (const ReadUnderTest& r : kReads) {
        const QString whole = wholeAnswer(r);
        ASSERT_FALSE(whole.isEmpty()) << r.name;
        for (const auto& [spoil, spoilName] : kSpoils) {
            const std::optional<StandinReply> first = spoiled(whole, spoil, r);
            if (!first)
                continue;
            SCOPED_TRACE(std::string(r.name) + ", " + spoilName);
            ForgetStartupData();
            forgetValues();
            told.clear();
            loadedLater.clear();
            backend->scriptSequence(r.path, {*first});
            // A doubtful first answer (blank, a list cut between records) is asked again at once, and
            // the whole second answer stands; what is evident fails.
            const bool evident = spoil == Spoil::CutInField || spoil == Spoil::Status500 || spoil == Spoil::Dropped;
            const bool failed = evident || (spoil == Spoil::Empty && !r.emptyAskedAgain)
                             || (spoil == Spoil::CutBetweenRecords && r.cutRecordFails);

            EXPECT_EQ(LoadStartupData(r.read), !failed);
            if (failed) {
                EXPECT_EQ(told, QList<QStringList>{{StartupDataName(r.read)}});
                EXPECT_TRUE(StartupDataUnknown(r.read));
                ASSERT_TRUE(QTest::qWaitFor([] { return MissingStartupData().isEmpty(); }, 10000));
                EXPECT_EQ(loadedLater, QList<StartupRead>{r.read});
            }
            EXPECT_EQ(told.size(), failed ? 2 : 0);
            EXPECT_TRUE(told.isEmpty() || told.last().isEmpty());
            EXPECT_FALSE(StartupDataUnknown(r.read));
            EXPECT_TRUE(holdsTheShops(r.read));
        }
        backend->clearScripts();
    }
}

// Every answer spoiled, longer than any retry: the values keep what an earlier read brought, the
// read stays named (told once), and it is asked again later with a growing pause.
TEST_F(StartupReads, AReadThatKeepsFailingKeepsWhatItHadAndStaysNamed)
{
    SetStartupRetrySchedule({2, {1, 2}});
    for (const ReadUnderTest& r : kReads) {
        SCOPED_TRACE(r.name);
        ForgetStartupData();
        forgetValues();
        ASSERT_TRUE(LoadStartupData(r.read));
        told.clear();
        backend->clearRequests();
        backend->script(r.path, StandinReply::drop());

        EXPECT_FALSE(LoadStartupData(r.read));
        EXPECT_EQ(backend->requestsTo(r.path).size(), 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(r.path).size() >= 6; }, 10000));
        EXPECT_EQ(told, QList<QStringList>{{StartupDataName(r.read)}});
        EXPECT_EQ(MissingStartupData(), QStringList{StartupDataName(r.read)});
        EXPECT_FALSE(StartupDataUnknown(r.read));
        EXPECT_TRUE(holdsTheShops(r.read));
        EXPECT_TRUE(loadedLater.isEmpty());
        backend->clearScripts();
    }
    // Nothing loaded since the login: the data is unknown, not its defaults.
    ForgetStartupData();
    backend->script("/program/zzimloading.php", StandinReply::drop());
    EXPECT_FALSE(LoadStartupData(StartupRead::Settings));
    EXPECT_TRUE(StartupDataUnknown(StartupRead::Settings));
    EXPECT_EQ(gSchHour, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(UnknownStartupData({StartupRead::Settings, StartupRead::Tables}), QStringList{"예약설정"});
}

// The pause grows: after the first later read, the next waits for the next pause.
TEST_F(StartupReads, ThePauseBeforeTheNextReadGrows)
{
    SetStartupRetrySchedule({1, {1, 60000}});
    backend->script("/program/qrtableloading.php", StandinReply::drop());
    EXPECT_FALSE(LoadStartupData(StartupRead::Tables));
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo("/program/qrtableloading.php").size() == 2; }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(backend->requestsTo("/program/qrtableloading.php").size(), 2);
    // A read that loads ends the schedule; the next failure starts it from its first pause.
    backend->clearScripts();
    EXPECT_TRUE(LoadStartupData(StartupRead::Tables));
    EXPECT_TRUE(MissingStartupData().isEmpty());
}

// A read asked for while the same read waits for its answer asks nothing more.
TEST_F(StartupReads, AReadDuringItsOwnWaitAsksNothing)
{
    backend->script("/program/shopmanagerloading.php", StandinReply::drop().after(300));
    bool inner = true;
    QTimer::singleShot(50, [&inner] { inner = LoadStartupData(StartupRead::Staff); });
    EXPECT_FALSE(LoadStartupData(StartupRead::Staff));
    EXPECT_FALSE(inner);
    EXPECT_EQ(backend->requestsTo("/program/shopmanagerloading.php").size(), 1);
}

// A read that runs into its time-out is not asked again at once, and keeps no other read from
// being asked: at the later moment the three are asked together, and the settings and tables load
// while the shop list still waits for its answer. Each fails alone (a whole answer comes between).
TEST_F(StartupReads, EachReadIsAskedAgainOnItsOwnWhileOneTimesOut)
{
    const int limitMs = 2000;
    const ShortRequestLimit limit(limitMs);
    SetStartupRetrySchedule({3, {1500, 600000}, 500});
    const QString shopList = "/bestAdmin/memberloading.php";
    const QString settings = "/program/zzimloading.php";
    const QString tables = "/program/qrtableloading.php";
    backend->script(shopList, StandinReply::text("").after(600000));
    backend->scriptSequence(settings, {StandinReply::drop(), StandinReply::drop(), StandinReply::drop()});
    backend->scriptSequence(tables, {StandinReply::drop(), StandinReply::drop(), StandinReply::drop()});
    for (StartupRead read : {StartupRead::ShopList, StartupRead::Settings, StartupRead::Tables}) {
        EXPECT_FALSE(LoadStartupData(read));
        ASSERT_TRUE(LoadStartupData(StartupRead::Credit));
    }
    EXPECT_EQ(backend->requestsTo(shopList).size(), 1);
    EXPECT_EQ(backend->requestsTo(settings).size(), 3);

    ASSERT_TRUE(QTest::qWaitFor([] { return !StartupDataUnknown(StartupRead::Settings) && !StartupDataUnknown(StartupRead::Tables); },
                                10000));
    EXPECT_EQ(backend->requestsTo(shopList).size(), 2);
    EXPECT_EQ(MissingStartupData(), QStringList{StartupDataName(StartupRead::ShopList)});
    EXPECT_TRUE(holdsTheShops(StartupRead::Settings));
    EXPECT_TRUE(holdsTheShops(StartupRead::Tables));
    EXPECT_EQ(backend->requestsTo(settings).size(), 4);
    // Its time-out passes: it waits for its next pause.
    QTest::qWait(limitMs + 500);
    EXPECT_EQ(MissingStartupData(), QStringList{StartupDataName(StartupRead::ShopList)});
    EXPECT_EQ(backend->requestsTo(shopList).size(), 2);
}

// Reads the backend leaves silent at their later moment (the time-out at a fifth of its length)
// are asked together: each goes out while the others wait, none behind another's time-out. The
// backend's first whole answer after they timed out asks them all at once again, and they load.
TEST_F(StartupReads, ReadsWaitingOnSilenceDoNotQueueBehindOneAnother)
{
    const int limitMs = 2000;
    const ShortRequestLimit limit(limitMs);
    SetStartupRetrySchedule({1, {300, 600000}, 100});
    const QList<const ReadUnderTest*> silent = {&kReads[0], &kReads[2], &kReads[3], &kReads[4], &kReads[5]};
    for (const ReadUnderTest* r : silent)
        backend->scriptSequence(r->path, {StandinReply::drop(), StandinReply::text("").after(600000)});
    for (const ReadUnderTest* r : silent)
        EXPECT_FALSE(LoadStartupData(r->read)) << r->name;
    const auto askedTwice = [&] {
        int count = 0;
        for (const ReadUnderTest* r : silent)
            count += backend->requestsTo(r->path).size() == 2;
        return count;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return askedTwice() > 0; }, 10000));
    // Far less than one time-out: one after another, they would go out a time-out apart.
    EXPECT_TRUE(QTest::qWaitFor([&] { return askedTwice() == silent.size(); }, limitMs / 2)) << askedTwice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return LogEntries().filter("(시간 초과)").size() == silent.size(); }, 10000));

    refreshCredit();
    ASSERT_TRUE(QTest::qWaitFor([] { return MissingStartupData().isEmpty(); }, 10000)) << MissingStartupData().join(",").toStdString();
    for (const ReadUnderTest* r : silent) {
        EXPECT_EQ(backend->requestsTo(r->path).size(), 3) << r->name;
        EXPECT_TRUE(holdsTheShops(r->read)) << r->name;
    }
}

// The backend down as a whole (no answer, a gateway's 503, its own 500, error pages, on every path)
// and back: at its first whole answer (here the credit's refresh) every read still missing is asked
// at once, long before its later moment. A read that fails while the others answer whole fails
// alone, and so do two that each fail between whole answers: they wait for their moments.
TEST_F(StartupReads, TheFirstAnswerOfABackendBackAsksEveryMissingReadAtOnce)
{
    struct Case
    {
        const char* name;
        StandinReply failure;
        QList<StartupRead> failing;   // of the settings and the tables, read in this order
        bool wholeBetween;            // the staff load whole before each of the two
        bool askedAtOnce;
    };
    const StandinReply dropped = StandinReply::drop();
    const StandinReply status500 = StandinReply::text("<html>Internal Server Error</html>", 500);
    const QList<StartupRead> both = {StartupRead::Settings, StartupRead::Tables};
    const QList<Case> cases = {
        {"no answer", dropped, both, false, true},
        {"a gateway's 503", StandinReply::text("<html>Service Unavailable</html>", 503), both, false, true},
        {"the script's 500", status500, both, false, true},
        {"an error page with the status 200", StandinReply::text("<b>Fatal error</b>: Uncaught mysqli_sql_exception"),
         both, false, true},
        {"one read dropped", dropped, {StartupRead::Tables}, false, false},
        {"one read's 500", status500, {StartupRead::Tables}, false, false},
        {"two reads, each between whole answers", dropped, both, true, false},
    };
    const auto path = [](StartupRead read) {
        return read == StartupRead::Settings ? QStringLiteral("/program/zzimloading.php") : QStringLiteral("/program/qrtableloading.php");
    };
    SetStartupRetrySchedule({1, {600000}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetStartupData();
        forgetValues();
        ASSERT_TRUE(LoadStartupData(StartupRead::Credit));
        for (StartupRead read : c.failing)
            backend->script(path(read), c.failure);
        for (StartupRead read : {StartupRead::Settings, StartupRead::Tables}) {
            if (c.wholeBetween) {
                ASSERT_TRUE(LoadStartupData(StartupRead::Staff));
            }
            EXPECT_EQ(LoadStartupData(read), !c.failing.contains(read));
        }
        backend->clearScripts();
        backend->clearRequests();

        refreshCredit();
        EXPECT_EQ(QTest::qWaitFor([] { return MissingStartupData().isEmpty(); }, 2000), c.askedAtOnce);
        for (StartupRead read : c.failing) {
            EXPECT_EQ(backend->requestsTo(path(read)).size(), c.askedAtOnce ? 1 : 0);
            EXPECT_EQ(holdsTheShops(read), c.askedAtOnce);
        }
    }
}

// The backend is back, but a read still fails at once: its pauses start again from the first, not
// from the long one the outage had reached.
TEST_F(StartupReads, AReadThatStillFailsWhenTheBackendIsBackStartsItsPausesAgain)
{
    SetStartupRetrySchedule({1, {300, 600000}});
    const QString settings = "/program/zzimloading.php";
    const QString tables = "/program/qrtableloading.php";
    backend->script(settings, StandinReply::drop());
    backend->script(tables, StandinReply::drop());
    EXPECT_FALSE(LoadStartupData(StartupRead::Settings));
    EXPECT_FALSE(LoadStartupData(StartupRead::Tables));
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(tables).size() == 2; }, 5000));
    // Far off now. The backend is back, with one more error of its own for the tables.
    backend->clearScripts();
    backend->scriptSequence(tables, {StandinReply::text("<html>Internal Server Error</html>", 500)});
    refreshCredit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(tables).size() == 3; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([] { return MissingStartupData().isEmpty(); }, 2000));
    EXPECT_EQ(backend->requestsTo(tables).size(), 4);
}

// An outage of the backend's database, a 500 on every path from the login on, while the program
// polls and refreshes its credit: ended once the reads have reached a pause of ten minutes, after
// one later ask or after three. Every read is back at the backend's first whole answer, each asked
// once: long before its own pause would bring it, and within a minute on any machine.
TEST_F(StartupReads, EveryReadIsBackWithinAMinuteOfTheEndOfAnOutageOf500s)
{
    const StandinReply failure = StandinReply::text("<html><body>Internal Server Error</body></html>", 500);
    struct Case
    {
        const char* name;
        StartupRetrySchedule schedule;
        int outageMs;
    };
    const QList<Case> cases = {
        {"after one later ask", {3, {300, 600000}, 100}, 1500},
        {"after three later asks", {3, {300, 600, 1200, 600000}, 100}, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStartupRetrySchedule(c.schedule);
        ForgetStartupData();
        forgetValues();
        backend->script(reads::TableRequests().path, failure);
        for (const ReadUnderTest& r : kReads)
            backend->script(r.path, failure);
        for (const ReadUnderTest& r : kReads)
            EXPECT_FALSE(LoadStartupData(r.read)) << r.name;
        const RunningProgram running;
        QTest::qWait(c.outageMs);
        ASSERT_EQ(MissingStartupData().size(), kReads.size());

        const qsizetype backNotes = LogEntries().filter("서버가 다시 응답함").size();
        backend->clearScripts();
        backend->clearRequests();
        ASSERT_TRUE(QTest::qWaitFor([] { return MissingStartupData().isEmpty(); }, 60000));
        EXPECT_EQ(LogEntries().filter("서버가 다시 응답함").size(), backNotes + 1);
        for (const ReadUnderTest& r : kReads)
            EXPECT_TRUE(holdsTheShops(r.read)) << r.name;
        for (const ReadUnderTest& r : kReads.mid(3, 3))
            EXPECT_EQ(backend->requestsTo(r.path).size(), 1) << r.name;
    }
}

// Reads that fail alone, their endpoint (the shop list) dropping the connection or silent while
// the rest answers whole, with the program polling and refreshing its credit: each is asked at its
// own pauses only, three short ones and a long one: three times after the login's asks, none
// before the three pauses have passed, and no fourth time.
TEST_F(StartupReads, AReadFailingAloneIsAskedOnlyAtItsPauses)
{
    const int limitMs = 1500;
    const ShortRequestLimit limit(limitMs);
    const QList<int> pauses = {300, 600, 1200, 600000};
    SetStartupRetrySchedule({3, pauses, 100});
    struct Failure
    {
        const char* name;
        StandinReply reply;
        int loginAsks;   // asked at once while it fails quickly
    };
    const QList<Failure> failures = {
        {"dropped", StandinReply::drop(), 3},
        {"silent", StandinReply::text("").after(600000), 1},
    };
    const QString shopList = "/bestAdmin/memberloading.php";
    // The switches are read after the shop's entry in the shop list.
    const QList<StartupRead> failing = {StartupRead::ShopList, StartupRead::Switches};
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        ForgetStartupData();
        forgetValues();
        backend->clearRequests();
        backend->script(shopList, failure.reply);
        QElapsedTimer sinceLogin;
        sinceLogin.start();
        for (const ReadUnderTest& r : kReads)
            EXPECT_EQ(LoadStartupData(r.read), !failing.contains(r.read)) << r.name;
        const qsizetype asks = (failure.loginAsks + 3) * failing.size();
        {
            const RunningProgram running;
            ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(shopList).size() >= asks; }, 60000))
                << backend->requestsTo(shopList).size();
            EXPECT_GE(sinceLogin.elapsed(), pauses[0] + pauses[1] + pauses[2]);
            QTest::qWait(limitMs + 1000);
        }
        EXPECT_EQ(backend->requestsTo(shopList).size(), asks);
        EXPECT_EQ(MissingStartupData(), UnknownStartupData(failing));
        EXPECT_GE(backend->requestsTo(reads::TableRequests().path).size(), 10);
        backend->clearScripts();
    }
}

// The full list failing alone (a 500 while the rest answers whole) while the board waits for it: a
// login's bookings, or the confirmation of a short list. Its pauses grow no further than its short
// one, counted from the start of the ask before: it is asked again and again where a read failing
// alone waits its long pause after two asks, and it is stored as soon as the backend answers it.
TEST_F(StartupReads, TheListTheBoardWaitsForIsAskedAgainAtItsShortPauseUntilItComes)
{
    const QString list = "/vbPHP/zzimorderload.php";
    const QString whole = wholeAnswer(kReads[7]);
    const qsizetype counted = whole.indexOf("allcount[") + 9;
    const int allcount = whole.mid(counted, whole.indexOf(']', counted) - counted).toInt();
    const QString shortOne = QString(whole).replace("allcount[" + QString::number(allcount) + "]",
                                                    "allcount[" + QString::number(allcount + 1) + "]");
    SetStartupRetrySchedule({1, {100, 600000}, 100, 5000, 200});
    struct Case
    {
        const char* name;
        bool shortFirst;
    };
    for (const Case& c : {Case{"a login's bookings", false}, Case{"a short list's confirmation", true}}) {
        SCOPED_TRACE(c.name);
        ForgetStartupData();
        AwaitLoginBookings();
        backend->clearScripts();
        backend->clearRequests();
        if (c.shortFirst) {
            backend->script(list, StandinReply::text(shortOne));
            ASSERT_TRUE(LoadStartupData(StartupRead::Reservations));
            ASSERT_TRUE(ReservationListUnconfirmed());
        }
        backend->script(list, StandinReply::text("<html><body>Internal Server Error</body></html>", 500));
        const RunningProgram running;
        if (!c.shortFirst)
            RefreshStartupData(StartupRead::Reservations);
        ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(list).size() >= 6; }, 20000))
            << backend->requestsTo(list).size();
        EXPECT_TRUE(LoginBookingsAwaited() != c.shortFirst);
        EXPECT_TRUE(ReservationListUnconfirmed() == c.shortFirst);

        backend->clearScripts();
        if (c.shortFirst)
            backend->script(list, StandinReply::text(shortOne));
        EXPECT_TRUE(QTest::qWaitFor([] { return !LoginBookingsAwaited() && !ReservationListUnconfirmed(); }, 20000));
        EXPECT_TRUE(MissingStartupData().isEmpty());
    }
}

// A shop without staff, or without a table (the list asked once more when empty, and empty again),
// is the shop's answer: the list is emptied and named to nobody. An empty list is asked again at
// the read's pauses all the same, quietly: neither an empty answer again nor a failed ask is named.
// Tables that are all out of use are a whole answer, not asked again.
TEST_F(StartupReads, AShopWithoutStaffOrTablesIsAnsweredSoAndAskedAgainQuietly)
{
    SetStartupRetrySchedule({3, {20, 40}});
    struct Case
    {
        const char* name;
        StartupRead read;
        QString path;
        QString answer;
        bool askedAgain;
    };
    const QString staff = "/program/shopmanagerloading.php";
    const QString tables = "/program/qrtableloading.php";
    const QList<Case> cases = {
        {"no staff", StartupRead::Staff, staff, " ", true},
        {"no staff, in words", StartupRead::Staff, staff, "등록된 직원 없음", true},
        {"no table", StartupRead::Tables, tables, "", true},
        {"no table in use", StartupRead::Tables, tables, " nums[1]nums tablenum[A1]tablenum tableinfo[]tableinfo tableYN[N]tableYN ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetStartupData();
        gStaff = {"김"};
        gStaffCount = 1;
        gSeat = {{"1", "A", ""}};
        gSeatCount = 1;
        backend->clearRequests();
        backend->script(c.path, StandinReply::text(c.answer));

        EXPECT_TRUE(LoadStartupData(c.read));
        EXPECT_EQ(c.read == StartupRead::Staff ? gStaffCount : gSeatCount, 0);
        if (c.askedAgain) {
            // Later asks: an empty answer again, then a dropped one.
            ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(c.path).size() >= 4; }, 10000));
            backend->script(c.path, StandinReply::drop());
            const qsizetype before = backend->requestsTo(c.path).size();
            ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(c.path).size() >= before + 2; }, 10000));
        } else {
            QTest::qWait(300);
            EXPECT_EQ(backend->requestsTo(c.path).size(), 1);
        }
        EXPECT_FALSE(StartupDataAskedAgain(c.read));
        EXPECT_TRUE(MissingStartupData().isEmpty());
        EXPECT_TRUE(told.isEmpty());
        backend->clearScripts();
    }
    ForgetStartupData();
}

// A table list blank twice at the login is none; asked again quietly at the read's pauses, it comes
// whole as soon as the backend has it, and the board is told; then it is not asked again.
TEST_F(StartupReads, ATableListBlankTwiceComesWholeAtALaterPause)
{
    SetStartupRetrySchedule({3, {100, 200, 300, 600000}});
    const QString tables = "/program/qrtableloading.php";
    const StandinReply blank = StandinReply::text("");
    backend->scriptSequence(tables, {blank, blank, blank, blank, StandinReply::drop()});
    EXPECT_TRUE(LoadStartupData(StartupRead::Tables));
    EXPECT_EQ(gSeatCount, 0);
    EXPECT_TRUE(loadedLater.isEmpty() || loadedLater == QList<StartupRead>{StartupRead::Tables});
    loadedLater.clear();

    ASSERT_TRUE(QTest::qWaitFor([this] { return gSeatCount > 0; }, 10000));
    EXPECT_TRUE(holdsTheShops(StartupRead::Tables));
    EXPECT_EQ(backend->requestsTo(tables).size(), 6);
    EXPECT_EQ(loadedLater, QList<StartupRead>{StartupRead::Tables});
    EXPECT_TRUE(told.isEmpty());
    QTest::qWait(300);
    EXPECT_EQ(backend->requestsTo(tables).size(), 6);
    EXPECT_FALSE(StartupDataAskedAgain(StartupRead::Tables));
}

// Later reads and the credit's refresh against a backend that never answers hold neither the
// screen nor staff's input: a click is handled at once, all through a later moment. A read staff
// asked for holds their input until it ends, as it always did.
TEST_F(StartupReads, AReadStaffDidNotAskForHoldsNoInputWhileTheBackendIsSilent)
{
    const int limitMs = 1000;
    const ShortRequestLimit limit(limitMs);
    QPushButton button("click");
    button.resize(120, 40);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QElapsedTimer clock;
    clock.start();
    QList<qint64> queuedAt;
    QList<qint64> answerTimes;
    QObject::connect(&button, &QPushButton::clicked, [&] { answerTimes.append(clock.elapsed() - queuedAt.takeFirst()); });
    QTimer clicks;
    clicks.setInterval(150);
    QObject::connect(&clicks, &QTimer::timeout, [&] {
        queuedAt.append(clock.elapsed());
        QueueClick(button);
    });

    struct Case
    {
        const char* name;
        std::function<void()> read;
        bool holdsInput;
        int connections;   // at least, to the silent backend
    };
    const QList<Case> cases = {
        {"the later moment of three reads", [] { QTest::qWait(3 * limitMs + 500); }, false, 3},
        {"the credit's refresh", [this] { refreshCredit(false); }, false, 1},
        {"a read staff asked for", [] { LoadStartupData(StartupRead::Staff); }, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetStartupData();
        SetStartupRetrySchedule({1, {300, 600000}});
        // Three reads fail quickly against the stand-in, then the backend falls silent.
        for (const char* path : {"/program/zzimloading.php", "/program/shopmanagerloading.php", "/program/qrtableloading.php"})
            backend->script(path, StandinReply::drop());
        for (StartupRead read : {StartupRead::Settings, StartupRead::Staff, StartupRead::Tables})
            EXPECT_FALSE(LoadStartupData(read));
        backend->clearScripts();
        const SilentBackend silent;
        queuedAt.clear();
        answerTimes.clear();
        clicks.start();
        c.read();
        clicks.stop();
        QTest::qWait(50);
        EXPECT_GE(silent.connections(), c.connections);
        ASSERT_FALSE(answerTimes.isEmpty());
        const qint64 longest = *std::max_element(answerTimes.begin(), answerTimes.end());
        if (c.holdsInput)
            EXPECT_GE(longest, limitMs / 2);
        else
            EXPECT_LT(longest, 400) << answerTimes.size() << " clicks";
    }
}

// A later read that waits in the background is given up when staff ask for the same read, and at
// a new login: the answer it waited for is never taken. Staff's read goes out at once and decides.
TEST_F(StartupReads, ALaterReadWaitingInTheBackgroundIsGivenUpByStaffsReadAndByALogin)
{
    SetStartupRetrySchedule({1, {1, 600000}});
    const QString tables = "/program/qrtableloading.php";
    const StandinReply old = StandinReply::text(" nums[1]nums tablenum[OLD]tablenum tableinfo[]tableinfo tableYN[Y]tableYN ");
    for (const bool login : {false, true}) {
        SCOPED_TRACE(login ? "a new login" : "staff's read");
        ForgetStartupData();
        forgetValues();
        backend->clearRequests();
        backend->scriptSequence(tables, {StandinReply::drop(), old.after(600)});
        EXPECT_FALSE(LoadStartupData(StartupRead::Tables));
        // Staff come while the later read, begun at once, waits for its slow answer.
        bool came = false;
        QTimer::singleShot(200, [&] {
            if (login)
                ForgetStartupData();
            else
                EXPECT_TRUE(LoadStartupData(StartupRead::Tables));
            came = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return came; }, 5000));
        QTest::qWait(800);
        EXPECT_EQ(backend->requestsTo(tables).size(), login ? 2 : 3);
        EXPECT_EQ(gSeatCount, login ? 0 : tablesInUse());
        EXPECT_TRUE(MissingStartupData().isEmpty());
        EXPECT_FALSE(StartupDataAskedAgain(StartupRead::Tables));
        EXPECT_EQ(LogEntries().filter(login ? "좌석: 새 로그인: 다시 묻던 요청을 그만둠" : "좌석: 다시 묻던 요청을 그만두고 새로 요청함")
                      .size(),
                  1);
        // Given up, not timed out.
        EXPECT_EQ(LogEntries().filter("읽지 못함: " + tables + " (중단)").size(), login ? 2 : 1);
        EXPECT_TRUE(LogEntries().filter("읽지 못함: " + tables + " (시간 초과)").isEmpty());
    }
}

// A later read goes on under a modal window opened while it waits: its answer is taken while the
// window is open, and the board is told.
TEST_F(StartupReads, ALaterReadGoesOnUnderAModalWindow)
{
    const ReadUnderTest& r = kReads[5];
    ASSERT_EQ(r.read, StartupRead::Tables);
    const QString whole = wholeAnswer(r);
    SetStartupRetrySchedule({1, {1, 600000}});
    forgetValues();
    backend->scriptSequence(r.path, {StandinReply::drop(), StandinReply::text(whole).after(300)});
    EXPECT_FALSE(LoadStartupData(r.read));
    QDialog modal;
    bool loadedUnderTheModal = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!loadedLater.isEmpty()) {
            loadedUnderTheModal = modal.isVisible();
            modal.accept();
        }
    });
    watch.start(10);
    QTimer::singleShot(3000, &modal, &QDialog::reject);
    QTimer::singleShot(50, [&] { modal.exec(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loadedLater.isEmpty() && !modal.isVisible(); }, 5000));
    EXPECT_TRUE(loadedUnderTheModal);
    EXPECT_TRUE(holdsTheShops(r.read));
    EXPECT_TRUE(MissingStartupData().isEmpty());
}

// The backend comes back after an outage while the credit, missing, waits for the answer to a
// request made during it: that request is given up and the credit is asked with the other missing
// reads at once and named with them, not left to the request's time-out or to its own tick.
TEST_F(StartupReads, ACreditWaitingOnTheOutageIsAskedWithTheOthersWhenTheBackendIsBack)
{
    SetStartupRetrySchedule({1, {600000}, 100});
    const QString credit = reads::Credit().path;
    const QString poll = reads::TableRequests().path;
    backend->script(credit, StandinReply::drop());
    backend->script(poll, StandinReply::drop());
    refreshCredit(false);
    askPoll();
    backend->script(credit, StandinReply::text("").after(600000));
    RefreshStartupData(StartupRead::Credit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(credit).size() == 2; }, 10000));

    backend->clearScripts();
    askPoll();
    EXPECT_EQ(LogEntries().filter("서버가 다시 응답함: 다시 불러올 정보: 잔여 문자").size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return MissingStartupData().isEmpty(); }, 60000));
    EXPECT_EQ(backend->requestsTo(credit).size(), 3);
}
