#include "shell/shell_fixture.h"

#include "core/login_values.h"
#include "platform/window_registry.h"
#include "server/startup_reads.h"
#include "shell/main_window.h"
#include "shell/shell_globals.h"
#include "support/seams.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

const QString kCreditPath = "/program/alramsavingLoading.php";

// The main window after a login to the stand-in.
class MainTimers : public ShellTest
{
protected:
    // Reset in both the constructor and the destructor, so a start load that finished in one test
    // cannot satisfy the next test's wait.
    MainTimers() { gStartLoaded = false; }
    ~MainTimers() override { gStartLoaded = false; }

    frmMainMDI& load()
    {
        frmMainMDI& main = Form<frmMainMDI>();
        main.show();
        return main;
    }

    // The ticks of 30 seconds of the clock timer.
    static void runClock(frmMainMDI& main, int ticks = 60)
    {
        for (int i = 0; i < ticks; ++i)
            main.TimerClock_Timer();
    }

    static QStringList credits(const frmMainMDI& main)
    {
        QStringList texts;
        // Each label's text with its colour: black, or anything else reported as red.
        for (const QLabel* label : main.lbl남은문자)
            texts.append(label->text() + (label->palette().color(QPalette::WindowText) == QColor(Qt::black) ? " black" : " red"));
        return texts;
    }

    // The reservation numbers of the cache, in order.
    QStringList cachedNumbers() const { return CachedReservationNumbers(program); }

    StandinFixture backend;
};

TEST_F(MainTimers, TheStartTimerRebuildsTheCacheOnceASecondAfterTheLoad)
{
    // The template is copied under its own name, and the cache holds junk that the start timer has
    // to replace.
    ASSERT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.0.mdb"));
    program.write("VmrBooking.mdb", "an old cache");
    QElapsedTimer sinceLoad;
    sinceLoad.start();
    frmMainMDI& main = load();
    // Measured, not waited for: a slow machine (or a sanitizer build) may take long to load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backend->requestsTo("/vbPHP/zzimorderload.php").isEmpty(); }, 5000));
    // The start read goes out no earlier than a second after the load.
    EXPECT_GE(sinceLoad.elapsed(), 1000);

    ASSERT_TRUE(QTest::qWaitFor([] { return gStartLoaded; }, 5000));
    // The extra wait gives a second rebuild time to show up in the log and in the request count.
    QTest::qWait(1200);
    const QString log = mainLog();
    EXPECT_EQ(log.count("회원, 예약 Loading ... Start !!"), 1);
    EXPECT_EQ(log.count("회원, 예약 Loading ... End !!"), 1);
    EXPECT_LT(log.indexOf("Loading ... Start"), log.indexOf("Loading ... End"));
    const auto requests = backend->requestsTo("/vbPHP/zzimorderload.php");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].form().value("day"), "all");
    EXPECT_FALSE(main.Start_Timer->isActive());

    QStringList expected;
    // The cache holds only the reservations marked Y or finish, compared as sorted numbers.
    for (const StandinRecord& reservation : backend.shop().reservations)
        if (reservation.value("YN") == "Y" || reservation.value("YN") == "finish")
            expected.append(reservation.value("num"));
    expected.sort();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(cachedNumbers(), expected);
}

TEST_F(MainTimers, WithoutATemplateOrCacheTheStartTimerStillOpensTheStatistics)
{
    frmMainMDI& main = load();
    // With no template, the slot is called directly. It sends no bookings request but still
    // finishes the load and logs its end.
    main.Start_Timer_Timer();
    EXPECT_TRUE(QTest::qWaitFor([] { return gStartLoaded; }, 5000));
    EXPECT_TRUE(backend->requestsTo("/vbPHP/zzimorderload.php").isEmpty());
    EXPECT_TRUE(mainLog().contains("회원, 예약 Loading ... End !!"));
}

TEST_F(MainTimers, TheClockShowsDateWeekdayAndTime)
{
    // The fake clock sets the time for the load. Each case then sets its own time before one tick.
    ScopedFakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 59)));
    frmMainMDI& main = load();
    main.TimerClock->stop();
    struct Case {
        QDateTime at;
        QString text;
    };
    // The format is month.day, weekday and 24-hour time, with seconds dropped: 14:05:59 shows as
    // 14:05.
    const QList<Case> cases{
        {QDateTime(QDate(2024, 3, 15), QTime(14, 5, 59)), "03.15 (금) 14:05"},
        {QDateTime(QDate(2025, 1, 5), QTime(9, 0)), "01.05 (일) 09:00"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59)), "12.31 (화) 23:59"},
    };
    for (const Case& c : cases) {
        clock->set(c.at);
        main.TimerClock_Timer();
        EXPECT_EQ(main.lblClock->text(), c.text);
    }
}

TEST_F(MainTimers, EveryThirtySecondsTheCreditIsShownWithItsThresholdColour)
{
    frmMainMDI& main = load();
    main.TimerClock->stop();
    // Zero is written first, so the labels must change once the refresh arrives.
    main.WriteCreditLabels(0);

    // The three labels equal the credit divided by 15, 20 and 45, rounded down. 22499 gives 1,499,
    // 1,124 and 499 in red; 22500 gives 1,500, 1,125 and 500 in black.
    backend.shop().credit = 22499;
    // Fifty-nine ticks send nothing; the sixtieth asks for the credit.
    runClock(main, 59);
    EXPECT_TRUE(backend->requestsTo(kCreditPath).isEmpty());
    runClock(main, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return credits(main) == QStringList{"1,499 red", "1,124 red", "499 red"}; }, 5000));
    EXPECT_EQ(backend->requestsTo(kCreditPath).size(), 1);

    backend.shop().credit = 22500;
    runClock(main);
    EXPECT_TRUE(QTest::qWaitFor([&] { return credits(main) == QStringList{"1,500 black", "1,125 black", "500 black"}; }, 5000));
    EXPECT_EQ(backend->requestsTo(kCreditPath).size(), 2);
}

// A credit that did not come (a dropped connection: an empty answer of a failed transfer) is asked
// again at once, keeps the labels and is named in the notice; the next refresh that brings one takes
// the notice away.
TEST_F(MainTimers, NoCreditIsAskedWhileLoggedOutAndAnEmptyAnswerKeepsTheLabels)
{
    // Two attempts: the dropped answer is asked for again at once, which makes two requests before
    // the notice appears.
    SetStartupRetrySchedule({2, {}});
    frmMainMDI& main = load();
    main.TimerClock->stop();
    // 45000 shows as 3,000, 2,250 and 1,000, and these labels must survive the failed refresh.
    main.WriteCreditLabels(45000);

    backend->script(kCreditPath, StandinReply::drop());
    runClock(main);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main.lblMissingData->isHidden(); }, 5000));
    EXPECT_EQ(backend->requestsTo(kCreditPath).size(), 2);
    EXPECT_EQ(credits(main), (QStringList{"3,000 black", "2,250 black", "1,000 black"}));
    EXPECT_FALSE(main.lblMissingData->isHidden());
    EXPECT_TRUE(main.lblMissingData->text().contains("잔여 문자"));

    backend->clearScripts();
    backend.shop().credit = 22500;
    runClock(main);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.lblMissingData->isHidden(); }, 5000));
    EXPECT_EQ(backend->requestsTo(kCreditPath).size(), 3);
    EXPECT_EQ(credits(main), (QStringList{"1,500 black", "1,125 black", "500 black"}));

    // With no shop account, the clock still ticks but no credit is asked for, so the count stays
    // at three.
    gShopID.clear();
    gShopPW.clear();
    runClock(main);
    QTest::qWait(100);
    EXPECT_EQ(backend->requestsTo(kCreditPath).size(), 3);
    EXPECT_FALSE(main.lblClock->text().isEmpty());
}

} // namespace
