// The bookings of a login: a logout and a login to another shop, a logout while the full list is on
// its way, and a first start whose cache is missing or damaged. The board, the month calendar, the
// cache, the overlap check's view and the statistics button show only the shop logged in, and never
// a false error while its list is on its way.
#include "shell/shell_fixture.h"

#include "board/board_window.h"
#include "core/login_values.h"
#include "messaging/instant_sms_window.h"
#include "platform/placeholder_box.h"
#include "platform/window_registry.h"
#include "server/cache_writer.h"
#include "server/login_bookings.h"
#include "server/reservation_cache.h"
#include "server/reservation_list_read.h"
#include "server/seen_bookings.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/shell_globals.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/scoped_setting.h"
#include "support/seams.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"
#include "window_support/window_fixture.h"

#include <QDate>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

const QString kReservations = "/vbPHP/zzimorderload.php";
const QString kNotReady = "아직 준비되지 않았습니다!";
const QString kBeingRead = "예약을 불러오는 중입니다.";
const QString kNotRead = "예약 목록을 불러오지 못했습니다. 다시 불러오는 중입니다.";
const QString kRefreshed = "예약을 새로 불러오는 중입니다.";
const QString kLastShown = "예약 목록을 불러오지 못해 마지막으로 받은 예약을 보여줍니다. 다시 불러오는 중입니다.";
// Far longer than the checks made while a list is on its way; far shorter than a test's patience.
constexpr int kListDelayMs = 2500;
constexpr int kPatienceMs = 20000;

QString today()
{
    return QDate::currentDate().toString("yyyy-MM-dd");
}

StandinRecord booking(const QString& num, const QString& name, const QString& start, const QString& table)
{
    return {{"num", num},         {"YN", "Y"},
            {"regdatess", today()}, {"regdatess3", start},
            {"regdates", today()},  {"regdates3", "09:00"},
            {"finishscheduleTime", today() + " " + QString::number(start.left(2).toInt() + 1) + start.mid(2)},
            {"phone", "010-1111-" + num.right(4)}, {"requestname", name},
            {"requestoz", ""},      {"table", table + ";2"},
            {"persontype", "0"},    {"totalcount", "2"}};
}

class LoginBookings : public ShellTest
{
protected:
    LoginBookings()
    {
        gStartLoaded = false;
        EXPECT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.0.mdb"));
        EXPECT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.mdb"));
        EXPECT_TRUE(CopyTemplate(program, "VmrCID.mdb", "VmrCID.mdb"));
        backend.shop().reservations.append(booking("880001", "첫째가게손님", "15:00", "A1"));
    }
    ~LoginBookings() override { gStartLoaded = false; }

    frmMainMDI& main() { return *static_cast<frmMainMDI*>(FindForm(frmMainMDI::FormName())); }
    frmB예약관리& board() { return *static_cast<frmB예약관리*>(FindForm(frmB예약관리::FormName())); }

    // The first login of the run, as staff log in; returns once the board is on screen.
    void logInFirst()
    {
        ClickLogIn(backend.shopId(), backend.shopPassword());
        ASSERT_TRUE(QTest::qWaitFor([&] { return IsFormLoaded(frmB예약관리::FormName()) && board().isVisible(); },
                                    kPatienceMs));
    }
    void logOut()
    {
        MessageBoxes().answer(6);
        main().lbl로그아웃_Click();
    }
    // A login through the login link, then the board as the link opens it.
    void logInAgain()
    {
        LogInAgain(backend.shopId(), backend.shopPassword());
        main().TopCMD_Click(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return IsFormLoaded(frmB예약관리::FormName()) && board().isVisible(); },
                                    kPatienceMs));
    }
    // An earlier run stored the list of the shop the stand-in serves, its one booking.
    void storeEarlierRunsList()
    {
        backend.shop().reservations = {booking("880001", "첫째가게손님", "15:00", "A1")};
        ASSERT_TRUE(Load_예약_전체());
        ASSERT_EQ(cachedNumbers(), QStringList{"880001"});
        ForgetLoginBookings();
    }
    // The stand-in now serves a second shop with bookings of its own.
    void becomeSecondShop()
    {
        backend.shop().account["ID"] = "secondshop";
        backend.shop().account["PassWord"] = "second-pw";
        backend.shop().account["storename"] = "둘째가게";
        backend.shop().reservations = {booking("990001", "둘째가게손님", "12:00", "A1"),
                                       booking("990002", "둘째가게단체", "18:00", "A2")};
    }

    // The full lists asked for (the board's own day lists go to the same path).
    int fullLists()
    {
        int count = 0;
        for (const StandinRequest& request : backend->requestsTo(kReservations))
            count += request.form().value("day") == "all";
        return count;
    }
    QStringList cachedNumbers() const { return CachedReservationNumbers(program); }
    // The texts of the timetable's cells: the names of the bookings drawn.
    QStringList drawnNames()
    {
        SpreadGrid& grid = *board().sprGraph[0];
        QStringList names;
        for (int row = 1; row <= grid.MaxRows(); ++row)
            for (int col = 2; col <= grid.MaxCols(); ++col)
                if (!grid.GetText(col, row).isEmpty())
                    names.append(grid.GetText(col, row));
        return names;
    }
    // The calendar's counts ("bookings-guests") of the days that have some.
    QStringList monthCounts()
    {
        SpreadGrid& grid = *board().sprCAL;
        QStringList counts;
        for (int row = 2; row <= grid.MaxRows(); row += 2)
            for (int col = 1; col <= 7; ++col)
                if (!grid.GetText(col, row).isEmpty())
                    counts.append(grid.GetText(col, row));
        return counts;
    }
    QString note() { return board().lblTimetableNote->isVisible() ? board().lblTimetableNote->text() : QString(); }
    // The bookings of today as the overlap check sees them when the backend gives no day list.
    std::optional<QList<CacheRow>> seenWithoutADayList()
    {
        const QDate day = QDate::currentDate();
        return SeenBookings("frmB예약_등록B", "중복_체크", day, day, FetchedDay{day, std::nullopt});
    }
    // Asks for the statistics; true when they open.
    bool statisticsOpen()
    {
        MessageBoxes().clear();
        main().TopCMD_Click(4);
        const bool refused = MessageBoxes().texts().contains(kNotReady);
        MessageBoxes().clear();
        return !refused && IsFormLoaded("frmz통계B");
    }
    // The boxes shown, but the update check's (no patch server answers here).
    QStringList boxes()
    {
        QStringList texts = MessageBoxes().texts();
        texts.removeAll("서버에 연결할 수 없습니다!");
        return texts;
    }

    StandinFixture backend;
    ScopedEnv noPatchServer{"VMR_PATCH_HOST", "127.0.0.1:1"};
};

struct FirstList
{
    const char* name;
    bool inFlightAtLogout;
};

class SecondShop : public LoginBookings, public ::testing::WithParamInterface<FirstList>
{
};

// The first shop's list stored (or still on its way) at the logout; the second shop's list on its
// way after its login: nothing of the first shop is drawn, counted or vouched with meanwhile; then
// the board, the calendar and the cache hold the second shop's bookings alone, and the first shop's
// list, should it answer late, is never stored.
TEST_P(SecondShop, LogsInToItsOwnBookingsOnly)
{
    if (GetParam().inFlightAtLogout)
        backend->delayServed(kReservations, 2 * kListDelayMs);
    logInFirst();
    if (GetParam().inFlightAtLogout) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return fullLists() == 1; }, kPatienceMs));
        EXPECT_TRUE(LoginBookingsAwaited());
    } else {
        ASSERT_TRUE(QTest::qWaitFor([] { return gStartLoaded && !LoginBookingsAwaited(); }, kPatienceMs));
        ASSERT_TRUE(cachedNumbers().contains("880001"));
        ASSERT_TRUE(drawnNames().contains("첫째가게손님"));
    }

    logOut();
    becomeSecondShop();
    backend->clearScripts();
    backend->delayServed(kReservations, kListDelayMs);
    logInAgain();
    EXPECT_EQ(gShopID, "secondshop");
    EXPECT_TRUE(drawnNames().isEmpty());
    EXPECT_TRUE(monthCounts().isEmpty());
    EXPECT_EQ(note(), kBeingRead);
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), gSeatCount);
    EXPECT_FALSE(seenWithoutADayList().has_value());
    EXPECT_FALSE(statisticsOpen());
    main().TopCMD_Click(0);

    ASSERT_TRUE(QTest::qWaitFor([] { return !LoginBookingsAwaited(); }, kPatienceMs));
    EXPECT_EQ(cachedNumbers(), (QStringList{"990001", "990002"}));
    EXPECT_EQ(drawnNames(), (QStringList{"둘째가게손님", "둘째가게단체"}));
    EXPECT_EQ(monthCounts(), QStringList{"2-4"});
    EXPECT_TRUE(note().isEmpty());
    const auto seen = seenWithoutADayList();
    ASSERT_TRUE(seen.has_value());
    QStringList seenNumbers;
    for (const CacheRow& row : *seen)
        seenNumbers.append(QString::number(row.num));
    EXPECT_EQ(seenNumbers, (QStringList{"990001", "990002"}));

    // The first shop's list, asked for before the logout, answers now at the latest.
    QTest::qWait(2 * kListDelayMs);
    EXPECT_EQ(cachedNumbers(), (QStringList{"990001", "990002"}));
    EXPECT_FALSE(drawnNames().contains("첫째가게손님"));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(LoginBookings, SecondShop,
                         ::testing::Values(FirstList{"FirstListStored", false}, FirstList{"FirstListOnItsWay", true}),
                         [](const ::testing::TestParamInfo<FirstList>& info) { return std::string(info.param.name); });

// A logout while the start's full list waits gives it up; the next login (the same shop) asks it
// again, and the statistics open once it is in, not before.
TEST_F(LoginBookings, ALoginAsksAgainTheListALogoutGaveUpAndTheStatisticsOpenOnceItIsIn)
{
    backend->delayServed(kReservations, kListDelayMs);
    logInFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fullLists() == 1; }, kPatienceMs));
    logOut();
    QTest::qWait(kListDelayMs + 500);
    EXPECT_FALSE(gStartLoaded);

    logInAgain();
    EXPECT_FALSE(statisticsOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fullLists() == 2; }, kPatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([] { return gStartLoaded && !LoginBookingsAwaited(); }, kPatienceMs));
    EXPECT_TRUE(cachedNumbers().contains("880001"));
    EXPECT_TRUE(statisticsOpen());
    EXPECT_EQ(fullLists(), 2);
}

// While nobody is logged in nothing is asked of the backend and no shop is drawn: after a logout
// the first ring opens the board, which lists the call and draws no table, booking or note of the
// shop that logged out; neither 예약관리 nor a ring on the open board asks anything. The next login
// draws its shop on that board.
TEST_F(LoginBookings, AfterALogoutRingsAndTheBoardAskNothingAndDrawNoShop)
{
    logInFirst();
    ASSERT_TRUE(QTest::qWaitFor([] { return gStartLoaded && !LoginBookingsAwaited(); }, kPatienceMs));
    ASSERT_TRUE(drawnNames().contains("첫째가게손님"));
    logOut();
    ASSERT_FALSE(IsFormLoaded(frmB예약관리::FormName()));
    // What is asked after the logout has no account (a request of the login may still reach the
    // stand-in meanwhile).
    const auto askedWithoutALogin = [&] {
        QStringList paths;
        for (const StandinRequest& request : backend->requests())
            if (request.form().value("ID").isEmpty())
                paths << request.path;
        return paths;
    };

    main().CID처리2(1, 1, "01078411465", "KT-LOGGED-OUT-1");
    ASSERT_TRUE(IsFormLoaded(frmB예약관리::FormName()) && board().isVisible());
    main().TopCMD_Click(0);
    main().CID처리2(1, 1, "0212345678", "KT-LOGGED-OUT-2");
    QTest::qWait(500);
    EXPECT_TRUE(askedWithoutALogin().isEmpty()) << askedWithoutALogin().join(", ").toStdString();
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), 0);
    EXPECT_TRUE(monthCounts().isEmpty());
    EXPECT_EQ(note(), "");
    EXPECT_EQ(board().SPR[1]->GetText(3, 1).remove('-'), "0212345678");
    EXPECT_EQ(board().SPR[1]->GetText(3, 2).remove('-'), "01078411465");

    logInAgain();
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawnNames().contains("첫째가게손님"); }, kPatienceMs));
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), gSeatCount);
}

// While nobody is logged in, what staff ask of the board sends nothing to the backend and says so
// once: the member search by Enter and by 검색, 예약하기 and 수정/저장 on the ringing member's number,
// 준회원등록, 문자전송's 보내기 (its window logs in again for nobody), and the caller card's button
// (on the panel, where a ring's search says what became of it). A ring on the open board puts the
// number on the member panel, which says why nobody is named. The next login starts with an empty
// member panel and a card that names no caller.
TEST_F(LoginBookings, AfterALogoutStaffsActionsSendNothingAndSaySo)
{
    const QString nobody = "로그인 후 이용해주세요.";
    logInFirst();
    ASSERT_TRUE(QTest::qWaitFor([] { return gStartLoaded && !LoginBookingsAwaited(); }, kPatienceMs));
    logOut();
    QTest::qWait(200);
    backend->clearRequests();
    main().CID처리2(1, 1, "01078411465", "KT-LOGGED-OUT-1");
    ASSERT_TRUE(IsFormLoaded(frmB예약관리::FormName()) && board().isVisible());
    frmB예약관리& b = board();
    b.activateWindow();
    // A member of the shop rings again, now on the open board.
    main().CID처리2(1, 1, "01078411465", "KT-LOGGED-OUT-1B");
    QTest::qWait(100);
    EXPECT_EQ(b.txtA[1]->text().remove('-'), "01078411465");
    EXPECT_EQ(b.lb직전예약->text(), nobody);
    // 문자전송 opens modally; staff type a number and a message and press 보내기, then close it.
    const auto sendInstantSms = [&] {
        QTimer whileOpen;
        QObject::connect(&whileOpen, &QTimer::timeout, [&] {
            auto* sms = static_cast<frmz즉시문자*>(FindForm(frmz즉시문자::FormName()));
            if (!sms || !sms->isVisible() || sms->m_FirstActivated)
                return;
            whileOpen.stop();
            sms->txt보낼번호->setText("010-5555-6666");
            sms->txt문자->setText("안녕하세요");
            QTest::mouseClick(sms->CMD[1], Qt::LeftButton);
            sms->lblTerminate_Click();
        });
        whileOpen.start(10);
        main().TopCMD_Click(1);
    };

    const std::vector<std::pair<const char*, std::function<void()>>> actions{
        {"Enter",
         [&] {
             b.txtS[0]->setFocus();
             b.txtS[0]->setText("01078411465");
             QTest::keyClick(b.txtS[0], Qt::Key_Return);
         }},
        {"검색",
         [&] {
             b.txtS[0]->setText("01078411465");
             QTest::mouseClick(b.CMD[19], Qt::LeftButton);
         }},
        {"예약하기",
         [&] {
             b.txtA[1]->setText("010-7841-1465");
             QTest::mouseClick(b.CMD[12], Qt::LeftButton);
         }},
        {"수정/저장",
         [&] {
             b.txtA[0]->setText("김민수");
             QTest::mouseClick(b.CMD[20], Qt::LeftButton);
         }},
        {"문자전송", sendInstantSms},
        {"준회원등록",
         [&] {
             b.lb직전예약->setText("신규 회원");
             b.txtA[0]->setText("새손님");
             b.txtA[1]->setText("010-5555-6666");
             QTest::mouseClick(b.CMD[20], Qt::LeftButton);
         }},
    };
    for (const auto& [name, act] : actions) {
        MessageBoxes().clear();
        act();
        QTest::qWait(100);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{nobody}) << name;
    }

    // The caller card's button hands the ringing number to the board, whose search is refused.
    main().m_EventPrevent = true;
    main().resize(1023, 768);
    QCoreApplication::processEvents();
    main().m_EventPrevent = false;
    main().CID처리2(1, 1, "01090554833", "KT-LOGGED-OUT-2");
    ASSERT_EQ(main().sspTEL->tag(), "01090554833");
    MessageBoxes().clear();
    QTest::mouseClick(main().CMD[0], Qt::LeftButton);
    ASSERT_TRUE(board().isVisible());
    EXPECT_EQ(board().lb직전예약->text(), nobody);
    EXPECT_TRUE(MessageBoxes().texts().isEmpty());
    QTest::qWait(200);
    EXPECT_TRUE(backend->requests().isEmpty()) << backend->requests().first().path.toStdString();

    logInAgain();
    frmB예약관리& next = board();
    EXPECT_TRUE(IsBlankOrPlaceholder(*next.txtA[0]));
    EXPECT_TRUE(IsBlankOrPlaceholder(*next.txtA[1]));
    EXPECT_EQ(next.lb직전예약->text(), "");
    EXPECT_EQ(next.mCustNumT(), "");
    EXPECT_EQ(main().sspTEL->tag(), "");
}

struct StartCache
{
    const char* name;
    QByteArray content;   // empty: no cache file
};

class FirstStart : public LoginBookings, public ::testing::WithParamInterface<StartCache>
{
};

// A first start without a cache file, or with a damaged one, its full list answering late: no box,
// the board drawn whole (the month, the day's tables) without a booking and saying that the
// bookings are being read; they are drawn once stored.
TEST_P(FirstStart, DrawsTheBoardWholeAndTheBookingsOnceStored)
{
    QFile::remove(program.file("VmrBooking.mdb"));
    if (!GetParam().content.isEmpty())
        program.write("VmrBooking.mdb", GetParam().content);
    backend->delayServed(kReservations, kListDelayMs);
    logInFirst();
    const QDate now = QDate::currentDate();
    EXPECT_EQ(board().sspMonth->text(), QString("%1년 %2월").arg(now.year()).arg(now.month()));
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), gSeatCount);
    EXPECT_GT(gSeatCount, 0);
    EXPECT_TRUE(drawnNames().isEmpty());
    EXPECT_TRUE(monthCounts().isEmpty());
    EXPECT_EQ(note(), kBeingRead);

    ASSERT_TRUE(QTest::qWaitFor([] { return !LoginBookingsAwaited(); }, kPatienceMs));
    EXPECT_TRUE(drawnNames().contains("첫째가게손님"));
    EXPECT_FALSE(monthCounts().isEmpty());
    EXPECT_TRUE(note().isEmpty());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" / ").toStdString();
}

// A booking saved while the login's list is on its way, which that list lacks (the backend took it
// after the list was asked for): the list is put in place with the booking written over it, and
// both are in the cache and on the board once. With no cache file there yet, the row waits for the
// list, with no box. The list is asked once and named to nobody as failed.
struct SavedWhileTheListComes
{
    const char* name;
    bool cacheFile;
};

class SaveWhileTheListComes : public LoginBookings, public ::testing::WithParamInterface<SavedWhileTheListComes>
{
};

TEST_P(SaveWhileTheListComes, PutsTheListInPlaceWithTheBookingOnce)
{
    const ScopedSetting<int> retry(HeldCacheWritesRetryMs, SetHeldCacheWritesRetryMs, 50);
    if (!GetParam().cacheFile)
        QFile::remove(program.file("VmrBooking.mdb"));
    backend->delayServed(kReservations, kListDelayMs);
    logInFirst();
    // Saved on the backend first, as the entry window saves.
    backend.shop().reservations.append(booking("880777", "저장한손님", "19:00", "A3"));
    CacheRow saved;
    saved.num = 880777;
    saved.방문일 = today();
    saved.예약일시 = today() + " 19:00";
    saved.좌석 = "A3;2";
    saved.예약자 = "저장한손님";
    EXPECT_EQ(WriteToCache({CacheWrite::Add, saved, "frmB예약_등록B", "MDB_Update_예약B"}),
              GetParam().cacheFile ? CacheWriteOutcome::Written : CacheWriteOutcome::Held);
    ASSERT_TRUE(QTest::qWaitFor([] { return !HasHeldCacheWrites() && !LoginBookingsAwaited(); }, 4 * kPatienceMs));
    QTest::qWait(300);
    EXPECT_EQ(cachedNumbers().count("880777"), 1);
    EXPECT_EQ(cachedNumbers().count("880001"), 1);
    EXPECT_EQ(drawnNames().count("저장한손님"), 1);
    EXPECT_EQ(drawnNames().count("첫째가게손님"), 1);
    EXPECT_EQ(fullLists(), 1);
    EXPECT_TRUE(MissingStartupData().isEmpty());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(LoginBookings, SaveWhileTheListComes,
                         ::testing::Values(SavedWhileTheListComes{"IntoTheCache", true},
                                           SavedWhileTheListComes{"BeforeACacheFile", false}),
                         [](const ::testing::TestParamInfo<SavedWhileTheListComes>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(LoginBookings, FirstStart,
                         ::testing::Values(StartCache{"NoCacheFile", {}}, StartCache{"DamagedCache", "an old cache"}),
                         [](const ::testing::TestParamInfo<StartCache>& info) { return std::string(info.param.name); });

struct EarlierRun
{
    const char* name;
    bool sameShop;   // the earlier run's shop logs in
};

class EarlierRunsCache : public LoginBookings, public ::testing::WithParamInterface<EarlierRun>
{
};

// A start whose earlier run stored a list, every read of the list failing: the list of the shop that
// logs in is drawn at once, in the timetable and the month, said to be refreshed and, once the read
// has failed, to be the last one received; another shop's list is drawn by nobody. Either way the
// overlap check vouches with no cached day and the statistics wait.
TEST_P(EarlierRunsCache, IsDrawnOnlyForItsOwnShopWhileTheListFails)
{
    storeEarlierRunsList();
    if (!GetParam().sameShop)
        becomeSecondShop();
    SetStartupRetrySchedule({1, {600000}});
    backend->script(kReservations, StandinReply::text("", 500).after(kListDelayMs));
    const QStringList drawn = GetParam().sameShop ? QStringList{"첫째가게손님"} : QStringList{};
    const QStringList counted = GetParam().sameShop ? QStringList{"1-2"} : QStringList{};
    logInFirst();
    EXPECT_EQ(drawnNames(), drawn);
    EXPECT_EQ(monthCounts(), counted);
    EXPECT_EQ(note(), GetParam().sameShop ? kRefreshed : kBeingRead);

    const QString failed = GetParam().sameShop ? kLastShown : kNotRead;
    ASSERT_TRUE(QTest::qWaitFor([&] { return note() == failed; }, kPatienceMs)) << note().toStdString();
    EXPECT_TRUE(StartupDataUnknown(StartupRead::Reservations));
    EXPECT_TRUE(LoginBookingsAwaited());
    EXPECT_EQ(drawnNames(), drawn);
    EXPECT_EQ(monthCounts(), counted);
    EXPECT_EQ(cachedNumbers(), QStringList{"880001"});
    EXPECT_FALSE(seenWithoutADayList().has_value());
    EXPECT_FALSE(statisticsOpen());
}

INSTANTIATE_TEST_SUITE_P(LoginBookings, EarlierRunsCache,
                         ::testing::Values(EarlierRun{"SameShop", true}, EarlierRun{"AnotherShop", false}),
                         [](const ::testing::TestParamInfo<EarlierRun>& info) { return std::string(info.param.name); });

// A restart onto another shop whose first list is short of its count, every later read failing: the
// list stands alone, in the cache, the timetable and the month, for as long as its confirmation
// fails; nothing of the earlier run's shop stays beside it.
TEST_F(LoginBookings, ARestartOntoAnotherShopKeepsNothingOfTheEarlierShopBesideItsShortList)
{
    SetStartupRetrySchedule({1, {600000}});
    storeEarlierRunsList();
    becomeSecondShop();
    gShopID = backend.shopId();
    gShopPW = backend.shopPassword();
    HttpOutcome outcome = HttpOutcome::Failed;
    QString shortList = AskReservationList("Load_예약_전체", "all", "all", &outcome);
    ASSERT_TRUE(shortList.contains("allcount[2]allcount"));
    shortList.replace("allcount[2]", "allcount[3]");
    backend->clearRequests();
    backend->script(kReservations, StandinReply::text("", 500));
    backend->scriptSequence(kReservations, {StandinReply::text(shortList)});

    logInFirst();
    ASSERT_TRUE(QTest::qWaitFor([] { return !LoginBookingsAwaited(); }, kPatienceMs));
    // The short list went to the start's full list, not to the board's own list.
    ASSERT_EQ(backend->requestsTo(kReservations).value(0).form().value("day"), "all");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fullLists() == 2; }, kPatienceMs));
    QTest::qWait(500);
    EXPECT_TRUE(ReservationListUnconfirmed());
    EXPECT_EQ(cachedNumbers(), (QStringList{"990001", "990002"}));
    EXPECT_EQ(drawnNames(), (QStringList{"둘째가게손님", "둘째가게단체"}));
    EXPECT_EQ(monthCounts(), QStringList{"2-4"});
}

} // namespace
