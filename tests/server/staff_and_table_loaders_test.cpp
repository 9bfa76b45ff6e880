/*
 * Tests for the staff reader Read_직원 and the table reader Read_좌석, which fill gStaff with
 * gStaffCount and gSeat with gSeatCount from the standin backend's answers. Each test scripts
 * replies for the two program paths, calls the readers and compares the globals. Between them the
 * tests cover name markers, overlapping loads, the tableYN filter, empty answers asked twice,
 * failed reads that keep the lists, and records that lack a field. Several tests preset the
 * globals so that a kept list can be told apart from a rebuilt one.
 */
#include "server/server_globals.h"
#include "server/staff_loader.h"
#include "server/table_loader.h"
#include "support/program_dir.h"
#include "support/standin_fixture.h"

#include <QDateTime>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class StaffAndTables : public ::testing::Test
{
protected:
    // The temporary program directory also holds the day's log, which is read back at the end of
    // the empty-list test.
    TempProgramDir dir;
    StandinFixture backend;
};

// Builds one table record. A null inUse leaves out the tableYN field, which differs from ""
// because "" would still write tableYN[]tableYN. For example, table("11", "A1", "Y") yields
// nums[11], tablenum[A1], tableinfo[창가 11], tableqr[qr11] and tableYN[Y].
QString table(const QString& number, const QString& name, const QString& inUse)
{
    return "nums[" + number + "]nums tablenum[" + name + "]tablenum tableinfo[창가 " + number
           + "]tableinfo tableqr[qr" + number + "]tableqr" + (inUse.isNull() ? "" : " tableYN[" + inUse + "]tableYN");
}

// Flattens gSeat into "number:name" strings, in order, so one comparison checks both the count and
// the order.
QStringList seatNames()
{
    QStringList names;
    for (const SeatRecord& seat : gSeat)
        names.append(seat.number + ":" + seat.name);
    return names;
}

} // namespace

TEST_F(StaffAndTables, StaffNamesAreDecodedInTheAnswersOrder)
{
    // The records are split by <menubrrs>; the third has a number but no name, and the names carry
    // markers the reader must turn into other characters.
    backend->script("/program/shopmanagerloading.php",
                    StandinReply::text("num[1]num managername[김!123!이]managername<menubrrs>"
                                       "num[2]num managername[박ccdd!!]managername<menubrrs>"
                                       "num[3]num<menubrrs>num[4]num managername[최]managername"));
    EXPECT_TRUE(Read_직원());
    // Four numbers and three names: the fourth member takes the name read before it.
    EXPECT_EQ(gStaffCount, 4);
    EXPECT_EQ(gStaff, (QStringList{"김＆이", "박+", "최", "최"}));
}

TEST_F(StaffAndTables, LoadsDuringTheWaitOfAnotherLeaveOneList)
{
    backend->script("/program/shopmanagerloading.php",
                    StandinReply::text("num[1]num managername[김]managername num[2]num managername[박]managername")
                        .after(300));
    backend->script("/program/qrtableloading.php",
                    StandinReply::text(table("11", "A1", "Y") + table("12", "A2", "Y")).after(300));
    // The timer starts a second read 50 ms in, while the first is still waiting for the 300 ms
    // reply; a single two-entry list shows that the two loads did not append to each other.
    QTimer::singleShot(50, [] { Read_직원(); });
    Read_직원();
    EXPECT_EQ(gStaffCount, 2);
    EXPECT_EQ(gStaff, (QStringList{"김", "박"}));
    QTimer::singleShot(50, [] { Read_좌석(); });
    Read_좌석();
    EXPECT_EQ(gSeatCount, 2);
    EXPECT_EQ(seatNames(), (QStringList{"11:A1", "12:A2"}));
}


TEST_F(StaffAndTables, OnlyTablesInUseAreKeptInTheirOrder)
{
    // The leading tableYN[Y] comes before any nums, so it belongs to no table. Only an upper-case
    // Y counts as in use, so tables 12, 15 and 16 drop out, while 17 has no switch and follows 14.
    backend->script("/program/qrtableloading.php",
                    StandinReply::text("성공 tableYN[Y]tableYN" + table("11", "A1", "Y") + table("12", "A2", "N")
                                       + table("13", "A!123!3", "Y") + table("14", "A4", "Y")
                                       + table("17", "A7", QString()) + table("15", "A5", "N")
                                       + table("16", "A6", "y")));
    EXPECT_TRUE(Read_좌석());
    // Table 17, without its switch, follows table 14 before it.
    EXPECT_EQ(gSeatCount, 4);
    EXPECT_EQ(seatNames(), (QStringList{"11:A1", "13:A!123!3", "14:A4", "17:A7"}));
    // The description is taken from the tableinfo field.
    EXPECT_EQ(gSeat[0].description, "창가 11");
}

TEST_F(StaffAndTables, AnEmptyAnswerEmptiesBothLists)
{
    // Both a truly empty answer and one of blanks alone must clear each list, so each pass first
    // presets both lists with one entry.
    for (const QString& empty : {QString(""), QString(" \r\n")}) {
        gSeat = {{"1", "A", ""}};
        gSeatCount = 1;
        gStaff = {"김"};
        gStaffCount = 1;
        backend->script("/program/qrtableloading.php", StandinReply::text(empty));
        backend->script("/program/shopmanagerloading.php", StandinReply::text(empty));
        EXPECT_TRUE(Read_좌석());
        EXPECT_TRUE(Read_직원());
        EXPECT_EQ(gSeatCount, 0);
        EXPECT_TRUE(gSeat.isEmpty());
        EXPECT_EQ(gStaffCount, 0);
        EXPECT_TRUE(gStaff.isEmpty());
    }
    // An answer whose only table is switched off also leaves gSeat empty.
    backend->script("/program/qrtableloading.php", StandinReply::text(table("1", "A", "N")));
    Read_좌석();
    EXPECT_TRUE(gSeat.isEmpty());
}

// An empty list may be a backend that stopped before it wrote anything: it is asked once more, and
// the board's tables go only when an empty answer that reads the same comes twice (white space
// alone reads as none, whatever its blanks).
TEST_F(StaffAndTables, AnEmptyTableListIsAskedAgainBeforeTheTablesGo)
{
    const QString tables = table("11", "A1", "Y") + table("12", "A2", "Y");
    struct Case {
        const char* name;
        QList<StandinReply> replies;
        int requests;
        QStringList seats;
    };
    // Every case stops at two requests. Two answers that read the same as empty clear the board,
    // while two that differ, or an empty answer followed by a failure, keep the preset "1:A".
    const QList<Case> cases = {
        {"empty, then whole", {StandinReply::text(""), StandinReply::text(tables)}, 2, {"11:A1", "12:A2"}},
        {"blank, then another blank that reads the same", {StandinReply::text(" "), StandinReply::text(""), StandinReply::text(tables)},
         2, {}},
        {"a word, then another word", {StandinReply::text("점검"), StandinReply::text("없음"), StandinReply::text(tables)},
         2, {"1:A"}},
        {"empty, then failed", {StandinReply::text(""), StandinReply::drop()}, 2, {"1:A"}},
        {"empty twice", {StandinReply::text(""), StandinReply::text(""), StandinReply::text(tables)}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSeat = {{"1", "A", ""}};
        gSeatCount = 1;
        backend->clearRequests();
        backend->clearScripts();
        backend->scriptSequence("/program/qrtableloading.php", c.replies);
        Read_좌석();
        EXPECT_EQ(backend->requestsTo("/program/qrtableloading.php").size(), c.requests);
        EXPECT_EQ(seatNames(), c.seats);
        EXPECT_EQ(gSeatCount, c.seats.size());
    }
    // The log file is named for today's date in yyMMdd form, and the retry must have logged its
    // reason there.
    EXPECT_TRUE(dir.read(QDateTime::currentDateTime().toString("yyMMdd") + ".log")
                    .contains("Read_좌석() ... 온전한 응답인지 알 수 없어 다시 요청: /program/qrtableloading.php (빈 응답)"));
}

// A read that failed (a failed transfer, an error, an answer cut inside a field or inside a marker)
// keeps the lists the board and the entry window had.
TEST_F(StaffAndTables, AFailedReadKeepsBothLists)
{
    const QString tables = table("11", "A1", "Y") + table("12", "A2", "Y");
    const QString staff = " num[1]num managername[김]managername  num[2]num managername[박]managername ";
    const struct {
        const char* name;
        StandinReply tables;
        StandinReply staff;
    } failures[] = {
        {"500", StandinReply::text(tables, 500), StandinReply::text(staff, 500)},
        {"no answer", StandinReply::drop(), StandinReply::drop()},
        {"cut in the transfer", StandinReply::cutOff(tables), StandinReply::cutOff(staff)},
        {"error text", StandinReply::text("ERROR"), StandinReply::text("ERROR")},
        {"cut inside a field", StandinReply::text(tables.chopped(8)), StandinReply::text(staff.chopped(9))},
        {"cut inside a marker", StandinReply::text(tables + " nums"), StandinReply::text(staff + " manager")},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        gSeat = {{"1", "A", ""}};
        gSeatCount = 1;
        gStaff = {"최"};
        gStaffCount = 1;
        backend->script("/program/qrtableloading.php", failure.tables);
        backend->script("/program/shopmanagerloading.php", failure.staff);
        EXPECT_FALSE(Read_좌석());
        EXPECT_FALSE(Read_직원());
        EXPECT_EQ(seatNames(), QStringList{"1:A"});
        EXPECT_EQ(gSeatCount, 1);
        EXPECT_EQ(gStaff, QStringList{"최"});
        EXPECT_EQ(gStaffCount, 1);
    }
}

// A table without its switch follows the decision of the table before it (none before: not in
// use), and a staff member without a name takes the name read before it, once the same answer came
// twice; names pair with numbers by occurrence, in any order; an answer without numbers or tables
// has none.
TEST_F(StaffAndTables, ARecordWithoutItsSwitchOrNameIsReadAsTheOneBefore)
{
    // In the first case, 12 takes 11's Y, and member 2 takes 김. In the second, tableYN comes
    // before any nums, so table 11 has no switch and nothing before it and is left out, while the
    // names pair with numbers 1 and 2 by occurrence. In the third, there are no numbers at all.
    const struct {
        const char* name;
        QString tables;
        QStringList seats;
        QString staff;
        QStringList names;
    } cases[] = {
        {"a record short", table("11", "A1", "Y") + table("12", "A2", QString()) + table("13", "A3", "N"), {"11:A1", "12:A2"},
         " num[1]num managername[김]managername  num[2]num ", {"김", "김"}},
        {"fields in another order", " tableYN[Y]tableYN nums[11]nums tablenum[A1]tablenum ", {},
         " managername[김]managername managername[박]managername num[1]num num[2]num ", {"김", "박"}},
        {"nothing of the kind", table("11", "A1", QString()), {}, "직원 없음", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gSeat = {{"1", "A", ""}};
        gStaff = {"최"};
        backend->script("/program/qrtableloading.php", StandinReply::text(c.tables));
        backend->script("/program/shopmanagerloading.php", StandinReply::text(c.staff));
        EXPECT_TRUE(Read_좌석());
        EXPECT_TRUE(Read_직원());
        EXPECT_EQ(seatNames(), c.seats);
        EXPECT_EQ(gStaff, c.names);
    }
}
