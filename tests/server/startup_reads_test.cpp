// The shop's start-up data against the stand-in: a read that fails is asked again until it loads,
// staff are told once, and what did not load keeps what an earlier read brought.
#include "core/login_values.h"
#include "core/win_http.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"
#include "support/program_dir.h"
#include "support/request_limit.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct ReadUnderTest
{
    const char* name;
    StartupRead read;
    QString path;          // the endpoint whose answers are spoiled
    QString firstCloser;   // a list cut after its last record's first field fails: that field
                           // closes so; empty where the record is then left out alone, or for a record
    bool emptyIsAList;     // an empty answer is an empty list, taken once it is asked again
};

const QList<ReadUnderTest> kReads = {
    {"shop list", StartupRead::ShopList, "/bestAdmin/memberloading.php", "]num", false},
    {"switches", StartupRead::Switches, "/bestAdmin/memberstate.php", "", false},
    {"coupons", StartupRead::Coupons, "/vbPHP/couponload.php", "]num", true},
    {"settings", StartupRead::Settings, "/program/zzimloading.php", "", false},
    {"staff", StartupRead::Staff, "/program/shopmanagerloading.php", "", true},
    {"tables", StartupRead::Tables, "/program/qrtableloading.php", "", true},
    {"credit", StartupRead::Credit, "/program/alramsavingLoading.php", "", false},
    {"reservations", StartupRead::Reservations, "/vbPHP/zzimorderload.php", "]num", false},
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
            const bool failed = spoil != Spoil::Whole && !(spoil == Spoil::Empty && r.emptyIsAList);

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
    backend->script("/program/zzimloading.php", StandinReply::text(""));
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

// A backend that answers nothing until the time-out is not asked again at once: the screen would be
// held for the time-out each time. A later round stops at such a read; the reads after it wait for
// the next moment. A read that fails at once is asked again at once.
TEST_F(StartupReads, AReadThatFailsOnlyAtItsTimeOutIsNotAskedAgainAtOnce)
{
    const ShortRequestLimit limit(1500);
    SetStartupRetrySchedule({3, {2500, 60000}, 700});
    backend->script("/program/qrtableloading.php", StandinReply::drop());
    EXPECT_FALSE(LoadStartupData(StartupRead::Tables));
    EXPECT_EQ(backend->requestsTo("/program/qrtableloading.php").size(), 3);

    backend->script("/program/zzimloading.php", StandinReply::text("").after(1800));
    EXPECT_FALSE(LoadStartupData(StartupRead::Settings));
    EXPECT_EQ(backend->requestsTo("/program/zzimloading.php").size(), 1);

    // The first later moment: the tables come after the settings in the login's order, and wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo("/program/zzimloading.php").size() == 2; }, 10000));
    QTest::qWait(1800);
    EXPECT_EQ(backend->requestsTo("/program/qrtableloading.php").size(), 3);
    EXPECT_EQ(MissingStartupData(), (QStringList{StartupDataName(StartupRead::Settings), StartupDataName(StartupRead::Tables)}));
}
