// The reservation list as the cache loaders take it, over any answer text: its judgement and counts,
// and the rows its reader gives. Each row is a booking of the list, once, with a visit day; a long
// list, read in parts at once, gives the rows that one reader reading it in order gives.
#include "fuzz_input.h"

#include "server/reservation_list_check.h"
#include "server/reservation_list_record.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

// The records of the list as its readers take them: those of its judgement's one reading.
AnswerRecords declaredRecords(const QString& answer)
{
    AnswerRecords records = ReservationRecords(QString());
    ListRefusal(answer, HttpOutcome::Complete, 200, nullptr, nullptr, &records);
    return records;
}

// Long enough to be read in two parts at least (some two million characters).
constexpr qsizetype kLongList = qsizetype(2) << 20;

void checkRows(const QList<CacheRow>& rows, const AnswerRecords& records)
{
    if (rows.size() > records.count())
        std::abort();
    const QList<qlonglong> listed = ListedReservationNumbers(records);
    if (std::adjacent_find(listed.cbegin(), listed.cend(), std::greater_equal<>()) != listed.cend())
        std::abort();
    QSet<qlonglong> stored;
    for (const CacheRow& row : rows) {
        if (!std::binary_search(listed.cbegin(), listed.cend(), row.num))
            std::abort();
        const qsizetype before = stored.size();
        stored.insert(row.num);
        if (stored.size() == before)
            std::abort();
        if (!QDate::fromString(row.방문일, QStringLiteral("yyyy-MM-dd")).isValid() || !row.예약일시.startsWith(row.방문일))
            std::abort();
        if (row.cPhoneT.isEmpty() || row.cPhoneT.contains(u'-'))
            std::abort();
    }
}

bool sameRows(const QList<CacheRow>& a, const QList<CacheRow>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const CacheRow& x, const CacheRow& y) {
        return x.num == y.num && x.방문일 == y.방문일 && x.cPhoneT == y.cPhoneT && x.접수일시 == y.접수일시
               && x.예약일시 == y.예약일시 && x.종료일시 == y.종료일시 && x.예약자 == y.예약자 && x.모임명 == y.모임명
               && x.좌석 == y.좌석 && x.party.code == y.party.code && x.party.total == y.party.total
               && x.요청사항 == y.요청사항 && x.cNameT == y.cNameT;
    });
}

// The answer twice, blanks between, as a long list: read by the cache's reader in two parts that
// meet inside the blanks (the last record of the first copy is the one before the second part), and
// by one reader in order.
void checkLongList(const QString& answer)
{
    const QString list = answer + QString(kLongList, u' ') + answer;
    const AnswerRecords records = declaredRecords(list);
    ReservationListReader reader;
    QList<CacheRow> inOrder;
    for (const AnswerRecord& record : records)
        if (auto row = reader.read(record))
            inOrder.append(std::move(*row));
    const QList<CacheRow> rows = ReservationRowsOf(records);
    if (!sameRows(rows, inOrder))
        std::abort();
    checkRows(rows, records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString answer = FuzzText(data, size);
    const AnswerRecords records = declaredRecords(answer);
    ListCountNote(records);
    ListCountsShown(records);
    checkRows(ReservationRowsOf(records), records);
    // One input in 128, by the sum of its bytes, is read as a long list too: that takes a while.
    if (std::accumulate(data, data + size, 0u) % 128 == 0 && !records.isEmpty())
        checkLongList(answer);
    return 0;
}
