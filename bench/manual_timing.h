#pragma once

// Helpers of the benchmarks that time a piece of work themselves and print it beside a floor.

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <benchmark/benchmark.h>

#include <algorithm>

inline double elapsedMs(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// A benchmark whose iteration time is what Measure returns, in milliseconds.
template <double (*Measure)()>
void Timed(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(Measure() / 1000.0);
}

inline double medianOf(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

inline double median(double (*measure)(), int runs)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times.append(measure());
    return medianOf(times);
}

// The median of the ratios of interleaved pairs of runs and their spread: "1.12 (1.05-1.20 over 5 pairs)".
inline QString ratioSpread(const QList<double>& ratios)
{
    const auto [least, most] = std::minmax_element(ratios.cbegin(), ratios.cend());
    return QString("%1 (%2-%3 over %4 pairs)")
        .arg(medianOf(ratios), 0, 'f', 2)
        .arg(*least, 0, 'f', 2)
        .arg(*most, 0, 'f', 2)
        .arg(ratios.size());
}

// The machine's load average over the last one, five and fifteen minutes, as the kernel gives it.
inline QString loadAverage()
{
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(' ', 0, 2) : QString("?");
}

// The work and its floor run in interleaved pairs, so that a machine that is slower for a while
// slows both sides of a pair; the order alternates from pair to pair (work then floor, floor then
// work), so that what one leaves behind (a file to replace, memory to give back, a warm cache)
// weighs on each side alike. The figure is the median of the pairs' ratios.
struct InterleavedPairs
{
    QList<double> times;
    QList<double> floorTimes;
    QList<double> ratios;

    // "12.3 ms, floor 4.5 ms, ratio median 2.73 (2.50-3.10 over 11 pairs), load 1.00 1.20 1.30"
    QString summary() const
    {
        return QString("%1 ms, floor %2 ms, ratio median %3, load %4")
            .arg(medianOf(times), 0, 'f', 1)
            .arg(medianOf(floorTimes), 0, 'f', 1)
            .arg(ratioSpread(ratios), loadAverage());
    }
};

inline InterleavedPairs RunInterleaved(double (*measure)(), double (*floor)(), int pairs)
{
    InterleavedPairs run;
    for (int i = 0; i < pairs; ++i) {
        if (i % 2 == 0) {
            run.times.append(measure());
            run.floorTimes.append(floor());
        } else {
            run.floorTimes.append(floor());
            run.times.append(measure());
        }
        run.ratios.append(run.times.last() / run.floorTimes.last());
    }
    return run;
}
