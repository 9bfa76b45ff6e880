#pragma once

#include "core/jet_engine_statement.h"
#include "core/jet_recordset.h"
#include "server/cache_digits.h"
#include "server/party_code.h"

#include <QString>
#include <QStringList>

#include <optional>

// One row of the reservation cache (table 예약) as the loaders write it.
struct CacheRow
{
    qlonglong num = 0;
    QString 방문일;
    QString cPhoneT;
    QString 접수일시;
    QString 예약일시;
    QString 종료일시;
    QString 예약자;
    QString 모임명;
    QString 좌석;
    PartyCode party;
    QString 요청사항;
    std::optional<QString> cNameT; // left at the table's default when not given
    std::optional<QString> 최초방문일; // the full rebuild's first visit of the phone, else the default
    std::optional<int> 총방문수;       // the full rebuild's visit count of the phone, else the default
};

// The number of the row that the entry window adds for a new booking of a non-member, whose
// number the backend does not answer: it stands in until a list brings the booking's own row.
inline constexpr qlonglong kUnnumberedBooking = -1;

// Adds the row to a record set of table 예약: NUM, 방문일, cPhoneT, 접수일시, 예약일시, 종료일시,
// 예약자, 모임명, 좌석, 인원, 인원N, 요청사항, and cNameT, 최초방문일 and 총방문수 when given. False
// when refused.
bool AddCacheRow(JetRecordset& rs, const CacheRow& row);

// Adds to the rows the row as AddCacheRow adds it, made beforehand for a statement that inserts it;
// which of cNameT (1), 최초방문일 (2) and 총방문수 (4) it sets.
int AddEngineCacheRow(EngineRows& rows, const CacheRow& row);

// The columns AddCacheRow sets for a row that gives those of cNameT, 최초방문일 and 총방문수
// (AddEngineCacheRow); every column it may set by default, in its order.
const QStringList& CacheRowColumns(int given = 1 | 2 | 4);

// Rewrites the current row of the record set with what an edit changes: 방문일, 예약일시, 종료일시,
// 예약자, 모임명, 좌석, 인원, 인원N and 요청사항. The row keeps its cPhoneT, the booking's phone, which
// an edit cannot change. False when refused.
bool RewriteCacheRow(JetRecordset& rs, const CacheRow& row);

// The current row of a record set of table 예약 that reads the columns a row added sets, as
// AddCacheRow would add it again; 최초방문일 and 총방문수 are left to the rebuild.
CacheRow CachedRow(const JetRecordset& rs);

// The backend's reservation number as the cache keys it; no value unless it is all digits.
inline std::optional<qlonglong> ReservationNumber(QStringView text)
{
    return DigitsValue(text, 18);
}
