#include "server/reservation_list_check.h"

#include "core/backend_reads.h"

namespace {

const ListShape& reservationList()
{
    return reads::Reservations().shape.list;
}

} // namespace

QString ListRefusal(const QString& answer, HttpOutcome outcome, int status, QString* notice, QString* list)
{
    const ReadAnswer judged = reads::Reservations().judge(answer, outcome, status);
    if (notice)
        *notice = judged.notice;
    if (list)
        *list = judged.quiet.isNull() ? answer : judged.quiet;
    return judged || judged.odd == AnswerOdd::CountedNoRecord ? QString() : judged.reason();
}

bool ListIsShort(const QString& answer, HttpOutcome outcome, int status)
{
    const ReadAnswer judged = reads::Reservations().judge(answer, outcome, status);
    if (judged.odd == AnswerOdd::CountedNoRecord)
        return true;
    return judged && ListCountsMore(answer, AnswerRecords::Separated(answer, reservationList().separator));
}

bool ListCountsMore(const QString& answer, const AnswerRecords& records)
{
    const auto count = ListCount(answer, reservationList());
    return count && *count > records.count();
}

qlonglong ListAllcount(const QString& answer)
{
    return ListCount(answer, reservationList()).value_or(0);
}

QString ListCountsShown(const QString& answer, const AnswerRecords& records)
{
    return "allcount " + QString::number(ListAllcount(answer)) + ", 예약 "
           + QString::number(records.count());
}

QString ListCountNote(const QString& answer, const AnswerRecords& records)
{
    const auto count = ListCount(answer, reservationList());
    if (!count || *count >= records.count())
        return QString();
    return "예약 수가 allcount와 다름: " + ListCountsShown(answer, records);
}
