#include "server/reservation_list_record.h"

#include "core/converters.h"
#include "core/parts_in_parallel.h"
#include "core/text_escapes.h"
#include "server/reservation_list_check.h"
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

// Where the parts begin, as indexes of the records: the first at the first record; the number of
// records ends the last. Empty when the answer has no record.
std::vector<qsizetype> partStarts(qsizetype textSize, qsizetype count)
{
    std::vector<qsizetype> starts;
    if (count == 0)
        return starts;
    const int parts = std::min<qsizetype>(PartsWorthThreads(textSize), count);
    for (qsizetype k = 0; k < parts; ++k)
        starts.push_back(count * k / parts);
    starts.push_back(count);
    return starts;
}

// What work(records, from, to) gives for each part of the records (partStarts), the parts at once:
// each reads through records of its own over the one reading of the answer. None without records.
template <typename Work>
auto inRecordParts(const AnswerRecords& records, const Work& work)
{
    const QString& list = records.text();
    const std::shared_ptr<const AnswerReading> reading = records.reading();
    const std::vector<qsizetype> starts = partStarts(list.size(), records.count());
    using Part = decltype(work(records, qsizetype(0), qsizetype(0)));
    if (starts.size() < 2)
        return std::vector<Part>();
    const auto count = qsizetype(starts.size() - 1);
    return InParts(count, int(count), [&](qsizetype k, qsizetype) {
        const auto at = std::size_t(k);
        return work(ReservationRecords(list, reading), starts[at], starts[at + 1]);
    });
}

// The rows of the records from..to, read after the record before.
QList<CacheRow> partRows(const AnswerRecords& records, qsizetype from, qsizetype to)
{
    ReservationListReader reader;
    if (from > 0)
        reader.follow(view(records.at(from - 1), kNum));
    QList<CacheRow> rows;
    rows.reserve(to - from);
    for (qsizetype index = from; index < to; ++index)
        if (auto row = reader.read(records.at(index)))
            rows.append(std::move(*row));
    return rows;
}

// The row of a record the cache takes, with its number, visit date and phone as taken.
CacheRow rowOf(const AnswerRecord& record, const ReservationTaken& taken)
{
    CacheRow row;
    row.num = taken.num;
    row.방문일 = CacheDate(taken.visit);
    row.cPhoneT = taken.phone;
    QStringView received = view(record, kTaken);
    if (received.isEmpty())
        received = view(record, kTaken1);
    row.접수일시 = CacheMoment(spaced(received, view(record, kTakenTime)));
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

} // namespace

std::optional<ReservationTaken> ReservationListReader::take(const AnswerRecord& record)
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
    ReservationTaken taken{*num, visit, field(record, kPhone).remove('-')};
    if (taken.phone.isEmpty())
        taken.phone = numText.toString();
    return taken;
}

std::optional<CacheRow> ReservationListReader::read(const AnswerRecord& record)
{
    const std::optional<ReservationTaken> taken = take(record);
    return taken ? std::optional<CacheRow>(rowOf(record, *taken)) : std::nullopt;
}

WholeListRows::WholeListRows(const AnswerRecords& records)
    : m_list(records.text()), m_reading(records.reading()), m_nums(std::size_t(records.count())),
      m_visits(std::size_t(records.count()))
{
    inRecordParts(records, [this](const AnswerRecords& own, qsizetype from, qsizetype to) {
        ReservationListReader reader;
        if (from > 0)
            reader.follow(view(own.at(from - 1), kNum));
        for (qsizetype index = from; index < to; ++index) {
            if (auto taken = reader.take(own.at(index))) {
                m_nums[std::size_t(index)] = taken->num;
                m_visits[std::size_t(index)] = {std::move(taken->phone), taken->visit, {}, 0};
            }
        }
        return 0;
    });
    // A number that an earlier part took already makes no row again, as in ReservationRowsOf.
    QSet<qlonglong> stored;
    stored.reserve(qsizetype(m_visits.size()));
    for (std::size_t k = 0; k < m_visits.size(); ++k) {
        if (m_visits[k].phone.isEmpty())
            continue;
        const qsizetype before = stored.size();
        stored.insert(m_nums[k]);
        if (stored.size() == before)
            m_visits[k].phone.clear();
    }
    CountFirstVisits(m_visits);
}

void WholeListRows::rowsOf(qsizetype from, qsizetype to, const std::function<void(const CacheRow&)>& use) const
{
    const AnswerRecords records = ReservationRecords(m_list, m_reading);
    for (qsizetype index = from; index < to; ++index) {
        const RowVisits& visits = m_visits[std::size_t(index)];
        if (visits.phone.isEmpty())
            continue;
        CacheRow row = rowOf(records.at(index), {m_nums[std::size_t(index)], visits.visit, visits.phone});
        row.최초방문일 = CacheDate(visits.first);
        row.총방문수 = visits.count;
        use(row);
    }
}

QList<qlonglong> ListedReservationNumbers(const AnswerRecords& records)
{
    const auto parts = inRecordParts(records, [](const AnswerRecords& own, qsizetype from, qsizetype to) {
        QList<qlonglong> numbers;
        numbers.reserve(to - from);
        for (qsizetype index = from; index < to; ++index)
            if (const auto num = ReservationNumber(view(own.at(index), kNum)))
                numbers.append(*num);
        return numbers;
    });
    QList<qlonglong> numbers;
    numbers.reserve(records.count());
    for (const QList<qlonglong>& part : parts)
        numbers.append(part);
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

QList<CacheRow> ReservationRowsOf(const AnswerRecords& records)
{
    std::vector<QList<CacheRow>> parts = inRecordParts(records, partRows);
    if (parts.empty())
        return {};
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
