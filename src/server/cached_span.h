#pragma once

#include <QDateTime>
#include <QString>

// When a cached reservation runs, as whole moments: from its start to its stored end, which may
// lie on a later day, or, for a reservation stored without an end (or with one that names no time),
// for the shop's usual stay (gRequireTime). The start is invalid when its text names no moment.
struct CachedSpan
{
    QDateTime start;
    QDateTime end;

    // A row whose end is not after its start (a wrong end, or one equal to its start) is stored
    // without a stay: it is drawn as one cell and stands in the way of no other reservation.
    bool HasStay() const { return start.isValid() && end > start; }
};

// From the texts of the columns 예약일시 and 종료일시.
CachedSpan CachedSpanOf(const QString& startText, const QString& endText);

// A stored end as its writers meant it, the one rule every reader of a stored end follows: an end
// before its start on the start's own date lies on the next day when that makes a stay of at most
// 12 hours (earlier writers sent the end of a stay past midnight with the start's date, 21:00 to
// 01:00). An end equal to its start, any other end before it (18:00 to 17:00), an end of another
// date and any end of an invalid start stand as they are.
QDateTime StoredEnd(const QDateTime& start, const QDateTime& end);
