#include "platform/outside_event_buffer.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using Kind = OutsideEventKind;

// Events of one size, of which kFit fill the buffer exactly.
constexpr int kFit = 64;
constexpr qsizetype kPayload = OutsideEventBuffer::kByteLimit / kFit - OutsideEventBuffer::kEventOverhead;

// The events left after pushing one more than the buffer holds, by their numbers in arrival order.
struct Overflow {
    const char* name;
    Kind first;    // the kind of the oldest event
    Kind others;   // the kind of every other waiting event
    Kind last;     // the kind of the one too many
    int droppedNumber;
};

TEST(OutsideEventBuffer, OneTooManyDropsTheOldestStatusBeforeAnyCall)
{
    const int limit = kFit;
    const QList<Overflow> cases{
        {"statuses only", Kind::Status, Kind::Status, Kind::Status, 0},
        {"a call first", Kind::Call, Kind::Status, Kind::Status, 1},
        {"calls, then a status", Kind::Call, Kind::Call, Kind::Status, limit},
        {"calls, then a call", Kind::Call, Kind::Call, Kind::Call, 0},
        {"statuses, then a call", Kind::Status, Kind::Status, Kind::Call, 0},
    };
    for (const Overflow& c : cases) {
        OutsideEventBuffer buffer;
        QList<int> handled;
        for (int number = 0; number <= limit; ++number) {
            const Kind kind = number == 0 ? c.first : number == limit ? c.last : c.others;
            buffer.push({nullptr, [&handled, number] { handled << number; }, kind, kPayload});
        }
        EXPECT_EQ(buffer.size(), limit) << c.name;
        EXPECT_EQ(buffer.bytes(), OutsideEventBuffer::kByteLimit) << c.name;
        EXPECT_EQ(buffer.takeDropped(), 1) << c.name;
        EXPECT_EQ(buffer.takeDropped(), 0) << c.name;
        for (OutsideEvent& event : buffer.takeAll())
            event.handle();
        EXPECT_TRUE(buffer.empty()) << c.name;
        ASSERT_EQ(handled.size(), limit) << c.name;
        EXPECT_FALSE(handled.contains(c.droppedNumber)) << c.name;
        EXPECT_TRUE(std::is_sorted(handled.begin(), handled.end())) << c.name;
    }
}

// A large event makes room for itself by as many of the oldest statuses as it needs, however
// many calls wait before them; what waits never exceeds the bound.
TEST(OutsideEventBuffer, ALargeEventDropsAsManyStatusesAsItNeeds)
{
    OutsideEventBuffer buffer;
    QList<int> handled;
    for (int number = 0; number < kFit; ++number)
        buffer.push({nullptr, [&handled, number] { handled << number; }, number < 10 ? Kind::Call : Kind::Status,
                     kPayload});
    buffer.push({nullptr, [&handled] { handled << kFit; }, Kind::Call,
                 3 * OutsideEventBuffer::kByteLimit / kFit - OutsideEventBuffer::kEventOverhead});
    EXPECT_EQ(buffer.takeDropped(), 3);
    EXPECT_LE(buffer.bytes(), OutsideEventBuffer::kByteLimit);
    for (OutsideEvent& event : buffer.takeAll())
        event.handle();
    EXPECT_EQ(buffer.bytes(), 0);
    ASSERT_EQ(handled.size(), kFit - 2);
    EXPECT_EQ(handled.mid(9, 3), (QList<int>{9, 13, 14}));
    EXPECT_EQ(handled.last(), kFit);
}

} // namespace
