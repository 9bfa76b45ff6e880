/*
 * Runs the member search for the typed text and parses the member list; a failed read gives no
 * value.
 */
#include "customer/member_search.h"

#include "core/backend_request.h"

std::optional<QList<MemberListRecord>> SearchMembers(const QString& logHead, const QString& text)
{
    const ReadAnswer answer = BackendRequest(logHead, reads::MemberSearch()).add(QStringLiteral("textz"), text).read();
    if (!answer)
        return std::nullopt;
    return ReadMemberList(answer);
}
