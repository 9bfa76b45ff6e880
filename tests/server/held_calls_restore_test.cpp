// The start's restore of the calls kept in "VmrCID.held" over a call log that already holds a busy
// day: each kept call is written once, a call the log holds already is not written again, whatever
// status either has. What thousands of them take beside the plainest way of the same work is
// measured by bench_held_calls_restore.
#include "server/call_backlog.h"
#include "server/call_backlog_file.h"
#include "server/call_log.h"
#include "support/busy_timeout.h"
#include "support/database_lock.h"
#include "support/log_entries.h"
#include "support/program_dir.h"
#include "support/template_databases.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTime>
#include <gtest/gtest.h>

#include <functional>

#include <iostream>

namespace {

const QString kDay = QStringLiteral("2026-12-11");

CallLogWrite keptCall(int i)
{
    CallLogWrite write;
    CallLogRow& call = write.call;
    call.day = kDay;
    call.time = QTime(8, 0).addSecs(i % 50000).toString("HH:mm:ss");
    call.modified = kDay + " " + call.time;
    call.ch = 1 + i % 4;
    call.tel = "0212" + QString::number(i).rightJustified(6, '0');
    call.seqNo = "KT-" + QString::number(i);
    call.kind = 1 + i % 2;
    call.status = i % 3 == 0 ? QStringLiteral("수신") : QString();
    return write;
}

// The call log of the folder, with the rows given written in one transaction.
class CallLogFile
{
public:
    explicit CallLogFile(const TempProgramDir& dir)
        : m_db(QSqlDatabase::addDatabase("QSQLITE", "held_calls_restore_test"))
    {
        EXPECT_TRUE(CopyTemplate(dir, "VmrCID.mdb", "VmrCID.mdb"));
        m_db.setDatabaseName(dir.file("VmrCID.mdb"));
        EXPECT_TRUE(m_db.open());
    }
    ~CallLogFile()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase("held_calls_restore_test");
    }
    void insert(const QList<CallLogRow>& rows)
    {
        ASSERT_TRUE(m_db.transaction());
        QSqlQuery query(m_db);
        ASSERT_TRUE(query.prepare("INSERT INTO cid (time_modified, rDate, rTime, ch, Tel, S_ID, SeqNO, cid_kind, Status) "
                                  "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)"));
        for (const CallLogRow& row : rows) {
            for (const QVariant& value : {QVariant(row.modified), QVariant(row.day), QVariant(row.time), QVariant(row.ch),
                                          QVariant(row.tel), QVariant(row.seqNo), QVariant(row.kind),
                                          row.status.isEmpty() ? QVariant() : QVariant(row.status)})
                query.addBindValue(value);
            ASSERT_TRUE(query.exec());
        }
        ASSERT_TRUE(m_db.commit());
    }
    int count() const
    {
        QSqlQuery query(m_db);
        return query.exec("SELECT COUNT(*) FROM cid") && query.next() ? query.value(0).toInt() : -1;
    }
    // How many rows carry the number.
    int rowsOf(const QString& tel) const
    {
        QSqlQuery query(m_db);
        query.prepare("SELECT COUNT(*) FROM cid WHERE Tel = ?");
        query.addBindValue(tel);
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    }
    // The status of every row, by number, oldest first.
    QStringList statuses() const
    {
        QStringList words;
        QSqlQuery query(m_db);
        query.exec("SELECT IFNULL(Status, '') FROM cid ORDER BY cid_id");
        while (query.next())
            words.append(query.value(0).toString());
        return words;
    }

private:
    QSqlDatabase m_db;
};

// 10,000 kept calls over a day of 15,000 rows, 5,000 of which are kept calls written before the
// last process ended, and a few that differ from a kept call in one value only (another call). The
// restore writes each call missing from the log once; the same file restored again writes none.
TEST(HeldCallsRestore, TenThousandKeptCallsOverABusyDayAreWrittenOnce)
{
    constexpr int kKept = 10000;
    constexpr int kLogged = 5000;
    constexpr int kOthers = 10000;
    const TempProgramDir dir;
    CallLogFile log(dir);
    QList<CallLogWrite> kept;
    for (int i = 0; i < kKept; ++i)
        kept.append(keptCall(i));
    QList<CallLogRow> rows;
    for (int i = 0; i < kLogged; ++i)
        rows.append(kept[i].call);
    for (int i = 0; i < kOthers; ++i) {
        CallLogRow other = keptCall(kKept + i).call;
        other.tel = "0319" + QString::number(i).rightJustified(6, '0');
        rows.append(other);
    }
    // Rows that differ from a kept call missing from the log in one value each.
    QList<CallLogRow> near(4, kept[kKept - 1].call);
    near[0].status = "부재중";
    near[1].ch += 1;
    near[2].modified = kDay + " 23:59:59";
    near[3].seqNo += "-2";
    rows += near;
    log.insert(rows);
    const int before = log.count();

    QString whyNot;
    ASSERT_TRUE(SaveHeldCallsFile(kept, whyNot)) << whyNot.toStdString();
    const QByteArray file = dir.read("VmrCID.held").toUtf8();
    ForgetCallLogState();
    QElapsedTimer elapsed;
    elapsed.start();
    RestoreHeldCalls();
    const qint64 took = elapsed.elapsed();
    // About a second here, several on a busy machine: the bound catches only a restore that never
    // ends. Its speed beside a floor is bench_held_calls_restore's.
    EXPECT_LT(took, 60000);
    // The row that differs from the last kept call in its status alone holds that call.
    EXPECT_EQ(log.count(), before + kKept - kLogged - 1);
    EXPECT_EQ(log.rowsOf(kept[0].call.tel), 1);
    EXPECT_EQ(log.rowsOf(kept[kKept - 1].call.tel), int(near.size()));
    EXPECT_FALSE(QFile::exists(dir.file("VmrCID.held")));
    EXPECT_EQ(LogEntries().filter("통화 기록 보류분 이미 기록됨 ... m_cid_id:=").size(), kLogged + 1);
    EXPECT_EQ(LogEntries().filter("통화 기록 보류분 기록 ... m_cid_id:=").size(), kKept - kLogged - 1);
    std::cout << "restore of " << kKept << " kept calls over " << before << " rows: " << took << " ms\n";

    dir.write("VmrCID.held", file);
    ForgetCallLogState();
    RestoreHeldCalls();
    EXPECT_EQ(log.count(), before + kKept - kLogged - 1);
    EXPECT_FALSE(QFile::exists(dir.file("VmrCID.held")));
    EXPECT_EQ(LogEntries().filter("통화 기록 보류분 이미 기록됨 ... m_cid_id:=").size(), kLogged + 1 + kKept);
    EXPECT_FALSE(HasHeldCalls());
}

// The same kept file restored three times, the first and the last time while another program holds
// the call log, with statuses that arrive for the calls while they are held. Each call keeps its one
// row: a kept call is its row whatever status either has. The status that came later stands where
// the row had none; a row's status never changes once set.
TEST(HeldCallsRestore, TheSameFileRestoredAgainAfterStatusesCameWhileHeldWritesNoCallTwice)
{
    constexpr int kCalls = 30;
    const ScopedBusyTimeout busy(10);
    const TempProgramDir dir;
    CallLogFile log(dir);
    QList<CallLogWrite> kept;
    for (int i = 0; i < kCalls; ++i)
        kept.append(keptCall(i));
    QString whyNot;
    ASSERT_TRUE(SaveHeldCallsFile(kept, whyNot)) << whyNot.toStdString();
    const QByteArray file = dir.read("VmrCID.held").toUtf8();

    // The statuses that come while the calls are held, by call (every third call is kept with "수신").
    const auto restore = [&](const std::function<QString(int)>& arriving) {
        dir.write("VmrCID.held", file);
        ForgetCallLogState();
        DatabaseLock lock(dir.file("VmrCID.mdb"));
        RestoreHeldCalls();
        ASSERT_TRUE(HasHeldCalls());
        for (int i = 0; i < kCalls; ++i) {
            if (const QString word = arriving(i); !word.isEmpty()) {
                EXPECT_EQ(SetCallStatus(kept[i].call.seqNo, word).outcome, CallStatusResult::Done);
            }
        }
        lock.release();
        WriteHeldCalls();
        EXPECT_FALSE(HasHeldCalls());
        EXPECT_FALSE(QFile::exists(dir.file("VmrCID.held")));
    };
    const auto expected = [&](const std::function<QString(int)>& status) {
        QStringList words;
        for (int i = 0; i < kCalls; ++i)
            words.append(status(i));
        return words;
    };

    {
        SCOPED_TRACE("first restore, statuses while held");
        restore([](int i) { return i % 3 == 1 ? QStringLiteral("수신") : QString(); });
        EXPECT_EQ(log.statuses(), expected([](int i) { return i % 3 == 2 ? QString() : QStringLiteral("수신"); }));
    }
    {
        SCOPED_TRACE("the file put back");
        dir.write("VmrCID.held", file);
        ForgetCallLogState();
        RestoreHeldCalls();
        EXPECT_FALSE(QFile::exists(dir.file("VmrCID.held")));
        EXPECT_EQ(log.statuses(), expected([](int i) { return i % 3 == 2 ? QString() : QStringLiteral("수신"); }));
    }
    {
        SCOPED_TRACE("put back again, other statuses while held");
        restore([](int i) { return i % 3 == 0 ? QString() : QStringLiteral("부재중"); });
        EXPECT_EQ(log.statuses(), expected([](int i) { return i % 3 == 2 ? QStringLiteral("부재중") : QStringLiteral("수신"); }));
    }
    EXPECT_EQ(log.count(), kCalls);
    EXPECT_EQ(LogEntries().filter("통화 기록 보류분 기록 ... m_cid_id:=").size(), kCalls);
    EXPECT_EQ(LogEntries().filter("통화 기록 보류분 이미 기록됨 ... m_cid_id:=").size(), 2 * kCalls);
}

// Lines that cannot be read beside good ones (a call without its number and moment, a line cut
// short, a call of no values, bytes of no line at all, a busy mark whose row number is text): the good calls are written, and each other line is named whole
// in the main log, escaped, and kept beside the file once, whole and as it was, also when the
// same file is restored again; none writes a row.
TEST(HeldCallsRestore, AnUnreadableLineIsKeptBesideTheFileAndNamedWhole)
{
    const TempProgramDir dir;
    CallLogFile log(dir);
    QString whyNot;
    ASSERT_TRUE(SaveHeldCallsFile({keptCall(1), keptCall(2)}, whyNot));
    const QList<QByteArray> good = dir.read("VmrCID.held").toUtf8().split('\n');
    QJsonObject lacking = QJsonDocument::fromJson(good[0]).object();
    lacking.remove("Tel");
    lacking.remove("time_modified");
    const QByteArray withoutNumberAndMoment = QJsonDocument(lacking).toJson(QJsonDocument::Compact);
    const QByteArray cut = good[1].chopped(12);
    const QList<QByteArray> unread{withoutNumberAndMoment, cut, "{\"write\":\"call\"}",
                                   QByteArray("\x01z\\\xed\x95\x9c\r", 7), "{\"write\":\"busy\",\"cid_id\":\"7\"}"};
    const QByteArray file = good[0] + "\n" + unread[0] + "\n" + unread[1] + "\n" + unread[2] + "\n\n" + unread[3] + "\n"
                            + good[1] + "\n" + unread[4] + "\n";
    const QByteArray kept = unread.join('\n') + "\n";
    QStringList named;
    for (const QByteArray& line : {withoutNumberAndMoment, cut})
        named << "통화 기록 보류분 읽기 실패 ... 크기:=" + QString::number(line.size()) + ", 앞부분:=" + QString::fromUtf8(line);
    named << "통화 기록 보류분 읽기 실패 ... 크기:=16, 앞부분:={\"write\":\"call\"}"
          << "통화 기록 보류분 읽기 실패 ... 크기:=7, 앞부분:=\\x01z\\x5c\\xed\\x95\\x9c\\x0d"
          << "통화 기록 보류분 읽기 실패 ... 크기:=29, 앞부분:={\"write\":\"busy\",\"cid_id\":\"7\"}";
    const QString aside = dir.file("VmrCID.held.unread");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        dir.write("VmrCID.held", file);
        ForgetCallLogState();
        RestoreHeldCalls();
        EXPECT_EQ(log.count(), 2);
        EXPECT_FALSE(QFile::exists(dir.file("VmrCID.held")));
        QFile keptFile(aside);
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(keptFile.readAll(), kept);
        EXPECT_FALSE(QFile::exists(aside + "2"));
        for (const QString& line : named)
            EXPECT_EQ(LogEntries().filter(line).size(), run) << line.toStdString();
        EXPECT_EQ(LogEntries().filter("읽지 못한 통화 기록 보류분 파일 보관 ... " + dir.file("VmrCID.held") + ", 새 이름:=" + aside)
                      .size(),
                  run);
    }
}

} // namespace
