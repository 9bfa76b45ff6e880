/*
 * Checks the question a window asks before it stores a list or texts back whole when the load
 * before it came back short. The fixture helpers each open one window and press its store button,
 * so a case can pair any scripted load answer with any window. The first test runs each case
 * twice, once left at the default answer and once answered 예. It then checks the boxes shown and
 * the bodies that reached the store path. The second test runs loads that came back blank or
 * complete and expects no box and exactly one store.
 */
#include "window_support/window_fixture.h"

#include "config/reservation_settings_window.h"
#include "config/staff_window.h"
#include "config/table_order_window.h"
#include "core/login_values.h"
#include "messaging/canned_phrases_window.h"
#include "support/seams.h"

#include <QTest>

#include <functional>

namespace {

// A window that stores a list or texts back whole, over a load that answered words without any
// record, left a record out or lacked a text that staff did not type, asks first: the question names
// the answer and what will be stored, 아니요 is its default, and 아니요 is told that nothing was
// saved. A store of only what staff see and typed over a blank answer, or beside what came, asks
// nothing.
class StoreBackQuestion : public WindowTest
{
public:
    // The account prefix that every expected store body starts with; each case's sent text is
    // appended to it.
    QString login() const { return "ID=" + gShopID + "&PassWord=" + gShopPW; }

    // The caller is set before the window opens because the store body carries it as
    // selectText=예약. One phrase is typed and CMD[2] is pressed before the close, and the cases
    // expect exactly that phrase in the body.
    void phrasesClosed()
    {
        frmzComment::m_Caller = QStringLiteral("예약");
        frmzComment& window = openModeless<frmzComment>();
        window.Text1->setText("새 문구");
        QTest::mouseClick(window.CMD[2], Qt::LeftButton);
        window.close();
    }
    // A null QString leaves that field as the load filled it, so a case can type only the header
    // or only the footer. An empty but non-null string would still be written and would blank the
    // field. CMD2_Click(0) runs first, and the expected bodies show its choice as
    // typetext=예약&typetext2=예약접수.
    void templateSaved(const QString& header, const QString& footer)
    {
        frmB설정& window = openModeless<frmB설정>();
        window.CMD2_Click(0);
        if (!header.isNull())
            window.머리말[0]->setText(header);
        if (!footer.isNull())
            window.꼬리말[0]->setText(footer);
        QTest::mouseClick(window.CMD[3], Qt::LeftButton);
    }
    void footerTyped() { templateSaved(QString(), "새 꼬리말"); }
    void headerTyped() { templateSaved("새 머리말", QString()); }
    void bothTyped() { templateSaved("새 머리말", "새 꼬리말"); }
    // The store is pressed right after opening, so the body holds the order exactly as it was
    // loaded.
    void tableOrderSaved()
    {
        frmB좌석설정_순서변경& window = openModeless<frmB좌석설정_순서변경>();
        QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    }
    // Same as the table order: CMD[5] is pressed at once, so the order stored is the loaded one.
    void staffOrderSaved()
    {
        frmB직원등록& window = openModeless<frmB직원등록>();
        QTest::mouseClick(window.CMD[5], Qt::LeftButton);
    }
};

// In the table order case, three records came and the second lacks tableYN, so the question counts
// 1 table unread and 2 stored. The body then sends tables 7 and 9 as positions 1 and 2. The quoted
// answer keeps its first 30 characters and then an ellipsis, and trailing spaces and line breaks
// are dropped: "DB connection failed\r\n" is quoted without its \r\n.
TEST_F(StoreBackQuestion, NamesWhatCameAndSendsOnlyOnYes)
{
    const struct {
        const char* name;
        QString load;                              // the path whose answer lacks something
        QString answer;
        std::function<void(StoreBackQuestion&)> act;
        QString window;
        QString question;
        QString store;                             // the path of the store
        QString sent;                              // its body on 예
    } cases[] = {
        {"phrases typed over an error text", "/program/commentloading.php", "DB connection failed",
         &StoreBackQuestion::phrasesClosed, "frmzComment",
         "불러온 상용구 응답에 상용구가 없었습니다(\"DB connection failed\").\r\n\r\n"
         "지금 목록(상용구 1개)으로 저장하시겠습니까?",
         "/program/commentsave.php", "&selectText=예약&commentText=<text>새 문구</text>"},
        {"a template typed whole over an error text", "/program/shopkakaotemplateLoad.php", "DB connection failed\r\n",
         &StoreBackQuestion::bothTyped, "frmB설정",
         "불러온 예약접수 알림톡 응답에 머리말/꼬리말이 없었습니다(\"DB connection failed\").\r\n\r\n"
         "지금 입력한 머리말/꼬리말로 저장하시겠습니까?",
         "/program/shopkakaotemplateEdit.php", "&typetext=예약&typetext2=예약접수&toptext=새 머리말&bottomtext=새 꼬리말"},
        {"a template without its footer, which staff left empty", "/program/shopkakaotemplateLoad.php",
         "toptext[머리!줄바꿈!말]toptext \r\n", &StoreBackQuestion::headerTyped, "frmB설정",
         "불러온 예약접수 알림톡 응답에 꼬리말이 없었습니다(\"toptext[머리!줄바꿈!말]toptext\").\r\n\r\n"
         "지금 입력한 머리말/꼬리말로 저장하시겠습니까?",
         "/program/shopkakaotemplateEdit.php", "&typetext=예약&typetext2=예약접수&toptext=새 머리말&bottomtext="},
        {"a template answered by a word, its header left empty", "/program/shopkakaotemplateLoad.php", "등록된 템플릿 없음",
         &StoreBackQuestion::footerTyped, "frmB설정",
         "불러온 예약접수 알림톡 응답에 머리말/꼬리말이 없었습니다(\"등록된 템플릿 없음\").\r\n\r\n"
         "지금 입력한 머리말/꼬리말로 저장하시겠습니까?",
         "/program/shopkakaotemplateEdit.php", "&typetext=예약&typetext2=예약접수&toptext=&bottomtext=새 꼬리말"},
        {"the table order beside a table without its switch", "/program/qrtableloading.php",
         "nums[7]nums tablenum[A1]tablenum tableYN[Y]tableYN nums[8]nums tablenum[A2]tablenum "
         "nums[9]nums tablenum[A3]tablenum tableYN[N]tableYN ",
         &StoreBackQuestion::tableOrderSaved, "frmB좌석설정_순서변경",
         "불러온 좌석 목록 응답에서 좌석 1개를 읽지 못했습니다(\"nums[7]nums tablenum[A1]tablen…\").\r\n\r\n"
         "지금 순서(좌석 2개)로 저장하시겠습니까?",
         "/program/tableqrtablesortedit.php", "&sort=num[7]num sort[1]sort num[9]num sort[2]sort "},
        {"the staff order beside a member without a name", "/program/shopmanagerloading.php",
         " num[1]num managername[김]managername  num[2]num managername[이]managername  num[3]num ",
         &StoreBackQuestion::staffOrderSaved, "frmB직원등록",
         "불러온 직원 목록 응답에서 직원 1명을 읽지 못했습니다(\"num[1]num managername[김]manage…\").\r\n\r\n"
         "지금 순서(직원 2명)로 저장하시겠습니까?",
         "/program/shopmanagersortedit.php", "&sort= num[1]num sort[1]sort  num[2]num sort[2]sort "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend->script(c.load, StandinReply::text(c.answer));
        // 0 leaves the scripted boxes at their default, which must be 아니요, so two boxes follow:
        // the question and the notice that nothing was saved. Yes gives only the question.
        for (const int answer : {0, int(MsgResult::Yes)}) {
            SCOPED_TRACE(answer ? "예" : "the default");
            // Requests and boxes are cleared so that the 예 pass counts only its own.
            backend->clearRequests();
            MessageBoxes().clear();
            if (answer)
                MessageBoxes().answer(answer);
            c.act(*this);
            ASSERT_EQ(MessageBoxes().shown().size(), answer ? 1 : 2) << MessageBoxes().texts().join("|").toStdString();
            // The question is always the first box, whichever answer was given.
            const ScriptedMessageBoxes::Shown& shown = MessageBoxes().shown().first();
            if (!answer) {
                EXPECT_EQ(MessageBoxes().shown()[1].text, "저장하지 않았습니다.");
            }
            EXPECT_EQ(shown.text, c.question);
            EXPECT_EQ(shown.buttons(), MsgStyle::YesNo);
            EXPECT_EQ(shown.defaultButton(), MsgResult::No);
            // On the default nothing may reach the store path; on 예 exactly one body does.
            EXPECT_EQ(bodiesTo(c.store), answer ? QStringList{login() + c.sent} : QStringList{});
            // Unloading and then flushing deferred deletes makes the next pass open a fresh
            // window, which loads again from the scripted answer.
            UnloadForm(c.window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Without this the next case's load path would still have earlier scripts set.
        backend->clearScripts();
    }
}

// A store that sends only what staff see and typed: phrases typed into an empty category, a
// template typed into a kind never stored (both answered blank twice), a footer typed beside the
// header that came.
TEST_F(StoreBackQuestion, AStoreOfWhatStaffSeeAndTypedAsksNothing)
{
    // Same shape as the question cases, but without a question, because none may be shown.
    const struct {
        const char* name;
        QString load;
        QString answer;
        std::function<void(StoreBackQuestion&)> act;
        QString window;
        QString store;
        QString sent;
    } cases[] = {
        {"phrases of an empty category", "/program/commentloading.php", " \r\n", &StoreBackQuestion::phrasesClosed,
         "frmzComment", "/program/commentsave.php", "&selectText=예약&commentText=<text>새 문구</text>"},
        {"a template never stored", "/program/shopkakaotemplateLoad.php", "", &StoreBackQuestion::footerTyped, "frmB설정",
         "/program/shopkakaotemplateEdit.php", "&typetext=예약&typetext2=예약접수&toptext=&bottomtext=새 꼬리말"},
        {"a template typed whole where none was stored", "/program/shopkakaotemplateLoad.php", "\r\n",
         &StoreBackQuestion::bothTyped, "frmB설정", "/program/shopkakaotemplateEdit.php",
         "&typetext=예약&typetext2=예약접수&toptext=새 머리말&bottomtext=새 꼬리말"},
        {"a template without its footer", "/program/shopkakaotemplateLoad.php", "toptext[머리!줄바꿈!말]toptext \r\n",
         &StoreBackQuestion::footerTyped, "frmB설정", "/program/shopkakaotemplateEdit.php",
         "&typetext=예약&typetext2=예약접수&toptext=머리!줄바꿈!말&bottomtext=새 꼬리말"},
    };
    // The phrase case's " \r\n" and the template's "" and "\r\n" all count as blank and ask
    // nothing. The last case keeps the header that came: its body sends that header as it was
    // loaded, next to the typed footer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend->script(c.load, StandinReply::text(c.answer));
        backend->clearRequests();
        MessageBoxes().clear();
        c.act(*this);
        // Any box at all fails the case, including a notice.
        EXPECT_EQ(MessageBoxes().texts(), QStringList{});
        EXPECT_EQ(bodiesTo(c.store), QStringList{login() + c.sent});
        UnloadForm(c.window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        backend->clearScripts();
    }
}

} // namespace
