/*
 * Tests the database layer (JetOpenDB, JetOpenRST, JetExec and their record sets) against a fresh
 * copy of a template file, which Qt's QSQLITE driver opens. Failures are checked through the lines
 * of the main log and the message boxes shown. Lock contention comes from a Holder, a second
 * connection that begins a transaction on the same file, while ScopedBusyTimeout sets how long a
 * connection waits on a lock before the call counts the try as busy. The retry rules are then read
 * off the log: opening, record sets and statements each give up after a fixed number of numbered
 * tries.
 */
#include "core/jet_database.h"
#include "core/jet_exec.h"
#include "core/jet_recordset.h"
#include "core/log.h"
#include "support/busy_timeout.h"
#include "support/log_entries.h"
#include "support/program_dir.h"
#include "support/seams.h"
#include "support/template_databases.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

// Each test gets its own copy of the template as VmrBooking.mdb in a temporary program folder, and
// path names that copy.
class JetAccess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works on a missing
        // file.
        ASSERT_TRUE(CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.mdb"));
        path = dir.file("VmrBooking.mdb");
    }

    // Every line in the log counts, so a test's exact line counts include lines from its earlier
    // calls unless it removes the log file first, as the statement and record set test does.
    static QStringList logLines() { return LogEntries(); }

    // A second connection that holds a lock on the file, as another user of it would.
    struct Holder
    {
        // The connection name comes from a fresh UUID, so it never collides with another holder's
        // connection or with the layer's own connections.
        Holder(const QString& path, const QString& begin) : name(QUuid::createUuid().toString())
        {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
                db.setDatabaseName(path);
                db.open();
                // The begin text picks the lock: "BEGIN EXCLUSIVE" for opening a database or a
                // table, "BEGIN IMMEDIATE" for a write statement. The lock is held until the
                // destructor, and the results of open and exec are not checked.
                QSqlQuery(db).exec(begin);
            }
        }
        // The inner block drops the local handle before removeDatabase, so the connection is no
        // longer in use when it is removed.
        ~Holder()
        {
            {
                QSqlDatabase db = QSqlDatabase::database(name);
                // The rollback releases the lock taken in the constructor.
                QSqlQuery(db).exec("ROLLBACK");
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
        QString name;
    };

    TempProgramDir dir;
    QString path;
};

// A missing file fails at once. The pointer stays null, no file is created, one OK-only box
// appears and one log line is written.
TEST_F(JetAccess, MissingFileIsReportedOnceAndNeverCreated)
{
    const QString missing = dir.file("VmrCID.mdb");
    JetDbPtr db;
    EXPECT_FALSE(JetOpenDB(db, missing));
    EXPECT_EQ(db, nullptr);
    EXPECT_FALSE(QFileInfo::exists(missing));
    ASSERT_EQ(MessageBoxes().shown().size(), 1);
    EXPECT_EQ(MessageBoxes().shown().at(0).text,
              "데이터베이스 '" + missing + "'에 접근할 수 없습니다.파일이 없거나, 네트웍이 끊긴 상태입니다.");
    EXPECT_EQ(MessageBoxes().shown().at(0).style, MsgStyle::OkOnly);
    EXPECT_EQ(logLines(), QStringList{"e))JetOpenDB[1/]" + missing + " 파일을 열 수 없어 Open Function 종료......"});
}

// A file of 4096 'x' bytes opens as no database. It fails on the first try with one log line, the
// engine's code in parentheses, and no message box.
TEST_F(JetAccess, FileThatIsNoDatabaseFailsWithoutRetry)
{
    dir.write("VmrCID.mdb", QByteArray(4096, 'x'));
    JetDbPtr db;
    EXPECT_FALSE(JetOpenDB(db, dir.file("VmrCID.mdb")));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("e)JetOpenDB[2]" + dir.file("VmrCID.mdb") + ": (26) ")) << lines[0].toStdString();
    EXPECT_TRUE(MessageBoxes().shown().isEmpty());
}

TEST_F(JetAccess, BusyFileIsTriedThreeTimesWhenOpening)
{
    // With a 10 ms busy wait, each try under the exclusive lock fails quickly, so the retries show
    // in the log without slowing the test.
    const ScopedBusyTimeout shortWait(10);
    Holder holder(path, "BEGIN EXCLUSIVE");
    JetDbPtr db;
    EXPECT_FALSE(JetOpenDB(db, path));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 3);
    // The first two lines carry try numbers 0 and 1, a wait and the engine's code 5. The third
    // line closes with "2 Tries DONE.".
    const QRegularExpression tries("^e\\)JetOpenDB\\[2\\]" + QRegularExpression::escape(path)
                                   + ":(\\d)/(\\d+) Tries/Waits\r\n\\(5\\) ");
    for (int i = 0; i < 2; ++i) {
        const auto m = tries.match(lines[i]);
        ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(m.captured(1).toInt(), i);
    }
    EXPECT_EQ(lines[2], "e)JetOpenDB[2]" + path + ":2 Tries DONE.");
}

// A record set or statement on a locked file logs tries 0 to 2, then "3 Tries DONE.". For JetExec
// the log shows the statement with its bound value written in.
TEST_F(JetAccess, BusyRecordSetAndStatementAreTriedFourTimes)
{
    const ScopedBusyTimeout shortWait(10);
    JetDbPtr db;
    ASSERT_TRUE(JetOpenDB(db, path));
    struct Case
    {
        QString procedure;
        QString begin;
        std::function<bool()> call;
        QString target;
    };
    // The -7 and the null pointer check that a failed call leaves the caller's count and record
    // set as they were.
    long rows = -7;
    JetRsPtr rs;
    const QList<Case> cases{
        {"JetOpenRST", "BEGIN EXCLUSIVE", [&] { return JetOpenRST(*db, rs, "예약", dbOpenTable); }, "예약"},
        {"JetExec", "BEGIN IMMEDIATE",
         [&] { return JetExec(*db, JetSql("DELETE FROM 예약 WHERE NUM = ?", {57}), rows); },
         "DELETE FROM 예약 WHERE NUM = 57"},
    };
    for (const Case& c : cases) {
        // Removing the log file makes each case count only its own four lines.
        QFile::remove(LogFilePath());
        Holder holder(path, c.begin);
        EXPECT_FALSE(c.call()) << c.procedure.toStdString();
        const QStringList lines = logLines();
        ASSERT_EQ(lines.size(), 4) << c.procedure.toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(lines[i].startsWith("e)" + c.procedure + "[1]" + c.target + ":" + QString::number(i) + "/"))
                << lines[i].toStdString();
        EXPECT_EQ(lines[3], "e)" + c.procedure + "[1]" + c.target + ":3 Tries DONE.");
    }
    EXPECT_EQ(rs, nullptr);
    EXPECT_EQ(rows, -7);
}

// Another user's lock that ends within the connection's busy timeout is waited for: the call
// succeeds without a failure or a try of its own.
TEST_F(JetAccess, ALockThatEndsWithinTheBusyTimeoutCostsNothing)
{
    // The busy wait of 2000 is well past the roughly 100 ms the holder thread keeps its lock.
    const ScopedBusyTimeout longerThanTheLock(2000);
    JetDbPtr db;
    ASSERT_TRUE(JetOpenDB(db, path));
    long rows = -7;
    JetRsPtr rs;
    struct Case
    {
        QString begin;
        std::function<bool()> call;
    };
    const QList<Case> cases{
        {"BEGIN EXCLUSIVE", [&] { JetDbPtr other; return JetOpenDB(other, path); }},
        {"BEGIN EXCLUSIVE", [&] { return JetOpenRST(*db, rs, "예약", dbOpenTable); }},
        {"BEGIN IMMEDIATE", [&] { return JetExec(*db, JetSql("DELETE FROM 예약 WHERE NUM = ?", {57}), rows); }},
    };
    for (const Case& c : cases) {
        std::atomic<bool> locked{false};
        // The holder's connection is made, used and closed on its own thread. The main thread
        // spins on locked so that the call starts only while the lock is held.
        std::thread holder([this, &locked, begin = c.begin] {
            Holder lock(path, begin);
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
        while (!locked)
            std::this_thread::yield();
        // The call waits inside the busy timeout until the holder rolls back, so it succeeds on
        // its first try.
        EXPECT_TRUE(c.call()) << c.begin.toStdString();
        holder.join();
    }
    // No line at all, not even one for a retry. rows is 0 because no row with NUM 57 exists when
    // the DELETE finally runs.
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_EQ(rows, 0);
}

// A statement that names a missing table or has a syntax error is not retried. It leaves one log
// line with code 1, and rows keeps its -7.
TEST_F(JetAccess, WrongStatementEndsAtOnceAndKeepsTheCallersCount)
{
    JetDbPtr db;
    ASSERT_TRUE(JetOpenDB(db, path));
    long rows = -7;
    EXPECT_FALSE(JetExec(*db, "DELETE FROM 없는표", rows));
    EXPECT_EQ(rows, -7);
    JetRsPtr rs;
    EXPECT_FALSE(JetOpenRST(*db, rs, "SELEC nothing", dbOpenDynaset));
    EXPECT_EQ(rs, nullptr);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("e)JetExec[1]DELETE FROM 없는표: (1) ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("e)JetOpenRST[1]SELEC nothing: (1) ")) << lines[1].toStdString();
}

// The range doubles with each failure, and so does the step the wait is a multiple of: 6–44 in
// steps of 2, then 12–88, then 24–176. At six failures the low end reaches 6·32 = 192, and the
// high end is held at 500. More than five distinct values in 2000 draws shows that the wait is
// drawn at random within the range.
TEST_F(JetAccess, WaitGrowsWithTheFailuresAndStopsAt500)
{
    struct Case
    {
        int failures, low, high, multiple;
    };
    for (const Case c : {Case{1, 6, 44, 2}, Case{2, 12, 88, 4}, Case{3, 24, 176, 8}, Case{6, 192, 500, 1}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int wait = JetAttempts::waitMs(c.failures);
            ASSERT_GE(wait, c.low);
            ASSERT_LE(wait, c.high);
            if (wait < 500) {
                ASSERT_EQ(wait % c.multiple, 0);
            }
            seen.insert(wait);
        }
        EXPECT_GT(seen.size(), 5u);
    }
}

TEST_F(JetAccess, RecordSetsAddEditAndCountRows)
{
    JetDbPtr db;
    ASSERT_TRUE(JetOpenDB(db, path));
    JetRsPtr table;
    ASSERT_TRUE(JetOpenRST(*db, table, "예약", dbOpenTable));
    // The template's 예약 table starts empty.
    EXPECT_EQ(table->RecordCount(), 0);
    for (int num : {11, 12, 13}) {
        table->AddNew();
        table->SetField("NUM", num);
        table->SetField("cPhoneT", "0101234" + QString::number(num));
        // Rows 11, 12 and 13 get visit days 2024-05-06, 07 and 08.
        table->SetField("방문일", QDate(2024, 5, num - 5).toString("yyyy-MM-dd"));
        ASSERT_TRUE(table->Update()) << table->LastError().description.toStdString();
    }
    table.reset();

    JetRsPtr rs;
    // The bound 12 selects rows 12 and 13. "Num" here and "num" below reach the NUM column
    // whatever the case.
    ASSERT_TRUE(JetOpenRST(*db, rs, JetSql("SELECT * FROM 예약 WHERE Num >= ? ORDER BY NUM", {12}), dbOpenDynaset));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Field("num").toInt(), 12);
    EXPECT_EQ(rs->Field("cKindT").toString(), "미등록"); // the template's default
    ASSERT_TRUE(rs->Edit());
    rs->SetField("예약자", "김하나");
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(rs->Field("예약자").toString(), "김하나");
    // From row 12, two moves pass row 13 and reach the end.
    rs->MoveNext();
    rs->MoveNext();
    EXPECT_TRUE(rs->AtEnd());

    // A table opened only to add rows reads none of those it holds.
    JetRsPtr appending;
    ASSERT_TRUE(JetOpenRST(*db, appending, "예약", dbAppendOnly));
    EXPECT_EQ(appending->RecordCount(), 0);
    ASSERT_TRUE(appending->AddRow({"NUM", "cPhoneT"}, {14, "01012340014"}));
    appending.reset();

    JetRsPtr grouped;
    // Rows 11 to 14 each have a different phone, so grouping gives four rows, and a grouped result
    // refuses Edit.
    ASSERT_TRUE(JetOpenRST(*db, grouped, "SELECT cPhoneT, Count(*) AS cnt FROM 예약 GROUP BY cPhoneT", dbOpenDynaset));
    EXPECT_EQ(grouped->RecordCount(), 4);
    EXPECT_FALSE(grouped->Edit());

    JetRsPtr none;
    // The quote-laden text is bound as a value, so it matches no 예약자 and selects nothing.
    ASSERT_TRUE(JetOpenRST(*db, none, JetSql("SELECT * FROM 예약 WHERE 예약자 = ?", {"' OR 1=1 --"}), dbOpenDynaset));
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_TRUE(none->AtEnd());

    JetRsPtr named;
    ASSERT_TRUE(JetOpenRST(*db, named, JetSql("SELECT NUM FROM 예약 WHERE 예약자 = ?", {"김하나"}), dbOpenDynaset));
    EXPECT_EQ(named->RecordCount(), 1);
    EXPECT_EQ(named->Field("NUM").toInt(), 12);

    // Dates are bound as their "yyyy-MM-dd" text and shown between "#".
    const JetSql byDay("SELECT NUM FROM 예약 WHERE 방문일 BETWEEN ? AND ?", {QDate(2024, 5, 7), QDate(2024, 5, 8)});
    EXPECT_EQ(byDay.display(), "SELECT NUM FROM 예약 WHERE 방문일 BETWEEN #2024-05-07# AND #2024-05-08#");
    JetRsPtr days;
    ASSERT_TRUE(JetOpenRST(*db, days, byDay, dbOpenDynaset));
    // Rows 12 and 13 have the days 2024-05-07 and 2024-05-08.
    EXPECT_EQ(days->RecordCount(), 2);
    EXPECT_EQ(days->Field("NUM").toInt(), 12);
    EXPECT_TRUE(logLines().isEmpty());
}

// A row added through a record set stores each kind of value as Qt's driver stores it bound to its
// own statement: of the same type and the same value, NULL included; a failure names the engine's.
TEST_F(JetAccess, AddedRowsStoreEveryValueAsQtsDriverDoes)
{
    const QList<std::pair<const char*, QVariant>> values{
        {"none", QVariant()},
        {"null text", QVariant(QString())},
        {"empty text", QVariant(QString(""))},
        {"Korean text", QVariant(QString("김하나 \r\n'예약'"))},
        {"null bytes", QVariant(QByteArray())},
        {"bytes", QVariant(QByteArray("a\0b", 3))},
        {"int", QVariant(-7)},
        {"bool", QVariant(true)},
        {"unsigned", QVariant(4000000000u)},
        {"long long", QVariant(qlonglong(1) << 40)},
        {"double", QVariant(2.5)},
        {"date", QVariant(QDate(2024, 5, 7))},
        {"date and time", QVariant(QDateTime(QDate(2024, 5, 7), QTime(21, 30, 5, 12)))},
        {"time", QVariant(QTime(9, 5))},
    };
    JetDbPtr db;
    ASSERT_TRUE(JetOpenDB(db, path));
    long none = 0;
    // Column v has no declared type, so each value keeps the storage type it was bound with. Qt's
    // own insert writes even ids, and AddRow writes the odd id after it.
    ASSERT_TRUE(JetExec(*db, "CREATE TABLE kinds (id INTEGER, v)", none));
    {
        QSqlQuery qt(db->sql());
        ASSERT_TRUE(qt.prepare("INSERT INTO kinds (id, v) VALUES (?, ?)"));
        JetRsPtr table;
        ASSERT_TRUE(JetOpenRST(*db, table, "kinds", dbOpenTable));
        for (int k = 0; k < values.size(); ++k) {
            qt.bindValue(0, 2 * k);
            qt.bindValue(1, values[k].second);
            ASSERT_TRUE(qt.exec()) << values[k].first;
            ASSERT_TRUE(table->AddRow({"id", "v"}, {2 * k + 1, values[k].second})) << values[k].first;
        }
        // An unknown column makes AddRow fail with error number 1 and a description that names the
        // column.
        EXPECT_FALSE(table->AddRow({"id", "nothing"}, {1, 2}));
        EXPECT_EQ(table->LastError().number, 1);
        EXPECT_TRUE(table->LastError().description.contains("nothing")) << table->LastError().description.toStdString();
    }
    for (int k = 0; k < values.size(); ++k) {
        JetRsPtr pair;
        // Each self-join pairs Qt's row 2k with AddRow's row 2k+1. typeof compares storage types,
        // and IS compares values, with NULL equal to NULL.
        ASSERT_TRUE(JetOpenRST(*db, pair,
                               JetSql("SELECT typeof(a.v) AS qt, typeof(b.v) AS ours, a.v IS b.v AS same FROM kinds a, kinds b "
                                      "WHERE a.id = ? AND b.id = ?",
                                      {2 * k, 2 * k + 1}),
                               dbOpenDynaset));
        ASSERT_EQ(pair->RecordCount(), 1) << values[k].first;
        EXPECT_EQ(pair->Field("ours").toString(), pair->Field("qt").toString()) << values[k].first;
        EXPECT_EQ(pair->Field("same").toInt(), 1) << values[k].first;
    }
}

// Each JetOpenDB gets a separate connection. The row inserted through the second shows up at once,
// and a record set opened on the first still updates after both database pointers are reset.
TEST_F(JetAccess, EveryOpenHasItsOwnConnection)
{
    JetDbPtr first;
    JetDbPtr second;
    ASSERT_TRUE(JetOpenDB(first, path));
    JetRsPtr rs;
    ASSERT_TRUE(JetOpenRST(*first, rs, "예약", dbOpenTable));
    ASSERT_TRUE(JetOpenDB(second, path));
    long rows = 0;
    ASSERT_TRUE(JetExec(*second, "INSERT INTO 예약 (NUM) VALUES (1)", rows));
    EXPECT_EQ(rows, 1);
    second.reset();
    first.reset(); // the record set keeps its connection
    rs->AddNew();
    rs->SetField("NUM", 2);
    EXPECT_TRUE(rs->Update());
}

} // namespace
