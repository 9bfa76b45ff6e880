#include "callerid/callerid_fixture.h"

#include "callerid/caller_id_values.h"
#include "callerid/service_control.h"
#include "callerid/service_controls.h"
#include "callerid/service_relogin.h"
#include "core/date_time.h"
#include "core/log.h"
#include "support/loopback_port.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/scoped_setting.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

using ServiceControl = CallerIdTest;

// Written with WriteLog just before the action under test, so that mainLogAfter(kRestartMarker)
// reads only the lines the action produced.
const QString kRestartMarker = QStringLiteral("-- restart --");

TEST_F(ServiceControl, RestartLogsInTheSwitchedOnServicesOnly)
{
    struct Case {
        bool kt;
        bool lg;
        QStringList commands;
        QStringList log;
    };
    const QString key = gCIDktKEY;
    const std::vector<Case> cases{
        {false, false, {}, {}},
        {true, false,
         {"KT KICKOUT", "KT LOGOUT", "KT LOGIN 1 " + key + " vmrkt kt1234"},
         {"kt_open_api_KickOut() .. 실행", "kt_open_api_Logout() .. 실행 (리턴값 없음)", "CID 기동: CID_ReStart() ... KT"}},
        {true, true,
         {"KT KICKOUT", "KT LOGOUT", "KT LOGIN 1 " + key + " vmrkt kt1234", "LG LOGIN vmrlg3 lg3333 "},
         {"kt_open_api_KickOut() .. 실행", "kt_open_api_Logout() .. 실행 (리턴값 없음)",
          "LGUBaseOpenApiX(0-3).DisconnectServer .. 실행 (리턴값 없음)", "CID 기동: CID_ReStart() ... KT",
          "CID 기동: CID_ReStart() ... LG", "LGUBaseOpenApiX(2).LoginServer .. vmrlg3, lg3333, "}},
        {false, true,
         {"LG LOGIN vmrlg3 lg3333 "},
         {"LGUBaseOpenApiX(0-3).DisconnectServer .. 실행 (리턴값 없음)", "CID 기동: CID_ReStart() ... LG",
          "LGUBaseOpenApiX(2).LoginServer .. vmrlg3, lg3333, "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("KT %1, LG %2").arg(c.kt).arg(c.lg).toStdString());
        // Reset before every case, so that logins and statuses from the previous case do not leak
        // into the commands and log compared below.
        ResetCallerIdServices();
        services->clearReceived();
        gCIDUseKT = c.kt;
        gCIDUseLG = c.lg;
        gCIDktID = kt().id;
        gCIDktPW = kt().pw;
        gCIDlgID[1] = lg(1).id;   // no password: not logged in
        gCIDlgID[2] = lg(2).id;
        gCIDlgPW[2] = lg(2).pw;
        // A stale status on the line without a password; with LG U+ on, the check further down
        // expects the restart to clear it.
        gCIDlgStatus[1] = "old";
        WriteLog(kRestartMarker);

        CID_ReStart();

        // Events of the services may follow inside the restart's waits.
        const QStringList log = mainLogAfter(kRestartMarker).mid(1);
        EXPECT_EQ(log.mid(0, c.log.size()), c.log);
        // Every line past the expected ones must be a service event, marked either by " 이벤트 :: "
        // or by the 【LGU+】 prefix; any other extra line fails the case.
        for (const QString& later : log.mid(c.log.size()))
            EXPECT_TRUE(later.contains(" 이벤트 :: ") || later.startsWith("【LGU+】")) << later.toStdString();
        if (c.kt && !c.lg) {
            EXPECT_EQ(gCIDktStatus, "KT-OpenAPI Login: 로그인 성공");
        }
        if (c.lg) {
            EXPECT_EQ(gCIDlgJobKind, 1);
            EXPECT_TRUE(gCIDlgStatus[1].isEmpty());
            EXPECT_TRUE(waitFor([] { return gCIDlgStatus[2] == "접속 완료"; }));
        }
        EXPECT_EQ(services.commands(), c.commands);
    }
}

// A restart's logins follow its logouts at once, so the lines' disconnection events meet job kind
// 1 and change nothing; a service switched off since is only logged out, as job kind 3.
TEST_F(ServiceControl, RestartLogsOutWhatAnEarlierStartLoggedIn)
{
    gCIDUseLG = true;
    gCIDlgID[0] = lg(0).id;
    gCIDlgPW[0] = lg(0).pw;
    gCIDlgIP[0] = "10.1.2.3";
    CID_ReStart();
    ASSERT_TRUE(waitFor([this] { return services->lgLinesLoggedIn() == QList<int>{0}; }));
    EXPECT_EQ(services.commands(), QStringList{"LG LOGIN vmrlg1 lg1111 10.1.2.3"});

    services->clearReceived();
    CID_ReStart();
    // Two commands are awaited: the LOGOUT for the earlier login and the new LOGIN.
    EXPECT_TRUE(waitFor([this] { return services->received().size() == 2; }));
    EXPECT_EQ(services.commands(), (QStringList{"LG LOGOUT", "LG LOGIN vmrlg1 lg1111 10.1.2.3"}));
    EXPECT_TRUE(waitFor([] { return gCIDlgStatus[0] == "접속 완료"; }));
    // No SendNetworkErrorEvent line may appear, because the logout's disconnection event meets job
    // kind 1.
    EXPECT_FALSE(mainLog().join('\n').contains("SendNetworkErrorEvent"));

    services->clearReceived();
    gCIDUseLG = false;
    CID_ReStart();
    EXPECT_EQ(services.commands(), QStringList{"LG LOGOUT"});
    EXPECT_TRUE(waitFor([] {
        return mainLog().contains("【LGU+】(0) SendNetworkErrorEvent ... gCIDlgJobKind = 3:로그아웃");
    }));
    EXPECT_EQ(gCIDlgStatus[0], "접속 끊김");
    EXPECT_TRUE(services->lgLinesLoggedIn().isEmpty());

    services->clearReceived();
    CID_ReStart();
    Delay(100);
    EXPECT_TRUE(services->received().isEmpty());
}

TEST_F(ServiceControl, UnreachableKtLeavesErrorEntriesAndLgStillLogsIn)
{
    // Points KT at a free loopback port with nothing listening, so every KT call fails to connect.
    ScopedEnv nowhere("VMR_CID_KT_HOST", "127.0.0.1:" + QByteArray::number(FreeLoopbackPort()));
    ResetCallerIdServices();
    gCIDUseKT = true;
    gCIDUseLG = true;
    gCIDktID = kt().id;
    gCIDktPW = kt().pw;
    gCIDlgID[3] = lg(3).id;
    gCIDlgPW[3] = lg(3).pw;

    CID_ReStart();

    const QString errors = errorLog();
    // Each of the three KT procedures that the restart calls must leave its own error-log entry,
    // while the main log stays free of them.
    for (const QString procedure : {"kt_open_api_KickOut", "kt_open_api_Logout", "kt_open_api_Login"})
        EXPECT_TRUE(errors.contains("]E)lib_CID3->" + procedure + "[Erl:=")) << errors.toStdString();
    EXPECT_FALSE(mainLog().join('\n').contains("lib_CID3"));
    // The failed login leaves the status prefix with an empty text after it.
    EXPECT_EQ(gCIDktStatus, "KT-OpenAPI Login: ");
    EXPECT_TRUE(mainLog().contains("LGUBaseOpenApiX(3).LoginServer .. vmrlg4, lg4444, "));
    EXPECT_TRUE(waitFor([this] { return services->lgLinesLoggedIn() == QList<int>{3}; }));
}

// Each scripted login code maps to a status text; a code outside the table, such as 1600, gives
// "알수 없는 오류! (code)", and 0 gives "기타 요청 실패".
TEST_F(ServiceControl, KtResultsAndRefusalsGiveTheirTexts)
{
    gCIDktID = kt().id;
    gCIDktPW = kt().pw;
    const std::vector<std::pair<int, QString>> logins{
        {200, "로그인 성공"}, {1502, "협정 만료일이 지났음"}, {1600, "알수 없는 오류! (1600)"}, {0, "기타 요청 실패"},
        {1702, "PC 메모리 부족(API 생성 에러)"}};
    for (const auto& [code, text] : logins) {
        services->scriptKt("login", code);
        EXPECT_EQ(kt_open_api_Login(), code);
        EXPECT_EQ(gCIDktStatus, "KT-OpenAPI Login: " + text);
    }
    services->scriptKt("kickout", 7);
    EXPECT_EQ(kt_open_api_KickOut(), 7);
    EXPECT_EQ(gCIDktStatus, "KT-OpenAPI KickOut: 알수 없는 상태! (7)");
    EXPECT_EQ(kt_open_api_KickOut(), 0);
    EXPECT_EQ(gCIDktStatus, "KT-OpenAPI KickOut: 중복 로그인 상태가 아님");

    services->clearReceived();
    gCIDktPW.clear();
    // A missing credential returns -1 without sending anything. With both the ID and the password
    // empty, the ID message is the one shown.
    EXPECT_EQ(kt_open_api_Login(), -1);
    EXPECT_EQ(gCIDktStatus, "KT-OpenAPI Login: '비밀번호'가 설정되지 않았습니다!");
    gCIDktID.clear();
    EXPECT_EQ(kt_open_api_Login(), -1);
    EXPECT_EQ(gCIDktStatus, "KT-OpenAPI Login: '아이디'가 설정되지 않았습니다!");
    EXPECT_TRUE(services->received().isEmpty());
}

TEST_F(ServiceControl, KickOutEndsTheAccountsOtherLogin)
{
    // A second client on the same account plays another PC, so that this PC's login meets 301.
    KtCidControl otherPc(services->ktHost());
    QList<int> otherEvents;
    otherPc.LoginEvent = [&](int code) { otherEvents << code; };
    ASSERT_EQ(otherPc.Login(1, gCIDktKEY, kt().id, kt().pw), 200);

    gCIDktID = kt().id;
    gCIDktPW = kt().pw;
    EXPECT_EQ(kt_open_api_Login(), 301);
    EXPECT_EQ(gCIDktStatus, "KT-OpenAPI Login: 다른 위치에서 로그인 중");
    EXPECT_EQ(kt_open_api_KickOut(), 200);
    EXPECT_EQ(gCIDktStatus, "KT-OpenAPI KickOut: 기존 사용자 로그아웃 성공");
    // The kicked-out client receives login event 400.
    EXPECT_TRUE(waitFor([&] { return otherEvents.contains(400); }));
    EXPECT_EQ(kt_open_api_Login(), 200);
    kt_open_api_Logout();
    EXPECT_EQ(gCIDktStatus, "KT-OpenAPI Logout: 성공");
    EXPECT_TRUE(waitFor([] { return gCIDktStatus == "로그아웃"; }));

    gCIDktPW = "wrong";
    // Four wrong passwords get 405, and the fifth gets 402.
    const std::vector<int> expected{405, 405, 405, 405, 402};
    for (int code : expected)
        EXPECT_EQ(kt_open_api_Login(), code);
}

TEST_F(ServiceControl, KtCommandsReachTheService)
{
    // HELP and FINDPW carry 1, and LINEJOIN carries the key, as the expected commands show.
    kt_open_api_Help();
    kt_open_api_Config();
    kt_open_api_LineJoin();
    kt_open_api_FindPW();
    EXPECT_TRUE(waitFor([this] { return services->received().size() == 4; }));
    EXPECT_EQ(services.commands(), (QStringList{"KT HELP 1", "KT CONFIG", "KT LINEJOIN " + gCIDktKEY, "KT FINDPW 1"}));
}

TEST_F(ServiceControl, TriesToLogInAgainBackOffToAMinute)
{
    // The delay starts at 3000 ms and doubles per attempt: 3000, 6000, 12000, 24000, 48000. It
    // then stays at the 60000 cap, including attempt 40, where plain doubling would have run far
    // past it.
    const std::vector<std::pair<int, int>> waits{{0, 3000}, {1, 6000}, {2, 12000}, {3, 24000}, {4, 48000},
                                                 {5, 60000}, {6, 60000}, {40, 60000}};
    for (const auto& [attempt, ms] : waits)
        EXPECT_EQ(ReloginDelayMs(attempt), ms) << attempt;

    const ScopedSetting<ReloginSchedule> schedule(ReloginScheduleMs, SetReloginScheduleMs, {70, 500});
    // With the schedule {70, 500}: 70, 140, 280, then 560 is capped to 500.
    const std::vector<std::pair<int, int>> shortWaits{{0, 70}, {1, 140}, {2, 280}, {3, 500}, {40, 500}};
    for (const auto& [attempt, ms] : shortWaits)
        EXPECT_EQ(ReloginDelayMs(attempt), ms) << attempt;
}

// Connections that the services close: the main log names each service, its status says
// disconnected, and the saved accounts log in again after a few seconds; a try that a later one
// can mend ("기타 요청 실패") is followed by one after twice the wait.
TEST_F(ServiceControl, ALostConnectionIsSeenAndLoggedInAgain)
{
    // With {100, 2000}, the first wait is 100 ms ("0.1초") and the second 200 ms ("0.2초").
    const ScopedSetting<ReloginSchedule> schedule(ReloginScheduleMs, SetReloginScheduleMs, {100, 2000});
    ASSERT_TRUE(startServices(true, {1}));
    services->clearReceived();
    // The first KT try after the drop fails with 0 ("기타 요청 실패"), so a second try follows after
    // twice the wait.
    services->scriptKt("login", 0);
    WriteLog(kRestartMarker);

    // The waits are timers, which may fire a little early.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(services->drop("KT", -1));
    ASSERT_TRUE(services->drop("LG", 1));
    ASSERT_TRUE(waitFor([] { return gCIDktStatus == "접속 끊김" && gCIDlgStatus[1] == "접속 끊김"; }));
    const QStringList lost = mainLogAfter(kRestartMarker);
    EXPECT_TRUE(lost.contains("KTOpenAPI 연결 끊김 :: 0.1초 후 다시 로그인")) << lost.join('\n').toStdString();
    EXPECT_TRUE(lost.contains("【LGU+】(1) 연결 끊김 :: 0.1초 후 다시 로그인")) << lost.join('\n').toStdString();
    EXPECT_TRUE(services->ktAccountsLoggedIn().isEmpty());

    ASSERT_TRUE(waitFor([this] { return services->lgLinesLoggedIn() == QList<int>{1}; }));
    EXPECT_GE(clock.elapsed(), 95);
    EXPECT_TRUE(waitFor([] { return gCIDlgStatus[1] == "접속 완료"; }));
    EXPECT_TRUE(mainLog().contains("KTOpenAPI 다시 로그인 :: KT-OpenAPI Login: 기타 요청 실패 ... 0.2초 후 다시 로그인"));

    ASSERT_TRUE(waitFor([this] { return services->ktAccountsLoggedIn() == QStringList{kt().id}; }));
    // 285 ms leaves a little slack below the 100 ms and 200 ms waits added together.
    EXPECT_GE(clock.elapsed(), 285);
    EXPECT_TRUE(mainLog().contains("KTOpenAPI 다시 로그인 :: KT-OpenAPI Login: 로그인 성공"));
    EXPECT_TRUE(waitFor([] { return gCIDktStatus == "로그인"; }));
    const QString login = "KT LOGIN 1 " + gCIDktKEY + " vmrkt kt1234";
    QStringList commands = services.commands();
    // Sorted, because the order of KT and LG U+ commands is not fixed; KT sends two logins, the
    // failed try and the successful one.
    commands.sort();
    EXPECT_EQ(commands, (QStringList{login, login, "LG LOGIN vmrlg2 lg2222 "}));

    // Switched off and restarted: a later loss is only logged.
    gCIDUseKT = false;
    gCIDUseLG = false;
    CID_ReStart();
    services->clearReceived();
    ASSERT_TRUE(services->drop("KT", -1));
    EXPECT_TRUE(waitFor([] { return mainLog().contains("KTOpenAPI 연결 끊김"); }));
}

// A login refused on a try (KT: a wrong password, of which five lock the account; LG U+: a wrong
// account) is not tried again: its status stays, one main-log line tells why, and only the staff's
// next save (a restart) logs the services in again.
TEST_F(ServiceControl, ARefusedTryIsNotRepeated)
{
    const ScopedSetting<ReloginSchedule> schedule(ReloginScheduleMs, SetReloginScheduleMs, {100, 2000});
    ASSERT_TRUE(startServices(true, {1}));
    services->scriptKt("login", 405);
    gCIDlgPW[1] = "wrong";
    services->clearReceived();
    WriteLog(kRestartMarker);
    ASSERT_TRUE(services->drop("KT", -1));
    ASSERT_TRUE(services->drop("LG", 1));

    const QString held = " ... 다시 로그인 멈춤 (CID 설정 저장 또는 다음 시작까지)";
    const QString ktHeld = "KTOpenAPI 다시 로그인 :: KT-OpenAPI Login: 비밀번호 오류" + held;
    const QString lgHeld = "【LGU+】(1) 다시 로그인 :: 접속 끊김 (아이디 또는 패스워드를 점검하세요!)" + held;
    ASSERT_TRUE(waitFor([&] { return mainLog().contains(ktHeld) && mainLog().contains(lgHeld); }))
        << mainLogAfter(kRestartMarker).join('\n').toStdString();
    // Past the wait of a second try.
    Delay(500);
    EXPECT_EQ(services.commands(), (QStringList{"KT LOGIN 1 " + gCIDktKEY + " vmrkt kt1234", "LG LOGIN vmrlg2 wrong "}));
    EXPECT_EQ(mainLog().filter("다시 로그인 멈춤").size(), 2);
    EXPECT_EQ(gCIDktStatus, "KT-OpenAPI Login: 비밀번호 오류");
    EXPECT_EQ(gCIDlgStatus[1], "접속 끊김 (아이디 또는 패스워드를 점검하세요!)");

    // The staff mend the account and save: the services log in, and a later loss is tried again.
    gCIDlgPW[1] = lg(1).pw;
    ASSERT_TRUE(startServices(true, {1}));
    ASSERT_TRUE(services->drop("LG", 1));
    EXPECT_TRUE(waitFor([] { return mainLog().contains("【LGU+】(1) 연결 끊김 :: 0.1초 후 다시 로그인"); }));
}

// A KT try answered by a code that refuses the account or the key holds the tries; one that the
// table of login codes does not count among them (1702, a code outside the table, a maintenance
// answer) is tried again after the longest wait, and the service comes back.
TEST_F(ServiceControl, KtAnswersOutsideTheRefusalsAreTriedAgainAfterTheLongestWait)
{
    // With {20, 200}, the longest wait is 200 ms, logged as "0.2초".
    const ScopedSetting<ReloginSchedule> schedule(ReloginScheduleMs, SetReloginScheduleMs, {20, 200});
    const QString tried = "KTOpenAPI 다시 로그인 :: KT-OpenAPI Login: ";
    const QString held = " ... 다시 로그인 멈춤 (CID 설정 저장 또는 다음 시작까지)";
    // Every code here must hold the tries: exactly one retry line, equal to the resulting status
    // plus the hold text, and KtReloginHeld() returning true. startServices at the top of each
    // round starts afresh from the previous round's hold.
    for (int code : {301, 401, 402, 405, 407, 408, 1001, 1502, 1503, 1504, 1505, 1506, 1507, 1700, 1701}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(startServices(true, {}));
        services->scriptKt("login", code);
        WriteLog(kRestartMarker);
        ASSERT_TRUE(services->drop("KT", -1));
        ASSERT_TRUE(waitFor([&] { return !mainLogAfter(kRestartMarker).filter(tried).isEmpty(); }));
        const QStringList lines = mainLogAfter(kRestartMarker).filter(tried);
        EXPECT_EQ(lines, QStringList{"KTOpenAPI 다시 로그인 :: " + gCIDktStatus + held});
        EXPECT_TRUE(KtReloginHeld());
    }

    const std::vector<std::pair<int, QString>> slow{{1702, "PC 메모리 부족(API 생성 에러)"},
                                                    {1508, "알수 없는 오류! (1508)"},
                                                    {1600, "알수 없는 오류! (1600)"},
                                                    {503, "알수 없는 오류! (503)"}};
    for (const auto& [code, text] : slow) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(startServices(true, {}));
        services->scriptKt("login", code);
        services->clearReceived();
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(services->drop("KT", -1));
        ASSERT_TRUE(waitFor([&] { return mainLog().contains(tried + text + " ... 0.2초 후 다시 로그인"); }));
        ASSERT_TRUE(waitFor([this] { return services->ktAccountsLoggedIn() == QStringList{kt().id}; }));
        EXPECT_GE(clock.elapsed(), 210);
        EXPECT_EQ(services.commands().size(), 2);
        EXPECT_FALSE(KtReloginHeld());
    }
}

// Another PC of the same account kicks this one out: this one does not log in again over it.
TEST_F(ServiceControl, LoggedInElsewhereIsNotFoughtOver)
{
    const ScopedSetting<ReloginSchedule> schedule(ReloginScheduleMs, SetReloginScheduleMs, {100, 2000});
    ASSERT_TRUE(startServices(true, {}));
    KtCidControl otherPc(services->ktHost());
    // The other client gets 301 because this PC is logged in, kicks this PC out with 200, and then
    // logs in itself.
    ASSERT_EQ(otherPc.Login(1, gCIDktKEY, kt().id, kt().pw), 301);
    ASSERT_EQ(otherPc.KickOut(), 200);
    ASSERT_EQ(otherPc.Login(1, gCIDktKEY, kt().id, kt().pw), 200);
    services->clearReceived();

    ASSERT_TRUE(waitFor([] { return mainLog().contains("KTOpenAPI 연결 끊김"); }));
    EXPECT_TRUE(mainLog().contains(
        "KTOpenAPI 다시 로그인 :: 다른 곳에서 로그인 ... 다시 로그인 멈춤 (CID 설정 저장 또는 다음 시작까지)"));
    Delay(300);
    // No command comes within 300 ms, and the account stays logged in for the other client only.
    EXPECT_TRUE(services->received().isEmpty());
    EXPECT_EQ(services->ktAccountsLoggedIn(), QStringList{kt().id});
    EXPECT_EQ(gCIDktStatus, "다른 곳에서 로그인");
}

// A line longer than 64 KiB from a service is dropped with a main-log line naming the service; the
// connection goes on.
TEST_F(ServiceControl, AnOverlongLineIsDroppedWithALogLine)
{
    ASSERT_TRUE(startServices(true, {2}));
    // Three MiB of 'x' with no newline is far beyond the 64 KiB line limit.
    const QByteArray endless(3 * 1024 * 1024, 'x');
    const std::vector<std::tuple<QString, int, QString>> cases{{"KT", -1, "KTOpenAPI 64 KiB를 넘는 줄을 버림"},
                                                               {"LG", 2, "【LGU+】(2) 64 KiB를 넘는 줄을 버림"}};
    for (const auto& [carrier, line, logLine] : cases) {
        ASSERT_TRUE(services->sendBytes(carrier, line, endless));
        ASSERT_TRUE(waitFor([&] { return mainLog().contains(logLine); })) << logLine.toStdString();
        // The newline ends the overlong line, so the data that follows starts a fresh line.
        ASSERT_TRUE(services->sendBytes(carrier, line, "\n"));
    }
    // Events sent after the dropped lines still change the statuses, which shows the connections
    // went on.
    services->event("KT", -1, {"Login", "300"});
    services->event("LG", 2, {"Status", "STATUS:0|"});
    EXPECT_TRUE(waitFor([] { return gCIDktStatus == "로그아웃" && gCIDlgStatus[2] == "접속 끊김"; }));
    // Exactly two such lines: one per service, however many chunks the 3 MiB arrived in.
    EXPECT_EQ(mainLog().filter("64 KiB").size(), 2);
}

} // namespace
