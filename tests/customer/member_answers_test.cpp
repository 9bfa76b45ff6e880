/*
 * Checks how backend answers about members are read. Each reads:: object's judge takes the raw
 * answer text, the HttpOutcome and the status, and gives a ReadAnswer. That ReadAnswer tests false
 * when the answer is rejected and can be marked doubtful. The Read* functions then turn an
 * accepted answer into a member list, one member's detail, cars or a reservation history. Fields
 * come as name[value]name pairs, with records split by markers such as <menubrrs>.
 */
#include "core/backend_reads.h"
#include "customer/member_answers.h"

#include "platform/vb_color.h"

#include <gtest/gtest.h>

namespace {

namespace {

// Judges a detail answer as a complete reply with status 200.
ReadAnswer detail(const QString& answer)
{
    return reads::MemberDetail().judge(answer, HttpOutcome::Complete, 200);
}

// The answer as its read loads it when it comes twice: a doubtful one is then the backend's.
ReadAnswer twice(const BackendRead& read, const QString& answer)
{
    // Judging the same text again stands for the answer coming back unchanged, and SettleAgain
    // combines both judgements.
    const ReadAnswer first = read.judge(answer, HttpOutcome::Complete, 200);
    return SettleAgain(first, read.judge(answer, HttpOutcome::Complete, 200));
}

} // namespace

// A member without its number is left out alone (the list, doubtful once, came twice), whether the
// count holds it or not: the count never takes a short member the backend wrote into a name.
TEST(MemberAnswers, MemberListReadsEveryRecordAndEmptiesMissingFields)
{
    // With a count of 2 or 3, the third record, which lacks num, is dropped and the list has two
    // members. The search answer is doubtful in both cases, so it is judged twice.
    for (const QString count : {"2", "3"}) {
        SCOPED_TRACE(count.toStdString());
        const QString answer = " totalcount[" + count + "]totalcount <menubrrs> num[9001]num  name[김민수]name "
                               " phone[010-7841-1465]phone  birthday[1985-03-14]birthday  sex[남]sex  memo[창가]memo "
                               "<menubrrs> num[9002]num  name[이지우]name <menubrrs> name[번호 없음]name  phone[010-0000-0000]phone ";
        EXPECT_TRUE(reads::MemberSearch().judge(answer, HttpOutcome::Complete, 200).doubtful());
        const auto members = ReadMemberList(twice(reads::MemberSearch(), answer));
        ASSERT_EQ(members.size(), 2);
        EXPECT_EQ(members[0].num, "9001");
        EXPECT_EQ(members[0].memo, "창가");
        EXPECT_EQ(members[1].name, "이지우");
        // Fields a record lacks read as empty text.
        EXPECT_EQ(members[1].phone, "");
        EXPECT_EQ(members[1].memo, "");
    }
    // Eleven digits are grouped 3-4-4, and five digits give empty text.
    EXPECT_EQ(MemberListPhone("01078411465"), "010-7841-1465");
    EXPECT_EQ(MemberListPhone("12345"), "");
}

TEST(MemberAnswers, DetailReadsTheTemporaryNameLevelNumberAndFlags)
{
    const QString answer = " names[임시]names  name2[ 윤서아 ]name2  phone[010-5283-9724]phone  memo[a!줄바꿈!b]memo "
                           " level[VIP]level  levelfrozen[N]levelfrozen <level> levelnum[1]levelnum  levelname[일반]levelname "
                           "</level><level> levelnum[3]levelnum  levelname[VIP]levelname </level> deny[Y]deny "
                           " add_phone1[02-555-1234]add_phone1 ";
    // name comes from name2 trimmed, while name2 is kept as sent. The phone keeps digits only, and
    // "!줄바꿈!" in the memo becomes CRLF. levelNum is the number of the level block whose levelname
    // matches level, here 3 for VIP. careful and snsI are absent from the answer and read as "N".
    const auto member = ReadMemberDetail(detail(answer));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->name, "윤서아");
    EXPECT_EQ(member->name2, " 윤서아 ");
    EXPECT_EQ(member->phoneDigits, "01052839724");
    EXPECT_EQ(member->memo, "a\r\nb");
    EXPECT_EQ(member->levelNum, "3");
    EXPECT_EQ(member->deny, "Y");
    EXPECT_EQ(member->careful, "N");
    EXPECT_EQ(member->snsI, "N");
    EXPECT_EQ(member->addPhone1, "02-555-1234");

    // An empty names field or an empty answer gives no member.
    EXPECT_FALSE(ReadMemberDetail(detail(" names[]names ")));
    EXPECT_FALSE(ReadMemberDetail(detail("")));
    // Without name2, name is taken from names. With an empty name2, name is empty even though
    // names is set.
    EXPECT_EQ(ReadMemberDetail(detail(" names[임시]names "))->name, "임시");
    EXPECT_EQ(ReadMemberDetail(detail(" names[임시]names  name2[]name2 "))->name, "");
    // Without the level list, its number is missing, whatever a memo holds.
    const auto memoOnly = ReadMemberDetail(detail(" names[윤]names  memo[<level> levelnum[3]levelnum  levelname[VIP]levelname "
                                                  "</level>]memo  level[VIP]level "));
    ASSERT_TRUE(memoOnly);
    // The missing list names the field by its answer tag, levelnum.
    EXPECT_EQ(memoOnly->levelNum, "");
    EXPECT_TRUE(memoOnly->missing.contains("levelnum"));
    // A memo holding a whole level block before the level list is the memo's: the level's number is
    // the list's.
    const auto memoFirst = ReadMemberDetail(detail(" names[윤]names  memo[<level> levelnum[9]levelnum  levelname[VIP]levelname "
                                                   "</level>]memo  level[VIP]level <level> levelnum[1]levelnum "
                                                   " levelname[일반]levelname </level><level> levelnum[3]levelnum "
                                                   " levelname[VIP]levelname </level> deny[Y]deny "));
    ASSERT_TRUE(memoFirst);
    EXPECT_EQ(memoFirst->levelNum, "3");
    EXPECT_EQ(memoFirst->memo, "<level> levelnum[9]levelnum  levelname[VIP]levelname </level>");
}

// The cars count only with the completion word, before or after them; record numbers and car
// numbers pair by occurrence, and a car without its car number is left out alone.
TEST(MemberAnswers, CarsNeedTheCompletionWord)
{
    // Record numbers and car numbers pair by position: 501 goes with 12가3456, then an empty number
    // with 9.
    for (const QString answer : {"완료numb[501]numb carnumber[12가3456]carnumber numb[]numb carnumber[9]carnumber ",
                                 "numb[501]numb numb[]numb carnumber[12가3456]carnumber carnumber[9]carnumber 완료"}) {
        const ReadAnswer judged = reads::MemberCars().judge(answer, HttpOutcome::Complete, 200);
        ASSERT_TRUE(judged) << answer.toStdString();
        const QList<MemberCar> cars = ReadMemberCars(judged);
        ASSERT_EQ(cars.size(), 2);
        EXPECT_EQ(cars[0].number, "501");
        EXPECT_EQ(cars[0].carNumber, "12가3456");
        EXPECT_EQ(cars[1].number, "");
    }
    // Three record numbers meet two car numbers, so the third, 502, has no car and is dropped,
    // leaving one car. The answer is judged twice to settle it.
    const ReadAnswer lastWithoutCar = twice(reads::MemberCars(), "완료numb[501]numb carnumber[12가3456]carnumber numb[502]numb ");
    ASSERT_TRUE(lastWithoutCar);
    EXPECT_EQ(ReadMemberCars(lastWithoutCar).size(), 1);
    // Without the completion word the answer is rejected, and a field cut before its close is
    // rejected too. The completion word alone is an accepted empty list.
    EXPECT_FALSE(reads::MemberCars().judge("실패", HttpOutcome::Complete, 200));
    EXPECT_FALSE(reads::MemberCars().judge("완료numb[501]numb carnumber[12가", HttpOutcome::Complete, 200));
    EXPECT_TRUE(ReadMemberCars(reads::MemberCars().judge("완료", HttpOutcome::Complete, 200)).isEmpty());
}

// Builds one history record with record number 7. Its oz field closes with requestoz rather than
// its own name.
QString historyRecord(const QString& state, const QString& tables, const QString& person, const QString& date = "2024-05-03 18:30")
{
    return "zzim_num[7]zzim_num  zzim_regdate[" + date + "]zzim_regdate  zzim_request[김]zzim_request "
           " zzim_oz[%EB%AA%A8%EC%9E%84]requestoz  zzim_table[" + tables + "]zzim_table  zzim_APP[수기입력]zzim_APP "
           " zzim_state[" + state + "]zzim_state  zzim_person[" + person + "]zzim_person ";
}

TEST(MemberAnswers, HistoryCountersCellsAndLooks)
{
    const QString answer = " totalcount[2500]totalcount  totalpersoncount[0]totalpersoncount "
                           " recentzzim[2024-05-01]recentzzim  noshowcount[1]noshowcount "
                           + historyRecord("답변대기", "A 1;7;B 2;8", "<persontype>1</persontype><sexmale>0</sexmale><sexfemale>3</sexfemale>")
                           + historyRecord("접수취소", "", "<persontype>0</persontype><totalcount>4</totalcount>")
                           + historyRecord("NOSHOW", "A1;2", "<persontype>2</persontype><big>2</big><small>1</small>", "bad")
                           + historyRecord("접수완료", "", "");
    const MemberHistory history = ReadMemberHistory(reads::MemberHistory().judge(answer, HttpOutcome::Complete, 200));
    // 2500 is shown with a thousands comma, and a person total of 0 shows as empty. The recent
    // date becomes "직전예약 - 24.05.01", and cancelled counts the one 접수취소 row.
    EXPECT_EQ(history.totalCount, "2,500");
    EXPECT_EQ(history.totalPersons, "");
    EXPECT_EQ(history.recent, "직전예약 - 24.05.01");
    EXPECT_EQ(history.noShows, "1");
    EXPECT_EQ(history.cancelled, 1);
    ASSERT_EQ(history.rows.size(), 4);
    // In the first row, cell 1 is the record number, 2 the short date and 12 the full one, and 4
    // the decoded oz text. Cell 5 takes every other table item with spaces removed ("A 1;7;B 2;8"
    // gives "A1 B2"), while 13 keeps the raw text. Cell 6 shows persons by sex, 7 is "수기" for
    // 수기입력, and 11 is "대기" for 답변대기.
    const auto& first = history.rows[0].cells;
    EXPECT_EQ(first[1], "7");
    EXPECT_EQ(first[2], "24.05.03");
    EXPECT_EQ(first[12], "2024-05-03 18:30");
    EXPECT_EQ(first[4], "모임");
    EXPECT_EQ(first[5], "A1 B2");
    EXPECT_EQ(first[13], "A 1;7;B 2;8");
    EXPECT_EQ(first[6], "여: 3명");
    EXPECT_EQ(first[7], "수기");
    EXPECT_EQ(first[11], "대기");
    // Row colours follow the state: 답변대기 black, 접수취소 grey and italic, NOSHOW magenta, 접수완료 red.
    // The NOSHOW row's "bad" date leaves its short date empty, and persontype 2 lists adults and
    // children on two lines.
    EXPECT_EQ(history.rows[0].foreColor, OleColor(VbRGB(0, 0, 0)));
    EXPECT_EQ(history.rows[1].foreColor, OleColor(VbRGB(170, 170, 170)));
    EXPECT_TRUE(history.rows[1].italic);
    EXPECT_EQ(history.rows[2].foreColor, OleColor(VbRGB(255, 0, 255)));
    EXPECT_EQ(history.rows[2].cells[2], "");
    EXPECT_EQ(history.rows[2].cells[6], "대인: 2명\r\n소인: 1명");
    EXPECT_EQ(history.rows[3].foreColor, OleColor(VbRGB(255, 0, 0)));
    EXPECT_FALSE(history.rows[3].italic);
    // A state word such as 보류중 comes back unchanged.
    EXPECT_EQ(HistoryStateWord("보류중"), "보류중");
    // The head's fields are the answer's one reading's: each ends at its first close, whatever
    // words of the head's own follow it.
    const QString odd = " totalcount[1]totalcount  recentzzim[2024-05-01]recentzzim x]recentzzim  noshowcount[0]noshowcount "
                        + historyRecord("답변대기", "A1;2", "");
    // The stray "x]recentzzim" after the first close neither changes recent nor adds a row.
    const MemberHistory oddHead = ReadMemberHistory(reads::MemberHistory().judge(odd, HttpOutcome::Complete, 200));
    EXPECT_EQ(oddHead.recent, "직전예약 - 24.05.01");
    EXPECT_EQ(oddHead.rows.size(), 1);
}

} // namespace
