// The judgement of a long reservation list as the cache's reader judges it (its error-page search,
// its records' cuts and doubts), in parts at once on the global thread pool, against the same
// judgement in one part on the calling thread. 40,000 reservations (about 14 million characters, as
// many parts as the program takes where the machine has the cores). Interleaved pairs
// (RunInterleaved); prints both wall times, the ratio of parts to one part (below 1 where the parts
// pay) and the CPU time of each, with the machine's load.
//   build/bench/bench_long_list_judgement
#include "core/backend_reads.h"
#include "core/parts_in_parallel.h"

#include <QElapsedTimer>
#include <QString>
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr int kReservations = 40000;

QString field(const QString& name, const QString& value)
{
    return " " + name + "[" + value + "]" + name + " ";
}

const QString& list()
{
    static const QString text = [] {
        QString answer = field("allcount", QString::number(kReservations)) + field("scount", "0");
        for (int k = 1; k <= kReservations; ++k) {
            const QString num = QString::number(k);
            answer += "<menubrrs>" + field("num", num) + field("YN", "Y") + field("regdatess", "2024-05-03")
                    + field("regdatess3", "18:30") + field("regdates", "2024-04-20") + field("regdates1", "2024-04-20")
                    + field("regdates3", "09:15") + field("finishscheduleTime", "2024-05-03 20:00")
                    + field("phone", "010-1234-" + num.rightJustified(4, u'0')) + field("requestname", "손님" + num)
                    + field("requestoz", "모임" + num) + field("table", "A1;2;B2;3")
                    + field("personcount", "<persontype>0</persontype><totalcount>5</totalcount>")
                    + field("memo", "창가 자리, 유아 의자 하나");
        }
        return answer;
    }();
    return text;
}

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double g_cpu = 0;   // the CPU time of the last judgement
const int kMostParts = MostParts().load();   // the program's own

double judgeMs(int mostParts)
{
    MostParts() = mostParts;
    const double cpuBefore = cpuMs();
    QElapsedTimer timer;
    timer.start();
    const bool whole = bool(reads::Reservations().judge(list(), HttpOutcome::Complete, 200));
    const double ms = elapsedMs(timer);
    g_cpu = cpuMs() - cpuBefore;
    if (!whole)
        std::fprintf(stderr, "the list was not judged whole\n");
    MostParts() = kMostParts;
    return ms;
}

QList<double> g_partsCpu;
QList<double> g_oneCpu;

double inParts()
{
    const double ms = judgeMs(kMostParts);
    g_partsCpu.append(g_cpu);
    return ms;
}

double inOnePart()
{
    const double ms = judgeMs(1);
    g_oneCpu.append(g_cpu);
    return ms;
}

} // namespace

BENCHMARK(Timed<inParts>)->Name("LongListJudgedInParts/40000")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Timed<inOnePart>)->Name("LongListJudgedInOnePart/40000")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_partsCpu.clear();
    g_oneCpu.clear();
    const InterleavedPairs run = RunInterleaved(inParts, inOnePart, 21);
    std::printf("long list judged in %d parts against one part, %d reservations: %s\n", PartsWorthThreads(list().size()),
                kReservations, qPrintable(run.summary()));
    std::printf("CPU time: in parts %.1f ms, in one part %.1f ms\n", medianOf(g_partsCpu), medianOf(g_oneCpu));
    return 0;
}
