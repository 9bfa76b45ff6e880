/*
 * Tests Read_설정, which asks /program/zzimloading.php with the shop's login and sets three globals
 * from the answer: gPersonType, gRequireTime as hours times 60 plus minutes, and gSchHour as first
 * and last hour. The fixture resets the globals, so a case sees either the reset values or those
 * of an earlier whole load. Cases cover defaults for missing or zero values, failed reads that
 * change nothing, doubtful answers asked a second time, an overflowing length, and what the
 * request and its log carry.
 */
#include "core/login_values.h"
#include "server/reservation_settings_loader.h"
#include "server/server_globals.h"
#include "support/program_dir.h"
#include "support/standin_fixture.h"

#include <gtest/gtest.h>

namespace {

class ReservationSettings : public ::testing::Test
{
protected:
    // Cases call SetUp again themselves, so the globals start empty, at 0 and at {0, 0} for every
    // row of a case table.
    void SetUp() override
    {
        gPersonType.clear();
        gRequireTime = 0;
        gSchHour = {0, 0};
    }
    void answer(const QString& text)
    {
        backend->script("/program/zzimloading.php", StandinReply::text(text));
    }
    TempProgramDir dir;
    StandinFixture backend;
};

// Builds an answer with each value between its field name's markers; cases drop or cut parts of it
// to test what is missing.
QString settings(const QString& scheme, const QString& hours, const QString& minutes,
                 const QString& first, const QString& last)
{
    return "persontype[" + scheme + "]persontype ZZimRequireTimeA[" + hours + "]ZZimRequireTimeA"
           + " ZZimRequireTimeB[" + minutes + "]ZZimRequireTimeB ZZimScheduleScaleA1[" + first
           + "]ZZimScheduleScaleA1 ZZimScheduleScaleB1[" + last + "]ZZimScheduleScaleB1";
}

} // namespace

TEST_F(ReservationSettings, ValuesAndTheirDefaults)
{
    struct Case {
        QString answer;
        QString scheme;
        int requireTime;
        std::array<int, 2> hours;
    };
    // Hours 1 and minutes 30 give 90. Both hours at 0 fall back to 9 and 22, while a single zero
    // hour is kept. A blank scheme reads as "0" and a zero stay as 60. "1,000" reads as 1000
    // hours, 60005 minutes, and a second persontype is ignored. The last answer drops the scheme
    // field altogether.
    const Case cases[] = {
        {settings("2", "1", "30", "10", "23"), "2", 90, {10, 23}},
        {settings("1", "0", "45", "0", "20"), "1", 45, {0, 20}},
        {settings("0", "2", "0", "0", "0"), "0", 120, {9, 22}},
        {settings("", "0", "0", "8", "0"), "0", 60, {8, 0}},
        {settings("2", "1,000", "5", "11", "21") + " persontype[1]persontype", "2", 60005, {11, 21}},
        {settings("2", "1", "30", "10", "23").section(" ", 1), "0", 90, {10, 23}},
    };
    for (const Case& c : cases) {
        SetUp();
        answer(c.answer);
        EXPECT_TRUE(Read_설정());
        EXPECT_EQ(gPersonType, c.scheme) << c.answer.toStdString();
        EXPECT_EQ(gRequireTime, c.requireTime) << c.answer.toStdString();
        EXPECT_EQ(gSchHour, c.hours) << c.answer.toStdString();
    }
}

// A read that failed sets nothing: a cut inside a field, a status other than 200, a failed
// transfer, or a doubtful answer asked again that came otherwise.
TEST_F(ReservationSettings, AFailedReadSetsNothing)
{
    const struct {
        const char* name;
        QList<StandinReply> replies;
    } failures[] = {
        {"cut inside the closing hour", {StandinReply::text(settings("2", "1", "30", "10", "23").chopped(21))}},
        {"500", {StandinReply::text(settings("1", "1", "0", "9", "21"), 500)}},
        {"dropped", {StandinReply::drop()}},
        {"cut in the transfer", {StandinReply::cutOff(settings("1", "1", "0", "9", "21"))}},
        {"blank, then a word", {StandinReply::text(""), StandinReply::text("DB connection failed")}},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Each failure runs from the reset values and from a whole earlier load, and must leave
        // whichever it found.
        for (const bool loadedBefore : {false, true}) {
            SetUp();
            if (loadedBefore) {
                answer(settings("2", "1", "30", "10", "23"));
                ASSERT_TRUE(Read_설정());
            }
            backend->scriptSequence("/program/zzimloading.php", failure.replies);
            EXPECT_FALSE(Read_설정());
            EXPECT_EQ(gPersonType, loadedBefore ? "2" : "");
            EXPECT_EQ(gRequireTime, loadedBefore ? 90 : 0);
            EXPECT_EQ(gSchHour, (loadedBefore ? std::array<int, 2>{10, 23} : std::array<int, 2>{0, 0}));
        }
    }
    // In the blank-then-word case the second try is not whole either and differs from the first,
    // and the log says so.
    EXPECT_TRUE(dir.read(QDateTime::currentDateTime().toString("yyMMdd") + ".log")
                    .contains("Read_설정() ... 읽지 못함: /program/zzimloading.php (다시 받은 응답도 온전하지 않고 처음과 다름)"));
}

// A shop that never stored its settings: an answer blank, of a word, or without the hours or the
// stay length is asked once more, and the same twice is read as such an answer reads: the scheme
// and the hours keep what they were (hours 9 and 22, scheme "0", on the first load), and the stay,
// worked out from what came, is 60 minutes when that is 0. A whole second answer stands.
TEST_F(ReservationSettings, SettingsThatDidNotComeTwiceKeepTheirValuesOrTheDefaults)
{
    const struct {
        const char* name;
        QString answer;
        std::array<int, 2> firstHours;
        int requireTime;
    } cases[] = {
        {"empty", "", {9, 22}, 60},
        {"white space", " \r\n", {9, 22}, 60},
        {"a word", "설정 없음", {9, 22}, 60},
        {"no stay length", "ZZimScheduleScaleA1[7]ZZimScheduleScaleA1 ZZimScheduleScaleB1[19]ZZimScheduleScaleB1", {7, 19}, 60},
        {"no closing hour", settings("2", "1", "30", "10", "23").section(" ZZimScheduleScaleB1", 0, 0), {10, 0}, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool loadedBefore : {false, true}) {
            SetUp();
            if (loadedBefore) {
                answer(settings("2", "1", "30", "10", "23"));
                ASSERT_TRUE(Read_설정());
            }
            answer(c.answer);
            backend->clearRequests();
            EXPECT_TRUE(Read_설정());
            // A doubtful answer makes a second request, and the same answer twice is then taken.
            EXPECT_EQ(backend->requestsTo("/program/zzimloading.php").size(), 2);
            // Hours came unless the case leaves the default of 9 and 22.
            const bool hoursCame = c.firstHours != std::array<int, 2>{9, 22};
            // Only the no-closing-hour answer carries a scheme, 2; otherwise the scheme keeps the
            // earlier load's 2, or becomes "0" on a first load.
            EXPECT_EQ(gPersonType, loadedBefore || QString(c.name) == "no closing hour" ? "2" : "0");
            EXPECT_EQ(gRequireTime, c.requireTime);
            // After an earlier load, hours that did not come keep 10 and 23, and a missing closing
            // hour keeps only the previous 23 beside the new opening hour.
            if (loadedBefore && !hoursCame)
                EXPECT_EQ(gSchHour, (std::array<int, 2>{10, 23}));
            else if (loadedBefore)
                EXPECT_EQ(gSchHour, (std::array<int, 2>{c.firstHours[0], c.name == QString("no closing hour") ? 23 : c.firstHours[1]}));
            else
                EXPECT_EQ(gSchHour, c.firstHours);
        }
    }
    SetUp();
    // A blank first answer is asked again, and a whole second answer replaces it.
    backend->scriptSequence("/program/zzimloading.php", {StandinReply::text(""), StandinReply::text(settings("2", "1", "30", "10", "23"))});
    EXPECT_TRUE(Read_설정());
    EXPECT_EQ(gSchHour, (std::array<int, 2>{10, 23}));
    EXPECT_EQ(gRequireTime, 90);
    EXPECT_TRUE(dir.read(QDateTime::currentDateTime().toString("yyMMdd") + ".log")
                    .contains("Read_설정() ... 온전한 응답인지 알 수 없어 다시 요청: /program/zzimloading.php (빈 응답)"));
}

TEST_F(ReservationSettings, AnOverflowingLengthKeepsThePreviousLength)
{
    answer(settings("0", "0", "50", "9", "21"));
    Read_설정();
    // 40000000 hours in minutes is beyond an int, so the length stays 50 from the read before.
    answer(settings("0", "40000000", "0", "9", "21"));
    Read_설정();
    EXPECT_EQ(gRequireTime, 50);
}

TEST_F(ReservationSettings, TheRequestCarriesTheLoginAndIsLoggedUnderItsLabel)
{
    answer(settings("1", "1", "0", "9", "21"));
    Read_설정();
    const auto requests = backend->requestsTo("/program/zzimloading.php");
    ASSERT_EQ(requests.size(), 1);
    // The body is only the login, as ID and PassWord.
    EXPECT_EQ(requests[0].body, ("ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword()).toUtf8());
    const QString log = dir.read(QDateTime::currentDateTime().toString("yyMMdd") + "_WinHttp.log");
    // The WinHttp log holds the URL with the login as a query and the response, each under the
    // procedure's label.
    EXPECT_TRUE(log.contains("Read_설정() ... " + gServerURL + "/program/zzimloading.php?ID="));
    EXPECT_TRUE(log.contains("Read_설정() ... ResponseStr:\r\npersontype[1]persontype"));
}
