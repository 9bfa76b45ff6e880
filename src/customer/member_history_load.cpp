/*
 * Reads one member's reservation history by number; a failed read gives no value, otherwise the
 * parsed counters and rows.
 */
#include "customer/member_history_load.h"

#include "core/backend_request.h"

std::optional<MemberHistory> LoadMemberHistory(const QString& memberNumber)
{
    const ReadAnswer answer =
        BackendRequest(QStringLiteral("예약이력A() ... "), reads::MemberHistory()).add(QStringLiteral("numt"), memberNumber).read();
    if (!answer)
        return std::nullopt;
    return ReadMemberHistory(answer);
}
