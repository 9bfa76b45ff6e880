/*
 * Applies the reservation read's own judgement to an answer and reduces it to what the cache
 * needs. It gives a refusal text, or empty for a usable list, and records read with the list's
 * declared shape. It also compares the head's allcount with the number of records, in both
 * directions.
 */
#include "server/reservation_list_check.h"

#include "core/answer_walk.h"
#include "core/backend_reads.h"

namespace {

const ListShape& reservationList()
{
    return reads::Reservations().shape.list;
}

} // namespace

QString ListRefusal(const QString& answer, HttpOutcome outcome, int status, QString* notice, QString* list,
                    AnswerRecords* records)
{
    const ReadAnswer judged = reads::Reservations().judge(answer, outcome, status);
    // The judged text without notices is preferred. When the judgement kept none, the raw answer
    // is read.
    const QString read = judged.quiet.isNull() ? answer : judged.quiet;
    if (notice)
        *notice = judged.notice;
    if (list)
        *list = read;
    if (records)
        *records = judged.reading ? ReservationRecords(read, judged.reading) : ReservationRecords(QString());
    // An answer whose only oddity is an allcount with no record still counts as a list. Its empty
    // records then read as short of the count.
    return judged || judged.odd == AnswerOdd::CountedNoRecord ? QString() : judged.reason();
}

AnswerRecords ReservationRecords(const QString& list)
{
    return ReservationRecords(list, SharedAnswerWalk(list, false, ListGrammar(reservationList())));
}

AnswerRecords ReservationRecords(const QString& list, std::shared_ptr<const AnswerReading> reading)
{
    return AnswerRecords::Read(list, std::move(reading), reservationList().separator.size());
}

bool ListCountsMore(const AnswerRecords& records)
{
    const auto count = records.reading()->count();
    // A missing allcount never makes a list short. For example, allcount 3 with 2 records is
    // short, and allcount 2 with 3 records is not.
    return count && *count > records.count();
}

qlonglong ListAllcount(const AnswerRecords& records)
{
    return records.reading()->count().value_or(0);
}

QString ListCountsShown(const AnswerRecords& records)
{
    return "allcount " + QString::number(ListAllcount(records)) + ", 예약 " + QString::number(records.count());
}

QString ListCountNote(const AnswerRecords& records)
{
    const auto count = records.reading()->count();
    // A note is written only when the records exceed the count. For example, allcount 2 with 3
    // records gives "… allcount 2, 예약 3".
    if (!count || *count >= records.count())
        return QString();
    return "예약 수가 allcount와 다름: " + ListCountsShown(records);
}
