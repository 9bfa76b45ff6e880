#pragma once

#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <future>
#include <vector>

// Work over a long answer, in parts that run on threads of their own.

// How many parts a text of that many characters is worth: one for each million characters (some
// thousand records of a list), at most four and no more than the machine's cores.
inline int PartsWorthThreads(qsizetype characters)
{
    constexpr qsizetype kPartSize = 1 << 20;
    constexpr int kMostParts = 4;
    const int most = std::min(kMostParts, std::max(QThread::idealThreadCount(), 1));
    return int(std::clamp<qsizetype>(characters / kPartSize, 1, most));
}

// Runs work(from, to) over the places [0, count) split in that many even parts: the first on the
// calling thread, the others each on a thread of its own. The parts' results, in their order. The
// work is called at once from several threads: it reads only what none of them changes.
template <typename Work>
auto InParts(qsizetype count, int parts, const Work& work)
{
    using Result = decltype(work(qsizetype(0), qsizetype(0)));
    const qsizetype n = std::clamp<qsizetype>(parts, 1, std::max<qsizetype>(count, 1));
    const auto bound = [count, n](qsizetype k) { return count * k / n; };
    std::vector<std::future<Result>> later;
    for (qsizetype k = 1; k < n; ++k)
        later.push_back(std::async(std::launch::async, [&work, &bound, k] { return work(bound(k), bound(k + 1)); }));
    std::vector<Result> results;
    results.reserve(std::size_t(n));
    results.push_back(work(0, bound(1)));
    for (auto& part : later)
        results.push_back(part.get());
    return results;
}
