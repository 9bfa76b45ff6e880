#include "booking/entry_fixture.h"

#include "core/backend_request.h"
#include "core/text_escapes.h"
#include "customer/member_answers.h"
#include "platform/crlf_text_box.h"
#include "server/server_globals.h"
#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "platform/picture_label.h"
#include "platform/placeholder_box.h"
#include "platform/spread_grid.h"
#include "support/log_entries.h"
#include "support/member_detail_loads.h"
#include "support/seams.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// The member panels of the entry window: saves of panel A and B, the car numbers, the withdrawal
// and the registration from panel B.

namespace {

// The backend paths the window posts to; tests compare recorded paths with these strings exactly.
const QString kEdit = "/program/MemberInfoEdit.php";
const QString kDetail = "/program/SearchMember1Detail2.php";
const QString kCars = "/vbPHP/MemberCarLoad.php";
const QString kCarAdd = "/vbPHP/MemberCarADD.php";
const QString kCarDelete = "/vbPHP/MemberCarDelete.php";
const QString kOut = "/program/memberoutShop.php";
const QString kOutAdmin = "/program/memberoutShopAdmin.php";
// Opening with this phone gives the member the expectations below know as number 9011, named 한주원.
const QString kMemberPhone = "01054787890";

// Adds carRequests() to the window fixture, so car syncs can be checked without the other requests
// around them.
class EntryMember : public EntryWindowTest
{
protected:
    // The car requests since the last clear: "-" record number or "+" car number, in order.
    QStringList carRequests()
    {
        // Walks every recorded request in order and skips every path other than the two car paths,
        // so a delete of record 501 followed by an add of X1 reads {"-501", "+X1"}.
        QStringList list;
        for (const StandinRequest& r : backend->requests()) {
            if (r.path == kCarDelete)
                list.append("-" + r.form().value("deletenum"));
            else if (r.path == kCarAdd)
                list.append("+" + r.form().value("carnumber"));
        }
        return list;
    }
};

TEST_F(EntryMember, PanelASavesTheWholeRecordAndReloads)
{
    // Mode 0 with a found member: panel A shows the member's loaded record.
    frmB예약_등록B& w = open(0, "", kMemberPhone);
    // Cleared after the open, so the expected paths start with the save's own request.
    backend->clearRequests();
    // A memo with CRLF and an ampersand: it is sent through VmrEncodeAA, and after the reload the
    // box shows the ampersand as the full-width "＆".
    w.txtA2[0]->setText("a\r\nb & c");
    // After this click the tag reads "Y" and the body carries careful=Y.
    QTest::mouseClick(w.picA[0], Qt::LeftButton);
    QTest::mouseClick(w.CMD[0], Qt::LeftButton);
    // The edit sends the whole record in a fixed field order, including the further phones loaded
    // with the member, not only the changed memo.
    EXPECT_EQ(body(kEdit), account() + "&numt=9011&name=한주원&levelname=단골&levelfrozen=N&levelnum=2&memot="
                               + VmrEncodeAA("a\r\nb & c")
                               + "&denyt=N&pointcheck=N&snst= snsi[N]snsi snsf[N]snsf snsb[N]snsb snse[N]snse"
                                 "&name2=&lastzzimnames=&add_phone1=031-222-3333&add_phone2=010-1111-2222"
                                 "&add_phone3=&careful=Y");
    // A saved edit is followed by a reload of the detail and then of the cars.
    EXPECT_EQ(paths(), QStringList({kEdit, kDetail, kCars}));
    EXPECT_EQ(w.picA[0]->tag(), "Y");
    EXPECT_EQ(w.txtA2[0]->text(), "a\r\nb ＆ c");

    backend->clearRequests();
    // "저장 성공 했습니다" also counts as a saved edit, so the same reload follows.
    backend->script(kEdit, StandinReply::text("저장 성공 했습니다"));
    QTest::mouseClick(w.CMD[0], Qt::LeftButton);
    EXPECT_EQ(paths(), QStringList({kEdit, kDetail, kCars}));

    backend->clearRequests();
    // "실패" is a failed edit: one OK-only message, no reload, and the typed memo stays in the box.
    backend->script(kEdit, StandinReply::text("실패"));
    w.txtA2[0]->setText("새 메모");
    QTest::mouseClick(w.CMD[0], Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList({"실패! 다시 시도해주세요."}));
    EXPECT_EQ(MessageBoxes().shown().last().style, MsgStyle::OkOnly);
    EXPECT_EQ(paths(), QStringList({kEdit}));
    EXPECT_EQ(w.txtA2[0]->text(), "새 메모");

    backend->clearRequests();
    // A name of blanks sends no edit: only the reload happens, and it puts the stored name back.
    w.txtA[0]->setText("   ");
    QTest::mouseClick(w.CMD[0], Qt::LeftButton);
    EXPECT_EQ(paths(), QStringList({kDetail, kCars}));
    EXPECT_EQ(w.txtA[0]->text(), "한주원");
}

// The details load only from a whole answer. A member whose details failed to load is not saved:
// the record would carry fields the backend never gave.
TEST_F(EntryMember, DetailsLoadOnlyWholeAndAMemberWhoseDetailsFailedIsNotSaved)
{
    const QString notLoaded = "회원정보를 불러오지 못했습니다!\r\n\r\n회원을 다시 검색해주세요.";
    // Each case has a name, a detail reply, whether it loads, and the fields it leaves out.
    const QList<MemberDetailLoad> cases = MemberDetailLoads("9011");
    for (const MemberDetailLoad& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted before open(), so the open's own detail request gets this reply.
        backend->script(kDetail, c.reply);
        backend->clearRequests();
        MessageBoxes().clear();
        frmB예약_등록B& w = open(0, "", kMemberPhone);
        // A failed load shows the detail reader's failure text once; a load that works shows
        // nothing.
        EXPECT_EQ(messages(), c.loads ? QStringList() : QStringList{reads::MemberDetail().failure});
        // The further phone arrives only from a whole answer that still carries add_phone1.
        const bool phoneCame = c.loads && !c.missing.contains("add_phone1");
        EXPECT_EQ(w.m_MemAddPhone1T, phoneCame ? "031-222-3333" : "");
        // The cars are requested only after a detail that loaded.
        EXPECT_EQ(backend->requestsTo(kCars).size(), c.loads ? 1 : 0);
        backend->clearRequests();
        MessageBoxes().clear();
        backend->script(kEdit, StandinReply::text("저장 성공 했습니다"));
        // A non-blank name, so the click reaches the save rather than the reload that blanks
        // cause.
        w.txtA[0]->setText("한주원");
        QTest::mouseClick(w.CMD[0], Qt::LeftButton);
        EXPECT_EQ(messages(), c.loads ? QStringList() : QStringList{notLoaded});
        const auto saves = backend->requestsTo(kEdit);
        // A member who failed to load gets only the refusal message; nothing is posted, so the
        // case ends here.
        if (!c.loads) {
            EXPECT_TRUE(saves.isEmpty());
            continue;
        }
        // No field that the answer left out may appear in the edit that was sent.
        EXPECT_EQ(SentOfMissing(saves, c.missing), QStringList());
        EXPECT_EQ(saves[0].form().contains("add_phone1"), phoneCame);
        EXPECT_EQ(saves[0].form().value("name"), "한주원");
    }
}

TEST_F(EntryMember, PanelBSavesCarsThenTheRecordAndAMemberWindowHides)
{
    // Mode 3 opens with panel B, whose CMD[2] saves.
    frmB예약_등록B& w = open(3, "", kMemberPhone);
    backend->clearRequests();
    // txtB[5] is given a new car number and txtB[2] a new first further phone.
    w.txtB[5]->setText("99허9999");
    w.txtB[2]->setText("031-999-8888");
    QTest::mouseClick(w.CMD[2], Qt::LeftButton);
    // The car sync runs first, deleting and then adding, and only then is the record edit posted.
    EXPECT_EQ(paths().mid(0, 3), QStringList({kCarDelete, kCarAdd, kEdit}));
    // Phones are sent as digits only: "031-999-8888" becomes 0319998888.
    EXPECT_TRUE(body(kEdit).contains("&add_phone1=0319998888&add_phone2=01011112222&add_phone3=&careful=N"));
    EXPECT_TRUE(w.isHidden());
    // The new number is appended to m_Car, and the count reads 4.
    EXPECT_EQ(w.m_CarCount, 4);
    EXPECT_EQ(w.m_Car.last()[1], "99허9999");

    open(3, "", kMemberPhone);
    // Even an edit answered "실패" hides the window after panel B's save.
    backend->script(kEdit, StandinReply::text("실패"));
    QTest::mouseClick(w.CMD[2], Qt::LeftButton);
    EXPECT_TRUE(w.isHidden());
}

TEST_F(EntryMember, CarSync)
{
    // boxes holds the three car boxes' texts; requests holds the expected car requests, in order.
    struct Case {
        QString name;
        QStringList boxes;
        QStringList requests;
    };
    // The loaded cars are 501 "12가3456", 502 "34나5678" and 503 "56다7890". In "one number twice",
    // box 1 repeats a number already held, so only 502 is deleted and nothing is added. A trailing
    // blank makes a number different. A placeholder text counts as empty. A new number in two
    // boxes deletes both records but is added once.
    const QList<Case> cases{
        {"equal", {"12가3456", "34나5678", "56다7890"}, {}},
        {"changed", {"X1", "34나5678", "56다7890"}, {"-501", "+X1"}},
        {"emptied", {"12가3456", "", "56다7890"}, {"-502"}},
        {"placeholder", {"12가3456", "34나5678", "차량번호3 (필요시)"}, {"-503"}},
        {"one number twice", {"12가3456", "12가3456", "56다7890"}, {"-502"}},
        {"extra blank", {"12가3456 ", "34나5678", "56다7890"}, {"-501", "+12가3456 "}},
        {"new number twice", {"N1", "N1", "56다7890"}, {"-501", "-502", "+N1"}},
    };
    for (const Case& c : cases) {
        // The shop is reset and reloaded so that every case starts from the same three cars.
        backend.shop() = ShopState();
        ShopState::load(DefaultShopFolder(), QDate::currentDate(), backend.shop());
        frmB예약_등록B& w = open(0, "", kMemberPhone);
        backend->clearRequests();
        for (int i = 0; i < 3; ++i)
            w.txtC[i]->setText(c.boxes[i]);
        w.회원정보BC_Save(1);
        EXPECT_EQ(carRequests(), c.requests) << c.name.toStdString();
        // No case touches record 504.
        EXPECT_FALSE(carRequests().contains("-504")) << c.name.toStdString();
    }
}

// A car list read as its kind reads it: record numbers and car numbers paired by occurrence, in
// any order, and the completion word before or after the cars. The boxes show the cars and the
// sync works from them.
TEST_F(EntryMember, CarsPairedByOccurrenceLoadWhateverTheirOrder)
{
    // The same three pairs are used in both answers below, with 완료 before the cars or after them.
    const QString numbers = "numb[501]numb numb[502]numb numb[503]numb ";
    const QString cars = "carnumber[12가3456]carnumber carnumber[34나5678]carnumber carnumber[56다7890]carnumber ";
    for (const QString& answer : {"완료" + cars + numbers, numbers + cars + "완료"}) {
        SCOPED_TRACE(answer.toStdString());
        backend->script(kCars, StandinReply::text(answer));
        frmB예약_등록B& w = open(0, "", kMemberPhone);
        EXPECT_EQ(w.txtC[0]->text(), "12가3456");
        EXPECT_EQ(w.txtC[2]->text(), "56다7890");
        backend->clearRequests();
        MessageBoxes().clear();
        w.txtC[0]->setText("X1");
        w.회원정보BC_Save(1);
        // Box 0 holds record 501, whichever order the answer gave, so changing it deletes 501.
        EXPECT_EQ(carRequests(), QStringList({"-501", "+X1"}));
        EXPECT_TRUE(MessageBoxes().texts().isEmpty());
    }
}

TEST_F(EntryMember, ASecondSyncStartsFromWhatTheFirstLeft)
{
    frmB예약_등록B& w = open(3, "", kMemberPhone);
    backend->script(kEdit, StandinReply::text("실패"));
    // Box 5 gets a new number and box 6 is emptied, so the first sync deletes 501 and 502 and adds
    // X1.
    w.txtB[5]->setText("X1");
    w.txtB[6]->setText("");
    QTest::mouseClick(w.CMD[2], Qt::LeftButton);
    EXPECT_EQ(carRequests(), QStringList({"-501", "-502", "+X1"}));
    backend->clearRequests();
    // A second sync after the failed edit sends nothing: the first sync's result is what it
    // compares against.
    w.회원정보BC_Save(0);
    EXPECT_EQ(carRequests(), QStringList());
}

TEST_F(EntryMember, TwelveCarsAndANewNumber)
{
    // Eight more stored cars, numbered 600 to 607, for member 9011 bring the loaded count to 12.
    for (int i = 0; i < 8; ++i)
        backend.shop().cars.append({{"numb", QString::number(600 + i)}, {"membernum", "9011"}, {"carnumber", "차" + QString::number(i)}});
    frmB예약_등록B& w = open(0, "", kMemberPhone);
    EXPECT_EQ(w.m_CarCount, 12);
    backend->clearRequests();
    w.txtC[0]->setText("Z9");
    w.회원정보BC_Save(1);
    // Only the changed first box produces requests; cars beyond the boxes are left alone.
    EXPECT_EQ(carRequests(), QStringList({"-501", "+Z9"}));
}

TEST_F(EntryMember, Withdrawal)
{
    // This phone opens member 9002, the number the admin withdrawal sends.
    frmB예약_등록B& w = open(3, "", "01090554833");
    backend->clearRequests();
    // The first Yes answers the confirmation; the second answers the pending-orders question.
    MessageBoxes().answer(MsgResult::Yes);
    MessageBoxes().answer(MsgResult::Yes);
    QTest::mouseClick(w.CMD[1], Qt::LeftButton);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], "해당회원을 탈퇴처리 하시겠습니까?\r\n탈퇴하면 보유한 쿠폰, 포인트가 모두 소멸됩니다.");
    EXPECT_EQ(messages()[1], "대기중인 주문건이 있습니다.\n총 : 3개\n포장 : 1개\n예약 : 2개\n웨이팅 : 0개\n배달 : 0개"
                             "\r\n탈퇴하면 보유한 쿠폰,포인트,주문건이 모두 소멸됩니다.\r\n\r\n그래도 탈퇴 하시겠습니까?");
    EXPECT_EQ(MessageBoxes().shown()[1].style, MsgStyle::YesNo);
    EXPECT_EQ(body(kOutAdmin), account() + "&mnum=9002");
    // The plain withdrawal, then the admin withdrawal, then the reload, in this order.
    EXPECT_EQ(paths().mid(0, 3), QStringList({kOut, kOutAdmin, kDetail}));
    // A search by the withdrawn phone afterwards finds no member.
    EXPECT_TRUE(ReadMemberList(BackendRequest("t() ... ", reads::MemberSearch()).add("textz", "01090554833").read()).isEmpty());

    struct Case {
        QString first;
        QList<int> answers;
        QStringList paths;
        QStringList lastMessage;
    };
    const QString pending = "대기있음 checkcount[1]checkcount tolistcount[1]tolistcount ";
    // A No at the confirmation sends nothing and only reloads. With pending orders, Yes then No
    // sends kOut and stops. Yes then Yes goes on to kOutAdmin. A "실패" answer stops after kOut with
    // the failure message.
    const QList<Case> cases{{"성공", {MsgResult::No}, {kDetail, kCars}, {}},
                            {pending, {MsgResult::Yes, MsgResult::No}, {kOut, kDetail, kCars}, {}},
                            {pending + "성공", {MsgResult::Yes, MsgResult::Yes}, {kOut, kOutAdmin, kDetail, kCars}, {}},
                            {"실패", {MsgResult::Yes}, {kOut}, {"실패! 다시 시도해주세요."}}};
    for (const Case& c : cases) {
        open(3, "", kMemberPhone);
        backend->clearRequests();
        MessageBoxes().clear();
        backend->script(kOut, StandinReply::text(c.first));
        backend->script(kOutAdmin, StandinReply::text("성공"));
        for (int answer : c.answers)
            MessageBoxes().answer(answer);
        QTest::mouseClick(w.CMD[1], Qt::LeftButton);
        EXPECT_EQ(paths(), c.paths) << c.first.toStdString();
        if (!c.lastMessage.isEmpty()) {
            EXPECT_EQ(messages().last(), c.lastMessage.last());
        }
    }
    // Only the last case's two boxes, the confirmation and the failure, are left after the loop.
    EXPECT_EQ(MessageBoxes().texts().size(), 2);
    open(3, "", kMemberPhone);
    MessageBoxes().clear();
    backend->script(kOut, StandinReply::text(pending));
    MessageBoxes().answer(MsgResult::Yes);
    MessageBoxes().answer(MsgResult::No);
    QTest::mouseClick(w.CMD[1], Qt::LeftButton);
    // An answer carrying only the total and the takeout count lists just those two lines.
    EXPECT_TRUE(messages()[1].startsWith("대기중인 주문건이 있습니다.\n총 : 1개\n포장 : 1개\r\n"));
}

// The withdrawal's words are the backend's where its answer's reading finds them beside the fields,
// notices around them or not: "대기있음" asks about the pending orders, "성공" ends the withdrawal. In
// a field's value or a notice's own message they are no word of the backend's: the withdrawal failed.
TEST_F(EntryMember, TheWithdrawalsWordsAreTheBackendsBesideTheFields)
{
    const QString notice = "<br />\n<b>Notice</b>:  Undefined index: mnum in <b>/var/www/html/program/memberoutShop.php</b> "
                           "on line <b>5</b><br />\n";
    const QString pending = "대기있음 checkcount[1]checkcount tolistcount[1]tolistcount ";
    const QString failed = "실패! 다시 시도해주세요.";
    struct Case {
        QString first;
        QString second;       // the answer of the withdrawal despite the pending orders
        QStringList paths;    // the withdrawal's requests, and the reload after one that was done
        QString message;      // the last message shown
    };
    const QString pendingQuestion = "대기중인 주문건이 있습니다.\n총 : 1개\n포장 : 1개";
    // A notice or warning around 성공 still ends the withdrawal. 성공 inside the warning's own text,
    // or inside the name field, does not. 대기있음 inside a memo field asks nothing.
    const QList<Case> cases{
        {notice + "성공" + notice, "", {kOut, kDetail, kCars}, "해당회원을"},
        {"PHP Warning:  Undefined array key \"mnum\" in /var/www/html/program/memberoutShop.php on line 5\n성공", "",
         {kOut, kDetail, kCars}, "해당회원을"},
        {notice + pending, notice + "성공", {kOut, kOutAdmin, kDetail, kCars}, pendingQuestion},
        {"실패 checkcount[0]checkcount name[성공]name", "", {kOut}, failed},
        {"<br />\n<b>Warning</b>:  성공 expected in <b>/var/www/html/program/memberoutShop.php</b> on line <b>5</b><br />\n실패",
         "", {kOut}, failed},
        {"실패 checkcount[0]checkcount memo[대기있음]memo", "", {kOut}, failed},
        {pending, "실패 name[성공]name", {kOut, kOutAdmin}, failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        frmB예약_등록B& w = open(3, "", kMemberPhone);
        backend->clearRequests();
        MessageBoxes().clear();
        backend->script(kOut, StandinReply::text(c.first));
        backend->script(kOutAdmin, StandinReply::text(c.second));
        // Two Yes answers queued, for the confirmation and for the pending question where it
        // comes.
        MessageBoxes().answer(MsgResult::Yes);
        MessageBoxes().answer(MsgResult::Yes);
        QTest::mouseClick(w.CMD[1], Qt::LeftButton);
        EXPECT_EQ(paths(), c.paths);
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_TRUE(messages().last().startsWith(c.message)) << messages().last().toStdString();
    }
}

// The pending orders' counts are the fields of the withdrawal answer's one reading: each count it
// carries whole is a line, in the question's order; an answer with a count left open is broken, and
// the question counts nothing of it.
TEST_F(EntryMember, ThePendingCountsAreTheWholeFieldsOfTheAnswer)
{
    const QString heading = "대기중인 주문건이 있습니다.";
    const QString warning = "\r\n탈퇴하면 보유한 쿠폰,포인트,주문건이 모두 소멸됩니다.\r\n\r\n그래도 탈퇴 하시겠습니까?";
    struct Case {
        QString answer;
        QString lines;
    };
    // The second answer has no waitlistcount, so that line is skipped. In the last two, an open
    // bracket leaves only the heading and the warning.
    const QList<Case> cases{
        {"대기있음 checkcount[3]checkcount tolistcount[1]tolistcount zzimlistcount[2]zzimlistcount "
         "waitlistcount[0]waitlistcount deliverylistcount[0]deliverylistcount ",
         "\n총 : 3개\n포장 : 1개\n예약 : 2개\n웨이팅 : 0개\n배달 : 0개"},
        {"대기있음 checkcount[3]checkcount tolistcount[1]tolistcount zzimlistcount[2]zzimlistcount "
         "deliverylistcount[0]deliverylistcount 성공",
         "\n총 : 3개\n포장 : 1개\n예약 : 2개\n배달 : 0개"},
        {"대기있음 checkcount[3 tolistcount[1]tolistcount ", ""},
        {"대기있음 checkcount[3]checkcount tolistcount[1", ""},
    };
    for (const Case& c : cases) {
        frmB예약_등록B& w = open(3, "", kMemberPhone);
        MessageBoxes().clear();
        backend->script(kOut, StandinReply::text(c.answer));
        MessageBoxes().answer(MsgResult::Yes);
        MessageBoxes().answer(MsgResult::No);
        QTest::mouseClick(w.CMD[1], Qt::LeftButton);
        ASSERT_EQ(messages().size(), 2) << c.answer.toStdString();
        EXPECT_EQ(messages()[1], heading + c.lines + warning) << c.answer.toStdString();
    }
}

TEST_F(EntryMember, RegistrationFromPanelB)
{
    frmB예약_등록B& w = open(0);
    w.OpenMemberPanelB();
    // Setting this label's text to 회원등록 makes CMD[2] register a new member instead of saving one.
    w.lbl회원모드->setText("회원등록");
    QTest::mouseClick(w.CMD[2], Qt::LeftButton);
    // An empty name and phone give one information message and send nothing.
    EXPECT_EQ(messages(), QStringList({"이름과 휴대번호는 필수항목입니다!"}));
    EXPECT_EQ(MessageBoxes().shown().last().icon(), MsgStyle::Information);
    EXPECT_TRUE(paths().isEmpty());

    w.txtB[0]->setText("새회원");
    w.txtB[1]->setText("010-3333-4444");
    w.txtB[2]->setText("02-111-2222");
    // A box still showing its placeholder text is sent as empty: add_phone2 goes out blank.
    w.txtB[3]->setText("전화번호2 (필요시)");
    w.txtB2[0]->setText("메모\r\n둘");
    QTest::mouseClick(w.CMD[2], Qt::LeftButton);
    EXPECT_EQ(body("/program/RecommendPhoneShopMoveNoSMS.php"),
              account() + "&phonet=01033334444&name2=새회원&SavingText=0&memotext=" + VmrEncodeAA("메모\r\n둘")
                  + "&add_phone1=021112222&add_phone2=&add_phone3=");
    // The log's GetWinHttp lines are dropped; of the two entries left, the first comes from 준회원등록.
    QStringList log4 = LogEntries("_WinHttp_4");
    log4.removeIf([](const QString& e) { return e.startsWith("GetWinHttp"); });
    ASSERT_EQ(log4.size(), 2);
    EXPECT_TRUE(log4[0].startsWith("준회원등록() ... "));
    // After registering, the member is searched for by phone, and panel A shows the new member.
    EXPECT_EQ(body("/program/SearchMember1.php"), account() + "&textz=01033334444");
    EXPECT_EQ(w.txtA[0]->text(), "새회원");
    EXPECT_EQ(w.m_MemAddPhone1T, "021112222");
}

TEST_F(EntryMember, SavesOfTheReservationSendTheCarsAfterwards)
{
    // The cache is copied, and the start is set 30 days ahead.
    copyCache();
    const QString day = QDate::currentDate().addDays(30).toString("yyyy-MM-dd");
    frmB예약_등록B& w = open(0, "", kMemberPhone, day + " 18:30:00", "A1");
    w.txt인원_총인원Box->setText("2");
    w.txtC[0]->setText("X1");
    backend->clearRequests();
    QTest::mouseClick(w.CMD[4], Qt::LeftButton);
    QStringList order = paths();
    // zzimorderload.php is removed before the comparison; the car sync follows the order save and
    // the history reload.
    order.removeAll("/vbPHP/zzimorderload.php");
    EXPECT_EQ(order, QStringList({"/vbPHP/zzimorder.php", "/program/SearchZZimLoading.php", kCarDelete, kCarAdd}));

    // An edit of reservation 20044: the edit is posted first, then the emptied box's car is
    // deleted.
    gPersonType = "1";
    open(1, "20044", kMemberPhone);
    backend->clearRequests();
    w.txt모임명Box->setText("바뀐 모임");
    w.txtC[1]->setText("");
    QTest::mouseClick(w.CMD[4], Qt::LeftButton);
    order = paths();
    order.removeAll("/vbPHP/zzimorderload.php");
    EXPECT_EQ(order, QStringList({"/Admin/zzimedit.php", kCarDelete}));
    EXPECT_TRUE(w.isHidden());
}

// A member whose detail did not load is not saved over with empty fields; cars that did not load
// are not synchronised with the boxes. Staff are told either way.
TEST_F(EntryMember, WhatDidNotLoadIsNotSaved)
{
    const QString memberNotLoaded = "회원정보를 불러오지 못했습니다!\r\n\r\n회원을 다시 검색해주세요.";
    const QString carsNotLoaded = "차량정보를 불러오지 못해 차량번호는 저장하지 않았습니다.";
    // The detail reply is dropped, so the member is known but its record is not.
    backend->script(kDetail, StandinReply::drop());
    frmB예약_등록B& w = open(0, "", kMemberPhone);
    ASSERT_FALSE(w.IsNewMember());
    EXPECT_EQ(messages(), QStringList{reads::MemberDetail().failure});
    MessageBoxes().clear();
    w.txtA[0]->setText("다른 이름");
    backend->clearRequests();
    QTest::mouseClick(w.CMD[0], Qt::LeftButton);
    w.OpenMemberPanelB();
    w.txtB[0]->setText("다른 이름");
    QTest::mouseClick(w.CMD[2], Qt::LeftButton);
    // Panel A's save and panel B's save are each refused with the same message, and neither posts
    // an edit.
    EXPECT_EQ(messages(), QStringList({memberNotLoaded, memberNotLoaded}));
    EXPECT_TRUE(backend->requestsTo(kEdit).isEmpty());

    const QList<std::pair<QString, StandinReply>> carAnswers{
        {"an error", StandinReply::text("ERROR")},
        {"cut in transfer", StandinReply::cutOff("완료numb[1]numb carnumber[12가")},
        {"cut inside a field", StandinReply::text("완료numb[501]numb carnumber[12가")},
        {"500", StandinReply::text("완료numb[501]numb carnumber[12가]carnumber", 500)},
    };
    for (const auto& [name, reply] : carAnswers) {
        SCOPED_TRACE(name.toStdString());
        // Scripts are cleared so that the detail loads again and only the cars fail.
        backend->clearScripts();
        backend->script(kCars, reply);
        open(0, "", kMemberPhone);
        EXPECT_EQ(w.txtA[0]->text(), "한주원");
        w.txtC[0]->setText("12가3456");
        backend->clearRequests();
        MessageBoxes().clear();
        // Two syncs, one with the box as typed and one with the box set to its tooltip, together
        // give a single message and no car request.
        w.회원정보BC_Save(1);
        w.txtC[0]->setText(w.txtC[0]->toolTip());
        w.회원정보BC_Save(1);
        EXPECT_EQ(messages(), QStringList{carsNotLoaded});
        EXPECT_EQ(carRequests(), QStringList());
        w.OpenMemberPanelB();
        backend->script(kEdit, StandinReply::text("저장 성공 했습니다"));
        // The record save from panel B still goes out once, without touching the cars.
        QTest::mouseClick(w.CMD[2], Qt::LeftButton);
        EXPECT_EQ(backend->requestsTo(kEdit).size(), 1);
        EXPECT_EQ(carRequests(), QStringList());
    }
}

// An edit whose member detail did not load: staff are told, panel A's 수정 refuses, and neither it
// nor the reservation's 저 장 touches the booker's name on the screen or on the backend.
TEST_F(EntryMember, AFailedDetailIsToldAndNeverEmptiesTheBookersName)
{
    const QString notLoaded = "회원정보를 불러오지 못했습니다!\r\n\r\n회원을 다시 검색해주세요.";
    const QString whole = BackendRequest("t() ... ", kDetail).add("numt", "9011").send();
    // " add_phone1[" is 12 characters, so phones + 7 cuts inside the field's name and phones + 14
    // cuts two characters into its value.
    const qsizetype phones = whole.indexOf(" add_phone1[");
    const QList<std::pair<const char*, StandinReply>> cuts{
        {"cut inside the further phone", StandinReply::text(whole.left(phones + 14))},
        {"cut inside the further phone's name", StandinReply::text(whole.left(phones + 7))},
        {"cut in transfer", StandinReply::cutOff(whole.left(phones))},
    };
    for (const auto& [name, cut] : cuts) {
        SCOPED_TRACE(name);
        // The reservation's name is set to differ from the member's, so an overwrite would show.
        for (StandinRecord& r : backend.shop().reservations)
            if (r.value("num") == "20105")
                r.insert("requestname", "한주원 외 3명");
        backend->script(kDetail, cut);
        MessageBoxes().clear();
        frmB예약_등록B& w = open(1, "20105", kMemberPhone);
        EXPECT_EQ(messages(), QStringList{reads::MemberDetail().failure});
        EXPECT_EQ(w.txt성함(), "한주원 외 3명");
        backend->clearRequests();
        MessageBoxes().clear();
        QTest::mouseClick(w.CMD[0], Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{notLoaded});
        EXPECT_EQ(w.txt성함(), "한주원 외 3명");
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        // The reservation's save sends no requestname at all.
        EXPECT_FALSE(body("/Admin/zzimedit.php").contains("requestname"));
        EXPECT_TRUE(backend->requestsTo(kEdit).isEmpty());
        for (const StandinRecord& r : backend.shop().reservations) {
            if (r.value("num") == "20105") {
                EXPECT_EQ(r.value("requestname"), "한주원 외 3명");
            }
        }
    }
}

// A member saved from panel A whose reload then fails keeps both panels and the reservation's name
// and phone as staff saw them; staff are told.
TEST_F(EntryMember, AReloadThatFailedKeepsThePanelsAndTheBooking)
{
    frmB예약_등록B& w = open(1, "20105", kMemberPhone);
    w.txt성함Box->setText("한주원 외 3명");
    w.txtA2[0]->setText("창가");
    const QString whole = BackendRequest("t() ... ", kDetail).add("numt", "9011").send();
    // The cut keeps " memo[" and two characters of its value, so the save succeeds and the reload
    // after it fails.
    backend->script(kDetail, StandinReply::text(whole.left(whole.indexOf(" memo[") + 8)));
    backend->clearRequests();
    MessageBoxes().clear();
    QTest::mouseClick(w.CMD[0], Qt::LeftButton);
    EXPECT_EQ(paths().mid(0, 2), QStringList({kEdit, kDetail}));
    EXPECT_EQ(messages(), QStringList{reads::MemberDetail().failure});
    EXPECT_EQ(w.txt성함(), "한주원 외 3명");
    EXPECT_EQ(w.txt연락처->text(), kMemberPhone);
    // Panel A keeps the name, the memo box keeps what staff typed, and the member number stays.
    EXPECT_EQ(BoxValue(*w.txtA[0]), "한주원");
    EXPECT_EQ(w.txtA2[0]->text(), "창가");
    EXPECT_EQ(w.m_MemNumT, "9011");
}

// A history that failed to load shows no reservation and says so in place of the last visit: the
// member is never shown as one without reservations, nor as a new customer.
TEST_F(EntryMember, AFailedHistoryIsToldInPlaceOfTheLastVisit)
{
    const QString path = "/program/SearchZZimLoading.php";
    const QString whole = BackendRequest("t() ... ", path).add("numt", "9011").send();
    ASSERT_TRUE(whole.contains(" zzim_person["));
    // An error page that still has status 200, and a dropped request, must both be read as a
    // failed history.
    const QList<std::pair<const char*, StandinReply>> failures{
        {"error page with the status 200", StandinReply::text("<html><body>Fatal error</body></html>")},
        {"dropped", StandinReply::drop()},
    };
    for (const auto& [name, failure] : failures) {
        SCOPED_TRACE(name);
        backend->script(path, failure);
        MessageBoxes().clear();
        frmB예약_등록B& w = open(0, "", kMemberPhone);
        EXPECT_EQ(w.txtA[0]->text(), "한주원");
        EXPECT_EQ(w.SPR[1]->MaxRows(), 0);
        EXPECT_EQ(w.lb총예약수->text(), "");
        EXPECT_EQ(w.lb직전예약->text(), "예약이력 불러오기 실패");
        // The failure text must fit within the label's width.
        EXPECT_LE(QFontMetrics(w.lb직전예약->font()).horizontalAdvance(w.lb직전예약->text()), w.lb직전예약->width());
        EXPECT_FALSE(w.IsNewMember());
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(EntryMember, NoMemberInHandSendsNothing)
{
    frmB예약_등록B& w = open(0);
    w.txtB[0]->setText("이름");
    w.txtC[0]->setText("X1");
    w.회원정보BC_Save(1);
    // With no member loaded, neither call sends anything, and only one failure message is shown.
    EXPECT_TRUE(w.회원정보B_탈퇴());
    EXPECT_FALSE(w.회원정보B_Save());
    EXPECT_EQ(messages(), QStringList({"실패! 다시 시도해주세요."}));
    EXPECT_TRUE(paths().isEmpty());
}

} // namespace
