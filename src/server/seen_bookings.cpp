#include "server/seen_bookings.h"

#include "core/jet_database.h"
#include "core/jet_failure_log.h"
#include "core/jet_recordset.h"
#include "core/jet_sql.h"
#include "platform/program_folder.h"
#include "server/cache_writer.h"
#include "server/damaged_cache.h"
#include "server/login_bookings.h"
#include "server/reservation_cache.h"
#include "server/unknown_saves.h"

#include <algorithm>
#include <utility>

namespace {

// The cached rows visited from first to last; no value (with its log line) when the cache cannot
// be opened or read. A damaged file is rebuilt from the backend.
std::optional<QList<CacheRow>> cachedRows(const QString& module, const QString& procedure, const QDate& first,
                                          const QDate& last)
{
    const QString path = AppFile(QStringLiteral("VmrBooking.mdb"));
    JetDbPtr db;
    JetError failure;
    if (!JetOpenDB(db, path, &failure)) {
        LogDbOpenError(module, procedure, path);
        RebuildIfDamaged(failure);
        return std::nullopt;
    }
    const JetSql select(QStringLiteral("SELECT * FROM 예약 WHERE 방문일 BETWEEN ? AND ?"), {first, last});
    JetRsPtr rs;
    if (!JetOpenRST(*db, rs, select, dbOpenDynaset, &failure)) {
        LogRsOpenError(module, procedure, select.display());
        RebuildIfDamaged(failure);
        return std::nullopt;
    }
    QList<CacheRow> rows;
    for (rs->MoveFirst(); !rs->AtEnd(); rs->MoveNext())
        rows.append(CachedRow(*rs));
    return rows;
}

// Applies a write as the cache's writer will make it.
void apply(QList<CacheRow>& rows, const CacheWrite& write)
{
    const auto sameNumber = [&](const CacheRow& row) { return row.num == write.row.num; };
    switch (write.kind) {
    case CacheWrite::Add:
        rows.append(write.row);
        break;
    case CacheWrite::Rewrite:
        if (auto it = std::find_if(rows.begin(), rows.end(), sameNumber); it != rows.end())
            *it = write.row;
        else
            rows.append(write.row);
        break;
    case CacheWrite::Delete:
        rows.removeIf(sameNumber);
        break;
    }
}

// Every day from first to last as it comes from the backend now: the fetched day as given, the
// others asked for in order without storing them, until a read runs out of time: a backend that
// does not answer is not waited for again, and the days left come as no list.
QList<FetchedDay> freshDays(const QString& module, const QString& procedure, const QDate& first, const QDate& last,
                            const FetchedDay& fetched)
{
    QList<FetchedDay> days;
    bool silent = fetched.timedOut;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (day == fetched.day) {
            days.append(fetched);
            continue;
        }
        if (silent) {
            days.append({day, std::nullopt, true});
            continue;
        }
        const QString text = day.toString(QStringLiteral("yyyy-MM-dd"));
        const ReservationListRead read = ReadReservationList({module, procedure, false}, text, text);
        days.append({day, read.loaded() ? std::optional(BookingsOf(read)) : std::nullopt, read.timedOut});
        silent = read.timedOut;
    }
    return days;
}

bool standsWhole(const FetchedDay& day)
{
    return day.bookings && day.bookings->whole;
}

// Whether the day's bookings are known: from a list that stood, or from the cache that could be
// read, with the bookings of a list that was cut beside it. A cache filled from a list that waits to
// be confirmed does not stand for a day alone.
bool vouchedFor(const FetchedDay& day, bool cacheRead)
{
    return standsWhole(day) || (cacheRead && (day.bookings || !ReservationListUnconfirmed()));
}

// The cached rows (none when the cache could not be read) and the saves whose answer was lost, with
// the days' lists: a list that stood in place of its day's rows, one that was cut beside them. No
// value when a day is not vouched for.
std::optional<QList<CacheRow>> joined(std::optional<QList<CacheRow>> cached, const QList<CacheRow>& unknown,
                                      const QList<FetchedDay>& days)
{
    const bool cacheRead = cached.has_value();
    if (!std::all_of(days.cbegin(), days.cend(), [cacheRead](const FetchedDay& day) { return vouchedFor(day, cacheRead); }))
        return std::nullopt;
    QList<CacheRow> rows = cached.value_or(QList<CacheRow>());
    rows.append(unknown);
    for (const FetchedDay& day : days) {
        if (!standsWhole(day))
            continue;
        const QString text = day.day.toString(QStringLiteral("yyyy-MM-dd"));
        rows.removeIf([&text](const CacheRow& row) { return row.예약일시.startsWith(text); });
    }
    for (const FetchedDay& day : days)
        if (day.bookings)
            rows.append(day.bookings->rows);
    return rows;
}

} // namespace

std::optional<QList<CacheRow>> SeenBookings(const QString& module, const QString& procedure, const QDate& first,
                                            const QDate& last, const FetchedDay& fetched)
{
    const QList<FetchedDay> days = freshDays(module, procedure, first, last, fetched);
    // The cache and the queued writes are read together, with no request between them: a held
    // write that reaches the cache meanwhile is seen in one of them. A cache that holds none of this
    // login's bookings yet is not read: only the days read fresh vouch.
    std::optional<QList<CacheRow>> cached;
    if (!LoginBookingsAwaited())
        cached = cachedRows(module, procedure, first, last);
    const auto text = [](const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); };
    std::optional<QList<CacheRow>> rows = joined(std::move(cached), UnknownSavesOf(text(first), text(last)), days);
    if (!rows)
        return std::nullopt;
    for (const CacheWrite& write : QueuedCacheWrites())
        apply(*rows, write);
    return rows;
}
