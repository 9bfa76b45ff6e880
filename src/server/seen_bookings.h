#pragma once

#include "server/cache_row.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// A day's list as the day reload fetched it: its rows when the list came whole, whether the cache
// could take them or not; no rows when the reload failed.
struct FetchedDay
{
    QDate day;
    std::optional<QList<CacheRow>> rows;
};

// The bookings of some days as the board will draw them once this run's held writes have reached
// the reservation cache ("VmrBooking.mdb"): the cached rows whose visit date lies from first to last,
// those of the fetched day replaced by the fetched list's rows, and then every write still queued
// for the cache applied in its order (a rewrite whose row is not among them stands as a row of its
// own; a booking may so stand twice, which errs towards a table being taken). The cache is read as
// every user of the file reads it (its tries, short waits and log lines, which name module and
// procedure); when it cannot be read, the fetched list stands in for it. No value when neither
// could be read.
std::optional<QList<CacheRow>> SeenBookings(const QString& module, const QString& procedure, const QDate& first,
                                            const QDate& last, const FetchedDay& fetched);
