#include "server/cached_span.h"

#include <gtest/gtest.h>

namespace {

// The one reading of a stored end that the timetable, the entry window and the overlap check share:
// an end before its start on the start's date is the next day's only when that makes a stay of at
// most 12 hours; an end equal to its start, or before it otherwise, is a row without a stay.
TEST(CachedSpan, AStoredEndIsReadAsItsWritersMeantIt)
{
    struct Case {
        const char* label;
        QString start;
        QString end;
        QString read;  // the end as read, "yyyy-MM-dd HH:mm"
        bool stay;
    };
    const QList<Case> cases{
        {"after its start", "2024-05-07 18:00", "2024-05-07 20:00", "2024-05-07 20:00", true},
        {"on the next day", "2024-05-07 21:00", "2024-05-08 01:00", "2024-05-08 01:00", true},
        {"past midnight, stored with its start's date", "2024-05-07 21:00", "2024-05-07 01:00", "2024-05-08 01:00", true},
        {"at midnight, stored with its start's date", "2024-05-07 22:00", "2024-05-07 00:00", "2024-05-08 00:00", true},
        {"twelve hours on, stored with its start's date", "2024-05-07 18:00", "2024-05-07 06:00", "2024-05-08 06:00",
         true},
        {"equal to its start", "2024-05-07 18:00", "2024-05-07 18:00", "2024-05-07 18:00", false},
        {"a little before its start", "2024-05-07 18:00", "2024-05-07 17:00", "2024-05-07 17:00", false},
        {"hours before its start", "2024-05-07 18:00", "2024-05-07 06:10", "2024-05-07 06:10", false},
        {"on an earlier date", "2024-05-07 21:00", "2024-05-06 23:00", "2024-05-06 23:00", false},
    };
    for (const Case& c : cases) {
        const CachedSpan span = CachedSpanOf(c.start, c.end);
        EXPECT_EQ(span.end.toString("yyyy-MM-dd HH:mm"), c.read) << c.label;
        EXPECT_EQ(span.HasStay(), c.stay) << c.label;
    }
}

} // namespace
