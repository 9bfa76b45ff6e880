#include "server/reservation_list_check.h"

#include "core/backend_reads.h"

namespace {

const ListShape& reservationList()
{
    return reads::Reservations().shape.list;
}

// A list short of its count: fewer records than allcount counts, or a count and no record.
bool shortOfCount(const ReadAnswer& judged)
{
    return judged.odd == AnswerOdd::ShortList || judged.odd == AnswerOdd::CountedNoRecord;
}

} // namespace

QString ListRefusal(const QString& answer, HttpOutcome outcome, int status)
{
    const ReadAnswer judged = reads::Reservations().judge(answer, outcome, status);
    return judged || shortOfCount(judged) ? QString() : judged.reason();
}

bool ListIsShort(const QString& answer, HttpOutcome outcome, int status)
{
    return shortOfCount(reads::Reservations().judge(answer, outcome, status));
}

QString ListCountsShown(const QString& answer, const AnswerRecords& records)
{
    return "allcount " + QString::number(ListCount(answer, reservationList()).value_or(0)) + ", 예약 "
           + QString::number(records.count());
}

QString ListCountNote(const QString& answer, const AnswerRecords& records)
{
    const auto count = ListCount(answer, reservationList());
    if (!count || *count >= records.count())
        return QString();
    return "예약 수가 allcount와 다름: " + ListCountsShown(answer, records);
}
