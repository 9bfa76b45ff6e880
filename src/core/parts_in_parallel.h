#pragma once

#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

// Work over a long answer, in parts that run at once on Qt's global thread pool.

// The most parts a long answer is split in: eight (the rebuild of a long list measured faster in
// eight than in four on an eight-core machine), unless a measurement sets another (1: every answer in
// one part, on the calling thread).
inline std::atomic<int>& MostParts()
{
    static std::atomic<int> most{8};
    return most;
}

// How many parts a text of that many characters is worth: one for each million characters (some
// thousand records of a list), at most MostParts() and no more than the machine's cores.
inline int PartsWorthThreads(qsizetype characters)
{
    constexpr qsizetype kPartSize = 1 << 20;
    const int most = std::clamp(QThread::idealThreadCount(), 1, std::max(MostParts().load(), 1));
    return int(std::clamp<qsizetype>(characters / kPartSize, 1, most));
}

// Runs work(from, to) over the places [0, count) split in that many even parts: the first on the
// calling thread, the others on the global thread pool. A part the pool has not started by the time
// the calling thread is done with its own is taken back and run there, so that a busy pool (or a
// call from one of its threads) never leaves the caller waiting on work that has not begun. The
// parts' results, in their order. The work is called at once from several threads: it reads only
// what none of them changes.
template <typename Work>
auto InParts(qsizetype count, int parts, const Work& work)
{
    using Result = decltype(work(qsizetype(0), qsizetype(0)));
    const qsizetype n = std::clamp<qsizetype>(parts, 1, std::max<qsizetype>(count, 1));
    const auto bound = [count, n](qsizetype k) { return count * k / n; };
    std::vector<std::optional<Result>> done(static_cast<std::size_t>(n));
    QSemaphore finished;
    QThreadPool* pool = QThreadPool::globalInstance();
    std::vector<std::unique_ptr<QRunnable>> later;
    for (qsizetype k = 1; k < n; ++k) {
        later.emplace_back(QRunnable::create([&, k] {
            done[std::size_t(k)] = work(bound(k), bound(k + 1));
            finished.release();
        }));
        later.back()->setAutoDelete(false);
        pool->start(later.back().get());
    }
    done[0] = work(0, bound(1));
    for (const auto& part : later)
        if (pool->tryTake(part.get()))
            part->run();
    finished.acquire(int(n - 1));
    std::vector<Result> results;
    results.reserve(std::size_t(n));
    for (auto& part : done)
        results.push_back(std::move(*part));
    return results;
}
