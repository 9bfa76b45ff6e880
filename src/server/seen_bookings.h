#pragma once

#include "server/cache_row.h"
#include "server/reservation_list_read.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// A day's list as the day reload fetched it: the bookings of its lists, whether the cache could
// take them or not; none when no list came.
struct FetchedDay
{
    QDate day;
    std::optional<ListedBookings> bookings;
};

// The bookings that start on some days as the board will draw them once this run's held writes
// have reached the reservation cache ("VmrBooking.mdb"): the cached rows whose visit date lies from
// first to last, the fetched day's rows replaced by the fetched list's when a list stood for the
// day, or joined by them when a list was cut; and then every write still queued for the cache
// applied in its order (a rewrite whose row is not among them stands as a row of its own; a booking
// may so stand twice, which errs towards a table being taken). The cache is read as every user of
// the file reads it (its tries, short waits and log lines, which name module and procedure). When
// it cannot be read (another program holds it, the file is damaged) the fetched list stands for its
// day and every other day is read from the backend's day list, without storing it. No value when a
// day can be read neither way.
std::optional<QList<CacheRow>> SeenBookings(const QString& module, const QString& procedure, const QDate& first,
                                            const QDate& last, const FetchedDay& fetched);
