// The start-up fill of a shop whose allcount counts more reservations than its list carries (a
// sound backend may count what the list leaves out): the list is put in place with the rows of the
// cache before it that it does not carry (here none: the earlier fill's list is the same) and is
// asked for once more afterwards, in the background, to be confirmed; staff wait for the fill alone,
// and the confirmation runs untimed after it. Beside it, its floor: the start-up fill of the same
// shop with an allcount that counts its list. 30,000 reservations (the stand-in's generated shop,
// 6,000 members, seed 1), both answers served as the same prepared text by a stand-in on a thread of
// its own, as a backend on another machine answers while the program works: once at once, and once
// after the time the stand-in takes to write that list itself (a backend that builds its answer for
// as long). Prints both times and the median ratio of interleaved pairs (RunInterleaved), which is
// to stay within 1.25.
//   build/bench/bench_short_list_fill
#include "core/login_values.h"
#include "server/reservation_cache.h"
#include "server/reservation_list_read.h"
#include "standin/generated_customers.h"
#include "standin/standin.h"
#include "support/program_dir.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int kReservations = 30000;
const QString kList = "/vbPHP/zzimorderload.php";

// The stand-in on its own thread; every call to it runs there, waited for.
class BackendThread
{
public:
    BackendThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        run([this] {
            m_standin = std::make_unique<Standin>(SampleShop());
            m_standin->listen();
        });
        gServerURL = m_standin->baseUrl();
        gShopID = m_standin->shop().account.value("ID");
        gShopPW = m_standin->shop().account.value("PassWord");
    }
    ~BackendThread()
    {
        run([this] { m_standin.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }
    Standin& standin() { return *m_standin; }

private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<Standin> m_standin;
};

struct Setup
{
    Setup()
    {
        backend.run([this] { GenerateCustomers(backend.standin().shop(), {kReservations / 5, kReservations, 1}, QDate::currentDate()); });
        QElapsedTimer timer;
        timer.start();
        whole = AskReservationList("bench", "all", "all", nullptr);
        writingMs = int(timer.elapsed());
        const QRegularExpression allcount("allcount\\[(\\d+)\\]allcount");
        const qsizetype counted = allcount.match(whole).captured(1).toLongLong();
        shortOfCount = QString(whole).replace(allcount, "allcount[" + QString::number(counted + 1) + "]allcount");
        CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.0.mdb");
    }
    TempProgramDir dir;
    BackendThread backend;
    QString whole;
    QString shortOfCount;
    int writingMs = 0; // the stand-in's own time to write and send the list
    int delayMs = 0;   // the backend's time before it answers
};

Setup& setup()
{
    static auto instance = std::make_unique<Setup>();
    return *instance;
}

double fillMs(const QString& answer)
{
    const StandinReply reply = StandinReply::text(answer).after(setup().delayMs);
    setup().backend.run([&reply] { setup().backend.standin().script(kList, reply); });
    QElapsedTimer timer;
    timer.start();
    if (!Load_예약_전체())
        std::fprintf(stderr, "the fill failed\n");
    return elapsedMs(timer);
}

double shortFillMs()
{
    const double ms = fillMs(setup().shortOfCount);
    if (!ReservationListUnconfirmed() || !Load_예약_전체() || ReservationListUnconfirmed())
        std::fprintf(stderr, "the short list was not confirmed\n");
    return ms;
}

double wholeFillMs()
{
    return fillMs(setup().whole);
}

void printRatio(const char* backend, int pairs)
{
    const InterleavedPairs run = RunInterleaved(shortFillMs, wholeFillMs, pairs);
    std::printf("start-up fill short of its allcount against the whole one, %d reservations, %s: %s\n", kReservations,
                backend, qPrintable(run.summary()));
}

} // namespace

BENCHMARK(Timed<shortFillMs>)->Name("StartupFillShortOfAllcount/30000")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Timed<wholeFillMs>)->Name("StartupFillWhole/30000")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    printRatio("backend answering at once", 12);
    setup().delayMs = setup().writingMs;
    const QByteArray backend = "backend answering after " + QByteArray::number(setup().writingMs) + " ms";
    printRatio(backend.constData(), 12);
    return 0;
}
