/*
 * Tests of how the reservation entry window opens and settles its customer. Each test opens the
 * fixture's window with `open()`, giving a mode, a reservation number and a phone. It then checks
 * two things: which backend paths were requested (in order, through `paths()` and `body()`), and
 * what the window's boxes, grids, panels and messages show. Several tests reopen the same window
 * to check that one opening's state does not carry into the next. Replies are scripted per path on
 * `backend`, and `MessageBoxes()` queues answers and records shown messages.
 */
#include "booking/entry_fixture.h"

#include "core/log.h"
#include "core/screen_values.h"
#include "customer/entry_member_side.h"
#include "platform/crlf_text_box.h"
#include "platform/panel_button.h"
#include "platform/picture_label.h"
#include "platform/placeholder_box.h"
#include "platform/spread_grid.h"
#include "platform/vb_color.h"
#include "platform/widget_look.h"
#include "server/server_globals.h"
#include "support/log_entries.h"
#include "support/seams.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

// Opening the entry window and settling its customer: the member search, the member's details
// and cars, the counters and the history.

namespace {

// Request paths of the member search, member detail, member cars and reservation history, compared
// with the ordered list from `paths()`.
const QString kSearch = "/program/SearchMember1.php";
const QString kDetail = "/program/SearchMember1Detail2.php";
const QString kCars = "/vbPHP/MemberCarLoad.php";
const QString kHistory = "/program/SearchZZimLoading.php";

// Grid cell properties are read from the grid's current cell, so the column and row are set first;
// the grid's current cell is left moved.
OleColor foreColorOf(SpreadGrid& grid, int col, int row)
{
    grid.SetCol(col);
    grid.SetRow(row);
    return grid.ForeColor();
}

// Same cell-selection pattern as `foreColorOf`, reading the italic flag instead of the colour.
bool italicOf(SpreadGrid& grid, int col, int row)
{
    grid.SetCol(col);
    grid.SetRow(row);
    return grid.FontItalic();
}

// Keeps an empty first item as an empty string, so expected lists start with "" where the combo
// has one.
QStringList comboItems(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    return items;
}

using EntryOpening = EntryWindowTest;

// A phone search finds member 9011, and that number keys the detail, car and history requests; the
// reservation state for 20105 is requested last.
TEST_F(EntryOpening, EditModeLoadsTheMemberItsCarsAndHistory)
{
    frmB예약_등록B& w = open(1, "20105", "01054787890");
    EXPECT_EQ(paths(), QStringList({kSearch, kDetail, kCars, kHistory, "/Admin/zzimstateload.php"}));
    EXPECT_EQ(body("/Admin/zzimstateload.php"), account() + "&zzimnum=20105");
    EXPECT_EQ(body(kSearch), account() + "&textz=01054787890");
    EXPECT_EQ(body(kDetail), account() + "&numt=9011");
    EXPECT_EQ(body(kCars), account() + "&numt=9011");
    EXPECT_EQ(body(kHistory), account() + "&numt=9011");
    QStringList log = LogEntries("_WinHttp");
    // With the `GetWinHttp` entries removed, each of the five requests leaves a call line and a
    // response line, giving ten entries; even indexes are the call lines.
    log.removeIf([](const QString& entry) { return entry.startsWith("GetWinHttp"); });
    ASSERT_EQ(log.size(), 10);
    // The first call line carries the full URL with the account query built by `account()`.
    EXPECT_TRUE(log[0].startsWith("회원검색A() ... " + backend->baseUrl() + kSearch + "?" + account()));
    EXPECT_TRUE(log[1].startsWith("회원검색A() ... ResponseStr:\r\n"));
    EXPECT_TRUE(log[2].startsWith("회원정보AB_NumT(1) ... "));
    EXPECT_TRUE(log[4].startsWith("회원정보AB_NumT(2) ... "));
    EXPECT_TRUE(log[6].startsWith("예약이력A() ... "));
    EXPECT_TRUE(log[8].startsWith("Load_예약데이터() ... "));

    EXPECT_EQ(w.m_MemNumT, "9011");
    EXPECT_EQ(w.m_MemLevelNumT, "2");
    EXPECT_EQ(w.m_CarCount, 4);
    EXPECT_EQ(w.m_Car[3][1], "78라1234");
    EXPECT_EQ(w.txtA[0]->text(), "한주원");
    EXPECT_EQ(w.txtA[1]->text(), "010-5478-7890");
    EXPECT_EQ(w.txt성함(), "한주원");
    // The phone box keeps the digits as searched, while the member boxes show them hyphenated:
    // 01054787890 becomes 010-5478-7890.
    EXPECT_EQ(w.txt연락처->text(), "01054787890");
    EXPECT_EQ(w.txtB[1]->text(), "010-5478-7890");
    EXPECT_EQ(w.txtB[1]->textColor(), QColor(0, 112, 192));
    EXPECT_EQ(w.txtB[2]->text(), "031-222-3333");
    // An empty third phone shows its hint text in light gray (224,224,224), unlike the blue of a
    // filled phone.
    EXPECT_EQ(w.txtB[4]->text(), "전화번호3 (필요시)");
    EXPECT_EQ(w.txtB[4]->textColor(), QColor(224, 224, 224));
    EXPECT_EQ(w.txtC[2]->text(), "56다7890");
    EXPECT_EQ(w.txtB[7]->text(), "56다7890");
    EXPECT_EQ(w.txtC[0]->textColor(), QColor(0, 112, 192));

    EXPECT_EQ(w.lb총예약수->text(), "4");
    EXPECT_TRUE(w.lb직전예약->text().startsWith("직전예약 - "));
    SpreadGrid& history = *w.SPR[1];
    ASSERT_EQ(history.MaxRows(), 4);
    EXPECT_EQ(history.GetText(1, 1), "20150");
    // This opening puts the active cell on row 2, column 4 rather than leaving it on the first
    // row.
    EXPECT_EQ(history.ActiveRow(), 2);
    EXPECT_EQ(history.ActiveCol(), 4);
    // A single match opens the member panel and hides the member list panel; the list still holds
    // that one row.
    EXPECT_FALSE(w.picFrame[1]->isHidden());
    EXPECT_TRUE(w.picFrame[0]->isHidden());
    EXPECT_EQ(w.SPR[0]->MaxRows(), 1);
    EXPECT_EQ(BoxValue(*w.txtS[0]), "");
}

// Mode 3 with a temporary member: `m_MemLevelNumT` is "9", both name boxes and the second name are
// filled, and the member panel is shown in edit mode.
TEST_F(EntryOpening, TheTemporaryMemberShowsItsSecondNameAndTheCautionFlag)
{
    frmB예약_등록B& w = open(3, "", "01052839724");
    EXPECT_EQ(w.txtA[0]->text(), "윤서아");
    EXPECT_EQ(w.txtB[0]->text(), "윤서아");
    EXPECT_EQ(w.m_MemName2T, "윤서아");
    EXPECT_EQ(w.m_MemLevelNumT, "9");
    EXPECT_EQ(w.picA[0]->tag(), "N");
    EXPECT_EQ(w.lbl회원모드->text(), "회원수정");
    EXPECT_FALSE(w.CMD[1]->isHidden());
    EXPECT_TRUE(w.picFrame[3]->isHidden());
    EXPECT_FALSE(w.picFrame[4]->isHidden());

    // Reopening in mode 0 with another member sets the caution flag to "Y", shown with `ImgBtn`
    // item 2; a click turns it to "N" and item 1.
    open(0, "", "01078411465");
    EXPECT_EQ(w.picA[0]->tag(), "Y");
    EXPECT_EQ(w.picA[0]->pixmap().toImage(), w.ImgBtn.Item(2).toImage());
    QTest::mouseClick(w.picA[0], Qt::LeftButton);
    EXPECT_EQ(w.picA[0]->tag(), "N");
    EXPECT_EQ(w.picA[0]->pixmap().toImage(), w.ImgBtn.Item(1).toImage());
}

TEST_F(EntryOpening, HistoryRowsTakeTheirLookAndTheActiveRowFollowsTheReservationInHand)
{
    // Builds one history record in the backend's format, each field written as name[value]name.
    auto record = [](const QString& num, const QString& state, const QString& tables) {
        return "zzim_num[" + num + "]zzim_num  zzim_regdate[2024-05-03 18:30]zzim_regdate  zzim_table[" + tables
               + "]zzim_table  zzim_state[" + state + "]zzim_state  zzim_person[]zzim_person ";
    };
    // Four records: cancelled, no-show, awaiting an answer with no table, and completed at two
    // tables.
    backend->script(kHistory, StandinReply::text(" totalcount[4]totalcount " + record("1", "접수취소", "A;1")
                                                 + record("2", "NOSHOW", "A;1") + record("3", "답변대기", "")
                                                 + record("4", "접수완료", "A;1;B1;2")));
    frmB예약_등록B& w = open(1, "77", "01054787890");
    SpreadGrid& grid = *w.SPR[1];
    ASSERT_EQ(grid.MaxRows(), 4);
    // Each state gets its own look: cancelled is gray and italic, no-show is magenta and italic,
    // awaiting is red and upright, completed is black.
    EXPECT_EQ(foreColorOf(grid, 13, 1), OleColor(VbRGB(170, 170, 170)));
    EXPECT_TRUE(italicOf(grid, 2, 1));
    EXPECT_EQ(foreColorOf(grid, 4, 2), OleColor(VbRGB(255, 0, 255)));
    EXPECT_TRUE(italicOf(grid, 4, 2));
    EXPECT_EQ(foreColorOf(grid, 5, 3), OleColor(VbRGB(255, 0, 0)));
    EXPECT_FALSE(italicOf(grid, 5, 3));
    EXPECT_EQ(foreColorOf(grid, 5, 4), OleColor(VbRGB(0, 0, 0)));
    // The table field alternates names and counts: "A;1;B1;2" keeps the names A and B1 and shows
    // "A B1".
    EXPECT_EQ(grid.GetText(5, 4), "A B1");
    EXPECT_EQ(w.lb예약취소->text(), "1");
    // Reservation 77 matches none of the records, and the active row ends on row 4; opening with
    // no reservation number puts it on row 1.
    EXPECT_EQ(grid.ActiveRow(), 4);

    open(1, "", "01054787890");
    EXPECT_EQ(w.SPR[1]->ActiveRow(), 1);
}

// Mode 0 with no phone: no request is made, focus goes to the search box, and only the member list
// panel is shown.
TEST_F(EntryOpening, NewReservationWithoutPhoneSendsNothing)
{
    frmB예약_등록B& w = open(0);
    EXPECT_TRUE(paths().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w.txtS[0]);
    EXPECT_TRUE(w.picFrame[3]->isHidden());
    EXPECT_TRUE(w.picFrame[4]->isHidden());
    EXPECT_FALSE(w.picFrame[0]->isHidden());
    EXPECT_EQ(w.lbl예약모드->text(), "예약등록");
}

// A phone with no member makes a new customer. The label shows "신규 회원" at 18 points in dark red,
// the phone is copied to the member phone box, and no detail request follows.
TEST_F(EntryOpening, NobodyFoundMakesANewCustomer)
{
    frmB예약_등록B& w = open(0, "", "01099998888");
    EXPECT_EQ(w.lb직전예약->text(), "신규 회원");
    EXPECT_EQ(w.lb직전예약->font().pointSize(), 18);
    EXPECT_EQ(ForeColorOf(*w.lb직전예약), QColor(175, 0, 14));
    EXPECT_EQ(w.m_ModeA, 0);
    EXPECT_EQ(w.txtA[1]->text(), "01099998888");
    EXPECT_EQ(BoxValue(*w.txtA[0]), "");
    EXPECT_EQ(QApplication::focusWidget(), w.txtS[0]);
    EXPECT_FALSE(paths().contains(kDetail));

    // The search button trims the text. A phone fills the phone box and sends focus to the name
    // box; any other text fills the name box and sends focus to the phone box.
    w.txtS[0]->setText(" 010-9999-8888 ");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    EXPECT_EQ(w.txtA[1]->text(), "010-9999-8888");
    EXPECT_EQ(QApplication::focusWidget(), w.txtA[0]);
    w.txtS[0]->setText("홍길동");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    EXPECT_EQ(w.txtA[0]->text(), "홍길동");
    EXPECT_EQ(QApplication::focusWidget(), w.txtA[1]);
}

// A name matching two members fills the list with its first row current and loads neither member;
// only the search request is made.
TEST_F(EntryOpening, SeveralMembersWaitForARowClick)
{
    frmB예약_등록B& w = open(0, "", "김민수");
    SpreadGrid& list = *w.SPR[0];
    ASSERT_EQ(list.MaxRows(), 2);
    EXPECT_EQ(list.Row(), 1);
    EXPECT_EQ(list.GetText(2, 1), "010-7841-1465");
    EXPECT_EQ(list.GetText(3, 2), "김민수");
    EXPECT_EQ(w.m_MemNumT, "");
    EXPECT_EQ(w.txtA[0]->text(), "");
    EXPECT_EQ(paths(), QStringList({kSearch}));

    backend->clearRequests();
    // Clicking a list row loads that member's detail, cars and history directly, without searching
    // again.
    list.Click(2, 2);
    EXPECT_EQ(paths(), QStringList({kDetail, kCars, kHistory}));
    EXPECT_EQ(body(kDetail), account() + "&numt=9021");
    EXPECT_EQ(w.m_MemNumT, "9021");
    EXPECT_EQ(w.txtA[1]->text(), "010-4709-1507");
    EXPECT_FALSE(w.picFrame[1]->isHidden());
}

// Enter in the search box runs the search. In the member panel, Enter on the last box wraps to the
// first and otherwise moves to the next box; in a memo it inserts CRLF and keeps focus.
TEST_F(EntryOpening, EnterSearchesMovesOnWrapsAndStaysInMemos)
{
    frmB예약_등록B& w = open(0);
    w.txtS[0]->setFocus();
    w.txtS[0]->setText("01054787890");
    QTest::keyClick(w.txtS[0], Qt::Key_Return);
    EXPECT_EQ(w.m_MemNumT, "9011");

    w.OpenMemberPanelB();
    w.txtB[7]->setFocus();
    QTest::keyClick(w.txtB[7], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtB[0]);
    w.txtB[2]->setFocus();
    QTest::keyClick(w.txtB[2], Qt::Key_Return);
    // Events are processed before the focus is checked, so any queued focus move has already
    // happened.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.txtB[3]);
    w.txtB2[0]->setFocus();
    w.txtB2[0]->setText("a");
    w.txtB2[0]->moveCursor(QTextCursor::End);
    QTest::keyClick(w.txtB2[0], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.txtB2[0]);
    EXPECT_EQ(w.txtB2[0]->text(), "a\r\n");
}

// After the search places focus, the same Enter must not move it further: typed keys land in the
// box the search chose.
TEST_F(EntryOpening, EnterInTheSearchBoxLeavesTheFocusWhereTheSearchPutIt)
{
    frmB예약_등록B& w = open(0);
    w.txtS[0]->setFocus();
    w.txtS[0]->setText("01099998888");
    QTest::keyClick(w.txtS[0], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.txtA[0]);
    QTest::keyClicks(QApplication::focusWidget(), "Kim");
    EXPECT_EQ(w.txtA[0]->text(), "Kim");
    EXPECT_EQ(w.txtA[1]->text(), "01099998888");

    w.txtS[0]->setFocus();
    w.txtS[0]->setText("Nobody");
    QTest::keyClick(w.txtS[0], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.txtA[1]);
    EXPECT_EQ(w.txtA[0]->text(), "Nobody");
}

// The member label toggles between the reservation and member panels without showing any message.
TEST_F(EntryOpening, TheMemberLabelSwitchesThePanelsButOpensNoBookingThatDidNotLoad)
{
    frmB예약_등록B& w = open(1, "20044", "01054787890");
    ASSERT_FALSE(w.picFrame[3]->isHidden());
    QTest::mouseClick(w.lblCMD, Qt::LeftButton);
    EXPECT_TRUE(w.picFrame[3]->isHidden());
    EXPECT_FALSE(w.picFrame[4]->isHidden());
    QTest::mouseClick(w.lblCMD, Qt::LeftButton);
    EXPECT_FALSE(w.picFrame[3]->isHidden());
    EXPECT_TRUE(w.picFrame[4]->isHidden());
    EXPECT_EQ(messages(), QStringList());

    // When the reservation state answers "실패", opening hides both panels. The label then shows a
    // reopen message instead of the reservation panel.
    backend->script("/Admin/zzimstateload.php", StandinReply::text("실패"));
    open(1, "20044", "01054787890");
    ASSERT_TRUE(w.picFrame[3]->isHidden());
    ASSERT_TRUE(w.picFrame[4]->isHidden());
    MessageBoxes().clear();
    QTest::mouseClick(w.lblCMD, Qt::LeftButton);
    EXPECT_TRUE(w.picFrame[3]->isHidden());
    EXPECT_EQ(messages(), QStringList{"예약정보를 불러오지 못했습니다!\r\n\r\n예약을 다시 열어주세요."});
}

// Ctrl+Enter inserts CRLF in the requests box and keeps focus; plain Enter moves focus away and
// leaves the text unchanged.
TEST_F(EntryOpening, CtrlEnterBreaksTheRequestsLineAndEnterMovesOn)
{
    frmB예약_등록B& w = open(0, "", "01054787890");
    ASSERT_FALSE(w.picFrame[3]->isHidden());
    w.txt요청사항Box->setFocus();
    w.txt요청사항Box->setText("a");
    w.txt요청사항Box->moveCursor(QTextCursor::End);
    QTest::keyClick(w.txt요청사항Box, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.txt요청사항Box);
    EXPECT_EQ(w.txt요청사항Box->text(), "a\r\n");
    QTest::keyClick(w.txt요청사항Box, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), w.txt요청사항Box);
    EXPECT_EQ(w.txt요청사항Box->text(), "a\r\n");
}

// A booking with no member opens in edit mode as itself, filled from the cached booking:
// tomorrow's date, guest name "손님", three adults and its staff name.
TEST_F(EntryOpening, ABookingOfNoMemberOpensAsItselfAndCanBeCancelledOrMarked)
{
    copyCache();
    gPersonType = "0";
    frmB예약_등록B& w = open(1, "20161", "01073302291");
    EXPECT_EQ(w.m_ModeA, 1);
    EXPECT_EQ(w.lbl예약모드->text(), "예약수정");
    EXPECT_TRUE(w.IsNewMember());
    EXPECT_FALSE(w.picFrame[3]->isHidden());
    EXPECT_EQ(w.예약일(), QDate::currentDate().addDays(1));
    EXPECT_EQ(w.txt성함(), "손님");
    EXPECT_EQ(w.txt인원_대인(), "3");
    EXPECT_EQ(w.txt매니저명->text(), "이서연");
    EXPECT_EQ(w.txt연락처->text(), "01073302291");

    // Searching another phone turns the window into a new reservation (mode 0).
    w.txtS[0]->setText("01099990000");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    EXPECT_EQ(w.m_ModeA, 0);
    EXPECT_EQ(w.lbl예약모드->text(), "예약등록");

    // Reads a booking's `YN` state from the backend's shop records; returns an empty string when
    // the number is absent.
    auto state = [this](const QString& num) {
        for (const StandinRecord& r : backend.shop().reservations)
            if (r.value("num") == num)
                return r.value("YN");
        return QString();
    };
    open(1, "20161", "01073302291");
    // The Yes answer is queued before the click, so the cancel confirmation is answered and the
    // booking is set to "X".
    MessageBoxes().answer(MsgResult::Yes);
    QTest::mouseClick(w.CMD2[1], Qt::LeftButton);
    EXPECT_EQ(state("20161"), "X");
    EXPECT_TRUE(w.isHidden());
    open(1, "20160", "01061207788");
    // No answer is queued here; the mark button sets the booking to "noshow" and hides the window.
    QTest::mouseClick(w.CMD2[2], Qt::LeftButton);
    EXPECT_EQ(state("20160"), "noshow");
    EXPECT_TRUE(w.isHidden());
}

// An opening search that failed leaves its task to staff's next search: that one still opens the
// booking of no member as itself, and the searches after it are plain searches again.
TEST_F(EntryOpening, AFailedOpeningSearchIsLeftToTheNextOne)
{
    copyCache();
    // Dropping the search connection makes the opening search fail. It shows the retry message,
    // leaves mode 1 with the reservation panel hidden, and keeps the phone in the search box.
    backend->script("/program/SearchMember1.php", StandinReply::drop());
    frmB예약_등록B& w = open(1, "20161", "01073302291");
    EXPECT_EQ(messages(), QStringList{"회원을 검색하지 못했습니다!\r\n\r\n잠시 후 다시 검색해주세요."});
    EXPECT_EQ(w.m_ModeA, 1);
    EXPECT_TRUE(w.picFrame[3]->isHidden());
    EXPECT_EQ(w.txtS[0]->text(), "01073302291");

    backend->clearScripts();
    // With replies restored, pressing search with the kept phone completes the opening: the
    // memberless booking opens as itself, still in mode 1.
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    EXPECT_EQ(w.m_ModeA, 1);
    EXPECT_TRUE(w.IsNewMember());
    EXPECT_FALSE(w.picFrame[3]->isHidden());
    EXPECT_EQ(w.txt성함(), "손님");

    w.txtS[0]->setText("01099990000");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    EXPECT_EQ(w.m_ModeA, 0);
}

// A search staff typed that failed keeps its text for another try, but the next opening (for
// another table) starts with an empty search: a phone typed there is searched alone and finds its
// member.
TEST_F(EntryOpening, AFailedSearchsTextDoesNotReachTheNextOpening)
{
    frmB예약_등록B& w = open(0);
    backend->script(kSearch, StandinReply::drop());
    w.txtS[0]->setText("김");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    EXPECT_EQ(w.txtS[0]->text(), "김");
    backend->clearScripts();
    // Closing by the close label ends this opening; the next `open()` targets table A2 as its
    // fifth argument.
    QTest::mouseClick(w.lblTerminate, Qt::LeftButton);

    open(0, "", "", "", "A2");
    // `BoxValue` reads the box's value, which is empty even though the box shows its hint text
    // "번호를 입력하세요".
    EXPECT_EQ(BoxValue(*w.txtS[0]), "");
    backend->clearRequests();
    QTest::keyClicks(w.txtS[0], "01054787890");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    EXPECT_EQ(body(kSearch), account() + "&textz=01054787890");
    EXPECT_EQ(w.m_MemNumT, "9011");
    EXPECT_FALSE(w.IsNewMember());
}

// Captions are collected from the reservation panel's direct child labels by text. Each row's
// caption must share its box's top edge and end left of the box.
TEST_F(EntryOpening, TheReservationPanelsRowsCarryTheirCaptions)
{
    frmB예약_등록B& w = window();
    QHash<QString, QRect> captions;
    for (const QLabel* label : w.picFrame[3]->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        captions.insert(label->text(), label->geometry());
    const QList<std::pair<QString, QWidget*>> rows{{"예약", w.예약일Box}, {"종료", w.종료일Box},
                                                   {"테이블", w.cob좌석Box[0]}, {"연락처", w.txt연락처},
                                                   {"모임명", w.txt모임명Box}, {"요청사항", w.txt요청사항Box},
                                                   {"접수직원", w.txt매니저명}, {"차량", w.txtC[0]}};
    for (const auto& [caption, box] : rows) {
        ASSERT_TRUE(captions.contains(caption)) << caption.toStdString();
        EXPECT_EQ(captions[caption].top(), box->y()) << caption.toStdString();
        EXPECT_LT(captions[caption].right(), box->x()) << caption.toStdString();
    }
}

// These fields are set directly instead of through `open()`, so the modal show starts from a plain
// new reservation.
TEST_F(EntryOpening, TheCloseLabelEndsTheModalShowAfterATenthOfASecond)
{
    frmB예약_등록B& w = window();
    w.m_FirstActivated = true;
    w.m_ModeA = 0;
    w.m_CustPhoneT.clear();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, &w, [&] { QTest::mouseClick(w.lblTerminate, Qt::LeftButton); });
    ShowFormModal(w);
    // The close takes effect only after at least 100 ms. The window is then hidden but still
    // loaded and still registered as the open reservation entry.
    EXPECT_GE(clock.elapsed(), 100);
    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(IsFormLoaded(frmB예약_등록B::FormName()));
    EXPECT_EQ(OpenReservationEntry(), static_cast<const ReservationEntryView*>(&w));
}

// A second opening resets fields, tags, grids and button states without requesting anything, and
// the form's load runs only once.
TEST_F(EntryOpening, ASecondOpeningResetsWithoutLoadingAgain)
{
    frmB예약_등록B& w = open(1, "20105", "01054787890");
    w.txt모임명Box->setText("모임");
    SetWidgetTag(*w.txt모임명Box, "모임");
    w.txt인원Box[2]->setText("4");
    w.cob좌석Box[2]->setCurrentIndex(2);
    w.CMD[4]->setEnabled(false);
    backend->clearRequests();

    open(0);
    EXPECT_TRUE(paths().isEmpty());
    EXPECT_EQ(w.m_CurBkNumT, "");
    EXPECT_EQ(w.txt모임명(), "");
    EXPECT_EQ(WidgetTag(*w.txt모임명Box), "");
    EXPECT_EQ(w.txt인원(2), "");
    EXPECT_EQ(w.cob좌석(2), "");
    EXPECT_EQ(w.SPR[0]->MaxRows(), 0);
    EXPECT_EQ(w.SPR[1]->MaxRows(), 0);
    EXPECT_EQ(w.txtA[0]->text(), "");
    EXPECT_EQ(w.m_MemNumT, "");
    EXPECT_TRUE(w.CMD[4]->isEnabled());
    const QStringList loads = LogEntries().filter("Form_Load");
    EXPECT_EQ(loads.size(), 1);
}

// Lists are rebuilt from the globals on each opening: seats, staff button captions, hours and
// person type.
TEST_F(EntryOpening, ListsFollowTheCurrentSettings)
{
    frmB예약_등록B& w = open(0);
    EXPECT_EQ(comboItems(*w.cob좌석Box[5]), QStringList({"", "A1", "A2", "B1", "룸2"}));
    EXPECT_EQ(w.CMD3[2]->caption(), "정하늘 & 팀장");
    EXPECT_EQ(w.CMD3[3]->caption(), "");
    EXPECT_FALSE(w.pic총인원->isHidden());

    // With hours 9 to 22, the start box lists 9시 to 21시 (13 items, item 12 is 21시). The end box
    // lists 24 hours starting at 09시: item 15 is 9+15=24, shown as 00시, and item 23 is 08시. Person
    // type "2" hides the total box and shows the adult/child one.
    gSeat = {{"9", "C1", ""}};
    gStaff = {"박"};
    gSchHour = {9, 22};
    gPersonType = "2";
    open(0);
    EXPECT_EQ(comboItems(*w.cob좌석Box[0]), QStringList({"", "C1"}));
    EXPECT_EQ(w.CMD3[0]->caption(), "박");
    EXPECT_EQ(w.CMD3[1]->caption(), "");
    EXPECT_EQ(w.예약시Box->count(), 13);
    EXPECT_EQ(w.예약시Box->itemText(12), "21시");
    EXPECT_EQ(w.종료시Box->count(), 24);
    EXPECT_EQ(w.종료시Box->itemText(0), "09시");
    EXPECT_EQ(w.종료시Box->itemText(15), "00시");
    EXPECT_EQ(w.종료시Box->itemText(23), "08시");
    EXPECT_TRUE(w.pic총인원->isHidden());
    EXPECT_FALSE(w.pic대소->isHidden());
}

// The frameless window is 740×690. Panel masks decide which points belong to the panel: (300,20)
// lies outside the member panel's mask, (200,20) inside.
TEST_F(EntryOpening, LayoutAndSkin)
{
    frmB예약_등록B& w = window();
    EXPECT_EQ(w.size(), QSize(740, 690));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.picFrame[1]->geometry(), QRect(24, 359, 340, 260));
    EXPECT_EQ(w.picFrame[3]->geometry(), QRect(375, 20, 340, 600));
    EXPECT_FALSE(w.picFrame[4]->mask().contains(QPoint(300, 20)));
    EXPECT_TRUE(w.picFrame[4]->mask().contains(QPoint(200, 20)));
    EXPECT_TRUE(w.picFrame[3]->mask().contains(QPoint(300, 60)));
    EXPECT_EQ(w.pic총인원->pos(), QPoint(103, 83));
    EXPECT_EQ(w.pic대소->pos(), QPoint(103, 83));
    EXPECT_EQ(w.txt인원_총인원Box->geometry(), QRect(150, 2, 55, 32));
    EXPECT_EQ(w.CMD[4]->faceColor(), QColor(0, 141, 238));
    EXPECT_EQ(w.CMD2[0]->textColor(), QColor(0, 112, 192));
    EXPECT_EQ(w.CMD2[5]->textColor(), QColor(192, 192, 192));
    EXPECT_EQ(w.CMD3[7]->faceColor(), QColor(128, 128, 128));
    EXPECT_EQ(w.CMD3[7]->corner(), 3);
    EXPECT_EQ(w.ImgBtn.Count(), 4);
    EXPECT_EQ(BackColorOf(*w.txtA[0]), QColor(242, 242, 242));
    EXPECT_EQ(w.txtS[0]->text(), "번호를 입력하세요");
}

// Column 0's header is always listed, and other headers only when their column is visible.
TEST_F(EntryOpening, GridColumnsAndTheirHeaderPaint)
{
    frmB예약_등록B& w = window();
    SpreadGrid& list = *w.SPR[0];
    SpreadGrid& history = *w.SPR[1];
    EXPECT_EQ(list.MaxCols(), 6);
    EXPECT_EQ(history.MaxCols(), 13);
    auto shown = [](SpreadGrid& grid) {
        QStringList headers;
        for (int c = 0; c <= grid.MaxCols(); ++c) {
            grid.SetCol(c);
            grid.SetRow(-1);
            if (c == 0 || !grid.ColHidden())
                headers.append(grid.GetText(c, 0));
        }
        return headers;
    };
    EXPECT_EQ(shown(list), QStringList({"NO", "휴대폰", "이름"}));
    EXPECT_EQ(shown(history), QStringList({"", "예약일시", "모임명", "좌석", "인원"}));
    // Column widths are kept in twips, 15 per pixel: 200 px is 3000.
    EXPECT_EQ(list.ColWidth(2), 200 * 15);
    EXPECT_EQ(history.ColWidth(12), 100 * 15);

    w.show();
    const QImage shot = list.grab().toImage();
    // Once shown, the list's header area paints light blue at (5,5).
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(232, 246, 255));
}

// The skin folder gets only the second to fourth pictures, so the picture list holds three. Its
// first item is the file that would otherwise be second.
TEST_F(EntryOpening, APictureListWithoutItsFirstFileMovesTheOthersUp)
{
    const QString skin = program.file("skin");
    QDir().mkpath(skin);
    for (const char* name : {"btnD02.gif", "btnD03.gif", "btnD04.gif"})
        QFile::copy(gSkinPath + "/" + name, skin + "/" + QString(name));
    const QImage second(gSkinPath + "/btnD02.gif");
    gSkinPath = skin;
    frmB예약_등록B& w = window();
    EXPECT_EQ(w.ImgBtn.Count(), 3);
    // The expected image is converted to the list item's pixel format so the comparison is by
    // pixels alone.
    EXPECT_EQ(w.ImgBtn.Item(1).toImage(), second.convertToFormat(w.ImgBtn.Item(1).toImage().format()));
}

} // namespace
