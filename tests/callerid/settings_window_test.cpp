#include "callerid/callerid_fixture.h"

#include "callerid/caller_id_settings.h"
#include "callerid/caller_id_values.h"
#include "callerid/connection_events.h"
#include "callerid/service_control.h"
#include "callerid/service_relogin.h"
#include "callerid/settings_window.h"
#include "core/date_time.h"
#include "core/log.h"
#include "core/settings.h"
#include "support/qt_printers.h"
#include "support/scoped_setting.h"
#include "platform/window_effects.h"
#include "shell/main_window.h"
#include "shell/window_makers.h"
#include "support/seams.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

class SettingsWindow : public CallerIdTest
{
protected:
    // Sets m_FirstActivated before showing; after this call the first test expects the loaded
    // values in the boxes and the Form_Activate entry in the main log.
    frmzCID_설정& open()
    {
        frmzCID_설정& window = Form<frmzCID_설정>();
        window.m_FirstActivated = true;
        ShowFormModeless(window);
        return window;
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Clears first so the keystrokes replace any text the window loaded from the globals instead
    // of appending to it.
    static void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
    // Reads the WindowText role, the colour the status labels are checked against with kGreen and
    // kDarkRed.
    static QColor color(const QLabel& label) { return label.palette().color(QPalette::WindowText); }

    // The lines of section "CID" of the settings file, in file order.
    QStringList cidSection() const
    {
        // Lines are split on "\r\n". With no [CID] header, start is -1 and the start >= 0
        // condition ends the loop at once, so an empty list comes back; otherwise the section
        // stops at the next line that begins with '['.
        const QStringList lines = program.read("Frshop.cfg").split("\r\n");
        const qsizetype start = lines.indexOf("[CID]");
        QStringList section;
        for (qsizetype i = start + 1; start >= 0 && i < lines.size() && !lines[i].startsWith('['); ++i)
            if (!lines[i].isEmpty())
                section.append(lines[i]);
        return section;
    }
};

// Colour of a label reading "접속 완료"; kDarkRed goes with "접속 끊김" and the error texts.
const QColor kGreen(0, 192, 0);
const QColor kDarkRed(192, 0, 0);

TEST_F(SettingsWindow, LoadsTheValuesAndShowsItsParts)
{
    // Globals set before opening must appear in the controls; only indexes 3 and 0 of the LG
    // arrays are set, to show each box reads its own index.
    gCIDUseLG = true;
    gCIDktAutoLogin = false;
    gCIDktID = "kt-id";
    gCIDlgID[3] = "line4";
    gCIDlgIP[0] = "10.0.0.9";
    frmzCID_설정& window = open();

    EXPECT_EQ(window.size(), QSize(600, 450));
    EXPECT_EQ(window.lblTitle->text(), "C I D   설 정");
    EXPECT_TRUE(window.LG_사용->isChecked());
    EXPECT_FALSE(window.KT_사용->isChecked());
    EXPECT_FALSE(window.KT_자동로그인->isChecked());
    EXPECT_TRUE(window.LG_자동로그인->isChecked());
    EXPECT_EQ(window.kt_open_api_ID->text(), "kt-id");
    EXPECT_EQ(window.lg_open_api_ID[3]->text(), "line4");
    EXPECT_EQ(window.lg_open_api_IP[0]->text(), "10.0.0.9");
    EXPECT_EQ(window.picLGU->geometry(), QRect(45, 85, 498, 279));
    EXPECT_EQ(window.CMD[0]->faceColor(), QColor(0, 141, 238));
    EXPECT_EQ(window.CMD[0]->textColor(), QColor(Qt::white));
    EXPECT_TRUE(mainLog().contains("  [frmzCID_설정→Form_Activate] Enter"));

    // CMD[9] toggles the extra-lines panel, and cmd회선추가 hides it.
    EXPECT_FALSE(window.picLGU->isVisible());
    click(window.CMD[9]);
    EXPECT_TRUE(window.picLGU->isVisible());
    click(window.CMD[9]);
    EXPECT_FALSE(window.picLGU->isVisible());
    click(window.CMD[9]);
    click(window.cmd회선추가);
    EXPECT_FALSE(window.picLGU->isVisible());
    // A click followed by a double click and a stray release must leave the panel shown, as the
    // single click left it.
    QTest::mouseClick(window.CMD[9], Qt::LeftButton);
    QTest::mouseDClick(window.CMD[9], Qt::LeftButton);
    QTest::mouseRelease(window.CMD[9], Qt::LeftButton);
    EXPECT_TRUE(window.picLGU->isVisible());

    // The window has to be active for focusWidget to report where Return moved the focus: from the
    // KT id box to the KT password box.
    QApplication::setActiveWindow(&window);
    window.kt_open_api_ID->setFocus();
    QTest::keyClick(window.kt_open_api_ID, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window.kt_open_api_PW);

    QTest::mousePress(window.CMD[3], Qt::LeftButton);
    EXPECT_EQ(window.CMD[3]->faceColor(), QColor(Qt::white));
    QTest::mouseRelease(window.CMD[3], Qt::LeftButton);
    EXPECT_EQ(window.CMD[3]->faceColor(), QColor(0, 141, 238));

    // Activating the already shown window must end the log with the Form_Activate Quit entry.
    ActivateForm(window);
    EXPECT_EQ(mainLog().last(), "  [frmzCID_설정→Form_Activate] Quit");
    click(window.lblTerminate);
    // Closing through lblTerminate defers the deletion, so the posted deletes must run before
    // FindForm stops finding the form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindForm(frmzCID_설정::FormName()), nullptr);
}

// The extra lines' panel keeps its rounded shape inside its own place: a shape one pixel wider kept
// that column of the "회선추가" button below from being drawn, and it stayed as a line once the
// panel closed.
TEST_F(SettingsWindow, TheExtraLinesShapeStaysInsideThePanel)
{
    frmzCID_설정& window = open();
    click(window.CMD[9]);
    ASSERT_TRUE(window.picLGU->isVisible());
    // A bounding box inside rect() and equal to its size means the shape covers exactly the panel,
    // neither smaller nor one pixel wider.
    const QRect shape = window.picLGU->mask().boundingRect();
    EXPECT_TRUE(window.picLGU->rect().contains(shape)) << shape;
    EXPECT_EQ(shape.size(), window.picLGU->size());
}

TEST_F(SettingsWindow, AnsweringNoChangesNothing)
{
    frmzCID_설정& window = open();
    click(window.KT_사용);
    type(window.kt_open_api_ID, kt().id);
    // No is queued before the click; the save asks exactly once, and No must leave the globals,
    // the file and the services untouched.
    MessageBoxes().answer(MsgResult::No);
    click(window.CMD[0]);

    ASSERT_EQ(MessageBoxes().shown().size(), 1);
    EXPECT_EQ(MessageBoxes().shown()[0].text, "설정을 저장하시겠습니까?");
    EXPECT_EQ(MessageBoxes().shown()[0].style, MsgStyle::YesNo);
    EXPECT_FALSE(gCIDUseKT);
    EXPECT_TRUE(gCIDktID.isEmpty());
    EXPECT_TRUE(program.read("Frshop.cfg").isEmpty());
    // Gives a stray restart time to reach the services before their empty queue is checked.
    Delay(50);
    EXPECT_TRUE(services->received().isEmpty());
}

TEST_F(SettingsWindow, SavingWritesTheKeysInOrderAndRestarts)
{
    frmzCID_설정& window = open();
    click(window.KT_사용);
    click(window.LG_사용);
    click(window.LG_자동로그인);
    type(window.kt_open_api_ID, kt().id);
    type(window.kt_open_api_PW, kt().pw);
    click(window.CMD[9]);
    type(window.lg_open_api_ID[1], lg(1).id);
    type(window.lg_open_api_PW[1], lg(1).pw);
    click(window.CMD[0]);

    EXPECT_EQ(cidSection(), (QStringList{"CIDUseKT=True", "CIDUseLG=True", "KTOAPI_AutoLogin=True", "ID=vmrkt",
                                         "PW=kt1234", "LGOAPI_AutoLogin=False", "LGID=", "LGPW=", "LGIP=",
                                         "LGID1=vmrlg2", "LGPW1=lg2222", "LGID2=", "LGPW2=", "LGID3=", "LGPW3="}));
    EXPECT_TRUE(waitFor([this] { return services->received().size() == 4; }));
    EXPECT_EQ(services.commands(), (QStringList{"KT KICKOUT", "KT LOGOUT", "KT LOGIN 1 " + gCIDktKEY + " vmrkt kt1234",
                                                "LG LOGIN vmrlg2 lg2222 "}));
    EXPECT_TRUE(waitFor([&] { return window.lg_open_api_MSG[1]->text() == "접속 완료"; }));
    EXPECT_EQ(color(*window.lg_open_api_MSG[1]), kGreen);

    // Clearing the values and reading the file back proves the saved section round-trips into the
    // globals.
    ClearCallerIdValues();
    ReadCallerIdSettings();
    EXPECT_TRUE(gCIDUseKT && gCIDUseLG && gCIDktAutoLogin);
    EXPECT_FALSE(gCIDlgAutoLogin);
    EXPECT_EQ(gCIDlgPW[1], lg(1).pw);
}

TEST_F(SettingsWindow, KtSwitchedOffAndSavedIsLoggedOutAndNotInAgain)
{
    gCIDUseKT = true;
    gCIDktID = kt().id;
    gCIDktPW = kt().pw;
    // KT is logged in before the window opens, so the save has a session to end.
    CID_ReStart();
    ASSERT_EQ(services->ktAccountsLoggedIn(), QStringList{kt().id});

    frmzCID_설정& window = open();
    click(window.KT_사용);
    // Cleared so only the save's own commands are counted.
    services->clearReceived();
    click(window.CMD[0]);
    EXPECT_TRUE(waitFor([this] { return services->received().size() == 2; }));
    EXPECT_EQ(services.commands(), (QStringList{"KT KICKOUT", "KT LOGOUT"}));
    EXPECT_TRUE(services->ktAccountsLoggedIn().isEmpty());

    services->clearReceived();
    // A second save with KT still off must send nothing; Delay(100) lets any late command arrive
    // before the check.
    click(window.CMD[0]);
    Delay(100);
    EXPECT_TRUE(services->received().isEmpty());
}

// A save whose login the service refuses names the cause in the KT label, as the login button
// does, also once the events of the restart have come in, and in the main log.
TEST_F(SettingsWindow, ASaveWithAWrongKtPasswordShowsAndLogsTheCause)
{
    frmzCID_설정& window = open();
    click(window.KT_사용);
    type(window.kt_open_api_ID, kt().id);
    type(window.kt_open_api_PW, "wrong");
    click(window.CMD[0]);
    // Waits for the refused login and the restart's events, so the label is checked after they had
    // their chance to overwrite it.
    Delay(200);
    EXPECT_EQ(window.kt_open_api_MSG->text(), "KT-OpenAPI Login: 비밀번호 오류");
    EXPECT_TRUE(mainLog().contains("Save_설정() ... KT-OpenAPI Login: 비밀번호 오류"));
}

TEST_F(SettingsWindow, KtButtonsUseTheTypedAccountWithoutSavingIt)
{
    frmzCID_설정& window = open();
    type(window.kt_open_api_ID, kt().id);
    click(window.CMD[1]);
    EXPECT_EQ(window.kt_open_api_MSG->text(), "KT-OpenAPI Login: '비밀번호'가 설정되지 않았습니다!");
    type(window.kt_open_api_PW, kt().pw);
    click(window.CMD[1]);
    EXPECT_EQ(window.kt_open_api_MSG->text(), "KT-OpenAPI Login: 로그인 성공");
    EXPECT_TRUE(waitFor([&] { return window.kt_open_api_MSG->text() == "접속 완료"; }));
    click(window.CMD[2]);
    EXPECT_TRUE(waitFor([&] { return window.kt_open_api_MSG->text() == "접속 끊김"; }));
    EXPECT_EQ(gCIDktID, kt().id);
    EXPECT_TRUE(program.read("Frshop.cfg").isEmpty());
}

TEST_F(SettingsWindow, LineLoginLogsTheLineOutFirst)
{
    frmzCID_설정& window = open();
    type(window.lg_open_api_ID[0], lg(0).id);
    type(window.lg_open_api_PW[0], "wrong");
    type(window.lg_open_api_IP[0], "10.0.0.1");
    click(window.CMD[7]);
    EXPECT_TRUE(waitFor([&] {
        return window.lg_open_api_MSG[0]->text() == "접속 끊김 (아이디 또는 패스워드를 점검하세요!)";
    }));
    EXPECT_EQ(color(*window.lg_open_api_MSG[0]), kDarkRed);

    type(window.lg_open_api_PW[0], lg(0).pw);
    click(window.CMD[7]);
    EXPECT_TRUE(waitFor([&] { return window.lg_open_api_MSG[0]->text() == "접속 완료"; }));
    // A line login leaves gCIDlgJobKind at 2 and CMD[8] sets it to 4; of the result events, only
    // kind 2 writes to the label.
    EXPECT_EQ(gCIDlgJobKind, 2);

    // The marker lets mainLogAfter return only this login's entries; mid(1, 4) skips the entry
    // right after it.
    WriteLog("-- again --");
    click(window.CMD[7]);
    EXPECT_TRUE(waitFor([&] { return services->lgLinesLoggedIn() == QList<int>{0}; }));
    const QStringList log = mainLogAfter("-- again --");
    EXPECT_EQ(log.mid(1, 4), (QStringList{"CMD_Click Start CMD(7).Enabled := True", "CMD_Click NextStep",
                                         "CMD_Click Start CMD(8).Enabled := True", "CMD_Click NextStep"}));
    EXPECT_TRUE(log.contains("【LGU+】(0) SendNetworkErrorEvent ... gCIDlgJobKind = 4:설정로그아웃"));
    // The last two commands show the line was logged out before it was logged in again with its
    // typed IP.
    EXPECT_EQ(services.commands().mid(services.commands().size() - 2),
              (QStringList{"LG LOGOUT", "LG LOGIN vmrlg1 lg1111 10.0.0.1"}));
    EXPECT_TRUE(window.CMD[7]->isEnabled() && window.CMD[8]->isEnabled());
    EXPECT_TRUE(gCIDlgID[0] == lg(0).id && gCIDlgIP[0] == "10.0.0.1");

    click(window.CMD[8]);
    EXPECT_EQ(gCIDlgJobKind, 4);
    EXPECT_TRUE(waitFor([&] { return window.lg_open_api_MSG[0]->text() == "접속 끊김"; }));
    EXPECT_EQ(color(*window.lg_open_api_MSG[0]), kDarkRed);
}

TEST_F(SettingsWindow, EventsChangeTheLabelsOnlyWhileTheWindowIsOpen)
{
    // Events before the window exists update only the globals and must not create the form.
    KTOpenAPIX_LoginEvent(400);
    LGUBaseOpenApiX_StatusEvent(2, "STATUS:1|CALLERID:0215881003|");
    EXPECT_EQ(gCIDktStatus, "다른 곳에서 로그인");
    EXPECT_EQ(gCIDlgStatus[2], "접속 완료");
    EXPECT_EQ(FindForm(frmzCID_설정::FormName()), nullptr);

    frmzCID_설정& window = open();
    KTOpenAPIX_LoginEvent(200);
    EXPECT_EQ(window.kt_open_api_MSG->text(), "접속 완료");
    // 999 shows "접속 끊김" on the label while gCIDktStatus reads "로그인", as checked next.
    KTOpenAPIX_LoginEvent(999);
    EXPECT_EQ(window.kt_open_api_MSG->text(), "접속 끊김");
    EXPECT_EQ(gCIDktStatus, "로그인");
    // Lower-case keys are recognised as well; a STATUS without CALLERID shows the line
    // disconnected.
    LGUBaseOpenApiX_StatusEvent(2, "status:1|callerid:0215881003|");
    EXPECT_EQ(window.lg_open_api_MSG[2]->text(), "접속 완료");
    EXPECT_EQ(color(*window.lg_open_api_MSG[2]), kGreen);
    LGUBaseOpenApiX_StatusEvent(2, "STATUS:1|");
    EXPECT_EQ(window.lg_open_api_MSG[2]->text(), "접속 끊김");
    EXPECT_EQ(color(*window.lg_open_api_MSG[2]), kDarkRed);

    // Once hidden, the window's label keeps its old text while the global still follows the event.
    window.hide();
    LGUBaseOpenApiX_StatusEvent(2, "STATUS:1|CALLERID:0215881003|");
    EXPECT_EQ(window.lg_open_api_MSG[2]->text(), "접속 끊김");
    EXPECT_EQ(gCIDlgStatus[2], "접속 완료");
}

// The open window shows a connection that its service closed as disconnected, and the line
// connected again once its new login holds.
TEST_F(SettingsWindow, ALostConnectionShowsDisconnected)
{
    // Shortens the relogin schedule to 100 ms, then 2000 ms, so the relogin after the drop comes
    // within waitFor's wait.
    const ScopedSetting<ReloginSchedule> schedule(ReloginScheduleMs, SetReloginScheduleMs, {100, 2000});
    frmzCID_설정& window = open();
    ASSERT_TRUE(startServices(true, {0}));
    ASSERT_TRUE(waitFor([&] { return window.lg_open_api_MSG[0]->text() == "접속 완료"; }));
    ASSERT_TRUE(waitFor([&] { return window.kt_open_api_MSG->text() == "접속 완료"; }));

    // KT has no line index, hence -1.
    services->drop("KT", -1);
    services->drop("LG", 0);
    EXPECT_TRUE(waitFor([&] {
        return window.kt_open_api_MSG->text() == "접속 끊김" && window.lg_open_api_MSG[0]->text() == "접속 끊김";
    }));
    EXPECT_EQ(color(*window.lg_open_api_MSG[0]), kDarkRed);
    EXPECT_TRUE(waitFor([&] { return window.lg_open_api_MSG[0]->text() == "접속 완료"; }));
    EXPECT_EQ(color(*window.lg_open_api_MSG[0]), kGreen);
    EXPECT_TRUE(waitFor([&] { return window.kt_open_api_MSG->text() == "접속 완료"; }));
}

// A window opened after its services changed shows where each stands, not blank labels.
TEST_F(SettingsWindow, AWindowOpenedAfterADropShowsEachServicesStatus)
{
    ASSERT_TRUE(startServices(true, {0, 1}));
    services->drop("KT", -1);
    services->drop("LG", 0);
    ASSERT_TRUE(waitFor([] { return gCIDktStatus == "접속 끊김" && gCIDlgStatus[0] == "접속 끊김"; }));

    frmzCID_설정& window = open();
    EXPECT_EQ(window.kt_open_api_MSG->text(), "접속 끊김");
    EXPECT_EQ(window.lg_open_api_MSG[0]->text(), "접속 끊김");
    EXPECT_EQ(color(*window.lg_open_api_MSG[0]), kDarkRed);
    EXPECT_EQ(window.lg_open_api_MSG[1]->text(), "접속 완료");
    EXPECT_EQ(color(*window.lg_open_api_MSG[1]), kGreen);
    EXPECT_EQ(window.lg_open_api_MSG[2]->text(), "");
}

TEST_F(SettingsWindow, ConnectionEventsKeepTheStatusTexts)
{
    // A ConnectEvent of 1 sets the status text; 0 only writes the "서버 접속 중" log entry.
    KTOpenAPIX_ConnectEvent(1);
    EXPECT_EQ(gCIDktStatus, "서버 접속 성공");
    KTOpenAPIX_ConnectEvent(0);
    EXPECT_EQ(mainLog().last(), "접속 이벤트 :: 서버 접속 중 ...");

    struct Case {
        QString first;
        QString second;
        QString status;
    };
    const std::vector<Case> results{
        {"Login", "OamServer Connect Err", "접속 끊김 (인터넷 점검하세요!)"},
        {"Connect", "Network Connect Err", "접속 끊김 (아이디 또는 패스워드를 점검하세요!)"},
        {"Login", "Network Connect Err", "[Login] Network Connect Err"},
    };
    frmzCID_설정& window = open();
    // Under both job kinds the status and the log change, but only kind 2 writes the label;
    // clearing the label first keeps a stale text from passing the check.
    for (int jobKind : {1, 2}) {
        gCIDlgJobKind = jobKind;
        for (const Case& c : results) {
            window.lg_open_api_MSG[1]->clear();
            LGUBaseOpenApiX_ConnectResultEvent(1, c.first, c.second);
            EXPECT_EQ(gCIDlgStatus[1], c.status);
            EXPECT_EQ(mainLog().last(), "【LGU+】(1) " + c.first + ", " + c.second);
            EXPECT_EQ(window.lg_open_api_MSG[1]->text(), jobKind == 2 ? c.status : QString());
        }
    }
    // The command result is appended to the last status after "\r\n" rather than replacing it.
    LGUBaseOpenApiX_SendCommandResultEvent(1, "OK");
    EXPECT_EQ(gCIDlgStatus[1], "[Login] Network Connect Err\r\n[SendCommandResultEvent]OK");

    // With gCIDlgJobKind still 2, a network error neither logs nor changes the status; at 3 it
    // logs with the kind's name and shows the line disconnected.
    const qsizetype entries = mainLog().size();
    gCIDlgStatus[3] = "접속 완료";
    LGUBaseOpenApiX_SendNetworkErrorEvent(3);
    EXPECT_EQ(mainLog().size(), entries);
    EXPECT_EQ(gCIDlgStatus[3], "접속 완료");
    gCIDlgJobKind = 3;
    LGUBaseOpenApiX_SendNetworkErrorEvent(3);
    EXPECT_EQ(mainLog().last(), "【LGU+】(3) SendNetworkErrorEvent ... gCIDlgJobKind = 3:로그아웃");
    EXPECT_EQ(gCIDlgStatus[3], "접속 끊김");

    // An index past the four lines still reaches the log.
    LGUBaseOpenApiX_StatusEvent(7, "STATUS:1|CALLERID:1|");
    EXPECT_EQ(mainLog().last(), "【LGU+】(7) STATUS:1|CALLERID:1|");
}

TEST_F(SettingsWindow, TheMainWindowsLabelOpensItOverTheHalfTransparentWindow)
{
    RegisterWindowMakers();
    frmMainMDI& main = Form<frmMainMDI>();
    main.show();
    main.lbl현재작업->setText("[ 예약관리 ]");
    QString titleMeanwhile;
    int alphaMeanwhile = 0;
    // Runs inside lblCID설정_Click, which returns only after the window closes, so the title and the
    // main window's alpha are sampled while the window is up; clicking lblTerminate then lets the
    // call return.
    QTimer::singleShot(0, &main, [&] {
        auto* window = dynamic_cast<frmzCID_설정*>(FindForm(frmzCID_설정::FormName()));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(mainLog().contains("  [frmzCID_설정→Form_Activate] Enter"));
        EXPECT_EQ(window->geometry().center().x(), main.geometry().center().x());
        // The 450-pixel window is centred vertically and moved 10 down: a main window 850 high at
        // y 100 gives 100 + 200 + 10 = 310.
        EXPECT_EQ(window->y(), main.y() + (main.height() - 450) / 2 + 10);
        titleMeanwhile = main.lbl현재작업->text();
        alphaMeanwhile = WindowAlpha(main);
        click(window->lblTerminate);
    });
    // Afterwards the main title and the full alpha of 255 must be restored.
    main.lblCID설정_Click();
    EXPECT_EQ(titleMeanwhile, "[ CID 설정 ]");
    EXPECT_EQ(alphaMeanwhile, 128);
    EXPECT_EQ(main.lbl현재작업->text(), "[ 예약관리 ]");
    EXPECT_EQ(WindowAlpha(main), 255);
}

} // namespace
