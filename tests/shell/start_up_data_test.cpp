// A login against a stand-in whose start-up reads fail: what staff see, what the board shows and
// what is asked again.
#include "shell/shell_fixture.h"

#include "board/board_window.h"
#include "callerid/call_history_window.h"
#include "config/tables_window.h"
#include "core/login_values.h"
#include "messaging/instant_sms_window.h"
#include "platform/window_registry.h"
#include "requests/table_requests_window.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/shell_globals.h"
#include "shell/window_makers.h"
#include "support/queued_input.h"
#include "support/request_limit.h"
#include "support/scoped_env.h"
#include "support/seams.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"
#include "window_support/window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

const QString kShopList = "/bestAdmin/memberloading.php";
const QString kSwitches = "/bestAdmin/memberstate.php";
const QString kCoupons = "/vbPHP/couponload.php";
const QString kSettings = "/program/zzimloading.php";
const QString kStaff = "/program/shopmanagerloading.php";
const QString kTables = "/program/qrtableloading.php";
const QString kCredit = "/program/alramsavingLoading.php";
const QString kReservations = "/vbPHP/zzimorderload.php";
const QString kRequestSwitch = "/program/tableqrsettingloading.php";
const QString kRequestList = "/program/qrtablememolistloading.php";
// An answer long after every time-out: the backend stays silent on that path.
const StandinReply kSilent = StandinReply::text("").after(600000);

// Counts the showings of the main window's notice and keeps the text each one showed.
class NoticeWatch : public QObject
{
public:
    NoticeWatch() { qApp->installEventFilter(this); }
    ~NoticeWatch() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("lblMissingData"))
            shown.append(static_cast<QLabel*>(watched)->text());
        return false;
    }
};

class StartUpData : public ShellTest
{
protected:
    StartUpData()
    {
        gSeat.clear();
        gSeatCount = 0;
        gStaff.clear();
        gStaffCount = 0;
        gSchHour = {0, 0};
        gRequireTime = 0;
        gPersonType.clear();
        gStartLoaded = false;
        EXPECT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.0.mdb"));
        EXPECT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.mdb"));
        EXPECT_TRUE(CopyTemplate(program, "VmrCID.mdb", "VmrCID.mdb"));
    }
    ~StartUpData() override { gStartLoaded = false; }

    void logIn() { LogInAsStaff(backend.shopId(), backend.shopPassword()); }

    frmMainMDI& main() { return *static_cast<frmMainMDI*>(FindForm(frmMainMDI::FormName())); }
    frmB예약관리& board() { return *static_cast<frmB예약관리*>(FindForm(frmB예약관리::FormName())); }

    int tablesInUse()
    {
        int count = 0;
        for (const StandinRecord& table : backend.shop().tables)
            count += table.value("tableYN") == "Y";
        return count;
    }
    int hourColumns()
    {
        const StandinRecord& settings = backend.shop().settings;
        return (settings.value("ZZimScheduleScaleB1").toInt() - settings.value("ZZimScheduleScaleA1").toInt()) * 6 + 1;
    }
    // The shop uses the companion program, which may start.
    void useCompanion()
    {
        backend.shop().memberState["robotUSE"] = "Y";
        QDir(program.path()).mkdir("robot");
    }
    // The boxes other than the update check's (no patch server answers here).
    QStringList boxes()
    {
        QStringList texts = MessageBoxes().texts();
        texts.removeAll("서버에 연결할 수 없습니다!");
        return texts;
    }

    QString creditLabel() { return main().lbl남은문자[2]->text(); }

    StandinFixture backend;
    ScopedEnv noPatchServer{"VMR_PATCH_HOST", "127.0.0.1:1"};
};

// Every start-up read's first answer spoiled, the later ones whole: staff are told by one notice
// that names what is missing and goes when everything has loaded; the board ends with the shop's
// tables, hours and staff. (The shop list's 500 and the switches' dropped request, with no whole
// answer between them, are an outage: the reads missing then may be asked at once at the next
// whole answer, before their later moment.)
TEST_F(StartUpData, ReadsThatFailedFirstAreAskedAgainAndTheBoardEndsWhole)
{
    SetStartupRetrySchedule({1, {1500, 3000}});
    useCompanion();
    backend->scriptSequence(kShopList, {StandinReply::text("<html>Internal Server Error</html>", 500)});
    backend->scriptSequence(kSwitches, {StandinReply::drop()});
    backend->scriptSequence(kCoupons, {StandinReply::text("<menubrrs>num[1]num couponname[생")});
    backend->scriptSequence(kSettings, {StandinReply::text("persontype[1]persontype ZZimScheduleScaleB1[2")});
    backend->scriptSequence(kStaff, {StandinReply::text(" num[1]num managername[김]managername  num[2]num managername[이")});
    backend->scriptSequence(kTables, {StandinReply::cutOff("nums[11]nums tablenum[A1]tablenum")});
    backend->scriptSequence(kCredit, {StandinReply::text("smsPoint[1,2")});
    backend->scriptSequence(kReservations, {StandinReply::drop()});
    NoticeWatch notice;
    logIn();

    ASSERT_TRUE(QTest::qWaitFor([] { return MissingStartupData().isEmpty(); }, 20000));
    QTest::qWait(10);
    // The notice shows with the main window. The login's reads go out together, and what the
    // backend's later answers brought back while the login waited may have loaded before it.
    ASSERT_FALSE(notice.shown.isEmpty());
    for (const QString& name : notice.shown[0].section(": ", 1).section(" — ", 0, 0).split(", "))
        EXPECT_TRUE(QStringList({"매장 정보", "매장 설정(POS·로봇·QR)", "쿠폰", "예약설정", "직원", "좌석"}).contains(name))
            << name.toStdString();
    EXPECT_TRUE(main().lblMissingData->isHidden());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
    EXPECT_EQ(gShopTel, backend.shop().account.value("tel"));
    ASSERT_EQ(gStaffCount, backend.shop().staff.size());
    EXPECT_EQ(gStaff[0], backend.shop().staff[0].value("managername"));
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), tablesInUse());
    EXPECT_EQ(board().sprGraph[0]->MaxCols(), hourColumns());
    EXPECT_TRUE(board().lblTimetableNote->isHidden());
    int wholeLists = 0;
    for (const StandinRequest& request : backend->requestsTo(kReservations))
        wholeLists += request.form().value("day") == "all";
    EXPECT_EQ(wholeLists, 2);
    EXPECT_EQ(backend->requestsTo(kSettings).size(), 2);
    // The switches that loaded later start the companion program the shop uses, once, after it
    // looked for a running one (half a second).
    EXPECT_TRUE(QTest::qWaitFor([] { return !ProgramLaunches().started().isEmpty(); }, 5000));
    QTest::qWait(600);
    EXPECT_EQ(ProgramLaunches().started().size(), 1);
}

// Every start-up read keeps failing, longer than any retry: the notice stays, the board says
// what is missing and shows no hours or tables, and nothing is sent that needs what did not load.
TEST_F(StartUpData, WhenEveryReadKeepsFailingTheBoardSaysWhatIsMissingAndActsOnNothing)
{
    SetStartupRetrySchedule({2, {20}});
    useCompanion();
    for (const QString& path : {kShopList, kCoupons, kStaff, kReservations})
        backend->script(path, StandinReply::drop());
    // The switches cut inside the first switch, the settings inside the closing hour: each ends in a
    // field left open.
    backend->script(kSwitches, StandinReply::text(" storename[행복]storename  QRCheckYN1[Y"));
    backend->script(kSettings, StandinReply::text(" persontype[1]persontype  ZZimScheduleScaleA1[9]ZZimScheduleScaleA1  ZZimScheduleScaleB1[2"));
    backend->script(kTables, StandinReply::text("<html>Internal Server Error</html>", 500));
    backend->script(kCredit, StandinReply::cutOff("smsPoint[100]smsPoint"));
    logIn();
    const int asked = backend->requestsTo(kTables).size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(kTables).size() >= asked + 3; }, 20000));

    EXPECT_EQ(MissingStartupData().size(), 8);
    EXPECT_FALSE(main().lblMissingData->isHidden());
    EXPECT_TRUE(main().lblMissingData->text().contains("계속 다시 불러오고 있습니다"));
    // Its longest text fits the narrowest main window.
    const QLabel& notice = *main().lblMissingData;
    EXPECT_LE(notice.fontMetrics().horizontalAdvance(notice.text()) + 6, notice.contentsRect().width());
    for (const QLabel* label : main().lbl남은문자)
        EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(gSchHour, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), 0);
    EXPECT_EQ(board().sprGraph[0]->MaxCols(), 1);
    EXPECT_FALSE(board().lblTimetableNote->isHidden());
    EXPECT_TRUE(board().lblTimetableNote->text().contains("예약설정을 불러오지 못해"));
    EXPECT_TRUE(board().lblTimetableNote->text().contains("좌석 목록을 불러오지 못했습니다"));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(ProgramLaunches().started().isEmpty());

    // The tables window adds no table while it cannot tell whether tables come from a link.
    frmB좌석설정& tables = Form<frmB좌석설정>();
    tables.좌석이름1->setText("B9");
    tables.CMD_Click(0);
    EXPECT_TRUE(backend->requestsTo("/program/qrtableadd.php").isEmpty());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("매장 설정(POS·QR 사용 여부)을 아직 불러오지 못해"));
}

// A staff list written as the backend may write it (names and numbers paired by occurrence, in any
// order; a word for no staff) loads: nothing is missing, and a click on a free slot is not refused.
TEST_F(StartUpData, AStaffListInAnyOrderLoadsAndTheEntryWindowOpens)
{
    SetStartupRetrySchedule({1, {60000}});
    for (const QString answer : {" managername[김]managername managername[이]managername num[1]num num[2]num ", "등록된 직원 없음"}) {
        SCOPED_TRACE(answer.toStdString());
        backend->script(kStaff, StandinReply::text(answer));
        logIn();
        ASSERT_TRUE(MissingStartupData().isEmpty()) << MissingStartupData().join(",").toStdString();
        board().sprGraph_Click(hourColumns() - 1, 1);
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
        EXPECT_EQ(gStaffCount, answer.contains("num[") ? 2 : 0);
    }
}

// Settings and tables loaded, the staff list keeps failing: the board draws, and a click on a free
// slot opens no entry window and says why; no reservation is sent.
TEST_F(StartUpData, AnEntryWindowIsNotOpenedWhileItsStaffHaveNotLoaded)
{
    SetStartupRetrySchedule({1, {60000}});
    backend->script(kStaff, StandinReply::text("<html>Internal Server Error</html>", 500));
    logIn();
    ASSERT_EQ(MissingStartupData(), QStringList{"직원"});
    ASSERT_EQ(board().sprGraph[0]->MaxRows(), tablesInUse());
    board().sprGraph_Click(hourColumns() - 1, 1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("직원 정보를 아직 불러오지 못해 예약창을 열 수 없습니다."));
    EXPECT_FALSE(IsFormLoaded("frmB예약_등록B") && FindForm("frmB예약_등록B")->isVisible());
    EXPECT_TRUE(backend->requestsTo("/vbPHP/zzimorder.php").isEmpty());
}

// After a whole start, table lists that fail or come empty never empty the board unseen: a failed
// one keeps its rows, and an empty one is asked again before the board says it has no tables.
TEST_F(StartUpData, ALaterTableListThatFailsKeepsTheBoardsTables)
{
    SetStartupRetrySchedule({3, {60000}});
    logIn();
    ASSERT_TRUE(MissingStartupData().isEmpty());
    ASSERT_EQ(board().sprGraph[0]->MaxRows(), tablesInUse());

    backend->script(kTables, StandinReply::text("nums[11]nums tablenum[A"));
    frmB좌석설정& tables = Form<frmB좌석설정>();
    tables.CMD_Click(0);   // no name typed: nothing added, the tables read again
    EXPECT_EQ(gSeatCount, tablesInUse());
    EXPECT_EQ(MissingStartupData(), QStringList{"좌석"});
    board().DrawShedule();
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), tablesInUse());

    backend->clearRequests();
    backend->script(kTables, StandinReply::text(""));
    tables.CMD_Click(0);
    EXPECT_EQ(backend->requestsTo(kTables).size(), 2);
    EXPECT_EQ(gSeatCount, 0);
    board().DrawShedule();
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), 0);
    EXPECT_FALSE(board().lblTimetableNote->isHidden());
    EXPECT_TRUE(board().lblTimetableNote->text().startsWith("등록된 좌석이 없습니다."));
    EXPECT_TRUE(MissingStartupData().isEmpty());
}

// The notice has a place of its own below the top buttons: at the narrowest main window and at a
// wide one it covers no control of the main window nor of any work window, each of which lies
// whole in the work area at the size the program gives it, and so do the instant message and call
// history windows while they are open. It goes at the logout.
TEST_F(StartUpData, TheNoticeCoversNoControlOfAnyWindowAndGoesAtTheLogout)
{
    SetStartupRetrySchedule({1, {60000}});
    backend->script(kStaff, StandinReply::text("<html>Internal Server Error</html>", 500));
    logIn();
    ASSERT_TRUE(QTest::qWaitFor([] { return gStartLoaded; }, 10000));
    const QLabel& notice = *main().lblMissingData;
    ASSERT_FALSE(notice.isHidden());
    const auto inMain = [this](const QWidget& widget) {
        return QRect(widget.mapTo(&main(), QPoint(0, 0)), widget.size());
    };
    // The part of a control that shows: what its parents do not cut off.
    const auto shownPart = [&](const QWidget& widget) {
        QRect part = inMain(widget);
        for (const QWidget* parent = widget.parentWidget(); parent && parent != &main(); parent = parent->parentWidget())
            part &= inMain(*parent);
        return part;
    };
    // Every visible control of the window, apart from the notice and the panels that carry it.
    const auto expectUncovered = [&](QWidget& window, const QString& where) {
        const QRect place = inMain(notice);
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!control->isVisible() || control == &notice || control->isAncestorOf(&notice))
                continue;
            EXPECT_FALSE(shownPart(*control).intersects(place))
                << where.toStdString() << ": " << control->metaObject()->className() << " "
                << control->objectName().toStdString();
        }
    };
    const std::array<std::pair<int, QString>, 5> windows{{{0, "frmB예약관리"},
                                                          {2, "frmB좌석설정"},
                                                          {3, "frmB설정"},
                                                          {4, "frmz통계B"},
                                                          {5, "frmz승인_고객요청"}}};
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        main().resize(size);
        QApplication::processEvents();
        ASSERT_EQ(main().size(), size);
        const QString where = QString::number(size.width()) + "x" + QString::number(size.height());
        EXPECT_TRUE(notice.isVisible()) << where.toStdString();
        EXPECT_LE(notice.fontMetrics().horizontalAdvance(notice.text()) + 6, notice.contentsRect().width());
        expectUncovered(main(), where);
        for (const auto& [button, name] : windows) {
            main().TopCMD_Click(button);
            QApplication::processEvents();
            QWidget* window = FindForm(name);
            ASSERT_TRUE(window && window->isVisible()) << name.toStdString();
            EXPECT_TRUE(inMain(*main().MdiClient()).contains(inMain(*window))) << where.toStdString() << " " << name.toStdString();
            expectUncovered(*window, where + " " + name);
        }
        // The windows that open modally over the main window lie in its work area too, while they
        // are open; each is closed as staff close it.
        const auto onScreen = [](const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); };
        const auto expectInWorkArea = [&](const QString& name, const std::function<void()>& open,
                                          const std::function<void(QWidget&)>& close) {
            QRect place;
            QTimer whileOpen;
            QObject::connect(&whileOpen, &QTimer::timeout, [&] {
                QWidget* window = IsFormLoaded(name) ? FindForm(name) : nullptr;
                if (!window || !window->isVisible())
                    return;
                whileOpen.stop();
                place = onScreen(*window);
                close(*window);
            });
            whileOpen.start(0);
            open();
            ASSERT_FALSE(place.isNull()) << name.toStdString();
            EXPECT_TRUE(onScreen(*main().MdiClient()).contains(place)) << where.toStdString() << " " << name.toStdString();
            EXPECT_FALSE(place.intersects(onScreen(notice))) << where.toStdString() << " " << name.toStdString();
            EXPECT_FALSE(IsFormLoaded(name)) << name.toStdString();
        };
        RegisterWindowMakers();
        expectInWorkArea("frmz즉시문자", [this] { main().TopCMD_Click(1); },
                         [](QWidget& sms) { static_cast<frmz즉시문자&>(sms).lblTerminate_Click(); });
        main().TopCMD_Click(0);
        expectInWorkArea("frmB전화수신이력B", [this] { board().CMD_Click(13); },
                         [](QWidget& history) { static_cast<frmB전화수신이력B&>(history).CMD_Click(0); });
    }

    main().lbl로그아웃_Click();
    EXPECT_TRUE(gShopID.isEmpty());
    EXPECT_TRUE(notice.isHidden());
}

// Empty table and staff lists at the login, asked once more and empty again, are the shop's answer:
// the board has no tables and says how to add them, says nothing of staff, and nothing is named
// missing. They are asked again quietly at the read's pauses, the board saying the same, and the
// tables come as soon as the backend has them.
TEST_F(StartUpData, EmptyTableAndStaffListsAtTheStartAreTheShopsAnswer)
{
    SetStartupRetrySchedule({3, {500}});
    backend->script(kTables, StandinReply::text(""));
    backend->script(kStaff, StandinReply::text(" "));
    NoticeWatch notice;
    logIn();
    EXPECT_TRUE(MissingStartupData().isEmpty());
    EXPECT_TRUE(main().lblMissingData->isHidden());
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), 0);
    const QString none = "등록된 좌석이 없습니다. 좌석설정에서 좌석을 추가해주세요.";
    EXPECT_FALSE(board().lblTimetableNote->isHidden());
    EXPECT_EQ(board().lblTimetableNote->text(), none);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(kTables).size() >= 4; }, 10000));
    EXPECT_EQ(board().lblTimetableNote->text(), none);
    EXPECT_EQ(gStaffCount, 0);

    // The backend has them now: they come at the next pause, and are not asked again.
    backend->clearScripts();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board().sprGraph[0]->MaxRows() == tablesInUse(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gStaffCount == backend.shop().staff.size(); }, 10000));
    EXPECT_TRUE(board().lblTimetableNote->isHidden());
    const qsizetype asked = backend->requestsTo(kTables).size();
    QTest::qWait(700);
    EXPECT_EQ(backend->requestsTo(kTables).size(), asked);
    EXPECT_TRUE(notice.shown.isEmpty());
    EXPECT_TRUE(boxes().isEmpty());
}

// An outage at the start, whatever it looks like: every start-up read fails, and their later
// moments are far off. The backend answers again, and its first whole answer, the clock's credit
// refresh, has every missing read asked at once: the board gets its hours and tables, and the
// notice goes.
struct Outage
{
    const char* name;
    StandinReply failure;
};

class StartUpDataAfterAnOutage : public StartUpData, public ::testing::WithParamInterface<Outage>
{
};

TEST_P(StartUpDataAfterAnOutage, TheFirstWholeAnswerBringsEveryMissingReadBack)
{
    SetStartupRetrySchedule({1, {600000}});
    // The table requests' poll fails too: no path answers whole until the backend is back.
    for (const QString& path : {kShopList, kSwitches, kCoupons, kSettings, kStaff, kTables, kCredit, kReservations,
                                kRequestSwitch, kRequestList})
        backend->script(path, GetParam().failure);
    logIn();
    ASSERT_EQ(MissingStartupData().size(), 8);
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), 0);

    backend->clearScripts();
    for (int tick = 0; tick < 60; ++tick)
        main().TimerClock_Timer();
    ASSERT_TRUE(QTest::qWaitFor([] { return MissingStartupData().isEmpty(); }, 30000)) << MissingStartupData().join(",").toStdString();
    QTest::qWait(10);
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), tablesInUse());
    EXPECT_EQ(board().sprGraph[0]->MaxCols(), hourColumns());
    EXPECT_TRUE(board().lblTimetableNote->isHidden());
    EXPECT_TRUE(main().lblMissingData->isHidden());
    EXPECT_EQ(backend->requestsTo(kSettings).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Outages, StartUpDataAfterAnOutage,
    ::testing::Values(Outage{"NoAnswer", StandinReply::drop()},
                      Outage{"Status500", StandinReply::text("<html><body>Internal Server Error</body></html>", 500)},
                      Outage{"Status500PlainText", StandinReply::text("Internal Server Error", 500)},
                      Outage{"ErrorPages", StandinReply::text("<br />\n<b>Fatal error</b>:  Uncaught mysqli_sql_exception")}),
    [](const ::testing::TestParamInfo<Outage>& info) { return std::string(info.param.name); });
// The backend answers the login, then nothing on the login's reads, each silent until its time-out
// (here 8 s): the login window stays on screen and names what it waits for, the main window comes
// after the login's wait (here 1 s), the silent reads, all waiting together, are named in the
// notice, and they load when the backend answers them again. The same for a login after a logout,
// over the main window. A window is on screen at every moment.
TEST_F(StartUpData, ALoginAgainstASilentBackendOpensTheMainWindowWithinSeconds)
{
    const int limitMs = 8000;
    const ShortRequestLimit limit(limitMs);
    SetStartupRetrySchedule({3, {300, 600000}, 2000, 1000});
    const QStringList names = {"매장 정보", "매장 설정(POS·로봇·QR)", "쿠폰", "예약설정", "직원", "좌석"};
    for (const bool afterALogout : {false, true}) {
        SCOPED_TRACE(afterALogout ? "after a logout" : "at the start");
        if (afterALogout) {
            logIn();
            MessageBoxes().answer(6);
            main().lbl로그아웃_Click();
            ASSERT_TRUE(gShopID.isEmpty());
            MessageBoxes().clear();
        }
        // The shop list is read twice: for the shop's telephone and for the switches.
        backend->scriptSequence(kShopList, {kSilent, kSilent});
        for (const QString& path : {kCoupons, kSettings, kStaff, kTables})
            backend->scriptSequence(path, {kSilent});

        QElapsedTimer clock;
        qint64 loginGone = -1;
        bool windowless = false;
        QStringList waitedFor;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const QList<QWidget*> windows = QApplication::topLevelWidgets();
            windowless = windowless || std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
            auto* login = IsFormLoaded(frmLogin::FormName()) ? static_cast<frmLogin*>(FindForm(frmLogin::FormName())) : nullptr;
            const QLabel* text = login ? login->lblWaitFor : nullptr;
            if (text && text->isVisible() && !waitedFor.contains(text->text())) {
                waitedFor << text->text();
                const QRect room = text->contentsRect();
                EXPECT_TRUE(room.contains(text->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text->text())))
                    << text->text().toStdString();
            }
            if (loginGone < 0 && (!login || !login->isVisible()))
                loginGone = clock.elapsed();
        });
        frmLogin::m_ReLogin = afterALogout;
        frmLogin& login = Form<frmLogin>();
        login.m_FirstActivated = true;
        ShowFormModeless(login);
        login.ID->setText(backend.shopId());
        login.PW->setText(backend.shopPassword());
        clock.start();
        watch.start(5);
        login.lblLogin_Click();
        watch.stop();
        if (loginGone < 0)
            loginGone = clock.elapsed();
        frmLogin::m_ReLogin = false;

        ASSERT_GE(loginGone, 0);
        EXPECT_LT(loginGone, limitMs);
        EXPECT_FALSE(windowless);
        EXPECT_TRUE(waitedFor.contains("불러오는 중: " + names.join(", "))) << waitedFor.join("|").toStdString();
        ASSERT_TRUE(main().isVisible());
        EXPECT_EQ(main().lbl상호->text(), backend.shop().account.value("storename"));
        EXPECT_FALSE(main().lblMissingData->isHidden());
        for (const QString& name : names)
            EXPECT_TRUE(main().lblMissingData->text().contains(name)) << name.toStdString();

        ASSERT_TRUE(QTest::qWaitFor([] { return MissingStartupData().isEmpty(); }, 3 * limitMs))
            << MissingStartupData().join(",").toStdString();
        EXPECT_TRUE(main().lblMissingData->isHidden());
        EXPECT_EQ(gShopTel, backend.shop().account.value("tel"));
        EXPECT_EQ(gStaffCount, backend.shop().staff.size());
        if (!afterALogout) {
            main().TopCMD_Click(0);
            EXPECT_EQ(board().sprGraph[0]->MaxRows(), tablesInUse());
        }
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
        backend->clearScripts();
    }
}

// Reads staff did not ask for that wait at a logout (a later table read, the credit's refresh) are
// given up: their answers, arriving after it, are never taken, not for the shop that logs in next
// either. That login shows its own credit at once, and its own tables.
TEST_F(StartUpData, AnswersAskedBeforeALogoutAreNeverTakenAfterIt)
{
    logIn();
    SetStartupRetrySchedule({1, {1, 600000}});
    const StandinReply oldTables =
        StandinReply::text(" nums[1]nums tablenum[OLD]tablenum tableinfo[]tableinfo tableYN[Y]tableYN ").after(600);
    backend->scriptSequence(kTables, {StandinReply::drop(), oldTables});
    backend->scriptSequence(kCredit, {StandinReply::text(" smsPoint[450000]smsPoint ").after(600)});
    EXPECT_FALSE(LoadStartupData(StartupRead::Tables));
    for (int tick = 0; tick < 60; ++tick)
        main().TimerClock_Timer();
    // The login's read, the failed one, and the later one, which waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(kTables).size() == 3; }, 5000));
    ASSERT_FALSE(creditLabel().isEmpty());

    MessageBoxes().answer(6);
    main().lbl로그아웃_Click();
    QTest::qWait(1000);
    // No shop is logged in: no credit shows. The reads given up are logged so.
    for (const QLabel* label : main().lbl남은문자)
        EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(gSeatCount, tablesInUse());
    const QString log = mainLog();
    for (const QString& path : {kTables, kCredit}) {
        EXPECT_TRUE(log.contains("읽지 못함: " + path + " (중단)")) << path.toStdString();
        EXPECT_FALSE(log.contains("읽지 못함: " + path + " (시간 초과)")) << path.toStdString();
    }

    backend.shop().credit = 90000;
    backend->clearScripts();
    LogInAgain(backend.shopId(), backend.shopPassword());
    EXPECT_TRUE(QTest::qWaitFor([&] { return creditLabel() == "2,000"; }, 2000));
    QTest::qWait(800);
    EXPECT_EQ(creditLabel(), "2,000");
    EXPECT_EQ(gSeatCount, tablesInUse());
    for (int i = 0; i < gSeatCount; ++i)
        EXPECT_NE(gSeat[i].name, "OLD");
    EXPECT_TRUE(MissingStartupData().isEmpty());
}

// The backend falls silent after the login (the start's list, the table requests, the credit):
// the board opens at once over the cache, the start's list waits in the background, a click is
// handled at once meanwhile, and the table-request screen shows no wait picture while it waits.
TEST_F(StartUpData, ASilentBackendAfterTheLoginHoldsNeitherTheBoardNorInput)
{
    const int limitMs = 4000;
    const ShortRequestLimit limit(limitMs);
    for (const QString& path : {kReservations, kCredit, kRequestSwitch, kRequestList})
        backend->script(path, kSilent);
    QPushButton button("click");
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QElapsedTimer clock;
    qint64 clicked = -1;
    QObject::connect(&button, &QPushButton::clicked, [&] { clicked = clock.elapsed(); });

    frmLogin::m_ReLogin = false;
    frmLogin& login = Form<frmLogin>();
    login.m_FirstActivated = true;
    ShowFormModeless(login);
    login.ID->setText(backend.shopId());
    login.PW->setText(backend.shopPassword());
    QElapsedTimer opening;
    opening.start();
    QTest::mouseClick(login.lblLogin, Qt::LeftButton);
    // The login's own reads answered; the main window's first second, then the two windows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return IsFormLoaded(frmB예약관리::FormName()) && board().isVisible(); }, 10000));
    EXPECT_LT(opening.elapsed(), limitMs - 1000);
    EXPECT_FALSE(gStartLoaded);
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), tablesInUse());
    auto& requests = *static_cast<frmz승인_고객요청*>(FindForm(frmz승인_고객요청::FormName()));
    EXPECT_TRUE(requests.m_Loading);
    EXPECT_FALSE(requests.picWait->isVisible());

    clock.start();
    QueueClick(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked >= 0; }, 5000));
    EXPECT_LT(clicked, 300);
    EXPECT_FALSE(gStartLoaded);
    EXPECT_TRUE(QTest::qWaitFor([] { return gStartLoaded; }, limitMs + 2000));
    EXPECT_TRUE(MissingStartupData().contains(StartupDataName(StartupRead::Reservations)));
}

} // namespace
