#include "window_support/window_fixture.h"

#include "core/login_values.h"
#include "core/settings.h"
#include "messaging/instant_sms_window.h"
#include "support/seams.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// Tests count requests to this path to tell whether a send went out at all.
const QString kSend = QStringLiteral("/program/sendSMS2.php");

class InstantSms : public WindowTest
{
protected:
    // Modeless, so the test keeps running while the window is shown and can click into it.
    frmz즉시문자& open()
    {
        return openModeless<frmz즉시문자>();
    }

    // Presses keypad keys: digits, "010" (10) and "←" (11).
    static void keys(frmz즉시문자& window, const QList<int>& indexes)
    {
        // Clicks the buttons in the order given, so a list such as {0, 1, 0} types "010".
        for (int index : indexes)
            QTest::mouseClick(window.CMD2[index], Qt::LeftButton);
    }
};

// Steps build on one another in a single window, because each step's keys act on the text the step
// before left.
TEST_F(InstantSms, TheKeypadFormatsTheNumberByPosition)
{
    frmz즉시문자& window = open();
    struct Step {
        QList<int> keys;
        QString shown;
    };
    // Hyphens go after the third and seventh digit whatever the prefix: {0,2,5,5,5,5,6,6,6,6}
    // gives "025-5556-666". A twelfth digit joins the last group, and "←" drops any hyphen it
    // leaves trailing: "010-5555-6" then one "←" gives "010-5555". Key 10 starts over with "010".
    const QList<Step> steps{
        {{0, 1, 0}, "010"},      {{5}, "010-5"},          {{5, 5, 5}, "010-5555"},
        {{6}, "010-5555-6"},    {{6, 6, 6}, "010-5555-6666"}, {{6}, "010-5555-66666"},
        {{11, 11, 11, 11}, "010-5555-6"}, {{11}, "010-5555"}, {{11, 11, 11, 11}, "010"},
        {{11, 11, 11, 11}, ""}, {{0, 2, 5, 5, 5, 5, 6, 6, 6, 6}, "025-5556-666"}, {{10}, "010"},
    };
    for (const Step& step : steps) {
        keys(window, step.keys);
        EXPECT_EQ(window.txt보낼번호->text(), step.shown);
        // After every key, focus returns to the number box with the cursor at the end, so typing
        // by hand can carry on from there.
        EXPECT_EQ(QApplication::focusWidget(), window.txt보낼번호);
        EXPECT_EQ(window.txt보낼번호->cursorPosition(), step.shown.size());
    }
    // A number set without hyphens is formatted again from its digits on the next key press, not
    // just appended to.
    window.txt보낼번호->setText("0105555");
    keys(window, {6});
    EXPECT_EQ(window.txt보낼번호->text(), "010-5555-6");
    // The key log names the label after the index for "010" and "←" but not for digit keys.
    EXPECT_TRUE(mainLog().contains("CMD2_Click Start CMD2(10 010 ).Enabled := True"));
    EXPECT_TRUE(mainLog().contains("CMD2_Click Start CMD2(11 ← ).Enabled := True"));
    EXPECT_TRUE(mainLog().contains("CMD2_Click Start CMD2(6).Enabled := True"));
}

TEST_F(InstantSms, ADoubleClickPressesAKeyTwiceAndSendsOnce)
{
    frmz즉시문자& window = open();
    // A double click on a keypad key counts as two presses, giving "77".
    doubleClick(window.CMD2[7]);
    EXPECT_EQ(window.txt보낼번호->text(), "77");
    window.txt보낼번호->setText("010-5555-6666");
    window.txt문자->setText("안녕");
    // A double click on send still yields one request and one success box.
    doubleClick(window.CMD[1]);
    EXPECT_EQ(backend->requestsTo(kSend).size(), 1);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"성공!"});
}

TEST_F(InstantSms, TheSendPostsTheAnsiBodyWithItsThreeHeadersAndReportsTheOutcome)
{
    frmz즉시문자& window = open();
    // The number is trimmed and its hyphens are left out of the body. Trailing spaces are dropped
    // from the message, and both boxes show the trimmed text afterwards.
    window.txt보낼번호->setText(" 010-5555-6666 ");
    window.txt문자->setText("a\r\nb  ");
    const qint64 credit = backend.shop().credit;
    QTest::mouseClick(window.CMD[1], Qt::LeftButton);

    ASSERT_EQ(backend->requestsTo(kSend).size(), 1);
    const StandinRequest request = backend->requestsTo(kSend)[0];
    const QString body = "ID=" + gShopID + "&PassWord=" + gShopPW
                         + "&sendphonetext=01055556666&sendTEXT=%61%21%EC%A4%84%21%62";
    // Compared as Latin-1 bytes, so the message must encode to exactly these escapes.
    EXPECT_EQ(request.body, body.toLatin1());
    // The three headers must appear in this order, and Content-Length must equal the body's
    // length.
    const qsizetype type = request.headers.indexOf("Content-Type: application/x-www-form-urlencoded");
    const qsizetype agent = request.headers.indexOf("User-Agent: Firefox 3.6.4");
    const qsizetype length = request.headers.indexOf("Content-Length: " + QByteArray::number(body.size()));
    EXPECT_GE(type, 0);
    EXPECT_GT(agent, type);
    EXPECT_GT(length, agent);
    EXPECT_EQ(window.txt보낼번호->text(), "010-5555-6666");
    EXPECT_EQ(window.txt문자->text(), "a\r\nb");
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"성공!"});
    EXPECT_EQ(MessageBoxes().shown()[0].style, MsgStyle::OkOnly);
    EXPECT_EQ(backend.shop().credit, credit - 20);
    EXPECT_EQ(httpLog().filter("GetWinHttp").size(), 1) << "only the order address request has an outcome line";
    EXPECT_TRUE(httpLog().contains("Send_문자() ... " + gServerURL + kSend + "?" + body));
    EXPECT_TRUE(httpLog().contains("Send_문자() ... ResponseStr:\r\n전송 성공"));

    struct Case {
        StandinReply reply;
        QString shown;
    };
    // A reply containing "성공" anywhere counts as success. A failure word, an empty reply or a
    // dropped connection all show the same retry message.
    const QList<Case> cases{
        {StandinReply::text("처리 결과: 성공 (1건)"), "성공!"},
        {StandinReply::text("전송 실패"), "실패! 잠시후 다시 시도해주세요."},
        {StandinReply::text(""), "실패! 잠시후 다시 시도해주세요."},
        {StandinReply::drop(), "실패! 잠시후 다시 시도해주세요."},
    };
    for (const Case& c : cases) {
        MessageBoxes().clear();
        backend->script(kSend, c.reply);
        QTest::mouseClick(window.CMD[1], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{c.shown});
        // Whatever the outcome, the message stays and send stays enabled, so staff can simply send
        // again.
        EXPECT_EQ(window.txt문자->text(), "a\r\nb");
        EXPECT_TRUE(window.CMD[1]->isEnabled());
    }
}

TEST_F(InstantSms, AnEmptyNumberOrMessageIsRefusedWithoutARequest)
{
    frmz즉시문자& window = open();
    // Both boxes are checked after trimming, the number first; the second refusal also empties the
    // message box.
    window.txt보낼번호->setText("   ");
    window.txt문자->setText("안녕");
    QTest::mouseClick(window.CMD[1], Qt::LeftButton);
    window.txt보낼번호->setText("01055556666");
    window.txt문자->setText("  ");
    QTest::mouseClick(window.CMD[1], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), (QStringList{"보낼 번호가 비었습니다!", "보낼 문자가 비었습니다!"}));
    EXPECT_TRUE(window.txt문자->text().isEmpty());
    // Neither refusal reaches the backend.
    EXPECT_TRUE(backend->requestsTo(kSend).isEmpty());
}

// The number box takes digits and hyphens only, and a pasted number that begins with the country
// code "+82" is the number that begins with "0" in its place; a number that is still no phone
// number with its area or mobile prefix, beginning with "0", is named before anything is sent.
TEST_F(InstantSms, OnlyAPhoneNumberIsSentTo)
{
    // Typing drops characters other than digits and hyphens, so "010 5555 6666" becomes
    // "01055556666".
    frmz즉시문자& window = open();
    window.txt문자->setText("안녕");
    struct Case {
        QString typed;
        QString shown;
        QString refusal;   // empty: sent
        bool pasted = false; // pasted at once rather than typed key by key
    };
    // "+82" becomes "0" only when pasted at the start, so "+82 010" and "+82 (0)10" still begin
    // with one "0". Without the "+", or with words before it, the digits are kept as they are and
    // refused.
    const QList<Case> cases{
        {"010-abcd-1234", "010--1234", "전화번호(010--1234)를 확인해주세요."},
        {"010 5555 6666", "01055556666", ""},
        {"02-1234-5678", "02-1234-5678", ""},
        {"010-1234", "010-1234", "전화번호(010-1234)를 확인해주세요."},
        {"010-5555-6666", "010-5555-6666", ""},
        {"1588-1234", "1588-1234", "전화번호(1588-1234)를 확인해주세요."},
        {"12345", "12345", "전화번호(12345)를 확인해주세요."},
        {"0105555666677", "0105555666677", "전화번호(0105555666677)를 확인해주세요."},
        {"---", "---", "전화번호(---)를 확인해주세요."},
        {"821012345678", "821012345678", "전화번호(821012345678)를 확인해주세요."},
        {"+82 10 1234 5678", "01012345678", "", true},
        {"+82-10-1234-5678", "010-1234-5678", "", true},
        {"+8210-1234-5678", "010-1234-5678", "", true},
        {"+82 2 1234 5678", "0212345678", "", true},
        {"+82 31-123-4567", "031-123-4567", "", true},
        {"+82 010-1234-5678", "010-1234-5678", "", true},
        {"+82 (0)10 1234 5678", "01012345678", "", true},
        {"82-10-1234-5678", "82-10-1234-5678", "전화번호(82-10-1234-5678)를 확인해주세요.", true},
        {"전화 +82 10 1234 5678", "821012345678", "전화번호(821012345678)를 확인해주세요.", true},
        {"+1 212 555 0100", "12125550100", "전화번호(12125550100)를 확인해주세요.", true},
        {"+44 20 7946 0958", "442079460958", "전화번호(442079460958)를 확인해주세요.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        MessageBoxes().clear();
        backend->clearRequests();
        window.txt보낼번호->clear();
        if (c.pasted) {
            QApplication::clipboard()->setText(c.typed);
            window.txt보낼번호->paste();
        } else {
            QTest::keyClicks(window.txt보낼번호, c.typed);
        }
        EXPECT_EQ(window.txt보낼번호->text(), c.shown);
        QTest::mouseClick(window.CMD[1], Qt::LeftButton);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(MessageBoxes().texts(), QStringList{"성공!"});
            ASSERT_EQ(backend->requestsTo(kSend).size(), 1);
            // The number is sent with its hyphens removed.
            EXPECT_EQ(backend->requestsTo(kSend)[0].form().value("sendphonetext"), QString(c.shown).remove('-'));
        } else {
            EXPECT_EQ(MessageBoxes().texts(), QStringList{c.refusal});
            EXPECT_TRUE(backend->requestsTo(kSend).isEmpty());
        }
    }

}

// A paste keeps its digits and hyphens and drops the rest, wherever it lands in the box; the
// cursor stands after what was pasted.
TEST_F(InstantSms, APastedNumberKeepsItsDigitsAndHyphens)
{
    frmz즉시문자& window = open();
    struct Case {
        QString before;
        int selectFrom, selectLength;
        QString pasted;
        QString shown;
        int cursor;
    };
    // A paste replaces the selection, and the cursor lands after the kept text. Replacing "-5555"
    // in "010-5555" with "번호 -1234" gives "010-1234" with the cursor at 8, and a paste with no
    // digits leaves the box empty at 0.
    const QList<Case> cases{
        {"010", 0, 3, "010-1234-5678abc", "010-1234-5678", 13},
        {"010", 0, 3, " 010 1234 5678 ", "01012345678", 11},
        {"010", 0, 3, "010-abcd-1234", "010--1234", 9},
        {"010", 0, 3, "010-9999-8888", "010-9999-8888", 13},
        {"010", 0, 3, "전화: (02) 123-4567.", "02123-4567", 10},
        {"010-5555", 3, 5, "번호 -1234", "010-1234", 8},
        {"010", 0, 3, "abc", "", 0},
        {"010", 0, 3, " +82 10 1234 5678", "01012345678", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        window.txt보낼번호->setText(c.before);
        window.txt보낼번호->setSelection(c.selectFrom, c.selectLength);
        QApplication::clipboard()->setText(c.pasted);
        window.txt보낼번호->paste();
        EXPECT_EQ(window.txt보낼번호->text(), c.shown);
        EXPECT_EQ(window.txt보낼번호->cursorPosition(), c.cursor);
    }
    // A paste never raises a message box, whatever it drops.
    EXPECT_TRUE(MessageBoxes().texts().isEmpty());
}

TEST_F(InstantSms, TheOrderAddressBelongsToTheShopThatReceivedIt)
{
    frmz즉시문자& window = open();
    // With the default backend the address ends in shop=1207, and focus starts in the number box.
    EXPECT_EQ(window.txt주문코드->text(), gServerURL + "/order/index.php?shop=1207");
    EXPECT_EQ(QApplication::focusWidget(), window.txt보낼번호);
    EXPECT_TRUE(httpLog().contains("Load_설정(1) ... " + gServerURL + "/program/logins.php?ID=" + gShopID
                                   + "&PassWord=" + gShopPW));
    UnloadAllForms();

    // A login answer with no QRC field still shows the address received before.
    backend->script("/program/logins.php", StandinReply::text("로그인 성공 번호[7]번호"));
    EXPECT_EQ(open().txt주문코드->text(), gServerURL + "/order/index.php?shop=1207");
    UnloadAllForms();

    // An answer cut inside the path, or an error page, shows no address and keeps the one received.
    for (const QString& broken : {QString("로그인 성공 번호[7]번호 QRC[order/ind"), QString("<html>성공</html>")}) {
        // An answer cut inside the QRC field, or an HTML page, clears the shown address.
        backend->script("/program/logins.php", StandinReply::text(broken));
        EXPECT_TRUE(open().txt주문코드->text().isEmpty()) << broken.toStdString();
        UnloadAllForms();
    }
    // "성공" after the fields, where the shop's login answer may carry it.
    backend->script("/program/logins.php", StandinReply::text("번호[7]번호 storename[행복]storename QRC[order/index.php?shop=7]QRC 성공"));
    EXPECT_EQ(open().txt주문코드->text(), gServerURL + "/order/index.php?shop=7");
    UnloadAllForms();
    backend->clearScripts();
    EXPECT_EQ(open().txt주문코드->text(), gServerURL + "/order/index.php?shop=1207");
    UnloadAllForms();

    // Under another shop ID no address is shown, so one shop's received address never shows for
    // another.
    gShopID = "othershop";
    EXPECT_TRUE(open().txt주문코드->text().isEmpty());
    UnloadAllForms();

    backend->script("/program/logins.php", StandinReply::text("로그인 실패"));
    EXPECT_TRUE(open().txt주문코드->text().isEmpty());
}

TEST_F(InstantSms, SavedTextsRoundTripThroughTheSettingsFile)
{
    frmz즉시문자& window = open();
    window.txt문자1->setText("1+1=2\r\n50% 할인");
    window.txt문자2->setText("A&B");
    window.txt문자4->setText("넷");
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    // The saved text is escaped so that "+", "%" and line breaks survive the settings file. The
    // expected string is what the file must hold.
    EXPECT_EQ(gIniFrshop.ReadValue("즉시문자", "문자1", "").toString(), "1ccdd!!1=2!줄바꿈!50ddee!! 할인");
    // Set after the save click, so it must not come back.
    window.txt문자3->setText("not saved");
    UnloadAllForms();

    frmz즉시문자& again = open();
    EXPECT_EQ(again.txt문자1->text(), "1+1=2\r\n50% 할인");
    // "&" is read back as a full-width ampersand, not as it was typed.
    EXPECT_EQ(again.txt문자2->text(), "A＆B");
    EXPECT_EQ(again.txt문자3->text(), "");
    // This button puts the fourth saved text into the message box.
    QTest::mouseClick(again.CMD[5], Qt::LeftButton);
    EXPECT_EQ(again.txt문자->text(), "넷");
    // A Hangul syllable counts as two bytes, so "넷" is 2.
    EXPECT_EQ(again.lblBytes->text(), "2 Bytes");
}

TEST_F(InstantSms, TheByteCountAndTheEnterKey)
{
    frmz즉시문자& window = open();
    EXPECT_TRUE(window.lblBytes->text().isEmpty());
    window.txt문자->setText("가a");
    // "가a" counts 2 + 1 = 3.
    EXPECT_EQ(window.lblBytes->text(), "3 Bytes");

    window.txt문자->setFocus();
    window.txt문자->moveCursor(QTextCursor::End);
    // Return adds "\r\n", two bytes, so the count becomes 5.
    QTest::keyClick(window.txt문자, Qt::Key_Return);
    // Lets queued events run before the text, count and focus are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.txt문자->text(), "가a\r\n");
    EXPECT_EQ(window.lblBytes->text(), "5 Bytes");

    window.txt보낼번호->setFocus();
    QTest::keyClick(window.txt보낼번호, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Return in the number box moves focus to the message and adds nothing to the number.
    EXPECT_EQ(QApplication::focusWidget(), window.txt문자);
    EXPECT_EQ(window.txt보낼번호->text(), "");
}

} // namespace
