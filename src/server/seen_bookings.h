#pragma once

#include "server/cache_row.h"
#include "server/reservation_list_read.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// A day's list as read at a check: the bookings of its lists, whether the cache could take them or
// not; none when no list came, and whether the read ended at an answer that ran out of time.
struct FetchedDay
{
    QDate day;
    std::optional<ListedBookings> bookings;
    bool timedOut = false;
};

// The bookings that start on some days as the board will draw them once this run's held writes
// have reached the reservation cache ("VmrBooking.mdb"), every day read fresh: the fetched day as
// given, and every other day from first to last asked of the backend now, without storing it (once
// a read has run out of time, the backend is not asked again: the days left are not read fresh). A
// day whose list stood for the backend's replaces the cached rows of that day; a day whose list was
// cut (short of its allcount and not confirmed by a second identical answer) adds its bookings to
// the cached rows; a day that came as no list keeps the cached rows. Then every write still queued
// for the cache is applied in its order (a rewrite whose row is not among them stands as a row of
// its own; a booking may so stand twice, which errs towards a table being taken). Beside the cached
// rows of a day stand its saves whose answer was lost (server/unknown_saves.h), which the board does
// not draw: a list of the day that stood replaces them too. The cache is read after the last list,
// as every user of the file reads it (its tries, short waits and log lines, which name module and
// procedure). When it cannot be read (another program holds it, the file is
// damaged), only a list that stood can vouch for its day: no value when a day's list was cut or did
// not come. While the cache holds a start list that waits to be confirmed, it does not vouch alone
// either: no value when a day's list did not come. Nor is it read while it holds none of this
// login's bookings yet: then only a list that stood vouches for its day.
std::optional<QList<CacheRow>> SeenBookings(const QString& module, const QString& procedure, const QDate& first,
                                            const QDate& last, const FetchedDay& fetched);
