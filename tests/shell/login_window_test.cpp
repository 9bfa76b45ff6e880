#include "shell/shell_fixture.h"

#include "core/log.h"
#include "core/login_values.h"
#include "platform/window_registry.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/shell_globals.h"
#include "shell/shop_login.h"
#include "support/request_limit.h"
#include "support/seams.h"
#include "support/scoped_env.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

namespace {

class LoginWindow : public ShellTest
{
protected:
    // Opens the window as the start-up does (or as the login label does after a logout).
    frmLogin& open(bool reLogin = false)
    {
        // The flag is static and decides how the form loads (saved login read or not, and whether
        // closing exits), so it is set before the form is obtained.
        frmLogin::m_ReLogin = reLogin;
        frmLogin& login = Form<frmLogin>();
        // Set before showing, so the activation that showing brings is handled as the window's
        // first one.
        login.m_FirstActivated = true;
        ShowFormModeless(login);
        return login;
    }

    void logIn(frmLogin& login, const QString& id, const QString& password)
    {
        login.ID->setText(id);
        login.PW->setText(password);
        // The tests read the results right after this call without waiting, so the click runs the
        // login exchange to its end before returning.
        QTest::mouseClick(login.lblLogin, Qt::LeftButton);
    }

    QStringList loginBodies()
    {
        QStringList bodies;
        // Only the login endpoint's bodies, in arrival order; the reads that follow a success are
        // left out.
        for (const StandinRequest& r : backend->requestsTo("/program/logins.php"))
            bodies << QString::fromUtf8(r.body);
        return bodies;
    }

    StandinFixture backend;
    // No patch server answers: the self-update only reports it.
    ScopedEnv noPatchServer{"VMR_PATCH_HOST", "127.0.0.1:1"};
};

// Runs of one repeated break character fold to one, while alternating CR LF pairs stay as they
// are. The fold works in blocks of 2048: a run of 2048 line feeds gives one, a run of 2049 gives
// two.
TEST(LoginAnswer, CleaningFoldsRunsOfEqualBreaksAndKeepsCrLf)
{
    struct Case {
        QString raw;
        QString cleaned;
    };
    const QList<Case> cases{
        {"성공", "성공"},
        {"a\r\r\rb\n\n\n\nc", "a\rb\nc"},
        {"a\r\nb\r\n\r\nc", "a\r\nb\r\n\r\nc"},
        {"x" + QString(2048, '\n') + "y", "x\ny"},
        {"x" + QString(2049, '\n') + "y", "x\n\ny"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanLoginAnswer(c.raw), c.cleaned);
}

// The flags ask to remember the account, but the saved value has only an ID and no password field,
// so it is ignored: both boxes stay unchecked, nothing is sent and the saved value is left
// unchanged.
TEST_F(LoginWindow, WithoutASavedLoginTheFieldsAreEmptyAndTheLabelWaits)
{
    setSavedLogin("True◈True◈id");
    frmLogin& login = open();
    EXPECT_FALSE(login.chkLoadValue[0]->isChecked());
    EXPECT_FALSE(login.chkLoadValue[1]->isChecked());
    EXPECT_TRUE(login.ID->text().isEmpty());
    EXPECT_TRUE(login.lblLogin->isEnabled());
    EXPECT_EQ(login.size(), QSize(450, 515));
    EXPECT_TRUE(backend->requests().isEmpty());
    EXPECT_EQ(savedLogin(), "True◈True◈id");
}

// The first flag checks box 0 and fills both fields. The second flag is False, so nothing logs in
// by itself and no request goes out.
TEST_F(LoginWindow, ARememberedLoginIsFilledIn)
{
    setSavedLogin("True◈False◈vmrdemo◈demo1234");
    frmLogin& login = open();
    EXPECT_TRUE(login.chkLoadValue[0]->isChecked());
    EXPECT_FALSE(login.chkLoadValue[1]->isChecked());
    EXPECT_EQ(login.ID->text(), "vmrdemo");
    EXPECT_EQ(login.PW->text(), "demo1234");
    EXPECT_TRUE(login.lblLogin->isEnabled());
    EXPECT_TRUE(backend->requests().isEmpty());
}

TEST_F(LoginWindow, ASuccessfulLoginSetsTheValuesSavesTheLoginAndOpensTheMainWindow)
{
    // An installed program folder: the board that the main window opens reads the cache, which
    // the start timer fills, and the call log; it asks for today's bookings.
    ASSERT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.mdb"));
    ASSERT_TRUE(CopyTemplate(program, "VmrCID.mdb", "VmrCID.mdb"));
    frmLogin& login = open();
    // Checking box 1 also checks box 0. Clicking box 0 afterwards unchecks it alone and leaves box
    // 1 on, which is the state whose saved value is checked below.
    QTest::mouseClick(login.chkLoadValue[1], Qt::LeftButton);
    EXPECT_TRUE(login.chkLoadValue[0]->isChecked());
    QTest::mouseClick(login.chkLoadValue[0], Qt::LeftButton);
    ASSERT_FALSE(login.chkLoadValue[0]->isChecked());
    ASSERT_TRUE(login.chkLoadValue[1]->isChecked());
    logIn(login, "vmrdemo", "demo1234");

    EXPECT_EQ(loginBodies(), QStringList{"ID=vmrdemo&PassWord=demo1234"});
    // Thirteen requests in all: the login, its seven reads and five background reads.
    EXPECT_TRUE(QTest::qWaitFor([this] { return backend->requests().size() >= 13; }, 5000));
    QStringList paths;
    for (const StandinRequest& r : backend->requests())
        paths << r.path;
    // The login's reads, all at once; then, in the background and in no fixed order, the credit,
    // the start's full list, the table requests' poll and the board's list of the day.
    ASSERT_EQ(paths.size(), 13);
    EXPECT_EQ(paths[0], "/program/logins.php");
    // Indexes 1 to 7 are the login's reads. They are sorted before comparing because they are sent
    // together and arrive in no fixed order.
    QStringList loginReads = paths.mid(1, 7);
    loginReads.sort();
    EXPECT_EQ(loginReads, (QStringList{"/bestAdmin/memberloading.php", "/bestAdmin/memberloading.php",
                                       "/bestAdmin/memberstate.php", "/program/qrtableloading.php",
                                       "/program/shopmanagerloading.php", "/program/zzimloading.php",
                                       "/vbPHP/couponload.php"}));
    // The switches are read after the shop's entry in the shop list.
    EXPECT_GT(paths.indexOf("/bestAdmin/memberstate.php"), paths.indexOf("/bestAdmin/memberloading.php"));
    // The background reads start at index 8; the bookings list is asked for twice, once for the
    // start's full list and once for the board's day.
    QStringList later = paths.mid(8);
    later.sort();
    EXPECT_EQ(later, (QStringList{"/program/alramsavingLoading.php", "/program/qrtablememolistloading.php",
                                  "/program/tableqrsettingloading.php", "/vbPHP/zzimorderload.php",
                                  "/vbPHP/zzimorderload.php"}));
    EXPECT_EQ(gShopTel, "02-3141-5926");
    // The shop list is fetched with a fixed admin account, not with the account that was typed.
    EXPECT_EQ(backend->requestsTo("/bestAdmin/memberloading.php").value(0).body, "ID=admin&PassWord=zotrex4");
    // The server URL is plain HTTP, even though the login itself went out over HTTPS, as the wire
    // log below shows.
    EXPECT_TRUE(gServerURL.startsWith("http://"));
    EXPECT_EQ(gShopID, "vmrdemo");
    EXPECT_EQ(gShopPW, "demo1234");
    EXPECT_EQ(gShopNo, "1207");
    EXPECT_EQ(gStoreName, "한마당 숯불갈비");
    // With box 0 off, the saved value keeps box 1's flag but stores an empty ID and password.
    EXPECT_EQ(savedLogin(), "False◈True◈◈");
    // The unanswered patch host gives the only message box.
    ASSERT_EQ(MessageBoxes().shown().size(), 1);
    EXPECT_EQ(MessageBoxes().shown()[0].text, "서버에 연결할 수 없습니다!");
    EXPECT_EQ(MessageBoxes().shown()[0].title, "패치 확인");

    auto* main = static_cast<frmMainMDI*>(FindForm("frmMainMDI"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->lbl로그아웃->text(), "로그아웃");
    EXPECT_EQ(main->lbl상호->text(), "한마당 숯불갈비");
    // The login window is deleted later, so posted deletions are flushed before checking that it
    // is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormLoaded("frmLogin"));
    // The wire log sits in the program folder under the file name of the _WinHttp log path.
    const QString wire = program.read(QFileInfo(LogFilePath("_WinHttp")).fileName());
    EXPECT_TRUE(wire.contains("logins() ... https://" + backend.host() + "/program/logins.php?ID=vmrdemo&PassWord=demo1234"));
    EXPECT_TRUE(wire.contains("logins() ... ResponseStr:\r\n로그인 성공"));
    // They go out in the login's order.
    qsizetype sent = -1;
    // The offsets in the log must rise in this order. sent starts at -1, so the first path only
    // has to appear, and a path missing from the log gives -1 and fails.
    for (const QString path : {"/bestAdmin/memberloading.php?ID=admin", "/vbPHP/couponload.php?",
                               "/program/zzimloading.php?", "/program/shopmanagerloading.php?",
                               "/program/qrtableloading.php?"}) {
        const qsizetype at = wire.indexOf(path);
        EXPECT_GT(at, sent) << path.toStdString();
        sent = at;
    }
}

// The companion is started only when the shop's robotUSE switch is Y and a robot folder exists in
// the program folder. After that, a DenyExecDeamon.txt file in the same folder keeps it from
// starting.
TEST_F(LoginWindow, TheCompanionStartsWhenTheShopUsesItAndNoMarkerDeniesIt)
{
    backend.shop().memberState["robotUSE"] = "Y";
    QDir(program.path()).mkdir("robot");
    logIn(open(), "vmrdemo", "demo1234");
    ASSERT_EQ(ProgramLaunches().started().size(), 1);
    EXPECT_TRUE(ProgramLaunches().started()[0].program.endsWith("VMRRobotMain.exe"));

    // Unloading every form lets the next open build a new login window and a new main window.
    UnloadAllForms();
    ProgramLaunches().clear();
    program.write("DenyExecDeamon.txt", "");
    logIn(open(), "vmrdemo", "demo1234");
    EXPECT_TRUE(ProgramLaunches().started().isEmpty());
}

// With both flags set and a full account, just opening the window sends the login. The saved value
// is written back unchanged.
TEST_F(LoginWindow, AnAutomaticLoginRunsByItselfAndRemembersTheAccount)
{
    setSavedLogin("True◈True◈vmrdemo◈demo1234");
    open();
    EXPECT_EQ(loginBodies(), QStringList{"ID=vmrdemo&PassWord=demo1234"});
    EXPECT_EQ(savedLogin(), "True◈True◈vmrdemo◈demo1234");
    EXPECT_TRUE(IsFormLoaded("frmMainMDI"));
}

// &, + and % are percent-encoded while = and the space are kept: "100%=x y" goes out as "100%25=x
// y".
TEST_F(LoginWindow, TheAccountIsSentWithItsFormCharactersEncoded)
{
    frmLogin& login = open();
    logIn(login, "a&b+c", "100%=x y");
    EXPECT_EQ(loginBodies(), QStringList{"ID=a%26b%2Bc&PassWord=100%25=x y"});
}

// Only a login with the account staff typed goes out: with no ID typed nothing is sent, over HTTPS
// or HTTP, and the attempt is a failed one; the account typed next goes out as typed.
TEST_F(LoginWindow, ALoginWithoutAnIdSendsNothingAndTheTypedOneGoesOut)
{
    frmLogin& login = open();
    logIn(login, "", "demo1234");
    EXPECT_TRUE(backend->requests().isEmpty()) << backend->requests().value(0).body.constData();
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"로그인에 실패했습니다."});
    // A failed attempt leaves the label enabled, so staff can try again.
    EXPECT_TRUE(login.lblLogin->isEnabled());

    logIn(login, "vmrdemo", "wrong");
    EXPECT_EQ(loginBodies(), QStringList{"ID=vmrdemo&PassWord=wrong"});
    EXPECT_EQ(MessageBoxes().shown().size(), 2);
}

// The count is not reset on success within these calls: two failures keep the form usable, and the
// third shows a critical message and asks the program to exit.
TEST_F(LoginWindow, FailuresAreCountedOverTheRunAndTheThirdEndsTheProgram)
{
    frmLogin& login = open();
    logIn(login, "vmrdemo", "wrong");
    logIn(login, "vmrdemo", "wrong");
    EXPECT_EQ(MessageBoxes().texts(), (QStringList{"로그인에 실패했습니다.", "로그인에 실패했습니다."}));
    EXPECT_EQ(MessageBoxes().shown()[0].style, MsgStyle::OkOnly);
    EXPECT_TRUE(login.ID->isEnabled());
    EXPECT_TRUE(login.lblLogin->isEnabled());
    // The password typed is kept after a failure.
    EXPECT_EQ(login.PW->text(), "wrong");
    EXPECT_TRUE(gStoreName.isEmpty());
    EXPECT_EQ(ExitRequests().count(), 0);

    logIn(login, "vmrdemo", "wrong");
    ASSERT_EQ(MessageBoxes().shown().size(), 3);
    EXPECT_EQ(MessageBoxes().shown()[2].text, "로그인에 3번 실패하여 종료합니다.");
    EXPECT_EQ(MessageBoxes().shown()[2].icon(), MsgStyle::Critical);
    EXPECT_EQ(ExitRequests().count(), 1);
}

// An answer that says "성공" but does not carry the shop's number whole lets nobody in: the
// shop would run with empty values.
TEST_F(LoginWindow, ASuccessAnswerWithoutTheShopsNumberIsAFailedLogin)
{
    // Each answer below is the whole success answer with its number damaged.
    const QByteArray whole = "로그인 성공 번호[1207]번호 storename[한마당 숯불갈비]storename QRC[/qr/1207]QRC ";
    QByteArray nulCut = whole;
    // The first "207]" lies in the number, so its '2' becomes a NUL and cuts the number short.
    nulCut[nulCut.indexOf("207]")] = '\0';
    QByteArray brokenNumber = whole;
    // An invalid UTF-8 byte lands inside the number, in the QRC path as well.
    brokenNumber.replace("1207", "12\xff" "7");
    const QList<QByteArray> answers{
        whole.left(whole.indexOf("]번호")),
        nulCut,
        "로그인 성공 번호[1207 storename[한마당 숯불갈비]storename",
        "로그인 성공 번호[]번호 storename[한마당 숯불갈비]storename",
        "로그인 성공 storename[한마당 숯불갈비]storename",
        brokenNumber,
    };
    frmLogin& login = open();
    for (const QByteArray& answer : answers) {
        // Reset on each round so that six failures in a row never reach the third-failure exit.
        gLoginFailCount = 0;
        MessageBoxes().clear();
        backend->script("/program/logins.php", StandinReply::bytes(answer));
        logIn(login, "vmrdemo", "demo1234");
        EXPECT_EQ(MessageBoxes().texts(), QStringList{"로그인에 실패했습니다."}) << answer.toStdString();
        EXPECT_TRUE(gShopNo.isEmpty()) << answer.toStdString();
        EXPECT_TRUE(gStoreName.isEmpty());
        EXPECT_TRUE(login.lblLogin->isEnabled());
    }
    // No rejected answer went on to the shop list.
    EXPECT_TRUE(backend->requestsTo("/bestAdmin/memberloading.php").isEmpty());
    EXPECT_FALSE(IsFormLoaded("frmMainMDI"));
    // The undamaged answer is judged a success, so each rejection above comes from the damage
    // alone.
    EXPECT_TRUE(IsShopLoginSuccess(JudgeShopLogin(QString::fromUtf8(whole), HttpOutcome::Complete, 200)));
}

// A byte that is not UTF-8 outside the shop's number, here the shop's name in the Korean ANSI
// code page, lets the shop in with its number whole, also in a re-login.
TEST_F(LoginWindow, OddBytesBesideTheShopsNumberLetTheShopIn)
{
    QByteArray answer = "로그인 성공 번호[1207]번호 storename[한마당 숯불갈비]storename QRC[/qr/1207]QRC ";
    // Only the first word of the name is replaced, so its last word still decodes and is checked
    // with endsWith.
    answer.replace("한마당", "\xc7\xd1\xb8\xb6\xb4\xe7");
    backend->script("/program/logins.php", StandinReply::bytes(answer));
    // Run once as a start-up login and once as a re-login. The form is unloaded after each round,
    // so every round opens a fresh window.
    for (const bool reLogin : {false, true}) {
        frmLogin& login = open(reLogin);
        logIn(login, "vmrdemo", "demo1234");
        EXPECT_FALSE(MessageBoxes().texts().contains("로그인에 실패했습니다."));
        EXPECT_EQ(gShopNo, "1207");
        EXPECT_TRUE(gStoreName.endsWith(" 숯불갈비")) << gStoreName.toStdString();
        EXPECT_EQ(gLoginFailCount, 0);
        UnloadForm("frmLogin");
    }
    EXPECT_TRUE(IsFormLoaded("frmMainMDI"));
    EXPECT_EQ(ExitRequests().count(), 0);
}

// The shop's name may hold any text, the answer's own marks among them: the number and the name are
// the fields of the answer's one reading, the name whole, and its words never give the number.
TEST_F(LoginWindow, TheShopsNameIsReadWholeAndNeverGivesTheNumber)
{
    // Each name holds the answer's own bracket and field marks, some of them written like a number
    // field.
    const QStringList names{"]번호 storename[가짜", "번호[999]번호", "숯불]storename 갈비", "가든]storename QRC[/qr/9]QRC 본점"};
    for (qsizetype k = 0; k < names.size(); ++k) {
        // Cleared so that a value left from the previous round cannot pass the check.
        gShopNo.clear();
        backend->script("/program/logins.php", StandinReply::text("로그인 성공 번호[1207]번호 storename[" + names[k]
                                                                  + "]storename QRC[/qr/1207]QRC "));
        // Only the first round is a start-up login. The later ones are re-logins, so the main
        // window opened by the first success does not change the path.
        frmLogin& login = open(k > 0);
        logIn(login, "vmrdemo", "demo1234");
        EXPECT_EQ(gShopNo, "1207") << names[k].toStdString();
        EXPECT_EQ(gStoreName, names[k]);
        UnloadForm("frmLogin");
    }
    EXPECT_EQ(gLoginFailCount, 0);
}

// "성공" lets the shop in wherever the backend writes it beside the fields, PHP's notices around it
// or not; in the shop's name, its order path or a notice's own message it is no word of the backend's,
// and the login fails.
TEST_F(LoginWindow, OnlyTheBackendsOwnSuccessWordLetsTheShopIn)
{
    const QString fields = "번호[1207]번호 storename[%1]storename QRC[/qr/%2]QRC ";
    const QString notice = "<br />\n<b>Notice</b>:  Undefined index: auto in <b>/var/www/html/program/logins.php</b> "
                           "on line <b>7</b><br />\n";
    const QString plainNotice = "PHP Warning:  Undefined array key \"auto\" in /var/www/html/program/logins.php on line 7\n";
    struct Case {
        QString answer;
        bool in;
    };
    // The first four let the shop in: the word before the fields, after them, among HTML notices,
    // and written without a space after a plain PHP warning. In the last four, "성공" appears only
    // in the name, in the QRC path or in a notice's message.
    const QList<Case> cases{
        {"로그인 성공 " + fields.arg("한마당", "1207"), true},
        {fields.arg("한마당", "1207") + "로그인 성공", true},
        {notice + "로그인 성공 " + fields.arg("한마당", "1207") + notice, true},
        {plainNotice + "로그인성공" + notice + fields.arg("한마당", "1207"), true},
        {"로그인 실패 " + fields.arg("성공식당", "1207"), false},
        {"로그인 실패 " + fields.arg("한마당", "성공"), false},
        {"<br />\n<b>Warning</b>:  성공 is not a key in <b>/var/www/html/program/logins.php</b> on line <b>9</b><br />\n"
         "로그인 실패 " + fields.arg("한마당", "1207"),
         false},
        {"PHP Notice:  로그인 성공 not logged in /var/www/html/program/logins.php on line 9\n로그인 실패 "
             + fields.arg("한마당", "1207"),
         false},
    };
    for (qsizetype k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.answer.toStdString());
        gLoginFailCount = 0;
        gShopNo.clear();
        MessageBoxes().clear();
        backend->script("/program/logins.php", StandinReply::text(c.answer));
        frmLogin& login = open(k > 0);
        logIn(login, "vmrdemo", "demo1234");
        // The failure message is shown exactly when the shop is not let in.
        EXPECT_EQ(MessageBoxes().texts().contains("로그인에 실패했습니다."), !c.in);
        EXPECT_EQ(gShopNo, c.in ? "1207" : "");
        UnloadForm("frmLogin");
    }
}

// The login answer trickles in a byte at a time, its success word far beyond the total limit of
// every request: the login gives up at the limit, as after a time-out, and takes no part of the
// answer.
TEST_F(LoginWindow, ATricklingLoginEndsAtTheTotalLimit)
{
    // The total limit of every request is 1500 ms while this object lives.
    ShortRequestLimit limit(1500);
    // The answer starts with 100 spaces, so its success word would arrive long after the limit.
    backend->script("/program/logins.php", StandinReply::drip(QString(100, ' ') + "로그인 성공 번호[1207]번호", 200));
    frmLogin& login = open();
    QElapsedTimer clock;
    clock.start();
    logIn(login, "vmrdemo", "demo1234");
    // At least 1400 ms and under 5000 ms: the login ended near the limit, not when the drip
    // finished.
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"로그인에 실패했습니다."});
    EXPECT_TRUE(gShopNo.isEmpty());
    const QString wire = program.read(QFileInfo(LogFilePath("_WinHttp")).fileName());
    // The wire log records the transfer's error entry, and the shop list is never asked for.
    EXPECT_TRUE(wire.contains("e)lib_misc->GetWinHttp[Erl:=7, Eno:=5]\r\n   ")) << wire.toStdString();
    EXPECT_TRUE(backend->requestsTo("/bestAdmin/memberloading.php").isEmpty());
}

// A failed automatic login shows the failure and leaves the ID, the password and the label enabled
// for typing.
TEST_F(LoginWindow, AFailedAutomaticLoginGivesTheFieldsBack)
{
    setSavedLogin("True◈True◈vmrdemo◈wrong");
    frmLogin& login = open();
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"로그인에 실패했습니다."});
    EXPECT_TRUE(login.ID->isEnabled());
    EXPECT_TRUE(login.PW->isEnabled());
    EXPECT_TRUE(login.lblLogin->isEnabled());
}

// Enter in the ID field only moves the focus to the password field. Enter in the password field
// logs in only while the label is enabled.
TEST_F(LoginWindow, EnterMovesOnFromTheIdAndLogsInFromThePassword)
{
    frmLogin& login = open();
    login.activateWindow();
    login.ID->setFocus();
    login.ID->setText("vmrdemo");
    QTest::keyClick(login.ID, Qt::Key_Return);
    EXPECT_TRUE(login.PW->hasFocus());
    EXPECT_TRUE(backend->requests().isEmpty());

    login.lblLogin->setEnabled(false);
    login.PW->setText("wrong");
    QTest::keyClick(login.PW, Qt::Key_Return);
    EXPECT_TRUE(backend->requests().isEmpty());

    login.lblLogin->setEnabled(true);
    QTest::keyClick(login.PW, Qt::Key_Return);
    EXPECT_EQ(loginBodies(), QStringList{"ID=vmrdemo&PassWord=wrong"});
}

TEST_F(LoginWindow, ClosingTheStartUpLoginEndsTheProgramButNotARelogin)
{
    // Closing a re-login asks for no exit. All forms are unloaded so that the next open is a fresh
    // start-up window, whose close does ask for an exit.
    open(true).close();
    EXPECT_EQ(ExitRequests().count(), 0);
    UnloadAllForms();
    open().close();
    EXPECT_EQ(ExitRequests().count(), 1);
}

TEST_F(LoginWindow, AClosedReloginIsLoadedAfreshTheNextTime)
{
    frmLogin& first = open(true);
    first.ID->setText("typed");
    first.PW->setText("secret");
    first.close();
    // A closed re-login is deleted later, so posted deletions are flushed before checking that it
    // is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormLoaded("frmLogin"));

    frmLogin& again = open(true);
    EXPECT_TRUE(again.ID->text().isEmpty());
    EXPECT_TRUE(again.PW->text().isEmpty());
    EXPECT_TRUE(again.lblLogin->isEnabled());
}

TEST_F(LoginWindow, ARelogInGoesOnWhenItsWindowIsClosedDuringTheShopList)
{
    // The main window exists before the re-login, as it does after a logout.
    frmMainMDI& main = Form<frmMainMDI>();
    // The shop list answers only after 300 ms, so the close at 100 ms falls during it.
    backend->script("/bestAdmin/memberloading.php", StandinReply::text("").after(300));
    frmLogin& login = open(true);
    login.ID->setText("vmrdemo");
    login.PW->setText("demo1234");
    QTimer::singleShot(100, [] { FindForm("frmLogin")->close(); });
    // Called directly, so that this call covers the whole login, including the close the timer
    // posts in the middle of it.
    login.lblLogin_Click();
    EXPECT_FALSE(IsFormLoaded("frmLogin"));
    EXPECT_EQ(gShopID, "vmrdemo");
    EXPECT_EQ(main.lbl로그아웃->text(), "로그아웃");
}

// A re-login shows empty fields and an unchecked box 0 even though a remembered login is saved,
// and a success leaves that saved value untouched.
TEST_F(LoginWindow, ARelogInReadsAndWritesNoSavedLogin)
{
    setSavedLogin("True◈False◈other◈secret");
    frmMainMDI& main = Form<frmMainMDI>();
    const QString firstVersion = main.lbl버전->text();
    frmLogin& login = open(true);
    EXPECT_TRUE(login.ID->text().isEmpty());
    EXPECT_FALSE(login.chkLoadValue[0]->isChecked());

    logIn(login, "vmrdemo", "wrong");
    // A failed re-login leaves the main window's label offering a login.
    EXPECT_EQ(main.lbl로그아웃->text(), "로그인");

    logIn(login, "vmrdemo", "demo1234");
    EXPECT_EQ(savedLogin(), "True◈False◈other◈secret");
    EXPECT_EQ(main.lbl로그아웃->text(), "로그아웃");
    EXPECT_EQ(main.lbl상호->text(), "한마당 숯불갈비");
    // The version reads as it did after the first login.
    EXPECT_EQ(main.lbl버전->text(), firstVersion);
    EXPECT_EQ(firstVersion, "ZLM v" + gVersionText);
    // The re-login updates the main window without showing it.
    EXPECT_FALSE(main.isVisible());
}

} // namespace
