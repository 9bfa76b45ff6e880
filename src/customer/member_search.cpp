#include "customer/member_search.h"

#include "core/backend_request.h"

const QString kMemberSearchFailed = QStringLiteral("회원을 검색하지 못했습니다!\r\n\r\n잠시 후 다시 검색해주세요.");

std::optional<QList<MemberListRecord>> SearchMembers(const QString& logHead, const QString& text)
{
    const std::optional<QString> answer = BackendRequest(logHead, QStringLiteral("/program/SearchMember1.php"))
                                              .add(QStringLiteral("textz"), text)
                                              .load();
    if (!answer)
        return std::nullopt;
    if (IsBlankAnswer(*answer))
        return QList<MemberListRecord>();
    if (ListFaultOf(*answer, HttpOutcome::Complete, MemberListShape()) != ListFault::None)
        return std::nullopt;
    return ReadMemberList(*answer);
}
