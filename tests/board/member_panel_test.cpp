/*
 * Tests the board form's member panel against a standin backend: searches from the search box or a
 * caller's road, detail and history loads, registration, saves, and commands that open entry
 * windows. Each test starts from openCleared, so the request log holds only what the test itself
 * set off. paths() and bodyTo() read that log, and account() rebuilds the credentials prefix that
 * starts every form body. Answers are scripted per path with StandinReply as text, status, drop,
 * delay or cut, and the checks compare posted bodies, the form's boxes, labels and grids, log
 * entries and message boxes.
 */
#include "board/board_fixture.h"

#include "board/fake_windows.h"
#include "core/backend_request.h"
#include "core/text_escapes.h"
#include "platform/fitted_controls.h"
#include "platform/placeholder_box.h"
#include "standin/member_detail_answer.h"
#include "support/log_entries.h"
#include "support/member_detail_loads.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

namespace {

// Fixture shared by the member tests; MemberCommands derives from it and adds fake entry windows.
class MemberPanel : public BoardTest
{
protected:
    frmB예약관리& board() { return Form<frmB예약관리>(); }
    // Lists the paths of all recorded requests in order, leaving out /vbPHP/zzimorderload.php so
    // that compared lists hold only the member requests.
    QStringList paths()
    {
        QStringList list;
        for (const StandinRequest& r : backend->requests())
            if (r.path != "/vbPHP/zzimorderload.php")
                list << r.path;
        return list;
    }
    QString bodyTo(const QString& path)
    {
        const QList<StandinRequest> list = backend->requestsTo(path);
        // Takes the last request's body, or an empty string when the path was never asked, so a
        // missing request fails the comparison instead of indexing an empty list.
        return list.isEmpty() ? QString() : QString::fromUtf8(list.last().body);
    }
    // Prefix "ID=<id>&PassWord=<password>" that every expected body below begins with.
    QString account() { return "ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword(); }
    void search(const QString& text)
    {
        board().txtS[0]->setText(text);
        // Clicking CMD[19] runs the search on the text just put into txtS[0].
        QTest::mouseClick(board().CMD[19], Qt::LeftButton);
    }
    void openCleared()
    {
        open();
        // Drops the requests open() made, so counts and path lists start from zero.
        backend->clearRequests();
    }
};

TEST_F(MemberPanel, OneMatchLoadsDetailsAndHistory)
{
    openCleared();
    search("01078411465");
    // One match runs three requests in this order: the search, the detail load and the history,
    // both keyed by the found number 9001.
    EXPECT_EQ(paths(), QStringList({"/program/SearchMember1.php", "/program/SearchMember1Detail2.php",
                                    "/program/SearchZZimLoading.php"}));
    EXPECT_EQ(bodyTo("/program/SearchMember1.php"), account() + "&textz=01078411465");
    EXPECT_EQ(bodyTo("/program/SearchMember1Detail2.php"), account() + "&numt=9001");
    EXPECT_EQ(bodyTo("/program/SearchZZimLoading.php"), account() + "&numt=9001");
    const QStringList lines = LogEntries("_WinHttp");
    // Each call logs two entries, its request and its response, as the registration test below
    // shows line by line.
    EXPECT_EQ(lines.filter("회원검색A() ... ").size(), 2);
    EXPECT_EQ(lines.filter("회원정보A_NumT(1) ... ").size(), 2);
    EXPECT_EQ(lines.filter("예약이력A() ... ").size(), 2);
    frmB예약관리& b = board();
    EXPECT_EQ(b.mCustNumT(), "9001");
    // A loaded member turns CMD[20] into "수정" and locks the phone box; the search box is emptied
    // after the search.
    EXPECT_EQ(b.CMD[20]->caption(), "수정");
    EXPECT_TRUE(b.txtA[1]->isReadOnly());
    EXPECT_EQ(b.txtA[0]->text(), "김민수");
    EXPECT_EQ(b.txtA[1]->text(), "010-7841-1465");
    EXPECT_EQ(b.txtA2[0]->text(), "창가 선호");
    EXPECT_EQ(b.picA[0]->tag(), "Y");
    EXPECT_EQ(b.txtS[0]->text(), "");
    EXPECT_TRUE(b.picFrame[1]->isVisible());
    EXPECT_FALSE(b.picFrame[2]->isVisible());
    // add_phone1 is kept on the member record only, to be sent back on save.
    EXPECT_EQ(b.MemberPanel().m_Member.add_phone1, "02-555-1234");
}

TEST_F(MemberPanel, EnterSearchesFromTheSearchBoxOnly)
{
    openCleared();
    frmB예약관리& b = board();
    b.activateWindow();
    b.txtA[0]->setFocus();
    b.txtA[0]->setText("01078411465");
    // Enter in the name box must not search; only the same key in txtS[0] sends the request
    // checked below.
    QTest::keyClick(b.txtA[0], Qt::Key_Return);
    EXPECT_TRUE(paths().isEmpty());
    b.txtS[0]->setFocus();
    b.txtS[0]->setText("01078411465");
    QTest::keyClick(b.txtS[0], Qt::Key_Return);
    EXPECT_EQ(bodyTo("/program/SearchMember1.php"), account() + "&textz=01078411465");
}

TEST_F(MemberPanel, SeveralMatchesListThemAndLoadNothing)
{
    openCleared();
    search("김민수");
    frmB예약관리& b = board();
    // Several matches fill result list SPR[3] with the active cell on row 1, column 3, the name;
    // column 2 holds the phone.
    EXPECT_GE(b.SPR[3]->MaxRows(), 2);
    EXPECT_EQ(b.SPR[3]->ActiveRow(), 1);
    EXPECT_EQ(b.SPR[3]->ActiveCol(), 3);
    EXPECT_EQ(b.SPR[3]->GetText(3, 1), "김민수");
    EXPECT_EQ(b.SPR[3]->GetText(2, 1), "010-7841-1465");
    EXPECT_TRUE(b.picFrame[2]->isVisible());
    // No member is chosen, so no number, no name and no detail request.
    EXPECT_EQ(b.mCustNumT(), "");
    EXPECT_EQ(b.txtA[0]->text(), "");
    EXPECT_TRUE(backend->requestsTo("/program/SearchMember1Detail2.php").isEmpty());
}

TEST_F(MemberPanel, NobodyFoundReadiesANewCustomer)
{
    openCleared();
    // Digits, with or without hyphens, go to the phone box; a single word goes to the name box;
    // text with a space also lands in the phone box.
    const struct {
        QString text;
        QString name, phone;
    } cases[] = {{"01055550000", "", "01055550000"},
                 {"010-5555-0000", "", "010-5555-0000"},
                 {"홍길순", "홍길순", ""},
                 {"가나다 라마바", "", "가나다 라마바"}};
    frmB예약관리& b = board();
    for (const auto& c : cases) {
        search(c.text);
        // A box shows its placeholder, or nothing while it has the focus.
        EXPECT_EQ(BoxValue(*b.txtA[0]), c.name) << c.text.toStdString();
        EXPECT_EQ(BoxValue(*b.txtA[1]), c.phone) << c.text.toStdString();
        // Nobody found shows "신규 회원" in 18 point red (175, 0, 14) and turns CMD[20] into "저장" with
        // an editable phone box.
        EXPECT_EQ(b.lb직전예약->text(), "신규 회원");
        EXPECT_EQ(b.lb직전예약->font().pointSize(), 18);
        EXPECT_EQ(b.lb직전예약->palette().color(QPalette::WindowText), QColor(175, 0, 14));
        EXPECT_EQ(b.CMD[20]->caption(), "저장");
        EXPECT_FALSE(b.txtA[1]->isReadOnly());
        EXPECT_EQ(BoxValue(*b.txtS[0]), "");
    }
    // An empty box (or one showing its placeholder) sends nothing, and the placeholder never
    // becomes a name.
    const int searches = backend->requestsTo("/program/SearchMember1.php").size();
    // Emptying the result list first keeps earlier rows from standing in for an answer.
    b.SPR[3]->SetMaxRows(0);
    // Putting the tooltip in as text makes the box hold exactly what its placeholder shows.
    b.txtS[0]->setText(b.txtS[0]->toolTip());
    // Called directly with false; the request count must not move and neither box may take the
    // placeholder as a name or phone.
    b.회원검색A(false);
    EXPECT_EQ(backend->requestsTo("/program/SearchMember1.php").size(), searches);
    EXPECT_EQ(BoxValue(*b.txtA[0]), "");
    EXPECT_EQ(BoxValue(*b.txtA[1]), "");
}

// The name and phone boxes overlap, and the one focused or left last lies in front. Whichever it is,
// the box behind shows its text whole in the board's font: a phone number with or without its
// hyphens, as a search that found nobody leaves it there, and a name.
TEST_F(MemberPanel, TheNameAndPhoneBoxesShowTheirTextsWholeWhicheverLiesInFront)
{
    openCleared();
    frmB예약관리& b = board();
    QWidget& panel = *b.txtA[0]->parentWidget();
    // Where the box draws its text, in the panel.
    const auto textRoom = [](const PlaceholderBox& box) {
        const std::optional<OwnText> own = OwnTextOf(box);
        return own ? own->room.translated(box.pos()) : QRect();
    };
    // The centre of the two boxes' overlap decides which box is in front.
    const QPoint overlap = b.txtA[0]->geometry().intersected(b.txtA[1]->geometry()).center();
    for (const QString& phone : {QString("01055550000"), QString("010-5555-0000")}) {
        search(phone);
        ASSERT_EQ(b.txtA[1]->text(), phone);
        // A long name so that a box cut off behind the other would not fit.
        b.txtA[0]->setText("김수한무거북이와두루미");
        for (int front : {0, 1}) {
            b.txtA[front]->setFocus();
            // Processing events lets the focus change restack the boxes before the check.
            QApplication::processEvents();
            // The widget at the overlap point is the front box or one of its children.
            ASSERT_TRUE(b.txtA[front]->isAncestorOf(panel.childAt(overlap)) || panel.childAt(overlap) == b.txtA[front]);
            const PlaceholderBox& behind = *b.txtA[1 - front];
            const QRect room = textRoom(behind);
            SCOPED_TRACE(phone.toStdString() + ", box in front: " + std::to_string(front));
            // The behind box's text room must stay clear of the front box, and its text must fit
            // there on one line.
            EXPECT_FALSE(room.intersects(b.txtA[front]->geometry())) << room << " " << b.txtA[front]->geometry();
            EXPECT_TRUE(TextFits(behind.text(), behind.font(), room.size(), Qt::TextSingleLine))
                << behind.text().toStdString();
        }
    }
}

// While a search waits its result list is in front, so that the lists behind it (today's calls,
// which every ring changes) are not drawn meanwhile. A search that failed puts back the list that
// was in front before it, or before the searches it overtook; the result list keeps its rows.
TEST_F(MemberPanel, TheResultListIsInFrontWhileASearchWaitsAndAFailureGivesTheListBack)
{
    openCleared();
    frmB예약관리& b = board();
    search("김민수");
    const int listed = b.SPR[3]->MaxRows();
    ASSERT_GE(listed, 2);
    // Indexes of the visible frames among 0 to 2; 2 is the result list.
    const auto front = [&b] {
        QList<int> shown;
        for (int i = 0; i < 3; ++i)
            if (b.picFrame[i]->isVisible())
                shown << i;
        return shown;
    };
    const QString searchPath = "/program/SearchMember1.php";
    // A dropped answer after 200 and a zero-count answer after 400, so in the overtaken case the
    // later search's failure comes back first.
    const StandinReply failed = StandinReply::drop().after(200);
    const StandinReply overtaken = StandinReply::text(" totalcount[0]totalcount ").after(400);
    // The side's header areas: 1 puts today's calls in front, 0 the history.
    for (const int header : {1, 0}) {
        // Header 1 puts frame 0 in front, header 0 puts frame 1.
        const int listInFront = header == 1 ? 0 : 1;
        for (const bool afterAnOvertakenSearch : {false, true}) {
            SCOPED_TRACE(QString("list %1, %2").arg(listInFront).arg(afterAnOvertakenSearch).toStdString());
            QTest::mouseClick(b.lblCMD[header], Qt::LeftButton);
            ASSERT_EQ(front(), QList<int>{listInFront});
            backend->clearRequests();
            // Replies are handed out in order: with an overtaken search, the first request gets
            // the slow zero-count answer and the second the fast failure.
            backend->scriptSequence(searchPath, afterAnOvertakenSearch ? QList<StandinReply>{overtaken, failed}
                                                                       : QList<StandinReply>{failed});
            QList<int> whileWaiting;
            // Runs while the request waits: records the frames in front and, in the overtaken
            // case, starts a second search that overtakes this one.
            backend->whenAsked(searchPath, [&] {
                whileWaiting = front();
                if (afterAnOvertakenSearch) {
                    b.txtS[0]->setText("01055550002");
                    b.SearchCaller();
                }
            });
            b.txtS[0]->setText("01055550001");
            // Returns once its answer came, after the one of the search that overtook it.
            b.SearchCaller();
            // One request, or two when a second search overtook the first.
            EXPECT_EQ(backend->requestsTo(searchPath).size(), 1 + int(afterAnOvertakenSearch));
            // Only the result list was in front while waiting, whatever list was in front before.
            EXPECT_EQ(whileWaiting, QList<int>{2});
            EXPECT_EQ(front(), QList<int>{listInFront});
            // The failure leaves the result list with the rows of the earlier 김민수 search.
            EXPECT_EQ(b.SPR[3]->MaxRows(), listed);
        }
    }
    // A search that works afterwards shows its result as ever.
    search("01055550003");
    EXPECT_EQ(front(), QList<int>{2});
    EXPECT_EQ(b.lb직전예약->text(), "신규 회원");
}

TEST_F(MemberPanel, DetailAnswerIntoThePanel)
{
    openCleared();
    // The detail answer carries both names, a hyphenated phone, an escaped memo, the careful flag
    // and a level block naming levels 1 to S and 2 to G.
    backend->script("/program/SearchMember1Detail2.php",
                    StandinReply::text(MemberDetailAnswer(
                        {{"names", "임시"}, {"name2", "  홍 길동 "}, {"phone", "010-1234-5678"},
                         {"memo", "첫줄!줄바꿈!둘째 !123!"}, {"careful", "Y"}, {"level", "G"}},
                        "<level> levelnum[1]levelnum  levelname[S]levelname </level>"
                        "<level> levelnum[2]levelnum  levelname[G]levelname </level>")));
    frmB예약관리& b = board();
    b.회원정보A_NumT("77");
    const BoardMember& m = b.MemberPanel().m_Member;
    // The name box shows name2 trimmed, while the member record keeps it with its spaces.
    EXPECT_EQ(b.txtA[0]->text(), "홍 길동");
    EXPECT_EQ(m.name2, "  홍 길동 ");
    // The phone is stored as digits and shown with hyphens.
    EXPECT_EQ(m.phone, "01012345678");
    EXPECT_EQ(b.txtA[1]->text(), "010-1234-5678");
    // In the memo, "!줄바꿈!" becomes CRLF and "!123!" becomes the full-width "＆".
    EXPECT_EQ(b.txtA2[0]->text(), "첫줄\r\n둘째 ＆");
    EXPECT_EQ(b.picA[0]->tag(), "Y");
    // Careful "Y" tags the picture "Y" and shows image 2 of ImgBtn.
    EXPECT_EQ(b.picA[0]->pixmap().toImage(), b.ImgBtn.Item(2).toImage());
    // levelnum comes from the level block entry whose levelname matches the member's level G.
    EXPECT_EQ(m.levelnum, "2");

    backend->script("/program/SearchMember1Detail2.php", StandinReply::text(MemberDetailAnswer({{"names", "박"}, {"phone", "1588"}})));
    b.회원정보A_NumT("78");
    // A four-digit phone is shown as it came, without hyphens.
    EXPECT_EQ(b.txtA[1]->text(), "1588");
    // An answer with an empty names field and nothing else leaves the panel and the member number
    // from the 78 load.
    backend->script("/program/SearchMember1Detail2.php", StandinReply::text(" names[]names "));
    b.회원정보A_NumT("79");
    EXPECT_EQ(b.txtA[0]->text(), "박");
    EXPECT_EQ(m.numt, "78");
}

TEST_F(MemberPanel, HistoryCountersRowsAndLooks)
{
    // Builds one history record with a given number, state and tables field; the rest is fixed.
    const auto record = [](const QString& num, const QString& state, const QString& tables) {
        return "zzim_num[" + num + "]zzim_num  zzim_regdate[2024-05-03 18:30]zzim_regdate  zzim_request[김]zzim_request "
               " zzim_oz[모임]requestoz  zzim_table[" + tables + "]zzim_table  zzim_state[" + state + "]zzim_state "
               " zzim_person[<persontype>0</persontype><totalcount>4</totalcount>]zzim_person ";
    };
    backend->script("/program/SearchZZimLoading.php",
                    StandinReply::text(" totalcount[1234]totalcount  totalpersoncount[0]totalpersoncount "
                                       " recentzzim[2024-05-03]recentzzim  noshowcount[1]noshowcount " +
                                       record("1", "접수취소", "A;2;B1;3") + record("2", "NOSHOW", "A1;2") +
                                       record("3", "접수완료", "A1;2") + record("4", "답변대기", "") +
                                       record("5", "접수취소", "A1;2")));
    openCleared();
    frmB예약관리& b = board();
    b.MemberPanel().예약이력A("9001");
    // 1234 is shown with a thousands separator; a person count of 0 leaves its label empty.
    EXPECT_EQ(b.lb총예약수->text(), "1,234");
    EXPECT_EQ(b.lb총예약인원->text(), "");
    // recentzzim 2024-05-03 is shown as "직전예약 - 24.05.03".
    EXPECT_EQ(b.lb직전예약->text(), "직전예약 - 24.05.03");
    // Two records are in the "접수취소" state and the label reads 2, while noshowcount is 1.
    EXPECT_EQ(b.lb예약취소->text(), "2");
    SpreadGrid& history = *b.SPR[2];
    ASSERT_EQ(history.MaxRows(), 5);
    // Column 5 of row 1 turns tables "A;2;B1;3" into "A B1": the names are kept and the counts
    // after them dropped.
    EXPECT_EQ(history.GetText(5, 1), "A B1");
    // Foreground colours per state, rows 1 to 4: cancelled grey, NOSHOW magenta, completed 0,
    // waiting red; the cancelled row is also italic.
    const OleColor looks[] = {OleColor(VbRGB(170, 170, 170)), OleColor(VbRGB(255, 0, 255)), 0, OleColor(VbRGB(255, 0, 0))};
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(history.CellAt(2, row)->foreColor, looks[row - 1]) << row;
    EXPECT_TRUE(history.CellAt(2, 1)->fontItalic);
    EXPECT_EQ(history.ActiveRow(), 1);
    // After the load the history's active cell is row 1, column 4, and frame 1 is in front.
    EXPECT_EQ(history.ActiveCol(), 4);
    EXPECT_TRUE(b.picFrame[1]->isVisible());
    backend->clearRequests();
    // An empty member number loads nothing and sends no request.
    b.MemberPanel().예약이력A("");
    EXPECT_TRUE(paths().isEmpty());
}

// A history that failed to load shows no reservation and no counter, and the panel says that it
// failed: the member is never shown as one without reservations.
TEST_F(MemberPanel, AFailedHistoryIsToldOnThePanel)
{
    const QString path = "/program/SearchZZimLoading.php";
    // Fetches a whole history answer from the standin so that the cut case below is a true prefix
    // of it.
    const QString whole = BackendRequest("t() ... ", path).add("numt", "9001").send();
    ASSERT_TRUE(whole.contains("zzim_person["));
    const QList<std::pair<const char*, StandinReply>> failures{
        {"cut inside a field", StandinReply::text(whole.left(whole.lastIndexOf("zzim_person[") + 15))},
        {"error page with the status 200", StandinReply::text("<html><body>Fatal error</body></html>")},
        {"500", StandinReply::text(whole, 500)},
        {"dropped", StandinReply::drop()},
    };
    openCleared();
    frmB예약관리& b = board();
    for (const auto& [name, failure] : failures) {
        SCOPED_TRACE(name);
        backend->script(path, failure);
        search("01078411465");
        // The details still load, so the name is shown while the history counts as failed.
        EXPECT_EQ(BoxValue(*b.txtA[0]), "김민수");
        EXPECT_EQ(b.SPR[2]->MaxRows(), 0);
        EXPECT_EQ(b.lb총예약수->text(), "");
        EXPECT_EQ(b.lb직전예약->text(), "예약이력 불러오기 실패");
        // The failure text must fit within the label's width in the label's font.
        EXPECT_LE(QFontMetrics(b.lb직전예약->font()).horizontalAdvance(b.lb직전예약->text()), b.lb직전예약->width());
        // The history failure is told on the panel only, with no message box.
        EXPECT_TRUE(MessageBoxes().texts().isEmpty());
        backend->clearScripts();
        search("01078411465");
        // Once the scripts are cleared, the same search loads the history again.
        EXPECT_GT(b.SPR[2]->MaxRows(), 0);
        EXPECT_TRUE(b.lb직전예약->text().startsWith("직전예약 - ") || b.lb직전예약->text().isEmpty());
    }
}

TEST_F(MemberPanel, RegistrationBodyLinesAndAnswers)
{
    openCleared();
    frmB예약관리& b = board();
    b.txtA[0]->setText(" 홍길동 ");
    b.txtA[1]->setText("010-3333-4444");
    b.txtA2[0]->setText("두 줄\r\n& 메모");
    backend->script("/program/RecommendPhoneShopMoveNoSMS.php", StandinReply::text("성공"));
    EXPECT_TRUE(b.준회원등록B());
    const QString body = bodyTo("/program/RecommendPhoneShopMoveNoSMS.php");
    // The body sends the phone as digits, the name untrimmed, CRLF in the memo as "!줄바꿈!" and "&"
    // as "!123!".
    EXPECT_EQ(body, account() + "&phonet=01033334444&name2= 홍길동 &SavingText=0&memotext=두 줄!줄바꿈!!123! 메모");
    // Two entries in this log: the full URL with the body, then the response text.
    const QStringList lines = LogEntries("_WinHttp_4");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "준회원등록B() ... " + backend->baseUrl() + "/program/RecommendPhoneShopMoveNoSMS.php?" + body);
    EXPECT_EQ(lines[1], "준회원등록B() ... ResponseStr:\r\n성공");
    const struct {
        QString answer;
        bool result;
        int boxes;
    } answers[] = {{"실패", false, 0}, {"이미가입", false, 1}, {"", true, 0}, {"실패 이미가입", false, 0}};
    for (const auto& a : answers) {
        MessageBoxes().clear();
        backend->script("/program/RecommendPhoneShopMoveNoSMS.php", StandinReply::text(a.answer));
        EXPECT_EQ(b.준회원등록B(), a.result) << a.answer.toStdString();
        EXPECT_EQ(MessageBoxes().shown().size(), a.boxes) << a.answer.toStdString();
    }
    EXPECT_EQ(MessageBoxes().texts(), QStringList());
}

TEST_F(MemberPanel, UpdateSendsTheMemberBack)
{
    openCleared();
    frmB예약관리& b = board();
    search("01078411465");
    BoardMember& m = b.MemberPanel().m_Member;
    // The sns flags go back as the snst field in the bracketed form shown in the body below.
    m.snsi = "Y";
    m.snsf = "N";
    m.snsb = "Y";
    m.snse = "N";
    b.txtA[0]->setText("  김민수  ");
    b.picA[0]->setTag("N");
    // With the tag set to "N", the click turns careful back to "Y", as the sent body shows.
    QTest::mouseClick(b.picA[0], Qt::LeftButton);
    ASSERT_TRUE(b.회원정보A_Save());
    EXPECT_EQ(bodyTo("/program/MemberInfoEdit.php"),
              account() + "&numt=9001&name=김민수&levelname=일반&levelfrozen=N&levelnum=" + m.levelnum +
                  "&memot=창가 선호&denyt=N&pointcheck=N&snst= snsi[Y]snsi snsf[N]snsf snsb[Y]snsb snse[N]snse"
                  "&name2=&lastzzimnames=&add_phone1=02-555-1234&add_phone2=&add_phone3=&careful=Y");
    EXPECT_EQ(LogEntries("_WinHttp").filter("회원정보A_Save() ... ").size(), 2);

    // Three saves follow: a blank name returns true without a request, an "오류" answer returns
    // false with one box, and an empty number returns false with a second box and no request, so
    // the count rises by one only.
    const int saves = backend->requestsTo("/program/MemberInfoEdit.php").size();
    b.txtA[0]->setText("   ");
    EXPECT_TRUE(b.회원정보A_Save());
    b.txtA[0]->setText("김민수");
    backend->script("/program/MemberInfoEdit.php", StandinReply::text("오류"));
    EXPECT_FALSE(b.회원정보A_Save());
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"실패! 다시 시도해주세요."});
    // The failure box uses icon 0.
    EXPECT_EQ(MessageBoxes().shown()[0].icon(), 0);
    m.numt.clear();
    EXPECT_FALSE(b.회원정보A_Save());
    EXPECT_EQ(backend->requestsTo("/program/MemberInfoEdit.php").size(), saves + 1);
    EXPECT_EQ(MessageBoxes().shown().size(), 2);
}

// The details load only from a whole answer. A member whose details failed to load (an error page,
// an answer cut short) keeps the panel empty and is not saved: the update sends every field back,
// and these were never loaded.
TEST_F(MemberPanel, DetailsLoadOnlyWholeAndAMemberWhoseDetailsFailedIsNotSaved)
{
    openCleared();
    frmB예약관리& b = board();
    // Each case pairs a scripted detail reply with whether it loads and which fields it leaves
    // out; one more case cuts the answer inside the level field.
    QList<MemberDetailLoad> cases = MemberDetailLoads("9001");
    cases.append({"cut in transfer", StandinReply::cutOff(" names[김민수]names  phone[010-7841-1465]phone  level["), false});
    for (const MemberDetailLoad& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxes().clear();
        backend->clearRequests();
        backend->script("/program/SearchMember1Detail2.php", c.reply);
        backend->script("/program/MemberInfoEdit.php", StandinReply::text("성공"));
        search("01078411465");
        // The member number from the search is set even when the details fail.
        EXPECT_EQ(b.MemberPanel().m_Member.numt, "9001");
        // A failed load leaves the name and memo boxes empty.
        EXPECT_EQ(BoxValue(*b.txtA[0]), c.loads ? "김민수" : "");
        EXPECT_EQ(BoxValue(*b.txtA2[0]), c.loads ? "창가 선호" : "");
        // Details that failed leave the phone the search found and say so on the panel.
        EXPECT_EQ(b.txtA[1]->text(), "010-7841-1465");
        EXPECT_EQ(b.lb직전예약->text() == "회원정보를 불러오지 못했습니다!", !c.loads);
        b.txtA[0]->setText("김민수");
        // Saving then fails with "실패! 다시 시도해주세요." and sends no request.
        EXPECT_EQ(b.회원정보A_Save(), c.loads);
        EXPECT_EQ(MessageBoxes().texts(), c.loads ? QStringList() : QStringList{"실패! 다시 시도해주세요."});
        const auto saves = backend->requestsTo("/program/MemberInfoEdit.php");
        if (c.loads)
            EXPECT_EQ(SentOfMissing(saves, c.missing), QStringList());
        else
            EXPECT_TRUE(saves.isEmpty());
    }
}

TEST_F(MemberPanel, LookupByPhone)
{
    openCleared();
    frmB예약관리& b = board();
    // The phone is sent as digits, and the single match is loaded.
    b.회원정보_Load_PhoneT("010-7841-1465");
    EXPECT_EQ(bodyTo("/program/SearchMember1.php"), account() + "&textz=01078411465");
    EXPECT_EQ(b.mCustNumT(), "9001");
    backend->script("/program/SearchMember1.php",
                    StandinReply::text("<menubrrs> num[9003]num  name[가]name <menubrrs> num[9004]num  name[나]name "));
    // With two matches the first, 9003, is loaded.
    b.회원정보_Load_PhoneT("0101");
    EXPECT_EQ(bodyTo("/program/SearchMember1Detail2.php"), account() + "&numt=9003");
    backend->script("/program/SearchMember1.php", StandinReply::text(""));
    backend->clearRequests();
    b.회원정보_Load_PhoneT("0100");
    // A blank answer is asked once more; the same twice finds nobody.
    EXPECT_EQ(paths(), QStringList(2, "/program/SearchMember1.php"));
    EXPECT_EQ(b.mCustNumT(), "");
}

class MemberCommands : public MemberPanel
{
protected:
    // Records the entry windows the commands open instead of showing them.
    FakeEntryWindows entry;
};

TEST_F(MemberCommands, BookingForTheMemberShown)
{
    openCleared();
    frmB예약관리& b = board();
    b.txtA[1]->setText("010-7841-1465");
    // CMD[12] looks the shown phone up, then opens an entry window in mode 0 with the digits,
    // veiled.
    QTest::mouseClick(b.CMD[12], Qt::LeftButton);
    ASSERT_EQ(entry.openings.size(), 1);
    EXPECT_EQ(entry.openings[0].mode, 0);
    EXPECT_EQ(entry.openings[0].phone, "01078411465");
    EXPECT_TRUE(entry.openings[0].veiled);
    EXPECT_EQ(b.mCustNumT(), "9001");
    EXPECT_EQ(backend->requestsTo("/program/SearchMember1.php").size(), 2);
    // The shadow cover is hidden again after the window opens.
    EXPECT_TRUE(b.picShadow->isHidden());

    b.txtA[1]->setText("010-0000-1111");
    // A phone that matches nobody opens nothing.
    QTest::mouseClick(b.CMD[12], Qt::LeftButton);
    EXPECT_EQ(entry.openings.size(), 1);
    backend->clearRequests();
    // With the phone box holding only its placeholder text, no lookup is sent.
    b.txtA[1]->setText(b.txtA[1]->toolTip());
    QTest::mouseClick(b.CMD[12], Qt::LeftButton);
    EXPECT_TRUE(paths().isEmpty());
}

TEST_F(MemberCommands, MemberEditWindow)
{
    openCleared();
    frmB예약관리& b = board();
    search("01055550000");
    // lblCMD[3] opens nothing for a customer who is no member, and opens mode 3 with the phone for
    // a loaded member.
    QTest::mouseClick(b.lblCMD[3], Qt::LeftButton);
    EXPECT_TRUE(entry.openings.isEmpty());
    search("01078411465");
    QTest::mouseClick(b.lblCMD[3], Qt::LeftButton);
    ASSERT_EQ(entry.openings.size(), 1);
    EXPECT_EQ(entry.openings[0].mode, 3);
    EXPECT_EQ(entry.openings[0].phone, "01078411465");
}

TEST_F(MemberCommands, RegisteringANewCustomer)
{
    openCleared();
    frmB예약관리& b = board();
    search("01055550000");
    // Saving a new customer without a name shows one information box and sends no registration.
    QTest::mouseClick(b.CMD[20], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"이름은 필수항목입니다!"});
    EXPECT_TRUE(backend->requestsTo("/program/RecommendPhoneShopMoveNoSMS.php").isEmpty());
    EXPECT_EQ(MessageBoxes().shown()[0].icon(), MsgStyle::Information);

    MessageBoxes().clear();
    search("01078411465");
    // A label set by hand to "신규 회원" makes the save register; the registered phone is refused with
    // a message, and the box is left holding the digits.
    b.lb직전예약->setText("신규 회원");
    b.txtA[0]->setText("새이름");
    b.txtA[1]->setText("010-7841-1465");
    QTest::mouseClick(b.CMD[20], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"이미 등록된 휴대번호입니다!"});
    EXPECT_EQ(b.txtA[1]->text(), "01078411465");

    MessageBoxes().clear();
    search("010-5555-0000");
    b.txtA[0]->setText("홍길순");
    QTest::mouseClick(b.CMD[20], Qt::LeftButton);
    EXPECT_TRUE(MessageBoxes().texts().isEmpty());
    // A new phone with a name registers, gets a number, turns the button to "수정" and then sends
    // one member edit.
    EXPECT_FALSE(b.mCustNumT().isEmpty());
    EXPECT_EQ(b.CMD[20]->caption(), "수정");
    EXPECT_EQ(b.txtA[0]->text(), "홍길순");
    EXPECT_EQ(backend->requestsTo("/program/MemberInfoEdit.php").size(), 1);
}

TEST_F(MemberCommands, AFailedRegistrationSavesNothing)
{
    openCleared();
    frmB예약관리& b = board();
    search("01066660000");
    b.txtA[0]->setText("홍길순");
    backend->script("/program/RecommendPhoneShopMoveNoSMS.php", StandinReply::text("실패"));
    QTest::mouseClick(b.CMD[20], Qt::LeftButton);
    // A failed registration is told and no member edit is sent.
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"준회원 등록에 실패했습니다!"});
    EXPECT_TRUE(backend->requestsTo("/program/MemberInfoEdit.php").isEmpty());
}

// A member whose name or memo holds the detail's own marks shows each field as stored, and 수정
// with nothing changed sends them back as stored: no field after a typed close is taken into it.
TEST_F(MemberCommands, TypedMarksShowAndSaveAsStored)
{
    const struct {
        // Each case puts into the stored name or memo text that closes and opens the detail's
        // fields, glued or spaced in different ways.
        const char* label;
        QString name, memo;
    } cases[] = {
        {"a name closing itself before the memo's opening", "김]namesmemo[", "창가 선호"},
        {"a name closing itself glued to a word", "]namesp[", "창가 선호"},
        {"a memo closing itself before the next field's opening", "김민수", "조용한 곳]memo careful[N"},
        {"a memo typing the level and the deny flag before itself again", "김민수", "]memo level[1]level deny[Y]deny memo["},
        {"a name typing a bracketed word pair before the second name", "]names x[y z]x name2[", "창가 선호"},
        {"a memo gluing the level's and its own openings to closings", "김민수", "]memolevel[]levelmemo[]memodeny[]denymemo["},
    };
    openCleared();
    frmB예약관리& b = board();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Edits the standin's first member, 9001, before each search.
        StandinRecord& member = backend.shop().members[0];
        ASSERT_EQ(member.value("num"), "9001");
        member.insert("name", c.name);
        member.insert("memo", c.memo);
        backend->clearRequests();
        search("01078411465");
        ASSERT_EQ(b.mCustNumT(), "9001");
        EXPECT_EQ(BoxValue(*b.txtA[0]), c.name);
        EXPECT_EQ(b.txtA[1]->text(), "010-7841-1465");
        EXPECT_EQ(BoxValue(*b.txtA2[0]), c.memo);
        EXPECT_EQ(b.picA[0]->tag(), "Y");
        // Copy of the record before the save, to compare the sent fields with.
        const StandinRecord stored = member;
        QTest::mouseClick(b.CMD[20], Qt::LeftButton);
        const QList<StandinRequest> saves = backend->requestsTo("/program/MemberInfoEdit.php");
        ASSERT_EQ(saves.size(), 1);
        EXPECT_EQ(saves[0].form().value("name"), c.name);
        // The memo is sent escaped, so it is decoded before the comparison.
        EXPECT_EQ(VmrDecodeAA(saves[0].form().value("memot")), c.memo);
        EXPECT_EQ(saves[0].form().value("careful"), "Y");
        EXPECT_EQ(saves[0].form().value("levelname"), stored.value("level"));
        EXPECT_EQ(saves[0].form().value("denyt"), stored.value("deny", "N"));
        EXPECT_EQ(saves[0].form().value("name2"), stored.value("name2"));
        // The save must leave the stored name and memo as they were.
        EXPECT_EQ(backend.shop().members[0].value("name"), c.name);
        EXPECT_EQ(backend.shop().members[0].value("memo"), c.memo);
    }
}

// The check that the phone is no member's could not ask: nothing is registered until it can.
TEST_F(MemberCommands, ALookupThatFailedRegistersNobody)
{
    openCleared();
    frmB예약관리& b = board();
    search("01066660000");
    b.txtA[0]->setText("홍길순");
    const QString lookup = "/program/SearchMember1DetailPhone.php";
    // A dropped lookup and one answered with status 500 both refuse the registration with the same
    // message.
    for (const StandinReply& reply : {StandinReply::drop(), StandinReply::text("name[]name", 500)}) {
        MessageBoxes().clear();
        backend->script(lookup, reply);
        QTest::mouseClick(b.CMD[20], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{"회원 여부를 확인하지 못했습니다!\r\n\r\n잠시 후 다시 등록해주세요."});
        EXPECT_TRUE(backend->requestsTo("/program/RecommendPhoneShopMoveNoSMS.php").isEmpty());
    }
    backend->clearScripts();
    MessageBoxes().clear();
    // With the scripts cleared, the lookup works and one registration is sent.
    QTest::mouseClick(b.CMD[20], Qt::LeftButton);
    EXPECT_TRUE(MessageBoxes().texts().isEmpty());
    EXPECT_EQ(backend->requestsTo("/program/RecommendPhoneShopMoveNoSMS.php").size(), 1);
}

// A member search or phone lookup that failed is no answer: the panel keeps the member it showed,
// staff are told (on a call's road the main log is), nothing opens and the save registers nobody
// from it. A search that works afterwards settles as ever.
TEST_F(MemberCommands, AFailedSearchKeepsThePanelAndRegistersNobody)
{
    const QString searchPath = "/program/SearchMember1.php";
    const QString registration = "/program/RecommendPhoneShopMoveNoSMS.php";
    const QString failed = "회원을 검색하지 못했습니다!\r\n\r\n잠시 후 다시 검색해주세요.";
    const QList<std::pair<QString, StandinReply>> replies{
        {"dropped", StandinReply::drop()},
        {"500", StandinReply::text(" totalcount[0]totalcount ", 500)},
        {"cut in a field", StandinReply::text(" totalcount[1]totalcount <menubrrs> num[9011]num  name[한주")},
    };
    openCleared();
    frmB예약관리& b = board();
    // The panel still shows member 9001 as the first search loaded it.
    const auto keptMember = [&] {
        EXPECT_EQ(b.mCustNumT(), "9001");
        EXPECT_EQ(b.txtA[0]->text(), "김민수");
        EXPECT_EQ(b.txtA[1]->text(), "010-7841-1465");
        EXPECT_NE(b.lb직전예약->text(), "신규 회원");
        EXPECT_EQ(b.CMD[20]->caption(), "수정");
    };
    int round = 0;
    for (const auto& [name, reply] : replies) {
        SCOPED_TRACE(name.toStdString());
        // Each round registers its own new customer.
        const QString newPhone = "0105555000" + QString::number(++round);
        backend->clearScripts();
        backend->clearRequests();
        // A working search first loads member 9001, then the failing reply is scripted for the
        // next one.
        search("01078411465");
        backend->script(searchPath, reply);
        MessageBoxes().clear();
        search(newPhone);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{failed});
        EXPECT_EQ(b.txtS[0]->text(), newPhone);
        keptMember();

        QTest::mouseClick(b.CMD[12], Qt::LeftButton);
        QTest::mouseClick(b.lblCMD[3], Qt::LeftButton);
        // CMD[12] and lblCMD[3] each add the failure message, three with the search's own.
        EXPECT_EQ(MessageBoxes().texts(), QStringList({failed, failed, failed}));
        EXPECT_TRUE(entry.openings.isEmpty());
        keptMember();

        // On a caller's road the panel shows the caller's number and no member, and says so.
        MessageBoxes().clear();
        b.txtS[0]->setText(newPhone);
        // On the caller's road there is no box: the failure goes to the main log with the number,
        // and the panel shows that number with no member.
        b.SearchCaller();
        EXPECT_TRUE(MessageBoxes().texts().isEmpty());
        EXPECT_EQ(LogEntries().filter("회원검색A() ... 회원 검색 실패 ... TEL:=" + newPhone).size(), 1);
        EXPECT_EQ(b.mCustNumT(), "");
        EXPECT_EQ(BoxValue(*b.txtA[0]), "");
        EXPECT_EQ(b.txtA[1]->text(), newPhone);
        EXPECT_EQ(BoxValue(*b.txtA2[0]), "");
        EXPECT_EQ(b.lb직전예약->text(), "회원을 검색하지 못했습니다!");

        QTest::mouseClick(b.CMD[12], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{failed});
        EXPECT_TRUE(entry.openings.isEmpty());
        // The booking command searched again with the new phone and failed again.
        EXPECT_EQ(bodyTo(searchPath), account() + "&textz=" + newPhone);

        QTest::mouseClick(b.CMD[20], Qt::LeftButton);
        // The save right after the failure sends no registration.
        EXPECT_TRUE(backend->requestsTo(registration).isEmpty());

        backend->clearScripts();
        search(newPhone);
        EXPECT_EQ(b.lb직전예약->text(), "신규 회원");
        EXPECT_EQ(b.CMD[20]->caption(), "저장");
        EXPECT_EQ(b.txtA[1]->text(), newPhone);
        // The search after the registration failed: staff are told once and the panel is not saved.
        b.txtA[0]->setText("홍길순");
        // The failure is scripted again after the registration: the registration is sent once, the
        // search that follows it fails with one box, and no member edit is sent.
        backend->script(searchPath, reply);
        backend->clearRequests();
        MessageBoxes().clear();
        QTest::mouseClick(b.CMD[20], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{failed});
        EXPECT_EQ(backend->requestsTo(registration).size(), 1);
        EXPECT_TRUE(backend->requestsTo("/program/MemberInfoEdit.php").isEmpty());
    }
}

// A reload after a save that fails keeps the panel as staff left it and says so.
TEST_F(MemberCommands, AFailedReloadAfterASaveKeepsThePanel)
{
    openCleared();
    frmB예약관리& b = board();
    search("01078411465");
    b.txtA[0]->setText("김민수2");
    b.txtA2[0]->setText("메모2");
    // The save goes through, but the detail reload after it is dropped.
    backend->script("/program/SearchMember1Detail2.php", StandinReply::drop());
    QTest::mouseClick(b.CMD[20], Qt::LeftButton);
    EXPECT_EQ(backend->requestsTo("/program/MemberInfoEdit.php").size(), 1);
    EXPECT_EQ(b.txtA[0]->text(), "김민수2");
    EXPECT_EQ(b.txtA[1]->text(), "010-7841-1465");
    EXPECT_EQ(b.txtA2[0]->text(), "메모2");
    EXPECT_EQ(b.mCustNumT(), "9001");
    // The boxes keep what staff typed, and the failure is told on the label, not in a box.
    EXPECT_EQ(b.lb직전예약->text(), "회원정보를 불러오지 못했습니다!");
    EXPECT_TRUE(MessageBoxes().texts().isEmpty());
}

TEST_F(MemberCommands, SavingAKnownMemberReloadsIt)
{
    openCleared();
    frmB예약관리& b = board();
    search("01078411465");
    b.txtA[0]->setText("김민수2");
    QTest::mouseClick(b.CMD[20], Qt::LeftButton);
    EXPECT_EQ(b.txtA[0]->text(), "김민수2");
    // A successful save reloads the details, a second detail request; a failed save sends no
    // reload.
    EXPECT_EQ(backend->requestsTo("/program/SearchMember1Detail2.php").size(), 2);
    backend->script("/program/MemberInfoEdit.php", StandinReply::text("실패"));
    QTest::mouseClick(b.CMD[20], Qt::LeftButton);
    EXPECT_EQ(backend->requestsTo("/program/SearchMember1Detail2.php").size(), 2);
}

TEST_F(MemberCommands, ListedBookingsOpenForMembersAndOthers)
{
    backend->script("/vbPHP/zzimorderload.php",
                    StandinReply::text("allcount[2]allcount <menubrrs> num[20001]num  regdatess[2024-05-07]regdatess  regdatess3[16:00]regdatess3 "
                                       " requestname[김민수]requestname  phone[010-7841-1465]phone  YN[Y]YN  table[A1;2]table  personcount[]personcount "
                                       "<menubrrs> num[20002]num  regdatess[2024-05-07]regdatess  regdatess3[17:00]regdatess3 "
                                       " requestname[모름]requestname  phone[010-0000-9999]phone  YN[Y]YN  table[A2;2]table  personcount[]personcount "));
    openCleared();
    frmB예약관리& b = board();
    // CMD[3] opens the list's first booking, 20001, in mode 1 with its phone as digits.
    QTest::mouseClick(b.CMD[3], Qt::LeftButton);
    ASSERT_EQ(entry.openings.size(), 1);
    EXPECT_EQ(entry.openings[0].mode, 1);
    EXPECT_EQ(entry.openings[0].bkNum, "20001");
    EXPECT_EQ(entry.openings[0].phone, "01078411465");
    // Moving the active cell to row 2 selects the booking for a caller who is no member, 20002,
    // opened by CMD[1].
    b.SPR[0]->SetActiveCell(3, 2);
    QTest::mouseClick(b.CMD[1], Qt::LeftButton);
    ASSERT_EQ(entry.openings.size(), 2);
    EXPECT_EQ(entry.openings[1].mode, 1);
    EXPECT_EQ(entry.openings[1].bkNum, "20002");
    EXPECT_EQ(entry.openings[1].phone, "01000009999");
}

} // namespace
