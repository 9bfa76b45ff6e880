#include "server/reservation_list_record.h"

#include "core/converters.h"
#include "core/outside_values.h"
#include "core/parts_in_parallel.h"
#include "core/text_escapes.h"
#include "server/cache_dates.h"

#include <algorithm>
#include <vector>

namespace {

// The markers of one field, made once.
struct Marker
{
    explicit Marker(const char* name) : open(QString::fromUtf8(name) + "["), close("]" + QString::fromUtf8(name)) {}
    QString open;
    QString close;
};

const Marker kNum("num"), kState("YN"), kVisit("regdatess"), kStart("regdatess3"), kTaken("regdates"),
    kTaken1("regdates1"), kTakenTime("regdates3"), kEnd("finishscheduleTime"), kPhone("phone"),
    kName("requestname"), kGroup("requestoz"), kTables("table"), kParty("personcount"), kMemo("memo");

QString field(const AnswerRecord& record, const Marker& marker)
{
    return record.field(marker.open, marker.close);
}

// The same without a copy, for the fields that are converted.
QStringView view(const AnswerRecord& record, const Marker& marker)
{
    return record.view(marker.open, marker.close);
}

// A date and a time with a blank between them.
QString spaced(QStringView date, QStringView time)
{
    QString moment;
    moment.reserve(date.size() + 1 + time.size());
    moment.append(date).append(u' ').append(time);
    return moment;
}

// The text from..to of the answer, without a copy.
QString slice(const QString& answer, qsizetype from, qsizetype to)
{
    return QString::fromRawData(answer.constData() + from, to - from);
}

// Where the parts begin, as indexes of the records' places: the first at the first record; the
// number of places ends the last. Empty when the answer has no record.
std::vector<qsizetype> partStarts(const QString& answer, const QList<qsizetype>& places)
{
    std::vector<qsizetype> starts;
    if (places.isEmpty())
        return starts;
    const int parts = PartsWorthThreads(answer.size());
    starts.push_back(0);
    for (qsizetype k = 1; k < parts; ++k) {
        const auto next = std::lower_bound(places.cbegin() + starts.back() + 1, places.cend(), answer.size() * k / parts);
        if (next == places.cend())
            break;
        starts.push_back(next - places.cbegin());
    }
    starts.push_back(places.size());
    return starts;
}

// The places from..to of the list, as places in the text from the first of them on.
QList<qsizetype> placesFrom(const QList<qsizetype>& places, qsizetype from, qsizetype to)
{
    QList<qsizetype> part = places.mid(from, to - from);
    const qsizetype start = part.constFirst();
    for (qsizetype& place : part)
        place -= start;
    return part;
}

// The rows of the records from..to (indexes of the records' places), read after the record before.
QList<CacheRow> partRows(const QString& answer, const QString& separator, const QList<qsizetype>& places, qsizetype from,
                         qsizetype to)
{
    const qsizetype end = to < places.size() ? places[to] : answer.size();
    ReservationListReader reader;
    if (from > 0) {
        // The record before, read as a list of its own, gives the number its reader would have seen.
        const AnswerRecords previous = AnswerRecords::SeparatedAt(slice(answer, places[from - 1], places[from]), {0}, separator.size());
        reader.follow(view(previous.at(0), kNum));
    }
    const AnswerRecords records =
        AnswerRecords::SeparatedAt(slice(answer, places[from], end), placesFrom(places, from, to), separator.size());
    QList<CacheRow> rows;
    rows.reserve(records.count());
    for (const AnswerRecord& record : records)
        if (auto row = reader.read(record))
            rows.append(std::move(*row));
    return rows;
}

} // namespace

std::optional<CacheRow> ReservationListReader::read(const AnswerRecord& record)
{
    const QStringView numText = view(record, kNum);
    const QStringView state = view(record, kState);
    const bool repeat = numText == m_previousNum;
    m_previousNum = numText;
    const auto num = ReservationNumber(numText);
    if (repeat || !num || (state != u"Y" && state != u"finish"))
        return std::nullopt;
    const QDate visit = ReadCacheDate(view(record, kVisit));
    if (!visit.isValid())
        return std::nullopt;
    const qsizetype storedBefore = m_stored.size();
    m_stored.insert(*num);
    if (m_stored.size() == storedBefore)
        return std::nullopt;

    CacheRow row;
    row.num = *num;
    row.방문일 = CacheDate(visit);
    row.cPhoneT = field(record, kPhone).remove('-');
    if (row.cPhoneT.isEmpty())
        row.cPhoneT = numText.toString();
    QStringView taken = view(record, kTaken);
    if (taken.isEmpty())
        taken = view(record, kTaken1);
    row.접수일시 = CacheMoment(spaced(taken, view(record, kTakenTime)));
    row.예약일시 = CacheMoment(spaced(row.방문일, view(record, kStart)));
    row.종료일시 = CacheMoment(field(record, kEnd));
    row.예약자 = field(record, kName);
    row.모임명 = field(record, kGroup);
    row.좌석 = field(record, kTables);
    row.party = PartyCodeFromBlock(view(record, kParty));
    row.요청사항 = VmrDecodeAA(field(record, kMemo));
    row.cNameT = row.예약자;
    return row;
}

QList<qlonglong> ListedReservationNumbers(const AnswerRecords& records)
{
    QList<qlonglong> numbers;
    numbers.reserve(records.count());
    for (const AnswerRecord& record : records)
        if (const auto num = ReservationNumber(view(record, kNum)))
            numbers.append(*num);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

QList<BookingSlot> ListedBookingSlots(const AnswerRecords& records, const QSet<QDate>& days)
{
    QList<BookingSlot> listed;
    for (const AnswerRecord& record : records) {
        const QDate visit = ReadCacheDate(view(record, kVisit));
        if (visit.isValid() && days.contains(visit))
            listed.append(SlotOf(spaced(CacheDate(visit), view(record, kStart)), field(record, kTables)));
    }
    return listed;
}

QList<CacheRow> ReservationRowsOf(const QString& answer, const QString& separator)
{
    const QList<qsizetype> places = MarkerPlacesOutsideValues(answer, separator);
    const std::vector<qsizetype> starts = partStarts(answer, places);
    if (starts.size() < 2)
        return {};
    const auto count = qsizetype(starts.size() - 1);
    std::vector<QList<CacheRow>> parts = InParts(count, int(count), [&](qsizetype k, qsizetype) {
        const auto at = std::size_t(k);
        return partRows(answer, separator, places, starts[at], starts[at + 1]);
    });
    if (parts.size() == 1)
        return std::move(parts.front());
    // The rows of every part are at hand before they are joined, so that the list is made once at its
    // size rather than grown (a row is moved field by field each time it grows).
    qsizetype total = 0;
    for (const QList<CacheRow>& part : parts)
        total += part.size();
    QList<CacheRow> rows = std::move(parts.front());
    parts.erase(parts.begin());
    rows.reserve(total);
    QSet<qlonglong> stored;
    stored.reserve(total);
    for (const CacheRow& row : rows)
        stored.insert(row.num);
    for (QList<CacheRow>& part : parts) {
        for (CacheRow& row : part) {
            const qsizetype before = stored.size();
            stored.insert(row.num);
            if (stored.size() > before)
                rows.append(std::move(row));
        }
    }
    return rows;
}
