// The full rebuild of the reservation cache that the start timer runs, beside its floor: the plain
// insert of the same rows (first visits and visit counts included) with one prepared statement in
// one transaction, the values ready. Two sizes: 10,000 reservations (the sample shop's repeated
// and renumbered, every one confirmed) and the stand-in's generated large shop (100,000
// reservations of 20,000 members, seed 1). Prints the rebuild once the list has arrived (its check,
// the fill of a fresh copy of the template, the replace) against the insert, without and with the
// trim that gives the memory it freed back on a thread of its own, and that trim alone; the whole
// start-up fill at the large shop (the request included) against fetching the same answer plus the
// insert, and the rebuild of the large shop's list with a guest's text holding the answer's own marks in
// every booking's name, group and memo against the rebuild of the same list without them. Every
// run is given an answer of its own, as a newly arrived one is: its bytes decoded anew as the
// program decodes an answer that arrives, before the timer starts (the floor's rows are read from
// one too), and gone when the run ends, so that nothing the program keeps by an answer's address
// is found again. The rebuild is to stay within 1.5 of its floor (1.3 at the large shop), the start-up
// fill within 1.08 of its own, the list with guests' texts within 1.1 of the list without them.
#include "core/backend_request.h"
#include "core/jet_engine_statement.h"
#include "core/text_escapes.h"
#include "server/reservation_cache.h"
#include "server/reservation_list_read.h"
#include "server/reservation_list_record.h"
#include "standin/generated_customers.h"
#include "support/program_dir.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSmall = 10000;
constexpr int kLargeMembers = 20000;
constexpr int kLarge = 100000;

// A cache row with the first visit and the visit count of its phone, as the rebuild leaves it.
struct FloorRow
{
    CacheRow row;
    QString firstVisit;
    int visits = 0;
};

// The answer in memory of its own (not a share of the same text), decoded from its bytes as a newly
// arrived answer is.
QString freshCopy(const QByteArray& answer)
{
    return UTF8ToString(answer);
}

QString fetchList()
{
    return BackendRequest("Load_예약_전체() ... ", "/vbPHP/zzimorderload.php")
        .add("day", "all")
        .add("day2", "all")
        .add("noshowt", "N")
        .add("select", "all")
        .send();
}

QList<FloorRow> floorRowsOf(const QString& answer)
{
    QList<FloorRow> rows;
    for (const CacheRow& row : ReservationRowsOf(LookAtList(answer, HttpOutcome::Complete, 200).records))
        rows.append({row, {}, 0});
    QHash<QString, std::pair<QString, int>> phones;
    for (const FloorRow& r : rows) {
        auto& [first, count] = phones[r.row.cPhoneT];
        if (count == 0 || r.row.방문일 < first)
            first = r.row.방문일;
        ++count;
    }
    for (FloorRow& r : rows)
        std::tie(r.firstVisit, r.visits) = phones.value(r.row.cPhoneT);
    return rows;
}

// One shop: its reservations and the list answer the stand-in gives for them, with its bytes as they
// came. The answer itself is never handed to the program; every run takes a fresh copy of it.
struct Shop
{
    QList<StandinRecord> reservations;
    QString answer;
    QByteArray bytes;
};

// The shop's reservations with a guest's text added to every booking's name, group and memo, each
// field taking the texts in turn. The texts hold the list's own marks: a field's closer and opener,
// the record separator, another field's markers.
QList<StandinRecord> withGuestTexts(QList<StandinRecord> reservations)
{
    const QStringList texts{"]memo 좋아[요", "<menubrrs>", "num[99]num", "a]b[c", "<생일>"};
    const QStringList fields{"requestname", "requestoz", "memo"};
    for (qsizetype i = 0; i < reservations.size(); ++i)
        for (qsizetype f = 0; f < fields.size(); ++f)
            reservations[i][fields.at(f)] += " " + texts.at((i + f) % texts.size());
    return reservations;
}

// A program folder, the stand-in, and the shops; the stand-in serves the shop last chosen.
struct Setup
{
    Setup()
    {
        const QList<StandinRecord> sample = backend.shop().reservations;
        for (int i = 0; i < kSmall; ++i) {
            StandinRecord copy = sample.at(i % sample.size());
            copy.insert("num", QString::number(100000 + i));
            copy.insert("YN", "Y");
            small.reservations.append(copy);
        }
        GenerateCustomers(backend.shop(), {kLargeMembers, kLarge, 1}, QDate::currentDate());
        large.reservations = backend.shop().reservations;
        guests.reservations = withGuestTexts(large.reservations);
        for (Shop* shop : {&small, &large, &guests}) {
            serve(*shop);
            shop->answer = fetchList();
            shop->bytes = shop->answer.toUtf8();
        }
        CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.0.mdb");
    }
    void serve(const Shop& shop) { backend.shop().reservations = shop.reservations; }

    TempProgramDir dir;
    StandinFixture backend;
    Shop small;
    Shop large;
    Shop guests; // the large shop with guests' texts
};

Setup& setup()
{
    static auto instance = std::make_unique<Setup>();
    return *instance;
}

// The memory a rebuild freed given back: the rebuild leaves that to a job of the global pool, which
// this waits for.
void waitForMemoryGivenBack()
{
    QThreadPool::globalInstance()->waitForDone();
}

// The same, the waiting thread meanwhile taking a block of memory every millisecond as the screen's
// thread does while it draws (one of 4 KB, above the blocks each thread keeps for itself, so that it
// is asked of the heap the trim goes through); the longest it waited for one, in milliseconds.
double longestHoldWhileMemoryIsGivenBack()
{
    constexpr int kBlock = 4096;
    double longest = 0;
    QElapsedTimer taking;
    while (!QThreadPool::globalInstance()->waitForDone(1)) {
        taking.start();
        QByteArray block(kBlock, Qt::Uninitialized);
        benchmark::DoNotOptimize(block.data());
        longest = std::max(longest, elapsedMs(taking));
    }
    return longest;
}

// The rebuild once the answer has arrived (the HTTP transfer excluded), and the time until the memory
// it freed is given back on its thread (the trim, out of the rebuild's time). The next run starts as
// the program's next full list does: with that memory given back.
struct RebuildRun
{
    double rebuild = 0;
    double trim = 0;
    double longestHold = 0; // the longest the rebuild's thread waited for memory during the trim
};

template <Shop Setup::*shop>
RebuildRun rebuildRun()
{
    const QString answer = freshCopy((setup().*shop).bytes);
    QElapsedTimer timer;
    timer.start();
    const bool stored = Rebuild_예약_전체(answer, HttpOutcome::Complete);
    RebuildRun run;
    run.rebuild = elapsedMs(timer);
    run.longestHold = longestHoldWhileMemoryIsGivenBack();
    run.trim = elapsedMs(timer) - run.rebuild;
    if (!stored)
        std::fprintf(stderr, "a rebuild did not store its list\n");
    return run;
}

template <Shop Setup::*shop>
double rebuildMs()
{
    return rebuildRun<shop>().rebuild;
}

// The rebuild and the trim after it, as if the trim ran on the rebuild's own thread.
template <Shop Setup::*shop>
double rebuildAndTrimMs()
{
    const RebuildRun run = rebuildRun<shop>();
    return run.rebuild + run.trim;
}

// The trim after a rebuild, and the longest the rebuild's thread waited for memory meanwhile: medians
// of that many runs, "120.5 ms, the rebuild's thread waiting at most 0.3 ms for memory meanwhile".
template <Shop Setup::*shop>
QString trimAfterRebuild(int runs)
{
    QList<double> trims;
    QList<double> holds;
    for (int i = 0; i < runs; ++i) {
        const RebuildRun run = rebuildRun<shop>();
        trims.append(run.trim);
        holds.append(run.longestHold);
    }
    return QString("%1 ms, the rebuild's thread waiting at most %2 ms for memory meanwhile")
        .arg(medianOf(trims), 0, 'f', 1)
        .arg(medianOf(holds), 0, 'f', 1);
}

// The same rows, values ready, inserted as the program inserts rows (one statement prepared on the
// engine's own handle, its values bound straight to the engine) in one transaction.
double insertMs(const QList<FloorRow>& rows)
{
    CopyTemplate(setup().dir, "VmrBooking.0.mdb", "VmrBooking.mdb");
    double ms = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "floor");
        db.setDatabaseName(setup().dir.file("VmrBooking.mdb"));
        db.open();
        QElapsedTimer timer;
        timer.start();
        db.transaction();
        {
            JetError failure;
            JetEngineStatement insert(db,
                                      "INSERT INTO 예약 (NUM, 방문일, cPhoneT, 접수일시, 예약일시, 종료일시, 예약자, 모임명, 좌석, "
                                      "인원, 인원N, 요청사항, cNameT, 최초방문일, 총방문수) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?, ?)",
                                      failure);
            for (const FloorRow& f : rows) {
                const CacheRow& r = f.row;
                insert.run({r.num, r.방문일, r.cPhoneT, r.접수일시, r.예약일시, r.종료일시, r.예약자, r.모임명, r.좌석,
                            r.party.code, r.party.total, r.요청사항, r.cNameT.value_or(""), f.firstVisit, f.visits},
                           failure);
            }
        }
        db.commit();
        ms = elapsedMs(timer);
        db.close();
    }
    QSqlDatabase::removeDatabase("floor");
    return ms;
}

// The rows of the shop's list as the floor inserts them, read from a fresh copy of its answer.
QList<FloorRow> freshFloorRows(const Shop& shop)
{
    return floorRowsOf(freshCopy(shop.bytes));
}

template <Shop Setup::*shop>
double floorMs()
{
    return insertMs(freshFloorRows(setup().*shop));
}

// The start timer's rebuild at the large shop: the request to the stand-in and the rebuild; the trim
// after it out of the time.
double startupFillMs()
{
    setup().serve(setup().large);
    QElapsedTimer timer;
    timer.start();
    Load_예약_전체();
    const double ms = elapsedMs(timer);
    waitForMemoryGivenBack();
    return ms;
}

// Its floor: fetching the same answer, then the plain insert. The rows are read from a fresh copy of
// the answer between the two, out of the time: read before the fetch, they left it memory just freed
// to take, which the fill's fetch has not (measured: the floor's fetch a seventh faster than the
// fill's in the same pairs).
double startupFloorMs()
{
    setup().serve(setup().large);
    QElapsedTimer timer;
    timer.start();
    const QString answer = fetchList();
    const double fetched = elapsedMs(timer);
    if (answer != setup().large.answer)
        std::fprintf(stderr, "the large shop's answer changed\n");
    return fetched + insertMs(freshFloorRows(setup().large));
}

// The cores this process may run on (as `taskset` leaves them) among the machine's.
QString coresUsed()
{
    cpu_set_t allowed;
    const int mine = sched_getaffinity(0, sizeof(allowed), &allowed) == 0 ? CPU_COUNT(&allowed) : -1;
    return QString("%1 of the machine's %2 cores").arg(mine).arg(sysconf(_SC_NPROCESSORS_ONLN));
}

// A size in /proc/self/status in megabytes: VmRSS, what the process keeps in memory; VmHWM, its peak.
double statusMb(const char* key)
{
    QFile file("/proc/self/status");
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

QString keptInMemory()
{
    return QString("%1 MB (peak %2 MB), load %3")
        .arg(statusMb("VmRSS:"), 0, 'f', 0)
        .arg(statusMb("VmHWM:"), 0, 'f', 0)
        .arg(loadAverage());
}

// What the process keeps in memory after the first start-up fill of the large shop and after five, as
// after a login and after five in one run of the program. The stand-in serves the large shop alone, and
// nothing else has run yet: what the process kept before the first fill is printed beside.
void printMemoryOfFills()
{
    TempProgramDir dir;
    StandinFixture backend;
    GenerateCustomers(backend.shop(), {kLargeMembers, kLarge, 1}, QDate::currentDate());
    CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.0.mdb");
    std::printf("kept in memory before the start-up fill of 100,000 reservations: %s\n", qPrintable(keptInMemory()));
    constexpr int kFills = 5;
    for (int fill = 1; fill <= kFills; ++fill) {
        if (!Load_예약_전체())
            std::fprintf(stderr, "a start-up fill did not store its list\n");
        waitForMemoryGivenBack();
        if (fill == 1 || fill == kFills)
            std::printf("kept in memory after %d start-up fill(s): %s\n", fill, qPrintable(keptInMemory()));
    }
}

// The median ratio of interleaved pairs (RunInterleaved), printed with their spread and the load.
void printRatio(const char* what, double (*measure)(), double (*floor)(), int pairs)
{
    std::printf("%s: %s\n", what, qPrintable(RunInterleaved(measure, floor, pairs).summary()));
}

} // namespace

BENCHMARK(Timed<rebuildMs<&Setup::small>>)->Name("CacheRebuildWithoutTransfer/10000")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Timed<floorMs<&Setup::small>>)->Name("PlainInsertFloor/10000")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Timed<rebuildMs<&Setup::large>>)->Name("CacheRebuildWithoutTransfer/100000")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Timed<floorMs<&Setup::large>>)->Name("PlainInsertFloor/100000")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Timed<rebuildMs<&Setup::guests>>)->Name("CacheRebuildWithGuestTexts/100000")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Timed<startupFillMs>)->Name("StartupFill/100000")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Timed<startupFloorMs>)->Name("FetchAndInsertFloor/100000")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("running on %s, load %s\n", qPrintable(coresUsed()), qPrintable(loadAverage()));
    printMemoryOfFills();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    printRatio("rebuild without the transfer, 10,000 reservations", rebuildMs<&Setup::small>, floorMs<&Setup::small>, 20);
    printRatio("rebuild without the transfer, 100,000 reservations", rebuildMs<&Setup::large>, floorMs<&Setup::large>, 12);
    printRatio("rebuild and the trim after it, 10,000 reservations", rebuildAndTrimMs<&Setup::small>,
               floorMs<&Setup::small>, 20);
    printRatio("rebuild and the trim after it, 100,000 reservations", rebuildAndTrimMs<&Setup::large>,
               floorMs<&Setup::large>, 12);
    std::printf("the trim alone, on its thread, after a rebuild of 10,000 reservations: %s; of 100,000: %s; load %s\n",
                qPrintable(trimAfterRebuild<&Setup::small>(9)), qPrintable(trimAfterRebuild<&Setup::large>(9)),
                qPrintable(loadAverage()));
    printRatio("start-up fill, 100,000 reservations", startupFillMs, startupFloorMs, 8);
    // Twice the pairs: the steps that write the file spread single pairs of these two close rebuilds
    // from 0.7 to 1.6, and the median of 12 moved by a twentieth from run to run.
    printRatio("rebuild with guests' texts in name, group and memo against without, 100,000 reservations",
               rebuildMs<&Setup::guests>, rebuildMs<&Setup::large>, 24);
    return 0;
}
