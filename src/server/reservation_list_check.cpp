#include "server/reservation_list_check.h"

#include "core/backend_reads.h"

namespace {

const ListShape& reservationList()
{
    return reads::Reservations().shape.list;
}

} // namespace

QString ListRefusal(const QString& answer, HttpOutcome outcome, int status)
{
    const AnswerFault fault = ListFaultOf(answer, outcome, reservationList());
    switch (fault) {
    case AnswerFault::None:
        return status == 200 ? QString() : ReadAnswer{std::nullopt, AnswerFault::Status, status}.reason();
    case AnswerFault::NotAList:
        return QStringLiteral("예약 목록이 아닌 응답");
    case AnswerFault::CountedNoRecord:
        return QStringLiteral("allcount는 예약을 세는데 예약이 없음");
    case AnswerFault::CutInField:
        return QStringLiteral("마지막 예약이 필드 중간에서 끊김");
    case AnswerFault::KeyUnreadable:
        return QStringLiteral("예약번호를 읽을 수 없는 예약");
    case AnswerFault::FieldMissing:
        return QStringLiteral("좌석·인원·시간이 없는 예약");
    case AnswerFault::OpenEnd:
        return QStringLiteral("마지막 예약이 닫히지 않은 채 끝남");
    default:
        return ReadAnswer{std::nullopt, fault}.reason();
    }
    return QString();
}

bool ListIsShort(const QString& answer, const AnswerRecords& records)
{
    const auto count = ListCount(answer, reservationList());
    return count && *count > records.count();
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
