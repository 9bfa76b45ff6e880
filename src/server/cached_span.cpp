/*
 * Reads a cached reservation's start and end texts into moments; an end before its start moves to
 * the next day when that makes a stay of at most 12 hours, and a missing end becomes gRequireTime
 * minutes after the start.
 */
#include "server/cached_span.h"

#include "server/cache_dates.h"
#include "server/server_globals.h"

CachedSpan CachedSpanOf(const QString& startText, const QString& endText)
{
    const QDateTime start = ReadCacheMoment(startText);
    CachedSpan span{start, StoredEnd(start, ReadCacheMoment(endText))};
    if (!span.end.isValid() && span.start.isValid())
        span.end = span.start.addSecs(qint64(gRequireTime) * 60);
    return span;
}

namespace {

constexpr qint64 kLongestStayAcrossMidnight = 12 * 60 * 60;

} // namespace

QDateTime StoredEnd(const QDateTime& start, const QDateTime& end)
{
    if (!start.isValid() || !end.isValid() || end.date() != start.date() || end >= start)
        return end;
    const QDateTime nextDay = end.addDays(1);
    // For example, 21:00 to 01:00 gives 4 hours to the next day's 01:00, so it moves; 18:00 to
    // 17:00 would give 23 hours, so it stays.
    return start.secsTo(nextDay) <= kLongestStayAcrossMidnight ? nextDay : end;
}
