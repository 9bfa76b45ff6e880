#include "server/reservation_list_check.h"

#include "core/list_answer_check.h"

namespace {

const ListShape& reservationList()
{
    static const ListShape shape{QStringLiteral("<menubrrs>"), QStringLiteral("allcount"), QStringLiteral("num")};
    return shape;
}

} // namespace

QString ListRefusal(const QString& answer, HttpOutcome outcome)
{
    switch (ListFaultOf(answer, outcome, reservationList())) {
    case ListFault::None:
        return QString();
    case ListFault::TimedOut:
        return QStringLiteral("시간 초과");
    case ListFault::NoAnswer:
        return QStringLiteral("응답 없음");
    case ListFault::CutInTransfer:
        return QStringLiteral("응답이 중간에 끊김");
    case ListFault::Empty:
        return QStringLiteral("빈 응답");
    case ListFault::NotAList:
        return QStringLiteral("예약 목록이 아닌 응답");
    case ListFault::CountedNoRecord:
        return QStringLiteral("allcount는 예약을 세는데 예약이 없음");
    case ListFault::CutInField:
        return QStringLiteral("마지막 예약이 필드 중간에서 끊김");
    case ListFault::KeyUnreadable:
        return QStringLiteral("예약번호를 읽을 수 없는 예약");
    case ListFault::LastRecordShort:
        return QStringLiteral("마지막 예약에 앞의 예약들이 모두 가진 필드가 없음");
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
