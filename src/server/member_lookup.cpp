/*
 * Looks up a member's name by telephone number, keeping a failed lookup apart from an empty name.
 */
#include "server/member_lookup.h"

#include "core/backend_request.h"
#include "server/answer_fields.h"

QString Vmr_회원(const QString& phone)
{
    return LoadMemberName(phone).value_or(QString());
}

std::optional<QString> LoadMemberName(const QString& phone)
{
    const ReadAnswer answer =
        BackendRequest("Vmr_회원() ... ", reads::MemberByPhone()).add("phonet", QString(phone).remove('-')).read();
    if (!answer)
        return std::nullopt;
    const QString name = BracketText(*answer, "name");
    // The backend's "임시" is shown as "준회원"; any other name, empty included, passes through as it
    // is.
    return name == QStringLiteral("임시") ? QStringLiteral("준회원") : name;
}
