#pragma once

#include "server/cache_row.h"

#include <QList>
#include <QString>

// New bookings whose save lost its answer (the transfer failed, was cut short or ran out of time):
// the backend may have stored them or not. Each stands in the overlap check beside the cache as a
// booking of its start's day, with its tables, start and end (server/seen_bookings.h), until a whole
// list of that day, asked for after the answer was lost, has been stored in the cache: the cache then
// carries the booking, or the backend never took it. A login or a logout forgets them: the login's
// full list carries what the backend took. Kept in memory; every reader gets a copy.

// Notes the save's booking as its cached row would stand, its number not known; said in the main
// log.
void NoteUnknownSave(const CacheRow& row);

// The unknown saves whose start lies on a day from first to last ("yyyy-MM-dd").
QList<CacheRow> UnknownSavesOf(const QString& first, const QString& last);

// A whole list of the days first to last, asked for at the mark of the cache writes (a
// CacheWritesWatch made before it), is in the cache: the unknown saves of those days noted before
// the mark are settled, each said in the main log.
void SettleUnknownSaves(const QString& first, const QString& last, quint64 asked);

void ForgetUnknownSaves();
