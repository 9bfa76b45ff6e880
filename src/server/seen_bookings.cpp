#include "server/seen_bookings.h"

#include "core/jet_database.h"
#include "core/jet_failure_log.h"
#include "core/jet_recordset.h"
#include "core/jet_sql.h"
#include "platform/program_folder.h"
#include "server/cache_writer.h"

#include <algorithm>

namespace {

// The cached rows visited from first to last; no value (with its log line) when the cache cannot
// be opened or read.
std::optional<QList<CacheRow>> cachedRows(const QString& module, const QString& procedure, const QDate& first,
                                          const QDate& last)
{
    const QString path = AppFile(QStringLiteral("VmrBooking.mdb"));
    JetDbPtr db;
    if (!JetOpenDB(db, path)) {
        LogDbOpenError(module, procedure, path);
        return std::nullopt;
    }
    const JetSql select(QStringLiteral("SELECT * FROM 예약 WHERE 방문일 BETWEEN ? AND ?"), {first, last});
    JetRsPtr rs;
    if (!JetOpenRST(*db, rs, select, dbOpenDynaset)) {
        LogRsOpenError(module, procedure, select.display());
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

// The bookings of the days first to last without the cache: the fetched day's list and every other
// day's list read now; no value when one of them came as no list.
std::optional<QList<CacheRow>> listedRows(const QString& module, const QString& procedure, const QDate& first,
                                          const QDate& last, const FetchedDay& fetched)
{
    if (!fetched.bookings)
        return std::nullopt;
    QList<CacheRow> rows = fetched.bookings->rows;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (day == fetched.day)
            continue;
        const QString text = day.toString(QStringLiteral("yyyy-MM-dd"));
        const ReservationListRead read = ReadReservationList({module, procedure, false}, text, text);
        if (!read.loaded())
            return std::nullopt;
        rows.append(BookingsOf(read).rows);
    }
    return rows;
}

// The cached rows of the days first to last with the fetched day's list in its place, or beside it
// when the list was cut.
std::optional<QList<CacheRow>> cachedWithFetched(const QString& module, const QString& procedure, const QDate& first,
                                                 const QDate& last, const FetchedDay& fetched)
{
    std::optional<QList<CacheRow>> rows = cachedRows(module, procedure, first, last);
    if (!rows || !fetched.bookings)
        return rows;
    if (fetched.bookings->whole) {
        const QString day = fetched.day.toString(QStringLiteral("yyyy-MM-dd"));
        rows->removeIf([&day](const CacheRow& row) { return row.예약일시.startsWith(day); });
    }
    rows->append(fetched.bookings->rows);
    return rows;
}

} // namespace

std::optional<QList<CacheRow>> SeenBookings(const QString& module, const QString& procedure, const QDate& first,
                                            const QDate& last, const FetchedDay& fetched)
{
    std::optional<QList<CacheRow>> rows = cachedWithFetched(module, procedure, first, last, fetched);
    if (!rows)
        rows = listedRows(module, procedure, first, last, fetched);
    if (!rows)
        return std::nullopt;
    for (const CacheWrite& write : QueuedCacheWrites())
        apply(*rows, write);
    return rows;
}
