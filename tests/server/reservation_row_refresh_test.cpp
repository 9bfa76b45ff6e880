/*
 * Tests how a cached reservation row follows the entry window. MDB_Update_예약 rewrites a cached
 * booking from the window's fields; for a new booking of a member, it adds the row of the member's
 * history that matches the window's start and table. MDB_Delete_예약 removes a row. A
 * FakeEntryWindow registered as the entry form supplies the fields, and gPersonType picks how the
 * party is written. Other cases cover refused numbers, a missing cache file, writes held behind
 * another program's lock and replayed in order, and history answers that fail or stop short.
 */
#include "cache_fixture.h"

#include "platform/window_registry.h"
#include "server/cache_writer.h"
#include "server/reservation_entry_view.h"
#include "server/reservation_row_refresh.h"
#include "server/server_globals.h"
#include "support/busy_timeout.h"
#include "support/database_lock.h"
#include "support/log_entries.h"
#include "support/scoped_setting.h"
#include "support/seams.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

// The entry window as the cache sees it: fields the test sets.
class FakeEntryWindow : public QWidget, public ReservationEntryView
{
public:
    // Each getter returns a field below as it stands, so a test changes what the cache reads by
    // assigning the field before the call; nothing is trimmed or checked here.
    QDate 예약일() const override { return start; }
    QDate 종료일() const override { return end; }
    QString 예약시() const override { return startHour; }
    QString 예약분() const override { return startMinute; }
    QString 종료시() const override { return endHour; }
    QString 종료분() const override { return endMinute; }
    QString txt성함() const override { return name; }
    QString txt모임명() const override { return group; }
    QString txt요청사항() const override { return request; }
    // The table count follows the list, so setting tables to a single pair makes the window show
    // one table.
    int cob좌석Count() const override { return static_cast<int>(tables.size()); }
    QString cob좌석(int i) const override { return tables.at(i).first; }
    QString txt인원(int i) const override { return tables.at(i).second; }
    QString txt인원_총인원() const override { return total; }
    QString txt인원_남성() const override { return men; }
    QString txt인원_여성() const override { return women; }
    QString txt인원_대인() const override { return adults; }
    QString txt인원_소인() const override { return children; }
    // Reads the global gPersonType at each call, so a test that sets it changes the party scheme
    // without touching the window.
    QString partyScheme() const override { return gPersonType; }

    QDate start{2024, 5, 3};
    QDate end{2024, 5, 4};
    // Hours and minutes come as the window shows them, with or without a unit: "18시" and "30분"
    // give 18:30 in the row, and an end of "1" and "0" on the next day gives 2024-05-04 01:00.
    QString startHour = "18시", startMinute = "30분", endHour = "1", endMinute = "0";
    QString name = "김철수", group = "동창회", request = "창가";
    // The second table is blank and the third is padded, with a unit on its count. The row stores
    // A1;2;B2;3, so a blank table is dropped and the rest are trimmed down to name and number.
    QList<std::pair<QString, QString>> tables{{"A1", "2"}, {"  ", "5"}, {" B2 ", "3명"}};
    // Scheme "2" writes adults and children (B;3;S;2, with 5 in 인원N), scheme "1" writes men and
    // women (M;2;F;1, with 3), and scheme "0" writes the total (T;4, with 4).
    QString total = "4", men = "2", women = "1", adults = "3", children = "2";
};

class RowRefresh : public CacheTest
{
protected:
    void SetUp() override
    {
        CacheTest::SetUp();
        // The window is registered before any test calls the cache, which finds it as the entry
        // form; UnloadForm in a test takes it away again.
        RegisterForm(kReservationEntryForm, entry);
        // Scheme 2 holds for every test that does not set another.
        gPersonType = "2";
        // Row 57 stands for a booking already cached, with phone 0101 and a visit count of 3 that
        // an edit leaves as it is.
        exec({"INSERT INTO 예약 (NUM, 방문일, cPhoneT, 예약일시, 예약자, 총방문수) "
              "VALUES (57, '2024-05-01', '0101', '2024-05-01 12:00', '이전', 3)"});
    }
    void TearDown() override
    {
        // Held writes are dropped here so that a write held in a lock test never lands in the next
        // test's cache.
        ForgetHeldCacheWrites();
        UnloadForm(kReservationEntryForm);
        // entry is a QPointer, which reads null once UnloadForm has destroyed the window, and
        // deleting null does nothing.
        delete entry.data();
    }

    // The window as it stands after saving a new reservation at the start and on the table given,
    // its end on the same day.
    void saved(const QDate& day, const QString& hour, const QString& minute, const QString& table, const QString& count)
    {
        // Start and end fall on the same day, so the end time is the window's endHour and
        // endMinute on that day.
        window.start = day;
        window.end = day;
        window.startHour = hour;
        window.startMinute = minute;
        window.tables = {{table, count}};
    }

    // The window is made with the fixture; window is a reference to it and must not be used after
    // a test has unloaded the form.
    QPointer<FakeEntryWindow> entry = new FakeEntryWindow;
    FakeEntryWindow& window = *entry;
};

// The row keeps its phone, the booking's: an edit cannot change it.
TEST_F(RowRefresh, EditRewritesTheRowFromTheWindow)
{
    EXPECT_TRUE(MDB_Update_예약("m1", "57", ""));
    EXPECT_EQ(rows("NUM, 방문일, cPhoneT, 예약일시, 종료일시, 예약자, 모임명, 좌석, 인원, 인원N, 요청사항, 총방문수"),
              QStringList{"57|2024-05-03|0101|2024-05-03 18:30|2024-05-04 01:00|김철수|동창회|A1;2;B2;3|B;3;S;2|5|창가|3"});
    // An edit of a cached row asks the backend nothing; only a new booking of a member fetches the
    // history.
    EXPECT_TRUE(backend->requests().isEmpty());
}

TEST_F(RowRefresh, EditTakesThePartyOfTheShopsScheme)
{
    struct Case
    {
        QString scheme, row;
    };
    // Scheme 9 is none of the three, so the party is left empty and its count is 0.
    for (const Case& c : {Case{"0", "0101|T;4|4"}, Case{"1", "0101|M;2;F;1|3"}, Case{"2", "0101|B;3;S;2|5"},
                          Case{"9", "0101||0"}}) {
        gPersonType = c.scheme;
        EXPECT_TRUE(MDB_Update_예약("m1", "57", "0101"));
        EXPECT_EQ(rows("cPhoneT, 인원, 인원N"), QStringList{c.row}) << c.scheme.toStdString();
    }
}

TEST_F(RowRefresh, NothingToDo)
{
    const QStringList before = rows("*");
    EXPECT_TRUE(MDB_Update_예약("", "", "0109"));     // a new reservation of no member
    // Row 58 was never cached: the edit and the deletion find nothing, still succeed, and write no
    // log line.
    EXPECT_TRUE(MDB_Update_예약("m1", "58", "0109")); // not cached
    EXPECT_TRUE(MDB_Delete_예약(""));
    EXPECT_TRUE(MDB_Delete_예약("58"));
    EXPECT_EQ(rows("*"), before);
    EXPECT_TRUE(LogEntries().isEmpty());
}

TEST_F(RowRefresh, AnEditOfABookingOfNoMemberRewritesItsRowToo)
{
    EXPECT_TRUE(MDB_Update_예약("", "57", "0109"));
    EXPECT_EQ(rows("NUM, cPhoneT, 예약일시, 예약자, 좌석"), QStringList{"57|0101|2024-05-03 18:30|김철수|A1;2;B2;3"});
}

TEST_F(RowRefresh, NumbersThatAreNoNumbersAreRefused)
{
    const QStringList before = rows("*");
    // A number that does not parse fails with exactly one error line (Erl 1, Eno 13) and no
    // statement line, and the rows stay as they were.
    EXPECT_FALSE(MDB_Delete_예약("57 OR 1=1"));
    EXPECT_FALSE(MDB_Update_예약("m1", "57; DROP TABLE 예약", "0109"));
    EXPECT_EQ(rows("*"), before);
    const QStringList lines = LogEntries();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("e)libz_Vmr_BK->MDB_Delete_예약[Erl:=1, Eno:=13]"));
    EXPECT_TRUE(lines[1].startsWith("e)libz_Vmr_BK->MDB_Update_예약[Erl:=1, Eno:=13]"));
}

TEST_F(RowRefresh, DeleteRemovesTheRow)
{
    EXPECT_TRUE(MDB_Delete_예약("57"));
    EXPECT_TRUE(rows("NUM").isEmpty());
}

TEST_F(RowRefresh, MissingCacheIsLogged)
{
    // Without the cache file both procedures fail, and each logs the file's full path.
    QFile::remove(dir.file("VmrBooking.mdb"));
    EXPECT_FALSE(MDB_Delete_예약("57"));
    EXPECT_FALSE(MDB_Update_예약("m1", "57", ""));
    const QString line = "E)libz_Vmr_BK->%1 DB OPEN Error: '" + dir.file("VmrBooking.mdb") + "'";
    EXPECT_TRUE(LogEntries().contains(line.arg("MDB_Delete_예약")));
    EXPECT_TRUE(LogEntries().contains(line.arg("MDB_Update_예약")));
}

// Another program holds the cache locked for longer than a statement waits: the writes are held
// with the values of the moment, said in the main log, and written in their order once the lock
// goes, although the window has closed meanwhile.
TEST_F(RowRefresh, WritesUnderAShortLockAreHeldAndWrittenInOrderAfterIt)
{
    // Statements give up after 20 ms of lock and held writes are retried every 30 ms, so the hold
    // and its replay show up quickly.
    const ScopedBusyTimeout shortWait(20);
    const ScopedSetting<int> retry(HeldCacheWritesRetryMs, SetHeldCacheWritesRetryMs, 30);
    // Both lock kinds keep this program from writing, and each must lead to the same hold and
    // replay.
    for (const QString& begin : {QString("BEGIN IMMEDIATE"), QString("BEGIN EXCLUSIVE")}) {
        const std::string label = begin.toStdString();
        const qsizetype logged = LogEntries().size();
        exec({"DELETE FROM 예약", "INSERT INTO 예약 (NUM, 예약일시) VALUES (56, '2024-05-01 12:00')",
              "INSERT INTO 예약 (NUM, 예약일시, 예약자, cPhoneT) VALUES (57, '2024-05-01 12:00', '이전', '0101')"});
        window.name = "김철수";
        // The lock is taken after the rows are set up, so the inserts above succeed and only the
        // two procedures meet it.
        DatabaseLock lock(dir.file("VmrBooking.mdb"), begin);
        // The procedures return true while their write is held: to the caller a hold counts as
        // success.
        EXPECT_TRUE(MDB_Update_예약("m1", "57", "0101")) << label;
        EXPECT_TRUE(MDB_Delete_예약("56")) << label;
        // Changed after the hold, yet the row ends with 김철수, so a held write keeps the window's
        // values from when it was made, not from its replay.
        window.name = "바뀐 이름";
        EXPECT_TRUE(HasHeldCacheWrites()) << label;
        const QStringList held = LogEntries().mid(logged).filter("예약 캐시 기록 보류 ... ");
        ASSERT_EQ(held.size(), 2) << label;
        EXPECT_TRUE(held[0].startsWith("예약 캐시 기록 보류 ... MDB_Update_예약, Num:=57, 예약일시:=2024-05-03 18:30, 원인:=(5) "))
            << held[0].toStdString();
        // The deletion is held because an earlier write still waits, which keeps the two in order
        // behind the lock.
        EXPECT_EQ(held[1], "예약 캐시 기록 보류 ... MDB_Delete_예약, Num:=56, 원인:=앞선 기록이 아직 저장되지 않음");
        // Several retry turns pass under the lock, and none of them writes.
        QTest::qWait(100);
        EXPECT_TRUE(HasHeldCacheWrites()) << label;
        lock.release();
        // qWaitFor keeps the event loop turning while the retries run; 5 s bounds the wait.
        EXPECT_TRUE(QTest::qWaitFor([] { return !HasHeldCacheWrites(); }, 5000)) << label;
        // Row 56 is deleted and 57 rewritten, and the replay lines come in the order the writes
        // were made.
        EXPECT_EQ(rows("NUM, 예약일시, 예약자, cPhoneT"), QStringList{"57|2024-05-03 18:30|김철수|0101"}) << label;
        EXPECT_EQ(LogEntries().mid(logged).filter("예약 캐시 보류분 기록 ... "),
                  (QStringList{"예약 캐시 보류분 기록 ... MDB_Update_예약, Num:=57, 예약일시:=2024-05-03 18:30",
                               "예약 캐시 보류분 기록 ... MDB_Delete_예약, Num:=56"})) << label;
    }
}

// A member's history as the backend writes it: markers with their leading blanks, the group name
// percent-encoded and closed by "]requestoz".
QString HistoryRecord(const QString& num, const QString& end, const QString& group, const QString& party,
                      const QString& start = "2024-06-01 19:00")
{
    // Fields are parted by two blanks and the group closes with ]requestoz rather than ]zzim_oz,
    // as the backend writes it; start defaults to the start of the window that most tests save.
    return "zzim_num[" + num + "]zzim_num  zzim_regdate[" + start + "]zzim_regdate  finishscheduleTime[" + end
           + "]finishscheduleTime  zzim_request[박영희]zzim_request  zzim_oz[" + group
           + "]requestoz  zzim_table[C3;4]zzim_table  zzim_state[접수완료]zzim_state  zzim_memo[생일]zzim_memo "
             " zzim_person["
           + party + "]zzim_person ";
}

// A first try meets the lock as every statement does, with its tries and their lines, and is then
// held; the statement's lines come before the held line.
TEST_F(RowRefresh, AFirstTryUnderALockLogsTheStatementsTriesBeforeItIsHeld)
{
    const ScopedBusyTimeout shortWait(20);
    const ScopedSetting<int> retry(HeldCacheWritesRetryMs, SetHeldCacheWritesRetryMs, 30);
    // No hold is queued before this deletion, so it is a first try and meets the lock itself.
    DatabaseLock lock(dir.file("VmrBooking.mdb"), "BEGIN IMMEDIATE");
    EXPECT_TRUE(MDB_Delete_예약("57"));
    const QStringList lines = LogEntries();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith("예약 캐시 기록 보류 ... MDB_Delete_예약, Num:=57, 원인:=(5) ")) << lines.last().toStdString();
    const QStringList tries = lines.filter(QRegularExpression("^e\\)JetExec\\[1\\]DELETE FROM 예약 WHERE Num = 57:"));
    // The tries are numbered from 0, the first followed by a slash, and a last line reads 3 Tries
    // DONE.
    ASSERT_EQ(tries.size(), 4) << lines.join("\n").toStdString();
    EXPECT_TRUE(tries[0].startsWith("e)JetExec[1]DELETE FROM 예약 WHERE Num = 57:0/")) << tries[0].toStdString();
    EXPECT_EQ(tries[3], "e)JetExec[1]DELETE FROM 예약 WHERE Num = 57:3 Tries DONE.");
    lock.release();
    EXPECT_TRUE(QTest::qWaitFor([] { return !HasHeldCacheWrites(); }, 5000));
    EXPECT_TRUE(rows("NUM").isEmpty());
}

// What the cache refuses for good: an edit has the common error line and fails; a deletion has
// only its statement's line and fails; a new row from the history is skipped without a line, as
// any refused value of that branch is, and the procedure has ended normally.
TEST_F(RowRefresh, RowsTheCacheRefusesForGood)
{
    saved(QDate(2024, 6, 1), "19시", "00분", "C3", "4");
    // Record 91 matches the saved window's start and table, so the third case reaches an insert
    // that the trigger refuses.
    backend->script("/program/SearchZZimLoading.php", StandinReply::text(HistoryRecord("91", "", "x", "")));
    // Triggers abort every insert, update and delete on 예약, so each write is refused by the cache
    // itself rather than by a lock.
    exec({"CREATE TRIGGER refuse_add BEFORE INSERT ON 예약 BEGIN SELECT RAISE(ABORT, 'refused'); END",
          "CREATE TRIGGER refuse_edit BEFORE UPDATE ON 예약 BEGIN SELECT RAISE(ABORT, 'refused'); END",
          "CREATE TRIGGER refuse_delete BEFORE DELETE ON 예약 BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    struct Case {
        std::function<bool()> write;
        bool result;
        QStringList lines;
    };
    const QList<Case> cases{
        {[] { return MDB_Update_예약("m1", "57", "0101"); }, false,
         {"e)libz_Vmr_BK->MDB_Update_예약[Erl:=4, Eno:=19]"}},
        {[] { return MDB_Delete_예약("57"); }, false, {"e)JetExec[1]DELETE FROM 예약 WHERE Num = 57: (19) refused"}},
        {[] { return MDB_Update_예약("m77", "", "0101"); }, true, {}},
    };
    for (const Case& c : cases) {
        const qsizetype logged = LogEntries().size();
        EXPECT_EQ(c.write(), c.result) << c.lines.join(' ').toStdString();
        const QStringList lines = LogEntries().mid(logged);
        ASSERT_EQ(lines.size(), c.lines.size()) << lines.join("\n").toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(c.lines[i])) << lines[i].toStdString();
    }
    // A refusal is not a lock: nothing is held for retry, and row 57 keeps its old name.
    EXPECT_FALSE(HasHeldCacheWrites());
    EXPECT_EQ(rows("NUM, 예약자"), QStringList{"57|이전"});
}

TEST_F(RowRefresh, NewReservationComesFromTheMembersHistory)
{
    // The fixed clock gives the new row's 접수일시, 2024-05-20 10:07.
    ScopedFakeClock clock(QDateTime(QDate(2024, 5, 20), QTime(10, 7)));
    saved(QDate(2024, 6, 1), "19시", "00분", "C3", "4");
    // The history record's end is empty, so the row's 종료일시 of 2024-06-01 21:30 comes from these
    // window fields.
    window.endHour = "21";
    window.endMinute = "30";
    backend->script("/program/SearchZZimLoading.php",
                    StandinReply::text(" totalcount[4]totalcount "
                                       + HistoryRecord("95", "2024-07-01 20:00", "x", "", "2024-07-01 19:00")
                                       + HistoryRecord("90", "2024-05-01 20:00", "x", "", "2024-05-01 19:00")
                                       + HistoryRecord("91", "", "%EB%8F%99%EC%95%84%EB%A6%AC",
                                                       "<persontype>1</persontype><sexmale>2</sexmale><sexfemale>3</sexfemale>")
                                       + HistoryRecord("89", "2024-04-01 20:00", "y", "", "2024-04-01 19:00")));

    // No number is given, so this is a new booking of member m77, and its phone goes into cPhoneT.
    EXPECT_TRUE(MDB_Update_예약("m77", "", "01099998888"));

    // Of the four records, only 91 starts at 2024-06-01 19:00 on table C3;4, as the window does.
    // Its group decodes from percent-encoding to 동아리, its scheme-1 party gives M;2;F;3 with 5, and
    // its request name and memo fill 예약자 and 요청사항.
    EXPECT_EQ(rows("NUM, 방문일, cPhoneT, 접수일시, 예약일시, 종료일시, 예약자, 모임명, 좌석, 인원, 인원N, 요청사항, cNameT"),
              (QStringList{"57|2024-05-01|0101|-|2024-05-01 12:00|-|이전|-|-|-|0|-|",
                           "91|2024-06-01|01099998888|2024-05-20 10:07|2024-06-01 19:00|2024-06-01 21:30|박영희|동아리|C3;4|"
                           "M;2;F;3|5|생일|"}));
    const auto requests = backend->requestsTo("/program/SearchZZimLoading.php");
    ASSERT_EQ(requests.size(), 1);
    // The history is asked for by member number, sent last in the body as numt.
    EXPECT_TRUE(requests[0].body.endsWith("&numt=m77"));
}

TEST_F(RowRefresh, TheSavedReservationIsTheOneWithTheWindowsStartAndTables)
{
    saved(QDate(2024, 6, 1), "19시", "00분", "C3", "4");
    struct Case {
        QString history;
        QStringList rows;
    };
    // Record 96 differs from the window only in its count on C3: 2 against 4.
    const QString otherTable = HistoryRecord("96", "", "x", "").replace("C3;4", "C3;2");
    // In the first case nothing matches (a wrong count, then a start of 19:30), so only 57 stays.
    // In the second, 98 and 99 both match, and only 99, the later in the answer, is stored.
    const QList<Case> cases{{otherTable + HistoryRecord("97", "", "x", "", "2024-06-01 19:30"), {"57"}},
                            {HistoryRecord("98", "", "x", "") + otherTable + HistoryRecord("99", "", "x", ""), {"57", "99"}}};
    for (const Case& c : cases) {
        exec({"DELETE FROM 예약 WHERE NUM <> 57"});
        backend->script("/program/SearchZZimLoading.php", StandinReply::text(c.history));
        EXPECT_TRUE(MDB_Update_예약("m77", "", "0101"));
        EXPECT_EQ(rows("NUM"), c.rows) << c.history.toStdString();
    }
}

TEST_F(RowRefresh, HistoryGroupNameThatDecodesToNothingIsKept)
{
    saved(QDate(2024, 6, 1), "19시", "00분", "C3", "4");
    // A group that is not percent-encoded is stored as it came, and an empty phone and party leave
    // cPhoneT and 인원 empty with 인원N 0.
    backend->script("/program/SearchZZimLoading.php",
                    StandinReply::text(HistoryRecord("92", "2024-06-01 21:00", "동창 모임", "")));
    EXPECT_TRUE(MDB_Update_예약("m77", "", ""));
    // NUM DESC puts the new row first.
    EXPECT_EQ(rows("NUM, cPhoneT, 모임명, 인원, 인원N", "NUM DESC").value(0), "92||동창 모임||0");
}

TEST_F(RowRefresh, WindowClosedDuringTheRequestLeavesTheEndEmpty)
{
    saved(QDate(2024, 6, 1), "19시", "00분", "C3", "4");
    // The answer is delayed 300 ms and the window closes at 50 ms, so the row is built after the
    // window is gone.
    backend->script("/program/SearchZZimLoading.php",
                    StandinReply::text(HistoryRecord("93", "", "x", "")).after(300));
    QTimer::singleShot(50, [] { UnloadForm(kReservationEntryForm); });
    EXPECT_TRUE(MDB_Update_예약("m77", "", "0101"));
    EXPECT_TRUE(entry.isNull());
    // The start comes from the history; the end, which the record leaves empty and the window can
    // no longer give, stays empty.
    EXPECT_EQ(rows("NUM, 예약일시, 종료일시", "NUM DESC").value(0), "93|2024-06-01 19:00|");
}

TEST_F(RowRefresh, HistoryWithoutReservationAddsNothing)
{
    // An empty answer and a count of zero both succeed and add nothing.
    for (const QString& answer : {QString(), QString(" totalcount[0]totalcount ")}) {
        backend->script("/program/SearchZZimLoading.php", StandinReply::text(answer));
        EXPECT_TRUE(MDB_Update_예약("m77", "", "0101"));
    }
    EXPECT_EQ(rows("NUM"), QStringList{"57"});
}

// A history that did not come whole writes no row: the saved booking's row waits for the day's
// next reload rather than standing on the board without its name, party or request.
TEST_F(RowRefresh, AHistoryThatFailedOrStopsInsideTheSavedBookingAddsNothing)
{
    saved(QDate(2024, 6, 1), "19시", "00분", "C3", "4");
    const QString record = HistoryRecord("91", "", "x", "<persontype>1</persontype>");
    // Each of these lets the procedure succeed but writes no row: a 500 status, a dropped or cut
    // transfer, and answers cut inside the memo, before the party or inside it.
    const QList<std::pair<std::string, StandinReply>> answers{
        {"a 500 page", StandinReply::text(record, 500)},
        {"dropped", StandinReply::drop()},
        {"cut in transfer", StandinReply::cutOff(record)},
        {"cut inside the request", StandinReply::text(record.left(record.indexOf("]zzim_memo")))},
        {"cut before the party", StandinReply::text(record.left(record.indexOf(" zzim_person[")))},
        {"cut inside the party", StandinReply::text(record.left(record.indexOf("]zzim_person")))},
    };
    for (const auto& [label, answer] : answers) {
        backend->script("/program/SearchZZimLoading.php", answer);
        EXPECT_TRUE(MDB_Update_예약("m77", "", "0101")) << label;
        EXPECT_EQ(rows("NUM"), QStringList{"57"}) << label;
    }
    // The same record whole is stored, so the answers above were refused for coming partly, not
    // for their content.
    backend->script("/program/SearchZZimLoading.php", StandinReply::text(record));
    EXPECT_TRUE(MDB_Update_예약("m77", "", "0101"));
    EXPECT_EQ(rows("NUM"), (QStringList{"57", "91"}));
}

TEST_F(RowRefresh, NewReservationFromTheSampleShop)
{
    QString member;
    // Takes the last sample booking that has a member, is confirmed with YN Y and sits on one
    // table. regdatess3 is read as HH:MM: its first two characters are the hour and the rest from
    // the fourth are the minute.
    for (const StandinRecord& r : backend.shop().reservations)
        if (!r.value("membernum").isEmpty() && r.value("YN") == "Y" && r.value("table").count(';') == 1) {
            member = r.value("membernum");
            const QStringList table = r.value("table").split(';');
            saved(QDate::fromString(r.value("regdatess"), "yyyy-MM-dd"), r.value("regdatess3").left(2),
                  r.value("regdatess3").mid(3), table[0], table[1]);
        }
    ASSERT_FALSE(member.isEmpty());
    EXPECT_TRUE(MDB_Update_예약(member, "", "0101"));
    // One new row stands beside 57.
    EXPECT_EQ(rows("NUM").size(), 2);
}

} // namespace
