/*
 * Drives the reservation statistics window through its buttons, grid cells and text boxes. It runs
 * against a scripted HTTP backend, a freshly copied database seeded with cached visits, and a
 * clock fixed at 2024-03-10 09:00. The Statistics fixture builds that state and opens the window
 * with its kind set; StatisticsSending adds a filled, fully ticked list and a timer that keeps the
 * clock moving so the window's waits end. Tests then read grid columns, labels, message boxes and
 * the request bodies the backend recorded. The expected texts pin down grouping by phone, period
 * presets, per-kind credit checks, batching of talk sends and refusal of list commands while a
 * request is pending.
 */
#include "window_support/window_fixture.h"

#include "core/grid_helpers.h"
#include "core/login_values.h"
#include "platform/twips.h"
#include "server/message_credit.h"
#include "server/saved_messages.h"
#include "server/server_globals.h"
#include "shell/main_window.h"
#include "stats/statistics_test_data.h"
#include "stats/statistics_window.h"
#include "support/qt_printers.h"
#include "support/seams.h"
#include "support/template_databases.h"

#include <QTest>
#include <QTimer>

namespace {

// Member search path; the full load posts to it once with an empty textz, while opening the window
// and the period search never do.
const QString kMembers = QStringLiteral("/program/SearchMember1.php");

// Two customers: 010-2222-3333 with three visits of five in all since February (returning), and
// 010-1111-2222 without a name, whose only visit is the first (new).
const QList<CachedVisit> kVisits{{"01022223333", "2024-03-01", "김철수", "2024-02-01", 5},
                                 {"01011112222", "2024-03-09", "", "2024-03-09", 1},
                                 {"01022223333", "2024-03-05", "김철수", "2024-02-01", 5},
                                 {"01022223333", "2024-03-08", "김철수", "2024-02-01", 5}};

// Builds one member record in the tag[value]tag form of the answer; birthday and sex are fixed,
// and the memo is 메모 plus the member number, so every member matches a search for 메모.
QString member(const QString& num, const QString& name, const QString& name2, const QString& phone)
{
    return "<menubrrs> num[" + num + "]num name[" + name + "]name name2[" + name2 + "]name2 phone[" + phone
           + "]phone birthday[0101]birthday sex[F]sex memo[메모" + num + "]memo ";
}

// One member whose phone is in the cache, two sharing a phone without reservations, two
// temporary members, one with a second name.
const QString kMemberAnswer = " totalcount[5]totalcount " + member("1", "이영희", "", "010-2222-3333")
                              + member("2", "박민수", "", "01055556666") + member("3", "최지우", "", "01055556666")
                              + member("4", "준회원", "손님A", "01077778888") + member("5", "준회원", "", "01099990000");

// GetCellPos reports twips, which are converted to viewport pixels at the cell's centre; if the
// cell has no position, the ASSERT ends the helper and the failure names the column and row.
void ClickCell(SpreadGrid& grid, int col, int row)
{
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(grid.GetCellPos(col, row, &x, &y, &width, &height)) << col << "," << row;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(TwipsToPixels(x + width / 2), TwipsToPixels(y + height / 2)));
}

// Each test gets a newly copied database, newly seeded visits and its own backend scripts.
class Statistics : public WindowTest
{
protected:
    Statistics()
    {
        // The window reads dates through this clock, so the default period and every preset are
        // computed from 2024-03-10.
        SetClock(&*clock);
        // Base count for the percentages: with 3, four visits show as 133.3% and one customer as
        // 33.3%; with 0 every ratio prints ( 0% ).
        gUnregCallerCnt = 3;
        // The copy is checked with EXPECT, so a failed copy is reported without stopping the
        // constructor.
        EXPECT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.mdb"));
        // The visit columns of the grid are built from these cached rows in the copied database.
        CacheVisits(program.file("VmrBooking.mdb"), kVisits);
        backend->script(kMembers, StandinReply::text(kMemberAnswer));
        // smsPoint 11249 gives the opening labels: 11249/20 = 562 SMS, 11249/45 = 249 LMS and
        // 11249/15 = 749 talk messages, each rounded down.
        backend->script("/program/alramsavingLoading.php", StandinReply::text(" smsPoint[11249]smsPoint "));
    }

    frmz통계B& open()
    {
        // The static kind is set before the window opens; it supplies the title 예약 통계 and the
        // typetext sent with template saves.
        frmz통계B::m_Kind = "예약";
        return openModeless<frmz통계B>();
    }

    static QStringList column(frmz통계B& window, int col) { return GridColumn(*window.SPR[0], col); }
    static QStringList figures(frmz통계B& window) { return FigureTexts(window); }

    // Reads the tick box in column 2 by moving the grid's current cell, so later reads of
    // ForeColor or ColHidden must set the column and row again.
    static int ticked(SpreadGrid& grid, int row)
    {
        grid.SetCol(2);
        grid.SetRow(row);
        return grid.Value();
    }

    // Scoped to the fixture; StatisticsSending advances the same object.
    ScopedFakeClock clock{QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
};

// WriteSavedMessage slot 2 appears in txt문자[1], so slots count from 1; opening fills no list and
// sends no member search.
TEST_F(Statistics, OpensEmptyOnTheTalkPageWithCreditAndSavedTexts)
{
    WriteSavedMessage(2, "둘째 문자");
    frmz통계B& window = open();
    EXPECT_EQ(window.lblTitle->text(), "예약 통계");
    EXPECT_EQ(window.글자크기->text(), "- SMS");
    EXPECT_EQ(window.전송건수[0]->text(), "/");
    EXPECT_EQ(window.전송건수[1]->text(), "/");
    EXPECT_EQ(window.전송가능건수->text(), "562/249");
    EXPECT_EQ(window.톡가능건수->text(), "749");
    EXPECT_EQ(window.txt문자[1]->text(), "둘째 문자");
    EXPECT_TRUE(window.opt문자[0]->isChecked());
    EXPECT_TRUE(window.picFrame[1]->isVisible());
    EXPECT_FALSE(window.picFrame[0]->isVisible());
    EXPECT_EQ(window.SPR[0]->MaxRows(), 0);
    EXPECT_EQ(window.SPR[0]->GetText(3, 0), "고객명");
    EXPECT_EQ(window.SPR[0]->GetText(12, 0), "메모");
    // The default period is the week ending today: 2024-03-10 minus six days is 2024-03-04.
    EXPECT_EQ(window.기간[0]->date(), QDate(2024, 3, 4));
    EXPECT_EQ(window.기간[1]->date(), QDate(2024, 3, 10));
    EXPECT_TRUE(bodiesTo(kMembers).isEmpty());
}

TEST_F(Statistics, FullLoadGroupsTheCacheByPhoneAndAddsMembersWithoutReservations)
{
    frmz통계B& window = open();
    // Member 1 shares 010-2222-3333 with the cache, so it adds no row and the cached name 김철수 is
    // kept; the other four members add rows, giving 2 + 4 = 6, ordered by phone, with 01055556666
    // shown hyphenated.
    QTest::mouseClick(window.CMD[4], Qt::LeftButton);
    EXPECT_EQ(column(window, 5), QStringList({"010-1111-2222", "010-2222-3333", "010-5555-6666", "010-5555-6666",
                                              "010-7777-8888", "010-9999-0000"}));
    // A visit without a name shows -, and member 4 shows its second name 손님A instead of 준회원.
    EXPECT_EQ(column(window, 3), QStringList({"-", "김철수", "박민수", "최지우", "손님A", "준회원"}));
    EXPECT_EQ(column(window, 9), QStringList({"", "O", "", "", "", ""}));
    // Column 10 counts the cached visits (1 and 3); column 11 shows the total stored with them (1
    // and 5).
    EXPECT_EQ(column(window, 10).mid(0, 2), QStringList({"1", "3"}));
    EXPECT_EQ(column(window, 11).mid(0, 2), QStringList({"1", "5"}));
    EXPECT_EQ(column(window, 12).mid(0, 3), QStringList({"예약메모", "예약메모", "메모2"}));
    SpreadGrid& grid = *window.SPR[0];
    grid.SetCol(10);
    grid.SetRow(2);
    // The three-visit customer's count is drawn in (192,0,192), while the single visit stays
    // black.
    EXPECT_EQ(grid.ForeColor(), VbRGB(192, 0, 192));
    grid.SetRow(1);
    EXPECT_EQ(grid.ForeColor(), VbRGB(0, 0, 0));
    // Four visits over a base of 3 give 133.3%; one new and one returning customer each give 1/3 =
    // 33.3%. The 3명 and 2명 match lblNO after the members-only load.
    EXPECT_EQ(figures(window), QStringList({"3명", "2명", "6 명", "4회 (133.3%)", "1명 (33.3%)", "1명 (33.3%)"}));
    EXPECT_EQ(window.lblInfo->text(), "검색된 회원 (확정, 완료 중): 6명");
    EXPECT_EQ(window.SPR[1]->MaxRows(), 6);
    EXPECT_EQ(window.SPR[1]->GetText(3, 5), "손님A");
    // Exactly one member search is sent, with the shop account and an empty textz.
    EXPECT_EQ(bodiesTo(kMembers), QStringList{"ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword() + "&textz="});
    EXPECT_EQ(window.txt검색내검색->text(), "");
}

TEST_F(Statistics, RatiosWithoutABaseCountAndThePeriodSearch)
{
    // With a zero base, every ratio prints ( 0% ).
    gUnregCallerCnt = 0;
    frmz통계B& window = open();
    window.기간[0]->setDate(QDate(2024, 3, 5));
    window.기간[1]->setDate(QDate(2024, 3, 9));
    // CMD[3] uses the chosen period. 2024-03-05..09 keeps the visits of 03-05, 03-08 and 03-09, so
    // 010-2222-3333 counts 2 and the total is 3회; no member search is sent, hence 0 명.
    QTest::mouseClick(window.CMD[3], Qt::LeftButton);
    EXPECT_EQ(column(window, 5), QStringList({"010-1111-2222", "010-2222-3333"}));
    EXPECT_EQ(column(window, 10), QStringList({"1", "2"}));
    EXPECT_EQ(column(window, 9), QStringList({"", "O"}));
    EXPECT_EQ(figures(window), QStringList({"0 명", "0 명", "2 명", "3회 ( 0% )", "1명 ( 0% )", "1명 ( 0% )"}));
    EXPECT_TRUE(bodiesTo(kMembers).isEmpty());
}

TEST_F(Statistics, MembersOnlyListsTheAnswerWithBirthdayAndSex)
{
    frmz통계B& window = open();
    // CMD[5] lists the member answer in answer order, with the birthday in column 8 and column 10
    // hidden.
    QTest::mouseClick(window.CMD[5], Qt::LeftButton);
    EXPECT_EQ(column(window, 5).first(), "010-2222-3333");
    EXPECT_EQ(column(window, 3), QStringList({"이영희", "박민수", "최지우", "손님A", "준회원"}));
    EXPECT_EQ(column(window, 8).first(), "0101");
    EXPECT_EQ(window.lblInfo->text(), "등록된 회원: 5명");
    // Five members, two of them named 준회원, split 3 and 2.
    EXPECT_EQ(window.lblNO[0]->text(), "3명");
    EXPECT_EQ(window.lblNO[1]->text(), "2명");
    window.SPR[0]->SetCol(10);
    EXPECT_TRUE(window.SPR[0]->ColHidden());
    window.SPR[0]->SetCol(8);
    EXPECT_FALSE(window.SPR[0]->ColHidden());
}

TEST_F(Statistics, PresetsSetThePeriodWithoutLoading)
{
    frmz통계B& window = open();
    // Each case gives the clock's today, a preset button and the expected start; the end is always
    // today. Button 0 starts 6 days back and button 1 13 days back. Button 2 starts a month back
    // plus a day: 03-10 gives 02-11, and from the 31st it lands on the month's last day, so
    // 2024-03-31 gives 02-29 + 1 = 03-01, 2023-03-31 gives 02-28 + 1 = 03-01, and 05-31 gives
    // 04-30 + 1 = 05-01.
    const struct {
        QDate today;
        int button;
        QDate from;
    } cases[] = {{QDate(2024, 3, 10), 0, QDate(2024, 3, 4)},  {QDate(2024, 3, 10), 1, QDate(2024, 2, 26)},
                 {QDate(2024, 3, 10), 2, QDate(2024, 2, 11)}, {QDate(2024, 3, 31), 2, QDate(2024, 3, 1)},
                 {QDate(2023, 3, 31), 2, QDate(2023, 3, 1)},  {QDate(2024, 5, 31), 2, QDate(2024, 5, 1)}};
    for (const auto& c : cases) {
        clock->set(QDateTime(c.today, QTime(12, 0)));
        QTest::mouseClick(window.CMD[c.button], Qt::LeftButton);
        EXPECT_EQ(window.기간[0]->date(), c.from) << c.today.toString().toStdString() << " " << c.button;
        EXPECT_EQ(window.기간[1]->date(), c.today);
    }
    // Presets only move the dates; the list stays empty.
    EXPECT_EQ(window.SPR[0]->MaxRows(), 0);
}

TEST_F(Statistics, TicksSelectAllAndSearchWithinResults)
{
    frmz통계B& window = open();
    QTest::mouseClick(window.CMD[4], Qt::LeftButton);
    SpreadGrid& grid = *window.SPR[0];
    // The count label reads ticked/rows.
    ClickCell(grid, 2, 2);
    EXPECT_EQ(ticked(grid, 2), 1);
    EXPECT_EQ(window.전송건수[0]->text(), "1/6");
    // A click on the name column does not tick.
    ClickCell(grid, 3, 3);
    EXPECT_EQ(ticked(grid, 3), 0);
    QTest::mouseClick(window.Chk전체선택, Qt::LeftButton);
    EXPECT_EQ(window.전송건수[1]->text(), "6/6");
    // Unticking one row after select-all clears the select-all box but leaves the other rows
    // ticked.
    ClickCell(grid, 2, 2);
    EXPECT_FALSE(window.Chk전체선택->isChecked());
    EXPECT_EQ(window.전송건수[0]->text(), "5/6");
    EXPECT_EQ(ticked(grid, 3), 1);

    // Name, the phone's end and the memo match; consecutive searches build one list, each row once.
    window.txt검색내검색->setText("김");
    QTest::keyClick(window.txt검색내검색, Qt::Key_Return);
    // Enter runs the search and empties the box.
    EXPECT_EQ(column(window, 3), QStringList{"김철수"});
    EXPECT_EQ(window.txt검색내검색->text(), "");
    window.txt검색내검색->setText("6666");
    QTest::mouseClick(window.CMD[14], Qt::LeftButton);
    window.txt검색내검색->setText("메모");
    QTest::mouseClick(window.CMD[14], Qt::LeftButton);
    // 6666 adds 박민수 and 최지우 after 김철수; 메모 then adds the other three, and 김철수 still appears only
    // once.
    EXPECT_EQ(column(window, 3), QStringList({"김철수", "박민수", "최지우", "-", "손님A", "준회원"}));
    // Rows of the rebuilt list start unticked, even though select-all had ticked them before.
    EXPECT_EQ(ticked(grid, 1), 0);
}

TEST_F(Statistics, SavedTextsMessageKindAndPageSwitch)
{
    frmz통계B& window = open();
    window.txt문자[2]->setText("가\r\n나");
    // CMD[8] saves txt문자[2] into slot 3 and confirms with a message box.
    QTest::mouseClick(window.CMD[8], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"저장되었습니다."});
    EXPECT_EQ(ReadSavedMessage(3), "가\r\n나");
    window.opt문자[2]->setChecked(true);
    // CMD[10] copies the text of the chosen opt문자 into the box to send.
    QTest::mouseClick(window.CMD[10], Qt::LeftButton);
    EXPECT_EQ(window.txt보낼문자->text(), "가\r\n나");
    // Byte count: 가 and 나 count 2 each and \r\n counts 2, so 6. Forty-five 한 make 90 bytes, still
    // SMS; one more ASCII letter makes 91 and switches to LMS.
    EXPECT_EQ(window.글자크기->text(), "6 - SMS");
    window.txt보낼문자->setText(QString(45, QChar(u'한')));
    EXPECT_EQ(window.글자크기->text(), "90 - SMS");
    window.txt보낼문자->setText(QString(45, QChar(u'한')) + "a");
    EXPECT_EQ(window.글자크기->text(), "91 - LMS");
    window.txt보낼문자->moveCursor(QTextCursor::End);
    // Return inserts its line break as \r\n.
    QTest::keyClick(window.txt보낼문자, Qt::Key_Return);
    EXPECT_TRUE(window.txt보낼문자->text().endsWith("\r\n"));

    // lblCMD[1] and lblCMD[0] switch between the two picFrame pages.
    QTest::mouseClick(window.lblCMD[1], Qt::LeftButton);
    EXPECT_TRUE(window.picFrame[0]->isVisible());
    EXPECT_FALSE(window.picFrame[1]->isVisible());
    QTest::mouseClick(window.lblCMD[0], Qt::LeftButton);
    EXPECT_TRUE(window.picFrame[1]->isVisible());
}

TEST_F(Statistics, ListCommandsAreRefusedWhileALoadWaits)
{
    frmz통계B& window = open();
    // The member answer is delayed 400 ms, and the test clicks CMD[3] as soon as that request
    // arrives. The period search is refused and logged once, the full load still ends with 6 rows,
    // and the button stays enabled.
    backend->script(kMembers, StandinReply::text(kMemberAnswer).after(400));
    backend->whenAsked(kMembers, [&window] { QTest::mouseClick(window.CMD[3], Qt::LeftButton); });
    QTest::mouseClick(window.CMD[4], Qt::LeftButton);
    EXPECT_EQ(window.SPR[0]->MaxRows(), 6);
    EXPECT_EQ(mainLog().filter("CMD_Click Refused CMD(3)").size(), 1);
    EXPECT_TRUE(window.CMD[3]->isEnabled());
}

} // namespace

namespace {

const QString kTemplateLoad = QStringLiteral("/program/shopkakaotemplateLoad.php");
const QString kTemplateSave = QStringLiteral("/program/shopkakaotemplateEdit.php");

TEST_F(Statistics, TemplateSavedEscapedReloadedAndPreviewed)
{
    gStoreName = "행복식당";
    gShopTel = "02-123-4567";
    backend->script(kTemplateLoad, StandinReply::text(" toptext[머리]toptext bottomtext[11시~22시]bottomtext "));
    frmz통계B& window = open();
    // The store name and phone fill the greeting, the shop lines and the closing; toptext goes
    // under the greeting and bottomtext under 매장시간안내.
    EXPECT_EQ(window.txt보낼톡->text(),
              "안녕하세요. 고객님!\r\n저희  행복식당를 이용해주셔서 깊은 감사를 드립니다\r\n\r\n머리\r\n\r\n"
              "■ 상   호 : 행복식당\r\n■ 전화번호 : 02-123-4567\r\n\r\n▶ 매장시간안내\r\n11시~22시\r\n\r\n"
              "* 해당 메세지는행복식당를 예약방문하신 고객님께 드리는 안내 메세지입니다.\r\n");

    // The reload after saving returns the same escaped form the save sends.
    backend->script(kTemplateLoad, StandinReply::text(" toptext[A!123!B!줄바꿈!C]toptext bottomtext[#{머리말}]bottomtext "));
    window.txt톡[0]->setText("A&B\r\nC");
    window.txt톡[1]->setText("#{머리말}");
    // CMD[12] saves both boxes with typetext 예약 and typetext2 이용안내; the box's ampersand and line
    // break go out in the escaped form shown, and the window then reloads.
    QTest::mouseClick(window.CMD[12], Qt::LeftButton);
    const QStringList saved = bodiesTo(kTemplateSave);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved[0].endsWith("&typetext=예약&typetext2=이용안내&toptext=A!123!B!줄바꿈!C&bottomtext=#{머리말}"))
        << saved[0].toStdString();
    // After the reload the box holds a full-width ＆, and the preview places the text between the
    // greeting and the shop lines; #{머리말} passes through unchanged.
    EXPECT_EQ(window.txt톡[0]->text(), "A＆B\r\nC");
    EXPECT_TRUE(window.txt보낼톡->text().contains("\r\nA＆B\r\nC\r\n")) << window.txt보낼톡->text().toStdString();
    EXPECT_TRUE(window.txt보낼톡->text().contains("▶ 매장시간안내\r\n#{머리말}\r\n"));
}

TEST_F(Statistics, TemplateUnansweredKeepsTheTypedTexts)
{
    frmz통계B& window = open();
    // Counts the loads made while opening, so the check below shows an unanswered save adds none.
    const int loads = int(bodiesTo(kTemplateLoad).size());
    // The save gets no answer; the typed text stays in the box and appears in the preview.
    backend->script(kTemplateSave, StandinReply::drop());
    window.txt톡[0]->setText("새 머리말");
    QTest::mouseClick(window.CMD[12], Qt::LeftButton);
    EXPECT_EQ(window.txt톡[0]->text(), "새 머리말");
    EXPECT_EQ(bodiesTo(kTemplateLoad).size(), loads);
    EXPECT_TRUE(window.txt보낼톡->text().contains("새 머리말"));
}

// A header and footer load that failed, or whose answer ends inside a text, keeps the boxes and is
// told at the save, which sends nothing until a load works.
TEST_F(Statistics, ATemplateThatFailedToLoadIsNotSaved)
{
    frmz통계B& window = open();
    // A 500 answer and two answers cut off inside a text.
    const StandinReply failures[] = {
        StandinReply::text("<html>500 Internal Server Error</html>", 500),
        StandinReply::text(" toptext[머"),
        StandinReply::text(" toptext[머리]toptext bottomtext[11시"),
    };
    for (const StandinReply& failure : failures) {
        SCOPED_TRACE(failure.body.toStdString());
        backend->script(kTemplateLoad, failure);
        // Reloads directly, so each failure replaces the state left by the previous pass.
        window.Load_카톡설정();
        window.txt톡[0]->setText("새 머리말");
        MessageBoxes().clear();
        QTest::mouseClick(window.CMD[12], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{"머리말/꼬리말을 불러오지 못해 저장할 수 없습니다!"});
        EXPECT_TRUE(bodiesTo(kTemplateSave).isEmpty());
        EXPECT_EQ(window.txt톡[0]->text(), "새 머리말");
    }
}

// After a blank answer (the kind never stored) the save sends nothing while both boxes stay empty,
// and sends what staff type without a question.
TEST_F(Statistics, ATemplateThatLoadedNoTextsIsSavedOnceTyped)
{
    backend->script(kTemplateLoad, StandinReply::text(" "));
    frmz통계B& window = open();
    // A blank answer loads nothing; saving with both boxes empty sends nothing and shows no
    // message.
    QTest::mouseClick(window.CMD[12], Qt::LeftButton);
    EXPECT_TRUE(bodiesTo(kTemplateSave).isEmpty());
    EXPECT_EQ(MessageBoxes().texts(), QStringList{});
    window.txt톡[1]->setText("11시~22시");
    QTest::mouseClick(window.CMD[12], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{});
    ASSERT_EQ(bodiesTo(kTemplateSave).size(), 1);
    // With only the footer typed, the body carries an empty toptext.
    EXPECT_TRUE(bodiesTo(kTemplateSave)[0].endsWith("&toptext=&bottomtext=11시~22시"));
}

} // namespace

namespace {

TEST_F(Statistics, SampleShopMembersShowTheirSecondNames)
{
    // With no scripts, the backend answers from its own shop data, so the row count is compared
    // with that shop's members.
    backend->clearScripts();
    frmz통계B& window = open();
    QTest::mouseClick(window.CMD[5], Qt::LeftButton);
    const QStringList names = column(window, 3);
    EXPECT_EQ(names.size(), backend.shop().members.size());
    EXPECT_TRUE(names.contains("윤서아"));
    EXPECT_TRUE(names.contains("준회원"));
    EXPECT_FALSE(names.contains("임시"));
}

} // namespace

namespace {

const QString kCredit = QStringLiteral("/program/alramsavingLoading.php");
const QString kSms = QStringLiteral("/program/sendCouponSMS.php");
const QString kTalk = QStringLiteral("/Admin/infokakaoSendTempleteLot.php");

// The list filled with the given phones (numbers 1, 2 …), all ticked; the credit comes from the
// stand-in's shop, and the clock moves on by itself so that the pauses end.
class StatisticsSending : public Statistics
{
protected:
    // Without scripts, the credit answer comes from backend.shop().credit, so each test sets the
    // credit it needs.
    StatisticsSending()
    {
        backend->clearScripts();
        // Each 1 ms tick moves the clock 20 ms, so waits measured on the clock end about twenty
        // times sooner.
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock->advance(20); });
        ticker.start(1);
    }

    // Rows get their number in column 1 and their phone in column 5. One select-all click ticks
    // every row, and requests and message boxes are then cleared, so tests see only what the send
    // produces.
    frmz통계B& openWith(const QStringList& phones)
    {
        frmz통계B& window = open();
        SpreadGrid& grid = *window.SPR[0];
        grid.SetMaxRows(int(phones.size()));
        for (int row = 1; row <= phones.size(); ++row) {
            grid.SetText(1, row, QString::number(row));
            grid.SetText(5, row, phones[row - 1]);
        }
        QTest::mouseClick(window.Chk전체선택, Qt::LeftButton);
        backend->clearRequests();
        MessageBoxes().clear();
        return window;
    }

    QStringList paths()
    {
        QStringList found;
        for (const StandinRequest& request : backend->requests())
            found.append(request.path);
        return found;
    }

    QTimer ticker;
};

TEST_F(StatisticsSending, SmsGoesToTickedLongNumbersInOneRequest)
{
    backend.shop().credit = 1000;
    // Five rows: a 010 number, a 02 landline, an empty phone and the same mobile twice. Only rows
    // 1, 4 and 5 are sent, the duplicate included, each as b[row]ba[digits]a.
    frmz통계B& window = openWith({"010-987-6543", "02-987-6543", "", "010-2222-3333", "010-2222-3333"});
    window.txt보낼문자->setText("가\r\n나");
    QTest::mouseClick(window.CMD[11], Qt::LeftButton);

    EXPECT_EQ(MessageBoxes().texts(), QStringList({"전송하시겠습니까?", "성공!"}));
    // The credit is read before sending and read again afterwards.
    EXPECT_EQ(paths(), QStringList({kCredit, kSms, kCredit}));
    const QString encoded = "%EA%B0%80%21%EC%A4%84%21%EB%82%98";
    // bytec=6 is the count of 가\r\n나, and groupText and sendTEXT carry the same percent-encoded
    // text.
    EXPECT_EQ(bodiesTo(kSms).value(0),
              "ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword()
                  + "&bytec=6&sendphonetext=b[1]ba[0109876543]a b[4]ba[01022223333]a b[5]ba[01022223333]a "
                  + "&groupText=" + encoded + "&couponNum=X&couponText=&sendTEXT=" + encoded);
    EXPECT_EQ(window.전송건수[0]->text(), "3/5");
    EXPECT_EQ(window.전송건수[1]->text(), "3/5");
    // 1000 − 3 × 20 = 940. The labels then read 940/20 = 47, 940/45 = 20 and 940/15 = 62, and the
    // main window's lbl남은문자[0] shows the same 62.
    EXPECT_EQ(backend.shop().credit, 940);
    EXPECT_EQ(window.전송가능건수->text(), "47/20");
    EXPECT_EQ(window.톡가능건수->text(), "62");
    EXPECT_EQ(main().lbl남은문자[0]->text(), "62");
    EXPECT_TRUE(httpLog().contains("Send_문자() ... ResponseStr:\r\n성공"));
}

TEST_F(StatisticsSending, SmsRefusals)
{
    frmz통계B& window = openWith({"02-987-6543", "010-1111-2222", "010-1111-3333", "010-1111-4444"});
    SpreadGrid& grid = *window.SPR[0];
    // openWith ticked every row, so this click unticks them all. The click on row 1 ticks only the
    // 02 landline, which is not counted, so the send is refused at 0/4.
    QTest::mouseClick(window.Chk전체선택, Qt::LeftButton);
    ClickCell(grid, 2, 1);
    MessageBoxes().clear();
    QTest::mouseClick(window.CMD[11], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"선택된 회원이 없습니다!"});
    EXPECT_EQ(window.전송건수[0]->text(), "0/4");

    QTest::mouseClick(window.Chk전체선택, Qt::LeftButton);
    // Text of spaces only counts as empty.
    window.txt보낼문자->setText("   ");
    MessageBoxes().clear();
    QTest::mouseClick(window.CMD[11], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"보낼 문자를 작성해 주세요!"});
    EXPECT_EQ(window.전송건수[0]->text(), "3/4");

    // Three sendable rows: 90 bytes cost 3 × 20 = 60, so 59 is short; 91 bytes switch to LMS at 3
    // × 45 = 135. Answering No at the confirmation sends nothing.
    const struct {
        QString text;
        int credit;
        bool enough;
    } cases[] = {{QString(90, 'x'), 59, false}, {QString(90, 'x'), 60, true},
                 {QString(91, 'x'), 134, false}, {QString(91, 'x'), 135, true}};
    for (const auto& c : cases) {
        window.txt보낼문자->setText(c.text);
        backend.shop().credit = c.credit;
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::No);
        QTest::mouseClick(window.CMD[11], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{c.enough ? "전송하시겠습니까?" : "남은 문자가 모자랍니다!\r\n충전해 주세요."})
            << c.credit;
    }
    EXPECT_TRUE(bodiesTo(kSms).isEmpty());
}

// A credit that did not arrive is not taken for 0 ("모자랍니다") nor checked at all: nothing is sent.
TEST_F(StatisticsSending, NothingIsSentWhileTheCreditCannotBeRead)
{
    backend.shop().credit = 100000;
    frmz통계B& window = openWith({"010-1111-2222"});
    window.txt보낼문자->setText("안녕하세요");
    // A dropped request, an answer cut inside smsPoint and a 500 answer each stop both the SMS
    // send (CMD[11]) and the talk send (CMD[13]) at the credit check.
    for (const StandinReply& failure : {StandinReply::drop(), StandinReply::text("smsPoint[1,0"),
                                        StandinReply::text("smsPoint[100000]smsPoint", 500)}) {
        backend->script(kCredit, failure);
        MessageBoxes().clear();
        QTest::mouseClick(window.CMD[11], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{kCreditNotLoaded});
        QTest::mouseClick(window.CMD[13], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(), (QStringList{kCreditNotLoaded, kCreditNotLoaded}));
    }
    // 3 failures × 2 clicks = 6 credit reads, and no other request.
    EXPECT_EQ(paths(), QStringList(6, kCredit));
}

TEST_F(StatisticsSending, AnUnansweredSmsIsAFailureAfterTheRefresh)
{
    backend.shop().credit = 100;
    frmz통계B& window = openWith({"010-1111-2222"});
    window.txt보낼문자->setText("안녕하세요");
    // Even with the SMS unanswered, the credit is read again before the failure is shown.
    backend->script(kSms, StandinReply::drop());
    QTest::mouseClick(window.CMD[11], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), QStringList({"전송하시겠습니까?", "실패! 다시 시도해주세요."}));
    EXPECT_EQ(paths(), QStringList({kCredit, kSms, kCredit}));
}

// Each phone is 010-5 followed by a seven-digit zero-padded index: 0 gives 010-50000000 and 249
// gives 010-50000249.
QStringList numbered(int count)
{
    QStringList phones;
    for (int i = 0; i < count; ++i)
        phones.append(QStringLiteral("010-5%1").arg(i, 7, 10, QChar(u'0')));
    return phones;
}

TEST_F(StatisticsSending, TalkGoesInBatchesOfAHundredInRowOrder)
{
    backend.shop().credit = 3750;
    // 250 mobiles plus one landline; 250 × 15 = 3750 uses the whole credit.
    frmz통계B& window = openWith(numbered(250) << "02-987-6543");
    QTest::mouseClick(window.CMD[13], Qt::LeftButton);

    EXPECT_EQ(MessageBoxes().texts(), QStringList({"전송하시겠습니까?", "성공!"}));
    EXPECT_EQ(paths(), QStringList({kCredit, kTalk, kTalk, kTalk, kCredit}));
    const QStringList bodies = bodiesTo(kTalk);
    ASSERT_EQ(bodies.size(), 3);
    const QString account = "ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword() + "&sendphonetext=";
    // Batches of 100, 100 and 50 keep row order: the first starts with indexes 0 and 1, and the
    // last ends with 249.
    EXPECT_TRUE(bodies[0].startsWith(account + "a[01050000000]a a[01050000001]a ")) << bodies[0].toStdString();
    EXPECT_EQ(bodies[0].count("a["), 100);
    EXPECT_EQ(bodies[2].count("a["), 50);
    EXPECT_TRUE(bodies[2].endsWith("a[01050000249]a "));
    EXPECT_EQ(window.전송건수[0]->text(), "250/251");
    EXPECT_EQ(backend.shop().credit, 0);
    EXPECT_EQ(window.톡가능건수->text(), "0");
    EXPECT_TRUE(httpLog().contains("Send_톡() ... ResponseStr:\r\n성공"));
}

TEST_F(StatisticsSending, TalkCreditCheckAndExactlyAHundred)
{
    frmz통계B& window = openWith(numbered(100));
    // 100 talk messages cost 100 × 15 = 1500, so 1499 is refused; answering No keeps the 1500 case
    // from sending.
    for (const auto& c : {std::pair{1499, false}, std::pair{1500, true}}) {
        backend.shop().credit = c.first;
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::No);
        QTest::mouseClick(window.CMD[13], Qt::LeftButton);
        EXPECT_EQ(MessageBoxes().texts(),
                  QStringList{c.second ? "전송하시겠습니까?" : "남은 건수가 모자랍니다!\r\n충전해 주세요."});
    }
    EXPECT_TRUE(bodiesTo(kTalk).isEmpty());
    MessageBoxes().clear();
    // Exactly 100 numbers fit in one request.
    QTest::mouseClick(window.CMD[13], Qt::LeftButton);
    EXPECT_EQ(bodiesTo(kTalk).size(), 1);
    EXPECT_EQ(window.전송건수[1]->text(), "100/100");
    EXPECT_EQ(MessageBoxes().texts().last(), "성공!");
}

TEST_F(StatisticsSending, AnUnansweredBatchStillSendsTheRestAndRefusesListCommands)
{
    backend.shop().credit = 100000;
    frmz통계B& window = openWith(numbered(150));
    backend->script(kTalk, StandinReply::drop());
    // 50 ms into the send, while the first batch waits unanswered, CMD[4] is clicked and refused.
    // The second batch of 50 still goes out, and the list keeps its 150 rows.
    QTimer::singleShot(50, [&window] { QTest::mouseClick(window.CMD[4], Qt::LeftButton); });
    QTest::mouseClick(window.CMD[13], Qt::LeftButton);
    EXPECT_EQ(bodiesTo(kTalk).size(), 2);
    EXPECT_EQ(MessageBoxes().texts(), QStringList({"전송하시겠습니까?", "실패! 다시 시도해주세요."}));
    EXPECT_EQ(mainLog().filter("CMD_Click Refused CMD(4)").size(), 1);
    EXPECT_EQ(window.SPR[0]->MaxRows(), 150);
}

} // namespace
