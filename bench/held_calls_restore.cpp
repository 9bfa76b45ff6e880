// The start's restore of the calls kept at the last end: 10,000 kept calls over a day of 15,000
// rows in the call log, 5,000 of which are kept calls written before the last process ended. Each
// kept call is looked for in the log and the 5,000 missing ones are written. Beside it, its floor:
// the kept file and the day read once each, the same 5,000 rows inserted plainly in one transaction
// into the same day, and the main log's line for every kept call. Prints the median
// ratio of interleaved pairs (RunInterleaved); a look-up through the whole day per call shows as a
// ratio many times the usual one.
//   build/bench/bench_held_calls_restore
#include "core/log.h"
#include "server/call_backlog.h"
#include "server/call_backlog_file.h"
#include "support/program_dir.h"
#include "support/template_databases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTime>
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int kKept = 10000;
constexpr int kLogged = 5000;
constexpr int kOthers = 10000;
const QString kDay = QStringLiteral("2026-12-11");
const QString kLog = QStringLiteral("VmrCID.mdb");
const QString kBusyDay = QStringLiteral("busy_day.mdb");

CallLogRow call(int i, const QString& prefix)
{
    CallLogRow row;
    row.day = kDay;
    row.time = QTime(8, 0).addSecs(i % 50000).toString("HH:mm:ss");
    row.modified = kDay + " " + row.time;
    row.ch = 1 + i % 4;
    row.tel = prefix + QString::number(i).rightJustified(6, '0');
    row.seqNo = "KT-" + QString::number(i);
    row.kind = 1 + i % 2;
    row.status = i % 3 == 0 ? QStringLiteral("수신") : QString();
    return row;
}

// Inserts the rows into the call log of the file, in one transaction.
void insertRows(const QString& file, const QList<CallLogRow>& rows)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench_held_calls");
        db.setDatabaseName(file);
        db.open();
        db.transaction();
        QSqlQuery query(db);
        query.prepare("INSERT INTO cid (time_modified, rDate, rTime, ch, Tel, S_ID, SeqNO, cid_kind, Status) "
                      "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)");
        for (const CallLogRow& row : rows) {
            for (const QVariant& value : {QVariant(row.modified), QVariant(row.day), QVariant(row.time), QVariant(row.ch),
                                          QVariant(row.tel), QVariant(row.seqNo), QVariant(row.kind),
                                          row.status.isEmpty() ? QVariant() : QVariant(row.status)})
                query.addBindValue(value);
            query.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase("bench_held_calls");
}

// The program folder with the busy day kept aside, and the kept calls' file.
struct Setup
{
    Setup()
    {
        CopyTemplate(dir, kLog, kBusyDay);
        QList<CallLogWrite> writes;
        QList<CallLogRow> day;
        for (int i = 0; i < kKept; ++i) {
            writes.append(CallLogWrite{});
            writes.last().call = call(i, "0212");
            if (i < kLogged)
                day.append(writes.last().call);
            else
                missing.append(writes.last().call);
        }
        for (int i = 0; i < kOthers; ++i)
            day.append(call(kKept + i, "0319"));
        insertRows(dir.file(kBusyDay), day);
        QString whyNot;
        SaveHeldCallsFile(writes, whyNot);
        kept = dir.read("VmrCID.held").toUtf8();
    }
    // The call log as it was at the end of the busy day.
    void freshDay() const
    {
        QFile::remove(dir.file(kLog));
        QFile::copy(dir.file(kBusyDay), dir.file(kLog));
    }

    TempProgramDir dir;
    QList<CallLogRow> missing;
    QByteArray kept;
};

std::unique_ptr<Setup> gSetup;

Setup& setup()
{
    if (!gSetup)
        gSetup = std::make_unique<Setup>();
    return *gSetup;
}

double restoreMs()
{
    Setup& s = setup();
    s.freshDay();
    s.dir.write("VmrCID.held", s.kept);
    ForgetCallLogState();
    QElapsedTimer timer;
    timer.start();
    RestoreHeldCalls();
    return elapsedMs(timer);
}

// The kept file's lines read as JSON, and the day's numbers and identifiers read in one query.
int readKeptAndDay(const Setup& s)
{
    int read = 0;
    QFile kept(s.dir.file("VmrCID.held"));
    kept.open(QIODevice::ReadOnly);
    for (const QByteArray& line : kept.readAll().split('\n'))
        read += QJsonDocument::fromJson(line).isObject();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench_held_calls_day");
        db.setDatabaseName(s.dir.file(kLog));
        db.open();
        QSqlQuery query(db);
        query.prepare("SELECT Tel, SeqNO FROM cid WHERE rDate = ?");
        query.addBindValue(kDay);
        query.exec();
        QSet<QString> day;
        while (query.next())
            day.insert(query.value(0).toString() + query.value(1).toString());
        read += int(day.size());
    }
    QSqlDatabase::removeDatabase("bench_held_calls_day");
    return read;
}

// The same work the plainest way: the file and the day read, the missing calls inserted in one
// transaction, and the main log's line for each kept call.
double floorMs()
{
    Setup& s = setup();
    s.freshDay();
    s.dir.write("VmrCID.held", s.kept);
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(readKeptAndDay(s));
    insertRows(s.dir.file(kLog), s.missing);
    for (int i = 0; i < kKept; ++i)
        WriteLog("통화 기록 보류분 기록 ... m_cid_id:=" + QString::number(i));
    return elapsedMs(timer);
}

} // namespace

BENCHMARK(Timed<restoreMs>)->Name("HeldCallsRestore/10000over15000")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Timed<floorMs>)->Name("ReadInsertAndLogFloor/10000")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("restore of %d kept calls over %d rows: %s\n", kKept, kLogged + kOthers,
                qPrintable(RunInterleaved(restoreMs, floorMs, 9).summary()));
    return 0;
}
