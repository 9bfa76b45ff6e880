// Work in parts at once: each part's result is used in order on the calling thread, a stop leaves
// no part used after it, nothing of the work runs once the call has returned, and results made first
// are filled each by its own part.
#include "core/parts_in_parallel.h"

#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Span = std::pair<qsizetype, qsizetype>;

TEST(PartsInTurn, EveryPartIsUsedInItsOrderOnTheCallingThread)
{
    for (const auto& [count, parts] : std::vector<Span>{{1000, 37}, {5, 8}, {0, 4}, {1, 1}}) {
        std::vector<Span> used;
        InPartsInTurn(count, int(parts), [](qsizetype from, qsizetype to) { return Span{from, to}; },
                      [&used, caller = QThread::currentThread()](Span part) {
                          EXPECT_EQ(QThread::currentThread(), caller);
                          used.push_back(part);
                          return true;
                      });
        qsizetype reached = 0;
        for (const auto& [from, to] : used) {
            EXPECT_EQ(from, reached) << count << " in " << parts;
            reached = to;
        }
        EXPECT_EQ(reached, count) << count << " in " << parts;
    }
}

TEST(PartsInTurn, ResultsMadeFirstOnTheCallingThreadAreEachFilledByTheirOwnPart)
{
    struct Part {
        Span made;
        Span filled{-1, -1};
    };
    for (const auto& [count, parts] : std::vector<Span>{{1000, 37}, {5, 8}, {0, 4}, {1, 1}}) {
        std::atomic<int> filling = 0;
        const auto made = [&filling, caller = QThread::currentThread()](qsizetype from, qsizetype to) {
            EXPECT_EQ(QThread::currentThread(), caller);
            EXPECT_EQ(filling.load(), 0) << "a part ran before every result was made";
            return Part{{from, to}};
        };
        const std::vector<Part> results = InPartsMadeFirst(count, int(parts), made, [&filling](qsizetype from, qsizetype to, Part& part) {
            ++filling;
            part.filled = {from, to};
        });
        qsizetype reached = 0;
        for (const Part& part : results) {
            EXPECT_EQ(part.made.first, reached) << count << " in " << parts;
            EXPECT_EQ(part.filled, part.made) << count << " in " << parts;
            reached = part.made.second;
        }
        EXPECT_EQ(reached, count) << count << " in " << parts;
    }
}

TEST(PartsInTurn, AfterAStopNoPartIsUsedAndNoneRunsOnceTheCallReturns)
{
    std::atomic<int> begun = 0;
    std::atomic<int> ended = 0;
    int used = 0;
    InPartsInTurn(64, 64, [&](qsizetype, qsizetype) {
        ++begun;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++ended;
        return 0;
    }, [&used](int) { return ++used < 3; });
    EXPECT_EQ(used, 3);
    EXPECT_EQ(begun.load(), ended.load());
    const int atReturn = begun.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(begun.load(), atReturn);
}

// With a bound, a part begins only once the part that many places before the next one is used, so
// that no more results wait at once however slowly they are used; with a stop, the parts not yet
// begun never begin.
TEST(PartsInTurn, NoMorePartsBeginAheadThanTheBoundAllows)
{
    for (const qsizetype ahead : {qsizetype(0), qsizetype(1), qsizetype(3)}) {
        std::atomic<qsizetype> begun = 0;
        qsizetype used = 0;
        InPartsInTurn(40, 40, [&begun](qsizetype from, qsizetype) {
            ++begun;
            return from;
        }, [&](qsizetype from) {
            EXPECT_EQ(from, used);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_LE(begun.load(), used + 1 + ahead) << "ahead " << ahead;
            ++used;
            return true;
        }, ahead);
        EXPECT_EQ(used, 40);
    }
    std::atomic<int> begun = 0;
    InPartsInTurn(40, 40, [&begun](qsizetype, qsizetype) { return ++begun; }, [](int) { return false; }, 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LE(begun.load(), 3);
}

TEST(PartsInTurn, WorkBesideTheCallersOwnIsDoneWhenItReturns)
{
    bool own = false;
    std::atomic<bool> side = false;
    WhileOnPool([&own, caller = QThread::currentThread()] { own = QThread::currentThread() == caller; },
                [&side] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    side = true;
                });
    EXPECT_TRUE(own);
    EXPECT_TRUE(side.load());
}

} // namespace
