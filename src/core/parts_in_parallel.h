#pragma once

#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

// Work over a long answer, in parts that run at once on Qt's global thread pool.

// The most parts a long answer is split in: 32, four for each core of an eight-core machine, unless a
// measurement sets another (1: every answer in one part, on the calling thread). With more parts than
// threads, a thread the system holds back for a while (a virtual machine's core lent elsewhere) delays
// only the part it is on, while the other threads take the parts left: the rebuild of a long list
// measured 10-20% faster in 32 parts than in eight on an eight-core machine, the more so while other
// work ran.
inline std::atomic<int>& MostParts()
{
    static std::atomic<int> most{32};
    return most;
}

// How many parts a text of that many characters is worth: one for each million characters (some
// thousand records of a list), at most MostParts() and four for each of the machine's cores.
inline int PartsWorthThreads(qsizetype characters)
{
    constexpr qsizetype kPartSize = 1 << 20;
    constexpr int kPartsForEachCore = 4;
    const int most = std::clamp(QThread::idealThreadCount() * kPartsForEachCore, 1, std::max(MostParts().load(), 1));
    return int(std::clamp<qsizetype>(characters / kPartSize, 1, most));
}

// How many parts [0, count) is split in when that many are asked for: at least one, at most one for
// each place.
inline qsizetype PartCount(qsizetype count, int parts)
{
    return std::clamp<qsizetype>(parts, 1, std::max<qsizetype>(count, 1));
}

// Where part k of [0, count) starts when it is split in `parts` even parts (PartCount of them).
inline qsizetype PartStart(qsizetype count, qsizetype parts, qsizetype k)
{
    return count * k / parts;
}

// Runs work(from, to) over the places [0, count) split in that many even parts, the first on the
// calling thread and the others on the global thread pool, and hands each part's result to
// use(result) on the calling thread, in their order, as soon as that part is done: the caller goes on
// with the first parts while the later ones are still worked on. A part the pool has not started by
// the time the caller reaches it is taken back and run there, so that a busy pool (or a call from one
// of its threads) never leaves the caller waiting on work that has not begun. Once use returns
// false, no part is used again, nor run unless it has begun. The work is called at once from several
// threads: it reads only what none of them changes. With `ahead`, no more than that many parts past
// the one next used are begun: a part is begun as the one `ahead` + 1 places before it is used (the
// rows of a long list are made no further ahead than they are written).
template <typename Work, typename Use>
void InPartsInTurn(qsizetype count, int parts, const Work& work, const Use& use,
                   qsizetype ahead = std::numeric_limits<qsizetype>::max())
{
    using Result = decltype(work(qsizetype(0), qsizetype(0)));
    const qsizetype n = PartCount(count, parts);
    const auto bound = [count, n](qsizetype k) { return PartStart(count, n, k); };
    std::vector<std::optional<Result>> done(static_cast<std::size_t>(n));
    std::vector<QSemaphore> finished(static_cast<std::size_t>(n));
    QThreadPool* pool = QThreadPool::globalInstance();
    std::vector<std::unique_ptr<QRunnable>> later;
    for (qsizetype k = 0; k < n; ++k) {
        later.emplace_back(QRunnable::create([&, k] {
            done[std::size_t(k)] = work(bound(k), bound(k + 1));
            finished[std::size_t(k)].release();
        }));
        later.back()->setAutoDelete(false);
        if (k > 0 && k <= ahead)
            pool->start(later.back().get());
    }
    later.front()->run();
    qsizetype begun = std::min(n - 1, ahead); // the last part begun
    bool going = true;
    for (std::size_t k = 0; k < std::size_t(n); ++k) {
        if (qsizetype(k) > begun)
            break;
        if (pool->tryTake(later[k].get())) {
            if (!going)
                continue;
            later[k]->run();
        }
        finished[k].acquire();
        going = going && use(std::move(*done[k]));
        done[k].reset();
        if (going && begun < n - 1)
            pool->start(later[std::size_t(++begun)].get());
    }
}

// The same, the parts' results gathered in their order.
template <typename Work>
auto InParts(qsizetype count, int parts, const Work& work)
{
    std::vector<decltype(work(qsizetype(0), qsizetype(0)))> results;
    results.reserve(std::size_t(PartCount(count, parts)));
    InPartsInTurn(count, parts, work, [&results](auto&& result) {
        results.push_back(std::move(result));
        return true;
    });
    return results;
}

// The same, each part's result made by made(from, to) on the calling thread, one after another,
// before any part runs, then filled by work(from, to, result) in its part; the results in their
// order. A result that takes room of the system (a long array's) takes it there: the system holds up
// every thread of the program that faults a page in while it maps or gives back memory, and the parts
// fault in the pages they write.
template <typename Made, typename Work>
auto InPartsMadeFirst(qsizetype count, int parts, const Made& made, const Work& work)
{
    const qsizetype n = PartCount(count, parts);
    std::vector<decltype(made(qsizetype(0), qsizetype(0)))> results;
    results.reserve(std::size_t(n));
    for (qsizetype k = 0; k < n; ++k)
        results.push_back(made(PartStart(count, n, k), PartStart(count, n, k + 1)));
    InParts(n, int(n), [&](qsizetype k, qsizetype) {
        work(PartStart(count, n, k), PartStart(count, n, k + 1), results[std::size_t(k)]);
        return 0;
    });
    return results;
}

// Runs own() on the calling thread while side() runs on the global thread pool (or on the calling
// thread after own(), when the pool has not begun it); returns once both are done.
template <typename Own, typename Side>
void WhileOnPool(const Own& own, const Side& side)
{
    InParts(2, 2, [&](qsizetype part, qsizetype) {
        if (part == 0)
            own();
        else
            side();
        return 0;
    });
}
