#include "window_support/window_fixture.h"

#include "core/login_values.h"
#include "messaging/canned_phrases_window.h"
#include "support/seams.h"

#include <QMouseEvent>
#include <optional>
#include <QTest>

namespace {

const QString kLoad = QStringLiteral("/program/commentloading.php");
const QString kSave = QStringLiteral("/program/commentsave.php");
const QString kXdebugWarning = QStringLiteral(
    "<br />\n<font size='1'><table class='xdebug-error xe-warning' dir='ltr' border='1' cellspacing='0' cellpadding='1'>\n"
    "<tr><th align='left' bgcolor='#f57900' colspan=\"5\">( ! ) Warning: Undefined variable $list in "
    "/var/www/html/program/commentloading.php on line <i>7</i></th></tr>\n</table></font>\n");
const QString kNumberlessWarning = QStringLiteral("<br />\n<b>Warning</b>:  Undefined variable $list<br />\n");
const QString kBadGateway = QStringLiteral("<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n<center><h1>502 Bad "
                                           "Gateway</h1></center>\r\n</body>\r\n</html>\r\n");

class CannedPhrases : public WindowTest
{
protected:
    // Opened as the reservation settings window opens it, but modeless.
    frmzComment& open(const QString& answer = QString())
    {
        if (!answer.isNull())
            backend->script(kLoad, StandinReply::text(answer));
        main();
        frmzComment::m_Caller = QStringLiteral("예약");
        frmzComment& window = Form<frmzComment>();
        window.setWindowTitle(QStringLiteral("상용구 (수락/거절)"));
        ShowFormModeless(window);
        return window;
    }

    static void click(QWidget* widget, const QPoint& at = QPoint()) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }
    static void select(frmzComment& window, int row)
    {
        click(window.L1->viewport(), window.L1->visualItemRect(window.L1->item(row)).center());
    }
    QString saveBody(const QString& list) const
    {
        return "ID=" + gShopID + "&PassWord=" + gShopPW + "&selectText=예약&commentText=" + list;
    }
};

TEST_F(CannedPhrases, TheLoadFetchesTheCategoryAndReadsEveryItem)
{
    frmzComment& window = open();
    EXPECT_EQ(bodiesTo(kLoad), QStringList{"ID=" + gShopID + "&PassWord=" + gShopPW + "&selectText=예약"});
    EXPECT_EQ(window.phrases().size(), 4);
    EXPECT_EQ(window.phrases()[1], "죄송합니다. 요청하신 시간에는 자리가 없습니다.\r\n다른 시간을 말씀해 주세요.");
    EXPECT_EQ(window.lblTitle->text(), "상용구 관리");
    EXPECT_EQ(window.windowTitle(), "상용구 (수락/거절)");
    EXPECT_FALSE(window.Frame1->isEnabled());
    UnloadAllForms();

    struct Case {
        QString answer;
        QStringList phrases;
    };
    const QList<Case> cases{
        {"<text>가</text><text></text><text>다</text>", {"가", "", "다"}},
        // A phrase may hold the list's own marks: "<text>" in an open phrase is its text.
        {"<text>가<text>나</text>", {"가<text>나"}},
        {"<text>가 </text> 나</text><text>다</text>", {"가 </text> 나", "다"}},
        // A PHP notice between two phrases, plain or HTML, is none of them.
        {"<text>가나다</text>\nDeprecated: Function utf8_encode() is deprecated in "
         "/var/www/html/program/commentloading.php on line 40\n<text>라마바</text><text>사아자</text>",
         {"가나다", "라마바", "사아자"}},
        {"<text>가나다</text><br />\n<b>Deprecated</b>:  Function utf8_encode() is deprecated in "
         "<b>/var/www/html/program/commentloading.php</b> on line <b>40</b><br />\n<text>라마바</text><text>사아자</text>",
         {"가나다", "라마바", "사아자"}},
        // A phrase holding "</text>" and then a page's tag is read whole, and is no error page.
        {"<text>가</text><html> 나</text><text>다</text>", {"가</text><html> 나", "다"}},
        // A tag of another name in a phrase is its text, never a value of its own that a close could
        // stand in: the phrase ends where the answer's reading ends it.
        {"<text>가</text><b>나</text></b>", {"가</text><b>나"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(open(c.answer).phrases(), c.phrases) << c.answer.toStdString();
        UnloadAllForms();
    }
}

TEST_F(CannedPhrases, UpAndDownMoveTheSelectedPhrase)
{
    frmzComment& window = open("<text>A</text><text>B</text><text>C</text>");
    click(window.CMD[0]);
    EXPECT_EQ(window.Text2->text(), "A") << "with nothing selected, up only selects the first";
    EXPECT_EQ(window.phrases(), (QStringList{"A", "B", "C"}));
    click(window.CMD[0]);
    EXPECT_EQ(window.phrases(), (QStringList{"A", "B", "C"}));

    select(window, 2);
    click(window.CMD[1]);
    EXPECT_EQ(window.phrases(), (QStringList{"A", "B", "C"}));
    click(window.CMD[0]);
    EXPECT_EQ(window.phrases(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(window.L1->row(window.L1->selectedItems().value(0)), 1);
    EXPECT_EQ(window.Label2->text(), "C");
    EXPECT_EQ(window.Text2->text(), "C");
    window.Text2->setText("C2");
    click(window.CMD[3]);
    EXPECT_EQ(window.phrases(), (QStringList{"A", "C2", "B"}));

    // A double click is one click and a double click: the phrase moves once.
    select(window, 2);
    doubleClick(window.CMD[0]);
    EXPECT_EQ(window.phrases(), (QStringList{"A", "B", "C2"}));
    UnloadAllForms();

    frmzComment& two = open("<text>A</text><text>B</text>");
    click(two.CMD[1]);
    EXPECT_EQ(two.phrases(), (QStringList{"B", "A"}));
    EXPECT_EQ(two.L1->row(two.L1->selectedItems().value(0)), 1);
}

TEST_F(CannedPhrases, AddAndModifyRefuseAnEmptyBoxAndAcceptBlanksAndRepeats)
{
    frmzComment& window = open("<text>A</text>");
    click(window.CMD[2]);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"빈 상용구는 추가가 불가능합니다!"});
    for (const QString& text : {QString("  "), QString("두\r\n줄"), QString("두\r\n줄")}) {
        window.Text1->setText(text);
        click(window.CMD[2]);
    }
    EXPECT_EQ(window.phrases(), (QStringList{"A", "  ", "두\r\n줄", "두\r\n줄"}));
    EXPECT_TRUE(window.Text1->text().isEmpty());

    select(window, 0);
    EXPECT_TRUE(window.Frame1->isEnabled());
    window.Text2->clear();
    click(window.CMD[3]);
    EXPECT_EQ(MessageBoxes().texts().last(), "빈 상용구는 수정이 불가능합니다!");
    EXPECT_EQ(window.phrases().first(), "A");
}

TEST_F(CannedPhrases, ADeletionAsksFirstAndLeavesNothingToModify)
{
    frmzComment& window = open("<text>A</text><text>B</text><text>C</text>");
    select(window, 1);
    MessageBoxes().answer(MsgResult::No);
    doubleClick(window.L1->viewport(), window.L1->visualItemRect(window.L1->item(1)).center());
    EXPECT_EQ(window.phrases(), (QStringList{"A", "B", "C"}));

    doubleClick(window.L1->viewport(), window.L1->visualItemRect(window.L1->item(1)).center());
    EXPECT_EQ(MessageBoxes().texts(), (QStringList{"상용구를 삭제하시겠습니까?", "상용구를 삭제하시겠습니까?"}));
    EXPECT_EQ(MessageBoxes().shown()[0].style, MsgStyle::YesNo);
    EXPECT_EQ(window.phrases(), (QStringList{"A", "C"}));
    EXPECT_TRUE(window.L1->selectedItems().isEmpty());
    EXPECT_TRUE(window.Text2->text().isEmpty());
    EXPECT_TRUE(window.Label2->text().isEmpty());

    EXPECT_FALSE(window.Frame1->isEnabled());
    window.Text2->setText("X");
    window.CMD_Click(3);
    EXPECT_EQ(window.phrases(), (QStringList{"A", "C"}));
    EXPECT_TRUE(mainLog().contains("frmzCommentLoading→CMD_Click Disabled ... Quit"));
}

TEST_F(CannedPhrases, EveryCloseStoresTheListOnce)
{
    frmzComment& window = open("<text>A</text>");
    window.Text1->setText("두\r\n줄");
    click(window.CMD[2]);
    window.Text1->setText("A&B+C 100%");
    click(window.CMD[2]);
    click(window.lblTerminate);
    QCoreApplication::processEvents();
    EXPECT_EQ(bodiesTo(kSave), QStringList{saveBody("<text>A</text><text>두\r\n줄</text><text>A%26B%2BC 100%25</text>")});
    EXPECT_FALSE(IsFormLoaded("frmzComment"));
    EXPECT_EQ(backend.shop().phrases.value("예약"), (QStringList{"A", "두\r\n줄", "A&B+C 100%"}));
    EXPECT_TRUE(httpLog().contains("Save_상용구() ... ResponseStr:\r\n저장 성공"));

    backend->clearRequests();
    open().close();
    EXPECT_EQ(bodiesTo(kSave).size(), 1) << "the window manager's close stores unchanged lists too";

    // A notice the backend printed between the phrases is never sent back as one of them.
    backend->clearRequests();
    open("<text>가나다</text>\nDeprecated: Function utf8_encode() is deprecated in /var/www/html/program/commentloading.php "
         "on line 40\n<text>라마바</text><text>사아자</text>")
        .close();
    EXPECT_EQ(bodiesTo(kSave), QStringList{saveBody("<text>가나다</text><text>라마바</text><text>사아자</text>")});

    backend->clearRequests();
    QTest::keyClick(&open(), Qt::Key_Escape);
    EXPECT_EQ(bodiesTo(kSave).size(), 1);
    EXPECT_FALSE(IsFormLoaded("frmzComment"));
}

// A load worked only when the whole answer came with the status 200 and is a phrase list, or a
// doubtful answer came the same when asked again. After any other answer staff are told, and the close stores nothing, whatever was added or deleted: the
// backend keeps its phrases.
TEST_F(CannedPhrases, AFailedLoadIsToldAndNeverStored)
{
    const QStringList held{"네, 예약되었습니다.", "죄송합니다."};
    // Each failure: the answer to the first ask, and to every later ask unless another is given.
    const struct {
        const char* name;
        StandinReply reply;
        std::optional<StandinReply> again{};
    } failures[] = {
        {"error page", StandinReply::text("<html><body><h1>500 Internal Server Error</h1></body></html>", 500)},
        {"500 with a list", StandinReply::text("<text>A</text>", 500)},
        {"empty 500", StandinReply::text("", 500)},
        {"a bare ERROR", StandinReply::text("ERROR")},
        {"a script error", StandinReply::text("<br />\n<b>Fatal error</b>:  Uncaught Error in commentloading.php<br />")},
        {"a warning without its line number before a script error",
         StandinReply::text("<text>A</text>\nWarning: Undefined index\nFatal error: Allowed memory size exhausted in "
                            "/var/www/html/program/commentloading.php on line 9\n")},
        {"no answer", StandinReply::drop()},
        {"cut short", StandinReply::cutOff("<text>A</text><text>B</text>")},
        {"cut inside the last phrase", StandinReply::text("<text>네, 예약되었습니다.</text><text>다른 시간을 말씀")},
        {"cut at the last closing marker", StandinReply::text("<text>네, 예약되었습니다.</text><text>죄송합니다.</tex")},
        {"two different words", StandinReply::text("DB connection failed"), StandinReply::text("Too many connections")},
        // A notice ends at its own end: what follows it is read.
        {"xdebug's warning before ERROR", StandinReply::text(kXdebugWarning + "ERROR")},
        {"a warning without its line number before ERROR", StandinReply::text(kNumberlessWarning + "ERROR")},
        {"two phrases, then a warning without its line number and a 502 page",
         StandinReply::text("<text>A</text><text>B</text>" + kNumberlessWarning + kBadGateway)},
        {"two phrases, then xdebug's warning and a 502 page", StandinReply::text("<text>A</text><text>B</text>" + kXdebugWarning + kBadGateway)},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        backend.shop().phrases.insert("예약", held);
        backend->clearRequests();
        MessageBoxes().clear();
        backend->scriptSequence(kLoad, {failure.reply});
        backend->script(kLoad, failure.again.value_or(failure.reply));
        frmzComment& window = open();
        EXPECT_TRUE(window.phrases().isEmpty());
        EXPECT_EQ(MessageBoxes().texts(), QStringList{"상용구를 불러오지 못했습니다! 변경해도 저장되지 않습니다."});
        window.Text1->setText("새 문구");
        click(window.CMD[2]);
        window.close();
        EXPECT_TRUE(bodiesTo(kSave).isEmpty());
        EXPECT_EQ(backend.shop().phrases.value("예약"), held);
    }
    EXPECT_EQ(mainLog().filter("frmzCommentLoading→Save_상용구 불러오기 실패: 저장하지 않음").size(), qsizetype(std::size(failures)));
}

// An empty answer or one of white space (a tab, a no-break space and a byte-order mark included),
// the same twice, is an empty category; words without any phrase, the same twice, are the backend's
// own answer. After either, nothing is told and the close stores nothing while the list stays empty
// (the backend may have failed before it wrote its phrases). A list staff filled in an empty category
// holds only what they see and typed, and is stored without a question. Over words the backend may
// hold phrases it never sent: the close names the answer and asks first, 아니요 its default, which
// stores nothing and says so (예 stores it: StoreBackQuestion). A list that loaded whole is stored
// even when staff emptied it.
TEST_F(CannedPhrases, AListFilledOverWordsWithoutPhrasesIsStoredOnlyOnceStaffAgree)
{
    const struct {
        QString answer;
        QString shown;   // in the question; none for an empty category
    } cases[] = {{"", ""},
                 {"\r\n", ""},
                 {" \r\n ", ""},
                 {"\t\u00A0", ""},
                 {"\uFEFF\r\n", ""},
                 // A PHP warning alone is a blank answer too.
                 {"<br />\n<b>Warning</b>:  Undefined variable $list in <b>/var/www/html/program/commentloading.php</b> on "
                  "line <b>7</b><br />\n",
                  ""},
                 {"DB connection failed", "\"DB connection failed\""},
                 // A notice before the words is none of them, and takes none of them in.
                 {kXdebugWarning + "DB connection failed", "\"DB connection failed\""},
                 {kNumberlessWarning + "DB connection failed", "\"DB connection failed\""},
                 {"[15-Dec-2026 06:10:00 Asia/Seoul] PHP Warning:  Undefined variable $list\nDB connection failed",
                  "\"DB connection failed\""},
                 {"등록된 상용구 없음\r\n", "\"등록된 상용구 없음\""}};
    for (const auto& [answer, shown] : cases) {
        SCOPED_TRACE(answer.toStdString());
        backend->clearRequests();
        MessageBoxes().clear();
        open(answer).close();
        EXPECT_EQ(bodiesTo(kLoad).size(), 2) << "asked once more";
        EXPECT_TRUE(bodiesTo(kSave).isEmpty());
        EXPECT_TRUE(MessageBoxes().texts().isEmpty());

        backend->clearRequests();
        frmzComment& window = open(answer);
        window.Text1->setText("새 문구");
        click(window.CMD[2]);
        window.close();
        if (shown.isEmpty()) {
            EXPECT_EQ(MessageBoxes().texts(), QStringList{});
            EXPECT_EQ(bodiesTo(kSave), QStringList{saveBody("<text>새 문구</text>")});
            continue;
        }
        EXPECT_EQ(MessageBoxes().texts(), (QStringList{"불러온 상용구 응답에 상용구가 없었습니다(" + shown
                                                           + ").\r\n\r\n지금 목록(상용구 1개)으로 저장하시겠습니까?",
                                                       "저장하지 않았습니다."}));
        EXPECT_EQ(MessageBoxes().shown()[0].defaultButton(), MsgResult::No);
        EXPECT_TRUE(bodiesTo(kSave).isEmpty());
    }

    backend->clearRequests();
    MessageBoxes().clear();
    frmzComment& window = open("<text>A</text>");
    select(window, 0);
    doubleClick(window.L1->viewport(), window.L1->visualItemRect(window.L1->item(0)).center());
    window.close();
    EXPECT_EQ(bodiesTo(kSave), QStringList{saveBody("")});
    EXPECT_TRUE(backend.shop().phrases.value("예약").isEmpty());
}

TEST_F(CannedPhrases, DraggingTheBackgroundMovesTheWindow)
{
    frmzComment& window = open();
    const QPoint start = window.pos();
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(300, 520));
    QMouseEvent move(QEvent::MouseMove, QPointF(340, 500), window.mapToGlobal(QPointF(340, 500)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(340, 500));
    EXPECT_EQ(window.pos(), start + QPoint(40, -20));
}

} // namespace
