/*
 * Tests the reservation entry window's inputs against scripted backend replies. Covered here: the
 * party, table and time-label formats, the end time computed from the start combos, digit-only and
 * phone-formatting boxes, placeholder looks on focus, loading a reservation into inputs and their
 * tags, history-row clicks and the defaults of a new reservation. Each test opens the window
 * through the fixture, scripts answers for the load and history paths, then checks widget values,
 * tags, recorded requests and message texts. The globals that a test changes, such as gPersonType
 * or gSchHour, take effect at the next open().
 */
#include "booking/entry_fixture.h"

#include "core/converters.h"
#include "platform/clock.h"
#include "platform/crlf_text_box.h"
#include "platform/panel_button.h"
#include "platform/placeholder_box.h"
#include "platform/spread_grid.h"
#include "platform/widget_look.h"
#include "server/reservation_entry_formats.h"
#include "server/server_globals.h"
#include "support/seams.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTest>
#include <QTimer>

// The reservation panel's inputs: formats, end time, defaults, loading a reservation and the
// history clicks.

namespace {

const QString kLoad = "/Admin/zzimstateload.php";
const QString kHistory = "/program/SearchZZimLoading.php";
const QString kMemberPhone = "01054787890";

// Builds a load reply in the name[value]name form. The memo carries the "!줄바꿈!" marker, which
// loading turns into "\r\n", as the memo check in the loading test shows.
QString loadAnswer(const QString& day, const QString& time, const QString& end, const QString& block,
                   const QString& tables)
{
    return " day[" + day + "]day  time[" + time + "]time  finishscheduleTime[" + end
           + "]finishscheduleTime  requestname[홍길동]requestname  personcount[" + block + "]personcount  table["
           + tables + "]table  requestoz[모임]requestoz  memo[a!줄바꿈!b]memo  zzim_managername[김민준]zzim_managername ";
}

// One history row. Only the number, start and state vary; the table is always "A1;2".
QString historyRow(const QString& num, const QString& start, const QString& state)
{
    return "zzim_num[" + num + "]zzim_num  zzim_regdate[" + start + "]zzim_regdate  zzim_table[A1;2]zzim_table "
           " zzim_state[" + state + "]zzim_state  zzim_person[]zzim_person ";
}

using EntryInputs = EntryWindowTest;

TEST_F(EntryInputs, FormatsOfTheWindowsInputs)
{
    struct Case {
        QString scheme;
        QString block;
        QString code;
        int total;
    };
    // Scheme "0" keeps the typed "05" in the block but codes a total of 5. In scheme "1" an empty
    // female box stays empty in the block but counts as 0 in the code. Scheme "2" adds 3 + 1 = 4.
    // The unknown scheme "9" gives empty strings and 0.
    const QList<Case> cases{{"0", "<persontype>0</persontype><totalcount>05</totalcount>", "T;5", 5},
                            {"1", "<persontype>1</persontype><sexmale>2</sexmale><sexfemale></sexfemale>", "M;2;F;0", 2},
                            {"2", "<persontype>2</persontype><big>3</big><small>1</small>", "B;3;S;1", 4},
                            {"9", "", "", 0}};
    for (const Case& c : cases) {
        gPersonType = c.scheme;
        frmB예약_등록B& w = open(0);
        w.txt인원_총인원Box->setText("05");
        w.txt인원_남성Box->setText("2");
        w.txt인원_여성Box->setText("");
        w.txt인원_대인Box->setText("3");
        w.txt인원_소인Box->setText("1");
        EXPECT_EQ(PartyBlockOf(w), c.block) << c.scheme.toStdString();
        EXPECT_EQ(PartyCodeOfWindow(w).code, c.code) << c.scheme.toStdString();
        EXPECT_EQ(PartyCodeOfWindow(w).total, c.total) << c.scheme.toStdString();
    }

    frmB예약_등록B& w = window();
    w.cob좌석Box[0]->setCurrentText("A1");
    w.txt인원Box[0]->setText("2");
    w.txt인원Box[1]->setText("3");
    w.cob좌석Box[2]->setCurrentText("B1");
    // Only rows with a table are listed. Row 1 has the count 3 but no table, so it is skipped. Row
    // 2 has B1 with an empty count, so it is written as 0.
    EXPECT_EQ(TableListOf(w), "A1;2;B1;0");

    // Hours 0–11 take the morning prefix and 12–23 the afternoon one, with 12 shown as 0 and 23 as
    // 11. Hours 24 and -1 lose the prefix and the hour, leaving " 30분".
    const QList<std::pair<int, QString>> labels{
        {0, "오전 0시 30분"}, {11, "오전 11시 30분"}, {12, "오후 0시 30분"}, {23, "오후 11시 30분"}, {24, " 30분"}, {-1, " 30분"}};
    for (const auto& [hour, label] : labels)
        EXPECT_EQ(TimeLabel(hour, "30분"), label) << hour;
}

TEST_F(EntryInputs, TheEndFollowsTheStartCombos)
{
    frmB예약_등록B& w = open(0);
    struct Case {
        int length;
        QString hour;
        QString minute;
        QString endHour;
        QString endMinute;
    };
    // End = start + gRequireTime. Traces: 20:40 + 90 gives 22:10, and 21:30 + 120 gives 23:30. The
    // 45-minute case reaches 11:05 but is expected as 11시 00분.
    const QList<Case> cases{{90, "20시", "40분", "22시", "10분"},
                            {120, "21시", "30분", "23시", "30분"},
                            {45, "10시", "20분", "11시", "00분"},
                            {60, "18시", "30분", "19시", "30분"}};
    w.종료시Box->setCurrentText("22시");
    for (const Case& c : cases) {
        gRequireTime = c.length;
        w.예약분Box->setCurrentText(c.minute);
        w.예약시Box->setCurrentText(c.hour);
        EXPECT_EQ(w.종료시(), c.endHour) << c.hour.toStdString() << c.length;
        EXPECT_EQ(w.종료분(), c.endMinute) << c.hour.toStdString() << c.length;
    }
}

// window() alone creates the window without open()'s activation. Changing the start hour here is
// expected to leave the end hour unchanged.
TEST_F(EntryInputs, TheFirstOpeningsSetUpLeavesTheEndAlone)
{
    frmB예약_등록B& w = window();
    w.종료시Box->setCurrentText("13시");
    w.예약시Box->setCurrentText("18시");
    EXPECT_EQ(w.종료시(), "13시");
}

TEST_F(EntryInputs, PartySizeBoxesTakeDigitsOnly)
{
    frmB예약_등록B& w = open(0);
    QLineEdit& box = *w.txt인원_총인원Box;
    box.setFocus();
    // Letters, the dash, the dot and the space are dropped, so only "12" remains. Return is then
    // expected to move focus away.
    QTest::keyClicks(&box, "1a-. 2");
    EXPECT_EQ(box.text(), "12");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "1");
    box.home(false);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), "");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), &box);
}

TEST_F(EntryInputs, PhoneBoxesTakeDigitsAndAPhoneThatIsNoneRegistersNothing)
{
    copyCache();
    // A search for "Nobody" leads to the new-member state. In that state both mobile boxes are
    // read-only and ignore typing, so a save only shows the mobile-required message and sends
    // neither request.
    frmB예약_등록B& w = open(0, "", "", QDate::currentDate().addDays(3).toString("yyyy-MM-dd") + " 18:30:00", "A1");
    w.txtS[0]->setText("Nobody");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    ASSERT_TRUE(w.IsNewMember());
    for (PlaceholderBox* mobile : {w.txtA[1], w.txtB[1]}) {
        EXPECT_TRUE(mobile->isReadOnly());
        mobile->setFocus();
        QTest::keyClicks(mobile, "1234");
        EXPECT_EQ(mobile->text(), "");
    }
    w.txt인원_총인원Box->setText("2");
    backend->clearRequests();
    MessageBoxes().clear();
    QTest::mouseClick(w.CMD[4], Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{"휴대번호는 필수항목입니다!"});
    EXPECT_TRUE(backend->requestsTo("/program/RecommendPhoneShopMoveNoSMS.php").isEmpty());
    EXPECT_TRUE(backend->requestsTo("/vbPHP/zzimorder.php").isEmpty());

    w.txt연락처->setFocus();
    // While the box has focus it keeps bare digits; it gets hyphens once focus leaves.
    QTest::keyClicks(w.txt연락처, "010-1234-5678x");
    EXPECT_EQ(w.txt연락처->text(), "01012345678");
    w.txt성함Box->setFocus();
    EXPECT_EQ(w.txt연락처->text(), "010-1234-5678");
}

TEST_F(EntryInputs, TheFirstOpeningShowsTheSuggestedEndDay)
{
    const QDate day = QDate::currentDate().addDays(3);
    frmB예약_등록B& w = open(0, "", kMemberPhone, day.toString("yyyy-MM-dd") + " 18:30:00", "A1");
    // The end stays on the start day, and 18:30 + 90 minutes gives 20시.
    EXPECT_EQ(w.종료일(), day);
    EXPECT_EQ(w.종료시(), "20시");
}

TEST_F(EntryInputs, FocusLooksOfTheBoxes)
{
    frmB예약_등록B& w = open(0);
    struct Case {
        PlaceholderBox* box;
        QString typed;
        QString left;
        QColor color;
    };
    w.OpenMemberPanelB();
    const QColor blue(0, 112, 192);
    // A focused box shows empty text. On leaving, an empty box shows its placeholder in that
    // case's color, while typed text, even "  ", is kept. The empty txtA[1] shows no placeholder.
    const QList<Case> cases{{w.txtS[0], "", "번호를 입력하세요", QColor(224, 224, 224)},
                            {w.txtA[0], "", "이름 입력", QColor(122, 122, 122)},
                            {w.txtA[1], "", "", QColor(37, 103, 182)},
                            {w.txtB[1], "010", "010", blue},
                            {w.txtB[0], "", "이름을 입력하세요", QColor(224, 224, 224)},
                            {w.txtB[2], "  ", "  ", Qt::black}};
    for (const Case& c : cases) {
        c.box->setFocus();
        EXPECT_EQ(c.box->text(), "") << c.left.toStdString();
        c.box->setText(c.typed);
        w.txt매니저명->setFocus();
        EXPECT_EQ(c.box->text(), c.left);
        EXPECT_EQ(c.box->textColor(), c.color) << c.left.toStdString();
    }
    w.txtS[0]->setFocus();
    w.txtS[0]->setText("123");
    w.txt매니저명->setFocus();
    EXPECT_EQ(w.txtS[0]->textColor(), QColor(Qt::black));

    // The memo box turns yellow while focused. Left empty, it gets its gray placeholder back.
    w.txtB2[0]->setFocus();
    EXPECT_EQ(BackColorOf(*w.txtB2[0]), QColor(255, 255, 192));
    w.txt매니저명->setFocus();
    EXPECT_EQ(w.txtB2[0]->text(), "고객회사 / 직함 / 특징등 메모 입력");
    EXPECT_EQ(ForeColorOf(*w.txtB2[0]), QColor(224, 224, 224));
    w.txtA2[0]->setFocus();
    w.txt매니저명->setFocus();
    EXPECT_EQ(BackColorOf(*w.txtA2[0]), QColor(242, 242, 242));
    EXPECT_EQ(ForeColorOf(*w.txtA2[0]), blue);
}

TEST_F(EntryInputs, LoadingAReservationFillsEveryInputAndItsTag)
{
    // Opening hours start at 9, so a 9 o'clock start must appear as "09시" with the tag "09".
    gSchHour = {9, 22};
    gPersonType = "1";
    backend->script(kLoad, StandinReply::text(loadAnswer("2024-05-03", "오전 9시 00분", "2024-05-03 19:30:00",
                                                         "<persontype>1</persontype><sexmale>02</sexmale><sexfemale></sexfemale>",
                                                         "A1;2;B1;0;A2;1;B1;1;룸2;1;A1;1;A2;5")));
    frmB예약_등록B& w = open(1, "20105", kMemberPhone);
    EXPECT_EQ(w.예약일(), QDate(2024, 5, 3));
    EXPECT_EQ(WidgetTag(*w.예약일Box), "2024-05-03");
    EXPECT_EQ(w.예약시(), "09시");
    EXPECT_EQ(WidgetTag(*w.예약시Box), "09");
    EXPECT_EQ(w.예약분(), "00분");
    EXPECT_EQ(WidgetTag(*w.예약분Box), "00분");
    EXPECT_EQ(w.종료시(), "19시");
    EXPECT_EQ(WidgetTag(*w.종료시Box), "19");
    EXPECT_EQ(w.종료분(), "30분");
    EXPECT_EQ(WidgetTag(*w.종료분Box), "30");
    EXPECT_EQ(w.txt인원_남성(), "2");
    EXPECT_EQ(WidgetTag(*w.txt인원_남성Box), "2");
    EXPECT_EQ(w.txt인원_여성(), "0");
    EXPECT_EQ(w.cob좌석(5), "A1");
    EXPECT_EQ(w.txt인원(5), "1");
    EXPECT_EQ(w.txt인원(1), "");
    // The first table combo keeps the whole raw list as its tag. The pairs fill rows in order:
    // pair 1 is B1 with 0, shown as an empty count, and pair 5 is A1 with 1.
    EXPECT_EQ(WidgetTag(*w.cob좌석Box[0]), "A1;2;B1;0;A2;1;B1;1;룸2;1;A1;1;A2;5");
    EXPECT_EQ(w.txt요청사항(), "a\r\nb");
    EXPECT_EQ(w.txt요청사항Box->tag(), "a\r\nb");
    EXPECT_EQ(w.txt성함(), "홍길동");
    EXPECT_EQ(WidgetTag(*w.txt매니저명), "김민준");
    EXPECT_FALSE(w.picFrame[3]->isHidden());

    // An afternoon hour of 0 loads as 12시. An empty party block loads as a total of "0".
    backend->script(kLoad, StandinReply::text(loadAnswer("2024-05-03", "오후 0시 30분", "2024-05-03 19:30:00", "", "")));
    open(1, "20105", kMemberPhone);
    EXPECT_EQ(w.예약시(), "12시");
    EXPECT_EQ(WidgetTag(*w.예약시Box), "12");
    EXPECT_EQ(w.txt인원_총인원(), "0");

    backend->script(kLoad, StandinReply::text(loadAnswer("2024-05-03", "오후 11시 50분", "2024-05-03 19:30:00", "", "")));
    // A start hour changed by hand is overwritten by the loaded 23시, and the tag is updated with
    // it.
    w.예약시Box->setCurrentText("15시");
    open(1, "20105", kMemberPhone);
    EXPECT_EQ(WidgetTag(*w.예약시Box), "23");
    EXPECT_EQ(w.예약시(), "23시");
    EXPECT_EQ(w.예약분(), "50분");

    // A failed load hides both frames and shows the reopen message. The name box keeps its text
    // but its tag is cleared.
    backend->script(kLoad, StandinReply::text("실패"));
    MessageBoxes().clear();
    open(1, "20105", kMemberPhone);
    EXPECT_TRUE(w.picFrame[3]->isHidden());
    EXPECT_TRUE(w.picFrame[4]->isHidden());
    EXPECT_EQ(messages(), QStringList{"예약정보를 불러오지 못했습니다!\r\n\r\n예약을 다시 열어주세요."});
    EXPECT_EQ(w.txt성함(), "한주원");
    EXPECT_EQ(WidgetTag(*w.txt성함Box), "");
}

TEST_F(EntryInputs, AStoredReservationLoadsWithEveryInputEqualToItsTag)
{
    gPersonType = "1";
    // Reservation 20044 is not scripted. The test only checks that every loaded input equals its
    // tag and that the table list comes back as "룸2;4".
    frmB예약_등록B& w = open(1, "20044", kMemberPhone);
    EXPECT_EQ(w.예약일Box->date().toString("yyyy-MM-dd"), WidgetTag(*w.예약일Box));
    EXPECT_EQ(ToLong(w.예약시()), ToLong(WidgetTag(*w.예약시Box)));
    EXPECT_EQ(w.예약분(), WidgetTag(*w.예약분Box));
    EXPECT_EQ(w.종료일Box->date().toString("yyyy-MM-dd"), WidgetTag(*w.종료일Box));
    EXPECT_EQ(ToLong(w.종료시()), ToLong(WidgetTag(*w.종료시Box)));
    EXPECT_EQ(ToLong(w.종료분()), ToLong(WidgetTag(*w.종료분Box)));
    EXPECT_EQ(TableListOf(w), WidgetTag(*w.cob좌석Box[0]));
    EXPECT_EQ(TableListOf(w), "룸2;4");
    EXPECT_EQ(w.txt인원_남성(), WidgetTag(*w.txt인원_남성Box));
    EXPECT_EQ(w.txt인원_여성(), "2");
    EXPECT_EQ(w.txt요청사항(), w.txt요청사항Box->tag());
    EXPECT_EQ(w.txt요청사항(), "알레르기: 땅콩 ＆ 새우");
}

TEST_F(EntryInputs, HistoryClicksDecideTheSaveButtonAndLoadThatReservation)
{
    // The clock is fixed at 2024-05-03 15:00. Expected save button states: row 1 (the day before,
    // done) off, row 2 (today, waiting) on, rows 3 and 4 (cancel and no-show states) off, row 5
    // (future, done) on.
    ScopedFakeClock clock(QDateTime(QDate(2024, 5, 3), QTime(15, 0)));
    backend->script(kHistory, StandinReply::text(historyRow("1", "2024-05-02 18:00", "접수완료")
                                                 + historyRow("2", "2024-05-03 11:00", "답변대기")
                                                 + historyRow("3", "2024-05-10 11:00", "접수취소")
                                                 + historyRow("4", "2024-05-10 11:00", "NOSHOW")
                                                 + historyRow("5", "2024-05-11 11:00", "접수완료")
                                                 + historyRow("6", "not a date", "답변대기")));
    backend->script(kLoad, StandinReply::text(loadAnswer("2024-05-03", "오후 6시 00분", "2024-05-03 19:30:00", "",
                                                         "A1;2;B1;3")));
    frmB예약_등록B& w = open(0, "", kMemberPhone);
    backend->clearRequests();
    const QList<std::pair<int, bool>> clicks{{1, false}, {2, true}, {3, false}, {4, false}, {5, true}};
    for (const auto& [row, enabled] : clicks) {
        w.SPR[1]->Click(2, row);
        EXPECT_EQ(w.CMD[4]->isEnabled(), enabled) << row;
        EXPECT_EQ(w.m_CurBkNumT, QString::number(row));
        // Each click sends exactly one load, so click n is the (n-1)-th request to the load path.
        // Each body carries the account and the clicked row's number.
        EXPECT_EQ(body(kLoad, row - 1), account() + "&zzimnum=" + QString::number(row));
    }
    // Loading from history keeps the window in mode 0. The reply's "B1;3" fills row 1 with a count
    // of 3.
    EXPECT_EQ(w.m_ModeA, 0);
    EXPECT_EQ(w.txt인원(1), "3");

    // A reply with fewer pairs clears the table and count rows the previous load filled.
    backend->script(kLoad, StandinReply::text(loadAnswer("2024-05-03", "오후 6시 00분", "2024-05-03 19:30:00", "", "A1;2")));
    w.SPR[1]->Click(2, 1);
    EXPECT_EQ(w.cob좌석(1), "");
    EXPECT_EQ(w.txt인원(1), "");

    backend->clearRequests();
    // Row 6 has an unparseable date, so the click keeps the current number "1" and sends nothing.
    // Clicks on row 0 and on column 0 also send nothing.
    w.SPR[1]->Click(2, 6);
    EXPECT_EQ(w.m_CurBkNumT, "1");
    EXPECT_TRUE(paths().isEmpty());
    w.SPR[1]->Click(2, 0);
    w.SPR[1]->Click(0, 2);
    EXPECT_TRUE(paths().isEmpty());
}

TEST_F(EntryInputs, AnAnswerOvertakenByALaterClickIsNotApplied)
{
    ScopedFakeClock clock(QDateTime(QDate(2024, 5, 3), QTime(9, 0)));
    backend->script(kHistory, StandinReply::text(historyRow("1", "2024-05-05 18:00", "접수완료")
                                                 + historyRow("2", "2024-05-06 11:00", "답변대기")));
    frmB예약_등록B& w = open(0, "", kMemberPhone);
    // The first reply is held for 300 ms. The timer clicks row 2 at 50 ms, while row 1's answer is
    // still pending, so only row 2's date and table may end up in the inputs.
    backend->scriptSequence(kLoad, {StandinReply::text(loadAnswer("2024-05-05", "오후 6시 00분", "2024-05-05 19:30:00", "", "A1;2")).after(300),
                                    StandinReply::text(loadAnswer("2024-05-06", "오전 11시 00분", "2024-05-06 12:30:00", "", "B1;4"))});
    QTimer::singleShot(50, &w, [&] { w.SPR[1]->Click(2, 2); });
    w.SPR[1]->Click(2, 1);
    EXPECT_EQ(w.m_CurBkNumT, "2");
    EXPECT_EQ(w.예약일(), QDate(2024, 5, 6));
    EXPECT_EQ(w.cob좌석(0), "B1");
}

TEST_F(EntryInputs, DefaultsOfANewReservation)
{
    // The clock is fixed at 21:47 with hours 9–22. An opening with an explicit time and table
    // sends no request before the member search.
    ScopedFakeClock clock(QDateTime(QDate(2024, 5, 3), QTime(21, 47)));
    gSchHour = {9, 22};
    frmB예약_등록B& w = open(0, "", "", "2024-05-03 18:30:00", "A2");
    EXPECT_TRUE(paths().isEmpty());
    w.txtS[0]->setText("01099998888");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    EXPECT_EQ(w.예약일(), QDate(2024, 5, 3));
    EXPECT_EQ(w.예약시(), "18시");
    EXPECT_EQ(w.예약분(), "30분");
    EXPECT_EQ(w.cob좌석(0), "A2");
    EXPECT_EQ(w.txt인원(0), "1");
    // The table row gets a count of 1, and 18:30 + 90 minutes ends at 20시.
    EXPECT_EQ(w.종료시(), "20시");
    EXPECT_FALSE(w.picFrame[3]->isHidden());

    struct Case {
        QTime now;
        QString seat;
        QString hour;
        QString minute;
        QString table;
        QString count;
    };
    // With no time given, the day is today. 21:47 gives 21시 40분, 08:15 gives 09시 10분 and 23:05
    // gives 09시 00분. The unknown table "룸9" leaves row 0 empty, while B1 gets a count of 1.
    const QList<Case> cases{{QTime(21, 47), "룸9", "21시", "40분", "", ""},
                            {QTime(8, 15), "", "09시", "10분", "", ""},
                            {QTime(23, 5), "B1", "09시", "00분", "B1", "1"}};
    for (const Case& c : cases) {
        clock->set(QDateTime(QDate(2024, 5, 4), c.now));
        open(0, "", kMemberPhone, "", c.seat);
        EXPECT_EQ(w.예약일(), QDate(2024, 5, 4));
        EXPECT_EQ(w.예약시(), c.hour) << c.now.toString().toStdString();
        EXPECT_EQ(w.예약분(), c.minute) << c.now.toString().toStdString();
        EXPECT_EQ(w.cob좌석(0), c.table);
        EXPECT_EQ(w.txt인원(0), c.count);
    }

    // After a new search, clicking row 1 of the first grid resets the hour to 09시 and clears the
    // table, but the count of 2 stays.
    w.txt인원Box[0]->setText("2");
    w.cob좌석Box[0]->setCurrentIndex(0);
    w.txtS[0]->setText("김민수");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    w.예약시Box->setCurrentText("12시");
    w.SPR[0]->Click(2, 1);
    EXPECT_EQ(w.예약시(), "09시");
    EXPECT_EQ(w.cob좌석(0), "");
    EXPECT_EQ(w.txt인원(0), "2");
}

} // namespace
