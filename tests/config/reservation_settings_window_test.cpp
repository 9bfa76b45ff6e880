#include "window_support/window_fixture.h"

#include "config/reservation_settings_window.h"
#include "core/login_values.h"
#include "messaging/canned_phrases_window.h"
#include "platform/mdi_child.h"
#include "requests/table_requests_window.h"
#include "server/reservation_settings_loader.h"
#include "server/server_globals.h"
#include "shell/main_window.h"
#include "support/seams.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString kTemplateLoad = QStringLiteral("/program/shopkakaotemplateLoad.php");
const QString kTemplateEdit = QStringLiteral("/program/shopkakaotemplateEdit.php");

class ReservationSettings : public WindowTest
{
protected:
    // Opened by the main window's top button.
    frmB설정& open()
    {
        QTest::mouseClick(main().TopCMD[3], Qt::LeftButton);
        return *static_cast<frmB설정*>(FindForm("frmB설정"));
    }

    QString login() const { return "ID=" + gShopID + "&PassWord=" + gShopPW; }

    QStringList paths() const
    {
        QStringList result;
        for (const StandinRequest& request : const_cast<ReservationSettings*>(this)->backend->requests())
            result.append(request.path.section('/', -1));
        return result;
    }
};

TEST_F(ReservationSettings, OpeningLoadsTheSixTemplatesThenTheSettingsAndShowsTheFirstTab)
{
    frmB설정& window = open();
    // A kind the shop has no template for is answered blank: asked once more, blank again is none.
    QStringList expectedPaths, expectedLoads;
    for (const QString kind : {"예약접수", "예약확인", "예약수정", "예약취소", "자동홍보문자", "이용안내"}) {
        const int asks = backend.shop().kakaoTemplates.contains(kind) ? 1 : 2;
        for (int ask = 0; ask < asks; ++ask) {
            expectedPaths.append("shopkakaotemplateLoad.php");
            expectedLoads.append(login() + "&typetext=예약&typetext2=" + kind);
        }
    }
    EXPECT_EQ(paths(), expectedPaths + (QStringList{"checkkakaosms.php", "zzimloading.php"}));
    EXPECT_EQ(bodiesTo(kTemplateLoad), expectedLoads);
    EXPECT_EQ(bodiesTo("/program/checkkakaosms.php"), QStringList{login()});
    EXPECT_TRUE(httpLog().contains("Load_설정() ... " + gServerURL + "/program/zzimloading.php?" + login()));
    EXPECT_TRUE(httpLog().contains("Load_카톡설정() ... " + gServerURL + kTemplateLoad + "?" + login()
                                   + "&typetext=예약&typetext2=이용안내"));

    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(window.templateTab(), 0);
    EXPECT_TRUE(window.fr알림문자[0]->isVisible());
    EXPECT_FALSE(window.fr알림문자[5]->isVisible());
    EXPECT_EQ(window.머리말[0]->text(), "[한마당 숯불갈비] 예약이 접수되었습니다.");
    EXPECT_EQ(window.꼬리말[5]->text(), "주차 2시간 무료\r\n영업시간 11:00 ~ 22:00");
    EXPECT_TRUE(window.머리말[1]->text().isEmpty());
    EXPECT_EQ(window.cob인원구분->currentIndex(), 1);
    EXPECT_EQ(window.소요시[0]->currentText(), "01");
    EXPECT_EQ(window.소요분[0]->currentText(), "30");
    EXPECT_EQ(window.표시간[0]->currentText(), "10");
    EXPECT_EQ(window.표시간[1]->currentText(), "22");
    EXPECT_TRUE(window.지정시간문자->isChecked());
    EXPECT_FALSE(window.예약시간전문자->isChecked());
    EXPECT_EQ(window.예약일전->currentText(), "1");
    EXPECT_EQ(window.txt노쇼한계->text(), "3");
    EXPECT_TRUE(window.optDID이름[1]->isChecked());
    EXPECT_TRUE(window.optDID모임명[0]->isChecked());
    EXPECT_TRUE(window.알림문자[0]->isChecked());
    EXPECT_FALSE(window.알림문자[1]->isChecked());
    EXPECT_TRUE(window.알림문자[2]->isChecked());
    EXPECT_EQ(window.소요시간타입[0]->text(), "1팀당 소요시간");
}

// Each setting selects the first item of its number; a value that names no item keeps the scheme
// and the DID option.
TEST_F(ReservationSettings, ValuesAreMatchedByNumber)
{
    frmB설정& window = open();
    window.optDID이름[2]->setChecked(true);
    const std::pair<QString, QString> values[] = {
        {"ZZimScheduleScaleA1", "9"},  {"ZZimScheduleScaleB1", "024"}, {"ZZimRequireTimeA", "6"},
        {"ZZimRequireTimeB", "60"},    {"ZZimAlramPickTimeYN", "n"},   {"ZZimAlramBeforeTimeYN", "N"},
        {"ZZimAlramPickTimeA", "00"},  {"persontype", "3"},           {"ZZimDID_ShowName", "5"}};
    for (const auto& [name, value] : values)
        backend.shop().settings.insert(name, value);
    backend->script("/program/checkkakaosms.php", StandinReply::text("성공 smskakaoSetting[ZC_2[y]ZC_2 ZC_4[N]ZC_4]smskakaoSetting"));
    window.Load_설정();
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"예약설정 중 받지 못한 항목이 있습니다!\r\n\r\n자동 카톡/문자 설정 문구\r\n\r\n"
                                                  "저장하면 화면에 보이는 값으로 저장됩니다."});
    EXPECT_EQ(window.표시간[0]->currentText(), "09");
    EXPECT_EQ(window.표시간[1]->currentText(), "24");
    EXPECT_EQ(window.소요시[0]->currentText(), "00");
    EXPECT_EQ(window.소요분[0]->currentText(), "60");
    EXPECT_TRUE(window.지정시간문자->isChecked());
    EXPECT_FALSE(window.예약시간전문자->isChecked());
    EXPECT_EQ(window.예약일전->currentText(), "0");
    EXPECT_EQ(window.cob인원구분->currentIndex(), 1);
    EXPECT_TRUE(window.optDID이름[2]->isChecked());
    EXPECT_FALSE(window.알림문자[0]->isChecked()) << "only \"Y\" ticks";
    EXPECT_TRUE(window.알림문자[1]->isChecked()) << "a flag missing from a received string ticks";
    EXPECT_FALSE(window.알림문자[2]->isChecked());
}

TEST_F(ReservationSettings, AConfirmedSaveClosesTheOtherWindowsAndSendsTheSettings)
{
    QTest::mouseClick(main().TopCMD[0], Qt::LeftButton);
    frmB설정& window = open();
    ASSERT_TRUE(IsFormLoaded("frmB예약관리"));
    window.cob인원구분->setCurrentIndex(2);
    window.txt노쇼한계->setText("4");
    window.소요시[0]->setCurrentText("02");
    window.소요분[0]->setCurrentText("15");
    window.표시간[0]->setCurrentText("08");
    window.표시간[1]->setCurrentText("23");
    window.지정시간문자->setChecked(false);
    window.예약일전->setCurrentText("2");
    window.예약시[0]->setCurrentText("18");
    window.예약분[0]->setCurrentText("30");
    window.예약시간전문자->setChecked(true);
    window.예약시[1]->setCurrentText("01");
    window.예약분[1]->setCurrentText("00");
    window.DID예약자보이기[0]->setText("15");
    window.DID예약자보이기[1]->setText("05");
    window.optDID이름[2]->setChecked(true);
    window.optDID모임명[1]->setChecked(true);
    window.알림문자[0]->setChecked(false);
    window.알림문자[1]->setChecked(true);
    backend->clearRequests();
    // Answers Yes and notes whether the other windows were still loaded when the question came.
    struct Question : MessageBoxService {
        QStringList texts;
        bool othersLoaded = true;
        int show(const QString& text, const QString&, int) override
        {
            texts.append(text);
            othersLoaded = IsFormLoaded("frmB예약관리") || IsFormLoaded("z01");
            return MsgResult::Yes;
        }
    } question;
    SetMessageBoxService(&question);
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    SetMessageBoxService(&MessageBoxes());

    EXPECT_FALSE(IsFormLoaded("frmB예약관리"));
    EXPECT_FALSE(IsFormLoaded("z01"));
    EXPECT_FALSE(question.othersLoaded);
    EXPECT_EQ(question.texts, QStringList{"예약설정을 저장하시겠습니까?"});
    EXPECT_EQ(paths(), (QStringList{"smskakaosettingedit.php", "zzimsave.php", "checkkakaosms.php", "zzimloading.php",
                                    "zzimloading.php"}));
    EXPECT_EQ(bodiesTo("/program/smskakaosettingedit.php"),
              QStringList{login() + "&smskakaoSetting=ZC_1[Y]ZC_1 ZC_2[N]ZC_2 ZC_3[Y]ZC_3 ZC_4[Y]ZC_4 ZC_5[N]ZC_5"
                          "&smskakaoSettingText=기본 알림 설정"});
    EXPECT_EQ(bodiesTo("/program/zzimsave.php"),
              QStringList{login() + "&zzimtimeselect=&ZZimPersonSetting=N&ZZimSMSSetting1=&persontype=2&zzimnoshow=4"
                          "&ZZimRequireTime=ZZimRequireTimeA[02]ZZimRequireTimeA  ZZimRequireTimeB[15]ZZimRequireTimeB"
                          "&ZZimScheduleScale=ZZimScheduleScaleA1[08]ZZimScheduleScaleA1 ZZimScheduleScaleA2[00]ZZimScheduleScaleA2 "
                          "ZZimScheduleScaleB1[23]ZZimScheduleScaleB1 ZZimScheduleScaleB2[00]ZZimScheduleScaleB2"
                          "&ZZimAlramPickTime=ZZimAlramPickTimeYN[N]ZZimAlramPickTimeYN  ZZimAlramPickTimeA[2]ZZimAlramPickTimeA  "
                          "ZZimAlramPickTimeB[18]ZZimAlramPickTimeB ZZimAlramPickTimeC[30]ZZimAlramPickTimeC"
                          "&ZZimAlramBeforeTime=ZZimAlramBeforeTimeYN[Y]ZZimAlramBeforeTimeYN  ZZimAlramBeforeTimeA[01]ZZimAlramBeforeTimeA  "
                          "ZZimAlramBeforeTimeB[00]ZZimAlramBeforeTimeB"
                          "&ZZimDID_ShowTimeA=15&ZZimDID_ShowTimeB=05&ZZimDID_ShowName=2&ZZimDID_ShowOZ=1"});
    EXPECT_EQ(gPersonType, "2");
    EXPECT_EQ(gRequireTime, 135);
    EXPECT_EQ(gSchHour, (std::array<int, 2>{8, 23}));
    EXPECT_EQ(window.DID예약자보이기[0]->text(), "15") << "the reload shows what the backend now holds";
    EXPECT_FALSE(window.알림문자[0]->isChecked());
    EXPECT_TRUE(window.CMD[0]->isEnabled());
}

TEST_F(ReservationSettings, NoSendsOnlyTheReloadAndAFailedNoticeLoadIsNotSentBack)
{
    backend->script("/program/checkkakaosms.php", StandinReply::text(""));
    frmB설정& window = open();
    for (QCheckBox* box : window.알림문자)
        EXPECT_FALSE(box->isEnabled()) << "switches whose values never came are not offered";
    backend->clearRequests();
    MessageBoxes().answer(MsgResult::No);
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    EXPECT_EQ(paths(), QStringList{"zzimloading.php"});

    backend->clearRequests();
    MessageBoxes().answer(MsgResult::Yes);
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    EXPECT_EQ(paths(), (QStringList{"zzimsave.php", "checkkakaosms.php", "checkkakaosms.php", "zzimloading.php",
                                    "zzimloading.php"}))
        << "a blank notice answer is asked once more";
    EXPECT_TRUE(mainLog().filter("smskakaosettingedit").size() == 1);
}

// A "성공" answer without the setting's markers keeps the strings and switches of the last good
// load, so the save that follows sends them as they were.
TEST_F(ReservationSettings, ANoticeAnswerWithoutItsMarkersKeepsTheLastGoodSetting)
{
    frmB설정& window = open();
    backend->script("/program/checkkakaosms.php", StandinReply::text("성공"));
    window.Load_설정();
    EXPECT_TRUE(window.알림문자[0]->isEnabled());
    EXPECT_TRUE(window.알림문자[0]->isChecked());
    EXPECT_FALSE(window.알림문자[1]->isChecked());
    EXPECT_TRUE(window.알림문자[2]->isChecked());

    backend->clearRequests();
    MessageBoxes().answer(MsgResult::Yes);
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    EXPECT_EQ(bodiesTo("/program/smskakaosettingedit.php"),
              QStringList{login() + "&smskakaoSetting=ZC_1[Y]ZC_1 ZC_2[Y]ZC_2 ZC_3[N]ZC_3 ZC_4[Y]ZC_4 ZC_5[N]ZC_5"
                          "&smskakaoSettingText=기본 알림 설정"});
    EXPECT_FALSE(window.알림문자[1]->isChecked());
}

// A notice answer with "성공" after its fields is read as the backend meant it: the switches show
// its flags and can be changed, and a save sends the setting it carried.
TEST_F(ReservationSettings, ANoticeAnswerWithItsSuccessWordAfterTheFieldsLoads)
{
    frmB설정& window = open();
    backend->script("/program/checkkakaosms.php",
                    StandinReply::text(" smskakaoSetting[ZC_2[N]ZC_2 ZC_3[Y]ZC_3 ZC_4[N]ZC_4]smskakaoSetting "
                                       " smskakaoSettingText[알림]smskakaoSettingText 성공"));
    window.Load_설정();
    EXPECT_EQ(MessageBoxes().texts(), QStringList{});
    for (QCheckBox* box : window.알림문자)
        EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(window.알림문자[0]->isChecked());
    EXPECT_TRUE(window.알림문자[1]->isChecked());
    EXPECT_FALSE(window.알림문자[2]->isChecked());
    backend->clearRequests();
    MessageBoxes().answer(MsgResult::Yes);
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    EXPECT_EQ(bodiesTo("/program/smskakaosettingedit.php"),
              QStringList{login() + "&smskakaoSetting=ZC_2[N]ZC_2 ZC_3[Y]ZC_3 ZC_4[N]ZC_4&smskakaoSettingText=알림"});
}

// The count boxes take digits only; a save while one holds something else (a value loaded from
// the backend) is refused with a message naming the box, and nothing is sent. Empty boxes are
// sent as they are: a shop that never set its DID display times saves its other settings.
TEST_F(ReservationSettings, ASaveIsRefusedOnlyForACountBoxThatHoldsSomethingElseThanANumber)
{
    backend.shop().settings.insert("zzimnoshow", "3");
    backend.shop().settings.insert("ZZimDID_ShowTimeA", "10분");
    frmB설정& window = open();
    EXPECT_EQ(window.DID예약자보이기[0]->text(), "10분");
    window.txt노쇼한계->clear();
    QTest::keyClicks(window.txt노쇼한계, "a5b");
    EXPECT_EQ(window.txt노쇼한계->text(), "5");
    backend->clearScripts();

    const struct {
        std::array<QString, 3> texts;   // the NO-SHOW box, then the two DID boxes
        QString message;                // empty: the save goes out
        QString noShow;                 // the save's fields
        QString did;
    } cases[] = {
        {{"abc", "3", "3"}, "NO-SHOW 처리방법 칸에 숫자를 입력하세요!", "", ""},
        {{"3", "10분", "3"}, "예약자 보이기 칸에 숫자를 입력하세요!", "", ""},
        {{"3", "3", "-5"}, "예약자 안보이기 칸에 숫자를 입력하세요!", "", ""},
        {{"", "", ""}, "", "zzimnoshow=0", "ZZimDID_ShowTimeA=&ZZimDID_ShowTimeB="},
        {{"4", "", "05"}, "", "zzimnoshow=4", "ZZimDID_ShowTimeA=&ZZimDID_ShowTimeB=05"},
        {{" ", "15", " "}, "", "zzimnoshow=0", "ZZimDID_ShowTimeA=15&ZZimDID_ShowTimeB= "},
    };
    const std::array<QLineEdit*, 3> boxes{window.txt노쇼한계, window.DID예약자보이기[0], window.DID예약자보이기[1]};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringList(c.texts.begin(), c.texts.end()).join("|").toStdString());
        for (int i = 0; i < 3; ++i)
            boxes[i]->setText(c.texts[i]);
        backend->clearRequests();
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::Yes);
        QTest::mouseClick(window.CMD[0], Qt::LeftButton);
        if (c.message.isEmpty()) {
            EXPECT_EQ(MessageBoxes().texts(), QStringList{"예약설정을 저장하시겠습니까?"});
            const QString save = bodiesTo("/program/zzimsave.php").value(0);
            EXPECT_TRUE(save.contains("&" + c.noShow + "&ZZimRequireTime=")) << save.toStdString();
            EXPECT_TRUE(save.contains("&" + c.did + "&ZZimDID_ShowName=")) << save.toStdString();
        } else {
            EXPECT_EQ(MessageBoxes().texts(), QStringList{c.message});
            EXPECT_EQ(paths(), QStringList{"zzimloading.php"}) << "only the program-wide settings are read again";
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(boxes[i]->text(), c.texts[i]);
        }
    }
    EXPECT_TRUE(window.CMD[0]->isEnabled());
}

// The save unloads the other work windows, the table requests among them, whose poll stops with
// them, whether the request window was opened at start-up or by its button, and whatever staff
// answer.
TEST_F(ReservationSettings, TheSaveStopsTheTableRequestPoll)
{
    const struct {
        bool atStartUp;
        int answer;
    } cases[] = {{false, MsgResult::No}, {false, MsgResult::Yes}, {true, MsgResult::No}, {true, MsgResult::Yes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.atStartUp ? "start-up, " : "button, ") << c.answer);
        if (c.atStartUp) {
            main().m_FirstActivated = true;
            main().Form_Activate();
        } else {
            QTest::mouseClick(main().TopCMD[5], Qt::LeftButton);
        }
        auto* requests = dynamic_cast<frmz승인_고객요청*>(FindForm("frmz승인_고객요청"));
        ASSERT_NE(requests, nullptr);
        ASSERT_TRUE(requests->Timer_Refresh->isActive());
        requests->Timer_Refresh->setInterval(10);
        frmB설정& window = open();
        // The requests after the answer wait long enough for a running poll to ask.
        backend->script("/program/zzimloading.php", StandinReply::text(" persontype[1]persontype ").after(100));
        MessageBoxes().answer(c.answer);
        // Clicked from the running event loop, as staff click: the unloaded window is deleted only
        // once the click's handler has returned. A poll under way in the background ends first:
        // what it asked comes before the save; the next is due as the save begins.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            requests->Timer_Refresh->stop();
            EXPECT_TRUE(QTest::qWaitFor([requests] { return !requests->m_Loading; }, 5000));
            backend->clearRequests();
            requests->Timer_Refresh->start();
            QTest::mouseClick(window.CMD[0], Qt::LeftButton);
            QTimer::singleShot(200, &loop, &QEventLoop::quit);
        });
        loop.exec();
        EXPECT_FALSE(IsFormLoaded("frmz승인_고객요청"));
        EXPECT_TRUE(backend->requestsTo("/program/tableqrsettingloading.php").isEmpty())
            << paths().join(", ").toStdString();
        backend->clearScripts();
        UnloadMdiChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReservationSettings, TemplatesTravelAsTokensAndOnlyTheShownTabIsSaved)
{
    frmB설정& window = open();
    window.CMD2_Click(2);
    window.머리말[2]->setText("A&B+C 100%\r\n둘째 줄");
    window.꼬리말[2]->setText("");
    window.머리말[3]->setText("not sent");
    backend->clearRequests();
    // The sample shop never stored this kind: what staff typed is saved without a question.
    MessageBoxes().clear();
    QTest::mouseClick(window.CMD[3], Qt::LeftButton);
    EXPECT_EQ(bodiesTo(kTemplateEdit),
              QStringList{login() + "&typetext=예약&typetext2=예약수정&toptext=A!123!Bccdd!!C 100ddee!!!줄바꿈!둘째 줄&bottomtext="});
    EXPECT_EQ(bodiesTo(kTemplateLoad), QStringList{login() + "&typetext=예약&typetext2=예약수정"});
    EXPECT_EQ(window.머리말[2]->text(), "A＆B+C 100%\r\n둘째 줄");
    EXPECT_EQ(window.머리말[3]->text(), "not sent");
    EXPECT_EQ(MessageBoxes().texts(), QStringList{});
}

// A settings load that failed, or whose answer is cut or an error, keeps the values shown and is
// told; the save then sends nothing until a load works.
TEST_F(ReservationSettings, AFailedSettingsLoadIsToldAndNotSaved)
{
    frmB설정& window = open();
    window.txt노쇼한계->setText("5");
    const QString whole = BackendRequest("t() ... ", "/program/zzimloading.php").send();
    ASSERT_TRUE(whole.contains("]zzimnoshow"));
    const StandinReply failures[] = {
        StandinReply::text("<html><body>500 Internal Server Error</body></html>", 500),
        StandinReply::drop(),
        StandinReply::cutOff(whole),
        StandinReply::text("ERROR"),
        StandinReply::text(whole.left(whole.indexOf("]ZZimAlramPickTimeC") - 1)),
        StandinReply::text(whole.left(whole.indexOf("zzimnoshow[") + 4)),
        StandinReply::text(whole.left(whole.indexOf("zzimnoshow[") + 11)),
    };
    for (const StandinReply& failure : failures) {
        SCOPED_TRACE(failure.body.toStdString());
        backend->script("/program/zzimloading.php", failure);
        MessageBoxes().clear();
        window.Load_설정();
        EXPECT_EQ(MessageBoxes().texts(), QStringList{"예약설정을 불러오지 못했습니다!"});
        EXPECT_EQ(window.cob인원구분->currentIndex(), 1);
        EXPECT_EQ(window.소요분[0]->currentText(), "30");
        EXPECT_EQ(window.txt노쇼한계->text(), "5");

        backend->clearRequests();
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::Yes);
        QTest::mouseClick(window.CMD[0], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{"예약설정을 불러오지 못해 저장할 수 없습니다!"});
        EXPECT_TRUE(backend->requestsTo("/program/zzimsave.php").isEmpty());
        EXPECT_TRUE(backend->requestsTo("/program/smskakaosettingedit.php").isEmpty());
    }
    backend->clearScripts();
    window.Load_설정();
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    EXPECT_EQ(backend->requestsTo("/program/zzimsave.php").size(), 1);
}

// The window is disabled while it loads. When the settings fail at a later opening (the backend down
// in the middle of a run), the six template tabs show their captions while staff read the box, as
// they look once the window is enabled again.
TEST_F(ReservationSettings, TheTabsShowTheirCaptionsWhileAFailedLoadIsTold)
{
    open();
    QTest::mouseClick(main().TopCMD[0], Qt::LeftButton);
    backend->script("/program/zzimloading.php", StandinReply::text("<html>Internal Server Error</html>", 500));
    const auto drawn = [](PanelButton& tab) { return tab.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // Records the tabs as drawn while the box is open.
    struct Told : MessageBoxService {
        std::function<void()> meanwhile;
        QStringList texts;
        // The board's own boxes (its cache file is missing here) may come while this one waits.
        int show(const QString& text, const QString&, int) override
        {
            if (text.startsWith("데이터베이스 "))
                return MsgResult::Ok;
            texts.append(text);
            meanwhile();
            return MsgResult::Ok;
        }
    } told;
    frmB설정& window = *static_cast<frmB설정*>(FindForm("frmB설정"));
    QList<QImage> whileTold;
    bool disabledMeanwhile = false;
    told.meanwhile = [&] {
        disabledMeanwhile = !window.isEnabled();
        for (PanelButton* tab : window.CMD2)
            whileTold.append(drawn(*tab));
    };
    SetMessageBoxService(&told);
    open();
    SetMessageBoxService(&MessageBoxes());

    ASSERT_EQ(told.texts, QStringList{"예약설정을 불러오지 못했습니다!"});
    EXPECT_TRUE(disabledMeanwhile);
    ASSERT_EQ(whileTold.size(), 6);
    for (int i = 0; i < 6; ++i) {
        PanelButton& tab = *window.CMD2[i];
        SCOPED_TRACE(tab.caption().toStdString());
        EXPECT_TRUE(whileTold[i] == drawn(tab)) << "drawn otherwise once the window is enabled";
        // The caption's letters stand out from the face.
        const QImage caption = whileTold[i].copy(tab.captionBox());
        bool letters = false;
        for (int y = 0; y < caption.height() && !letters; ++y)
            for (int x = 0; x < caption.width() && !letters; ++x)
                letters = caption.pixelColor(x, y) != tab.faceColor();
        EXPECT_TRUE(letters);
    }
}

// The answer has no order and may leave out settings the backend does not hold: the window loads,
// names them, shows what a missing setting gives (a combo box its first item, a check box cleared, a
// text box, an option and the party-size scheme what they showed, an option array without a choice
// its first option), and a save sends what staff see.
TEST_F(ReservationSettings, SettingsTheBackendDoesNotHoldAreNamedAndSavedAsShown)
{
    const QString told = QStringLiteral("예약설정 중 받지 못한 항목이 있습니다!\r\n\r\n");
    const QString after = QStringLiteral("\r\n\r\n저장하면 화면에 보이는 값으로 저장됩니다.");
    const QString asked = QStringLiteral("\r\n\r\n화면에 보이는 값으로 예약설정을 저장하시겠습니까?");
    for (const char* name : {"persontype", "ZZimAlramPickTimeYN", "ZZimAlramPickTimeB", "ZZimDID_ShowTimeA",
                             "ZZimDID_ShowName", "zzimnoshow"})
        backend.shop().settings.remove(name);
    frmB설정& window = open();
    EXPECT_EQ(MessageBoxes().texts(), QStringList{told + "인원 접수방법, 지정시간 알림톡, 지정시간 알림톡 시, 예약자 보이기, "
                                                         "DID 이름, NO-SHOW 처리방법" + after});
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(window.예약시[0]->currentText(), "00");
    EXPECT_FALSE(window.지정시간문자->isChecked());
    EXPECT_EQ(window.예약분[0]->currentText(), "30") << "the settings that came are shown";
    EXPECT_EQ(window.DID예약자보이기[1]->text(), "60");
    EXPECT_TRUE(window.DID예약자보이기[0]->text().isEmpty());
    EXPECT_TRUE(window.txt노쇼한계->text().isEmpty());
    EXPECT_EQ(window.cob인원구분->currentIndex(), 0);
    EXPECT_TRUE(window.optDID이름[0]->isChecked()) << "an option array without a choice shows what a save sends";
    EXPECT_TRUE(window.optDID모임명[0]->isChecked());

    // Staff fill what they see empty and save.
    window.txt노쇼한계->setText("4");
    window.DID예약자보이기[0]->setText("20");
    window.optDID이름[2]->setChecked(true);
    window.cob인원구분->setCurrentIndex(2);
    backend->clearRequests();
    MessageBoxes().clear();
    MessageBoxes().answer(MsgResult::Yes);
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{told + "인원 접수방법, 지정시간 알림톡, 지정시간 알림톡 시, 예약자 보이기, "
                                                         "DID 이름, NO-SHOW 처리방법" + asked})
        << "the save names them again; the reload finds every setting";
    EXPECT_EQ(MessageBoxes().shown().value(0).defaultButton(), MsgResult::No);
    const QString save = bodiesTo("/program/zzimsave.php").value(0);
    for (const char* sent : {"&persontype=2&zzimnoshow=4&", "ZZimAlramPickTimeYN[N]ZZimAlramPickTimeYN",
                             "ZZimAlramPickTimeB[00]ZZimAlramPickTimeB", "&ZZimDID_ShowTimeA=20&ZZimDID_ShowTimeB=60&",
                             "&ZZimDID_ShowName=2&"})
        EXPECT_TRUE(save.contains(sent)) << sent << " in " << save.toStdString();
    EXPECT_EQ(backend.shop().settings.value("zzimnoshow"), "4");

    // An answer of one setting, or one that ends whole before its last setting, loads the same way.
    window.txt노쇼한계->setText("5");
    const QString whole = BackendRequest("t() ... ", "/program/zzimloading.php").send();
    const struct {
        QString answer;
        QString named;
        int scheme;
    } answers[] = {{whole.left(whole.indexOf("zzimnoshow[")), "NO-SHOW 처리방법", 2},
                   {" persontype[1]persontype ",
                    "소요시간(시간), 소요시간(분), 스케쥴표 시작 시간, 스케쥴표 끝 시간, 지정시간 알림톡, 지정시간 알림톡 예약일, "
                    "지정시간 알림톡 시, 지정시간 알림톡 분, 예약시간전 알림톡, 예약시간전 알림톡 시, 예약시간전 알림톡 분, "
                    "예약자 보이기, 예약자 안보이기, DID 이름, DID 모임명, NO-SHOW 처리방법",
                    1}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer.toStdString());
        backend->script("/program/zzimloading.php", StandinReply::text(a.answer));
        MessageBoxes().clear();
        window.Load_설정();
        EXPECT_EQ(MessageBoxes().texts(), QStringList{told + a.named + after});
        EXPECT_EQ(window.txt노쇼한계->text(), "5");
        EXPECT_EQ(window.cob인원구분->currentIndex(), a.scheme);
        backend->clearRequests();
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::Yes);
        QTest::mouseClick(window.CMD[0], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts().value(0), told + a.named + asked);
        const QString sent = "&persontype=" + QString::number(a.scheme) + "&zzimnoshow=5&";
        EXPECT_TRUE(bodiesTo("/program/zzimsave.php").value(0).contains(sent)) << bodiesTo("/program/zzimsave.php").value(0).toStdString();
    }
}

// A settings answer without any setting (blank, or a word: a shop that never set them) loads: every
// setting is named, the controls show what a missing setting gives (the timetable's hours and the
// stay as the board and the entry window take them: 9 to 22 and 60 minutes), and the save names them
// again and asks, 아니요 being its default and told that nothing was saved. Only 예 sends what staff
// see.
TEST_F(ReservationSettings, AShopThatNeverSetItsSettingsIsToldAndAskedBeforeTheSave)
{
    // As at a start: nothing read yet.
    gSchHour = {0, 0};
    gRequireTime = 0;
    const QString all = "예약설정 중 받지 못한 항목이 있습니다!\r\n\r\n인원 접수방법, 소요시간(시간), 소요시간(분), "
                        "스케쥴표 시작 시간, 스케쥴표 끝 시간, 지정시간 알림톡, 지정시간 알림톡 예약일, 지정시간 알림톡 시, "
                        "지정시간 알림톡 분, 예약시간전 알림톡, 예약시간전 알림톡 시, 예약시간전 알림톡 분, 예약자 보이기, "
                        "예약자 안보이기, DID 이름, DID 모임명, NO-SHOW 처리방법";
    frmB설정& window = open();
    for (const QString& answer : {QString(""), QString(" \r\n"), QString("\t\u00A0\uFEFF\r\n"), QString("등록된 설정 없음")}) {
        SCOPED_TRACE(answer.toStdString());
        backend->script("/program/zzimloading.php", StandinReply::text(answer));
        MessageBoxes().clear();
        window.Load_설정();
        EXPECT_EQ(MessageBoxes().texts(), QStringList{all + "\r\n\r\n저장하면 화면에 보이는 값으로 저장됩니다."});
        EXPECT_EQ(window.표시간[0]->currentText(), "09");
        EXPECT_EQ(window.표시간[1]->currentText(), "22");
        EXPECT_EQ(window.소요시[0]->currentText(), "01");
        EXPECT_EQ(window.소요분[0]->currentText(), "00");
        EXPECT_FALSE(window.지정시간문자->isChecked());
        ASSERT_TRUE(Read_설정());
        EXPECT_EQ(gSchHour, (std::array<int, 2>{9, 22})) << "the board's hours";
        EXPECT_EQ(gRequireTime, 60) << "the entry window's stay";

        for (const int answered : {0, int(MsgResult::Yes)}) {
            backend->clearRequests();
            MessageBoxes().clear();
            if (answered)
                MessageBoxes().answer(answered);
            QTest::mouseClick(window.CMD[0], Qt::LeftButton);
            ASSERT_FALSE(MessageBoxes().shown().isEmpty());
            EXPECT_EQ(MessageBoxes().shown()[0].text, all + "\r\n\r\n화면에 보이는 값으로 예약설정을 저장하시겠습니까?");
            EXPECT_EQ(MessageBoxes().shown()[0].defaultButton(), MsgResult::No);
            EXPECT_EQ(MessageBoxes().texts().contains("저장하지 않았습니다."), !answered);
            EXPECT_EQ(backend->requestsTo("/program/zzimsave.php").size(), answered ? 1 : 0);
            EXPECT_EQ(backend->requestsTo("/program/smskakaosettingedit.php").size(), answered ? 1 : 0);
        }
        EXPECT_TRUE(bodiesTo("/program/zzimsave.php").value(0).contains(
            "&ZZimRequireTime=ZZimRequireTimeA[01]ZZimRequireTimeA  ZZimRequireTimeB[00]ZZimRequireTimeB"
            "&ZZimScheduleScale=ZZimScheduleScaleA1[09]ZZimScheduleScaleA1 ZZimScheduleScaleA2[00]ZZimScheduleScaleA2 "
            "ZZimScheduleScaleB1[22]ZZimScheduleScaleB1 "));
    }
}

// A notification answer that brought no setting after one that did, or a setting without its text:
// the save would send the earlier ones, so they are named at the load and in the save's question.
TEST_F(ReservationSettings, NotificationTextsThatDidNotComeAreNamedBeforeTheSave)
{
    const QString told = QStringLiteral("예약설정 중 받지 못한 항목이 있습니다!\r\n\r\n");
    frmB설정& window = open();
    const struct {
        QString answer;
        QString named;
        QString sent;
    } cases[] = {
        {"성공", "자동 카톡/문자 설정, 자동 카톡/문자 설정 문구",
         "&smskakaoSetting=ZC_1[Y]ZC_1 ZC_2[Y]ZC_2 ZC_3[N]ZC_3 ZC_4[Y]ZC_4 ZC_5[N]ZC_5&smskakaoSettingText=기본 알림 설정"},
        {"성공 smskakaoSetting[ZC_2[N]ZC_2]smskakaoSetting", "자동 카톡/문자 설정 문구",
         "&smskakaoSetting=ZC_2[N]ZC_2&smskakaoSettingText=기본 알림 설정"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        backend->script("/program/checkkakaosms.php", StandinReply::text(c.answer));
        MessageBoxes().clear();
        window.Load_설정();
        EXPECT_EQ(MessageBoxes().texts(), QStringList{told + c.named + "\r\n\r\n저장하면 화면에 보이는 값으로 저장됩니다."});
        backend->clearRequests();
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::Yes);
        QTest::mouseClick(window.CMD[0], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts().value(0), told + c.named + "\r\n\r\n화면에 보이는 값으로 예약설정을 저장하시겠습니까?");
        EXPECT_EQ(bodiesTo("/program/smskakaosettingedit.php"), QStringList{login() + c.sent});
        backend->clearScripts();
        window.Load_설정();
    }
}

// A template load that failed, whose answer ends inside a text, or whose two doubtful answers differ,
// keeps what the boxes showed, and that kind is not saved until a load of it works. A kind the backend has no texts for loads empty
// and is saved once staff type a text.
TEST_F(ReservationSettings, AFailedTemplateLoadKeepsTheBoxesAndIsNotSaved)
{
    frmB설정& window = open();
    window.CMD2_Click(1);
    // Each failure: the answers to the first asks, then the one to every later ask.
    const QList<StandinReply> failures[] = {
        {StandinReply::text("<html>500 Internal Server Error</html>", 500)},
        {StandinReply::drop()},
        {StandinReply::cutOff("toptext[머리]toptext bottomtext[꼬리]bottomtext")},
        {StandinReply::text("toptext[머")},
        {StandinReply::text("toptext[머리]toptext bottomtext[꼬")},
        {StandinReply::text("DB connection failed"), StandinReply::text("등록된 템플릿 없음")},
    };
    for (const QList<StandinReply>& failure : failures) {
        SCOPED_TRACE(failure.first().body.toStdString());
        window.머리말[1]->setText("입력한 머리말");
        window.꼬리말[1]->setText("입력한 꼬리말");
        backend->scriptSequence(kTemplateLoad, failure.mid(0, failure.size() - 1));
        backend->script(kTemplateLoad, failure.last());
        window.Load_카톡설정(1);
        EXPECT_EQ(window.머리말[1]->text(), "입력한 머리말");
        EXPECT_EQ(window.꼬리말[1]->text(), "입력한 꼬리말");
        backend->clearRequests();
        MessageBoxes().clear();
        QTest::mouseClick(window.CMD[3], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{"머리말/꼬리말을 불러오지 못해 저장할 수 없습니다!"});
        EXPECT_TRUE(backend->requestsTo(kTemplateEdit).isEmpty());
    }

    backend->clearScripts();
    window.Load_카톡설정(1);
    EXPECT_TRUE(window.머리말[1]->text().isEmpty());
    window.머리말[1]->setText("새 머리말");
    QTest::mouseClick(window.CMD[3], Qt::LeftButton);
    EXPECT_EQ(backend->requestsTo(kTemplateEdit).size(), 1);
    EXPECT_EQ(window.머리말[1]->text(), "새 머리말");
}

// An answer without a header (empty, blanks, a word, the footer alone) empties both boxes; the save
// then sends nothing while they stay empty. A footer typed over a blank answer (a kind never stored)
// is saved at once: it sends only what staff see and typed. Over an answer that carried something
// else, the texts that did not come are named first, and sent only on 예. An answer with the header alone
// fills its box and leaves the other empty; the save names the footer that did not come and sends
// nothing on 아니요, saying so.
TEST_F(ReservationSettings, ATemplateThatLoadedNoTextsIsSavedOnlyWhenTyped)
{
    frmB설정& window = open();
    window.CMD2_Click(0);
    // No "toptext" anywhere is no template, whatever else the answer holds.
    const struct {
        QString answer, shown;
        bool asked;
    } empties[] = {{"", "빈 응답", false},
                   {" \r\n", "빈 응답", false},
                   {"등록된 템플릿 없음", "\"등록된 템플릿 없음\"", true},
                   {"bottomtext[꼬리]bottomtext ", "\"bottomtext[꼬리]bottomtext\"", true}};
    for (const auto& [answer, shown, asked] : empties) {
        SCOPED_TRACE(answer.toStdString());
        backend->script(kTemplateLoad, StandinReply::text(answer));
        window.Load_카톡설정(0);
        EXPECT_TRUE(window.머리말[0]->text().isEmpty());
        EXPECT_TRUE(window.꼬리말[0]->text().isEmpty());
        backend->clearRequests();
        MessageBoxes().clear();
        QTest::mouseClick(window.CMD[3], Qt::LeftButton);
        EXPECT_EQ(paths(), QStringList{});
        EXPECT_EQ(MessageBoxes().texts(), QStringList{});

        window.꼬리말[0]->setText("새 꼬리말");
        MessageBoxes().answer(MsgResult::Yes);
        QTest::mouseClick(window.CMD[3], Qt::LeftButton);
        const QString question = "불러온 예약접수 알림톡 응답에 머리말/꼬리말이 없었습니다(" + shown
                                 + ").\r\n\r\n지금 입력한 머리말/꼬리말로 저장하시겠습니까?";
        EXPECT_EQ(MessageBoxes().texts(), asked ? QStringList{question} : QStringList{});
        EXPECT_EQ(bodiesTo(kTemplateEdit),
                  QStringList{login() + "&typetext=예약&typetext2=예약접수&toptext=&bottomtext=새 꼬리말"});
        MessageBoxes().clear();
    }
    const struct {
        QString answer;
        QString header, footer, missing;
    } halves[] = {{"toptext[머리]toptext ", "머리", "", "꼬리말"}};
    for (const auto& half : halves) {
        SCOPED_TRACE(half.answer.toStdString());
        backend->script(kTemplateLoad, StandinReply::text(half.answer));
        window.Load_카톡설정(0);
        EXPECT_EQ(window.머리말[0]->text(), half.header);
        EXPECT_EQ(window.꼬리말[0]->text(), half.footer);
        backend->clearRequests();
        MessageBoxes().clear();
        QTest::mouseClick(window.CMD[3], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(), (QStringList{"불러온 예약접수 알림톡 응답에 " + half.missing + "이 없었습니다(\""
                                                           + half.answer.trimmed() + "\").\r\n\r\n지금 입력한 머리말/꼬리말로 저장하시겠습니까?",
                                                       "저장하지 않았습니다."}));
        EXPECT_TRUE(backend->requestsTo(kTemplateEdit).isEmpty());
    }
    backend->clearScripts();
    backend.shop().kakaoTemplates.insert("예약접수", {"", ""});
    window.Load_카톡설정(0);
    backend->clearRequests();
    QTest::mouseClick(window.CMD[3], Qt::LeftButton);
    EXPECT_EQ(bodiesTo(kTemplateEdit), QStringList{login() + "&typetext=예약&typetext2=예약접수&toptext=&bottomtext="})
        << "texts that loaded empty are saved as they are";
}

TEST_F(ReservationSettings, EnterMovesOnButBreaksTheLineInTheTemplateBoxes)
{
    frmB설정& window = open();
    window.cob인원구분->setFocus();
    QTest::keyClick(window.cob인원구분, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window.txt노쇼한계);
    EXPECT_EQ(window.cob인원구분->currentIndex(), 1);
    window.표시간[1]->setFocus();
    QTest::keyClick(window.표시간[1], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window.표시간[0]);

    window.머리말[0]->setFocus();
    window.머리말[0]->moveCursor(QTextCursor::End);
    QTest::keyClick(window.머리말[0], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.머리말[0]->text(), "[한마당 숯불갈비] 예약이 접수되었습니다.\r\n");
}

TEST_F(ReservationSettings, ThePhraseButtonOpensTheReservationPhrases)
{
    frmB설정& window = open();
    QString caption;
    whenShown("frmzComment", [&](QWidget& phrases) {
        caption = phrases.windowTitle();
        phrases.close();
    });
    QTest::mouseClick(window.CMD[2], Qt::LeftButton);
    EXPECT_EQ(caption, "상용구 (수락/거절)");
    EXPECT_EQ(bodiesTo("/program/commentloading.php"), QStringList{login() + "&selectText=예약"});
    EXPECT_EQ(bodiesTo("/program/commentsave.php").size(), 1);
    EXPECT_FALSE(window.picShadow->isVisible());
}

} // namespace

TEST_F(ReservationSettings, SavedSettingsComeBackAtTheNextOpening)
{
    frmB설정& window = open();
    window.cob인원구분->setCurrentIndex(0);
    window.txt노쇼한계->setText("7");
    window.소요시[0]->setCurrentText("03");
    window.소요분[0]->setCurrentText("45");
    window.표시간[0]->setCurrentText("07");
    window.표시간[1]->setCurrentText("20");
    window.지정시간문자->setChecked(false);
    window.예약시간전문자->setChecked(true);
    window.예약시[1]->setCurrentText("02");
    window.예약분[1]->setCurrentText("20");
    window.DID예약자보이기[0]->setText("30");
    window.DID예약자보이기[1]->setText("10");
    window.optDID이름[0]->setChecked(true);
    window.optDID모임명[2]->setChecked(true);
    window.알림문자[0]->setChecked(false);
    window.알림문자[1]->setChecked(true);
    window.알림문자[2]->setChecked(false);
    window.CMD2_Click(4);
    window.머리말[4]->setText("홍보 & 할인\r\n10%+");
    MessageBoxes().answer(MsgResult::Yes);
    QTest::mouseClick(window.CMD[3], Qt::LeftButton);
    MessageBoxes().answer(MsgResult::Yes);
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    UnloadForm("frmB설정");
    ASSERT_FALSE(IsFormLoaded("frmB설정"));

    frmB설정& again = open();
    EXPECT_EQ(again.cob인원구분->currentIndex(), 0);
    EXPECT_EQ(again.txt노쇼한계->text(), "7");
    EXPECT_EQ(again.소요시[0]->currentText(), "03");
    EXPECT_EQ(again.소요분[0]->currentText(), "45");
    EXPECT_EQ(again.표시간[0]->currentText(), "07");
    EXPECT_EQ(again.표시간[1]->currentText(), "20");
    EXPECT_FALSE(again.지정시간문자->isChecked());
    EXPECT_TRUE(again.예약시간전문자->isChecked());
    EXPECT_EQ(again.예약시[1]->currentText(), "02");
    EXPECT_EQ(again.예약분[1]->currentText(), "20");
    EXPECT_EQ(again.DID예약자보이기[0]->text(), "30");
    EXPECT_EQ(again.DID예약자보이기[1]->text(), "10");
    EXPECT_TRUE(again.optDID이름[0]->isChecked());
    EXPECT_TRUE(again.optDID모임명[2]->isChecked());
    EXPECT_FALSE(again.알림문자[0]->isChecked());
    EXPECT_TRUE(again.알림문자[1]->isChecked());
    EXPECT_FALSE(again.알림문자[2]->isChecked());
    EXPECT_EQ(again.머리말[4]->text(), "홍보 ＆ 할인\r\n10%+");
    EXPECT_EQ(gPersonType, "0");
    EXPECT_EQ(gRequireTime, 225);
    EXPECT_EQ(gSchHour, (std::array<int, 2>{7, 20}));
}

