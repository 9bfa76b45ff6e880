/*
 * Sends the member save, holding back each field the loaded detail lacked unless it now holds more
 * than empty text or "N". The number and name always go out, and the four consent switches are
 * packed into one "snst" value.
 */
#include "customer/member_edit.h"

#include "core/backend_request.h"

namespace {

bool cleared(const QString& value)
{
    return value.isEmpty() || value == QStringLiteral("N");
}

} // namespace

QString SendMemberEdit(const QString& label, const MemberEdit& edit)
{
    const auto sent = [&edit](const QString& field, const QString& value) {
        // With deny missing, "N" is skipped while "Y" goes out; a field the detail carried is
        // always sent.
        return !edit.missing.contains(field) || !cleared(value);
    };
    BackendRequest request(label, QStringLiteral("/program/MemberInfoEdit.php"));
    const auto add = [&](const QString& name, const QString& field, const QString& value) {
        if (sent(field, value))
            request.add(name, value);
    };
    request.add(QStringLiteral("numt"), edit.numt).add(QStringLiteral("name"), edit.name);
    // Request keys can differ from the detail names used in missing, as with "levelname" for
    // "level" and "denyt" for "deny".
    add(QStringLiteral("levelname"), QStringLiteral("level"), edit.level);
    add(QStringLiteral("levelfrozen"), QStringLiteral("levelfrozen"), edit.levelfrozen);
    add(QStringLiteral("levelnum"), QStringLiteral("levelnum"), edit.levelnum);
    // The memo is checked under the detail name "memo" but sent as "memot" through addEscaped.
    if (sent(QStringLiteral("memo"), edit.memot))
        request.addEscaped(QStringLiteral("memot"), edit.memot);
    add(QStringLiteral("denyt"), QStringLiteral("deny"), edit.deny);
    add(QStringLiteral("pointcheck"), QStringLiteral("pointcheck"), edit.pointcheck);
    QString consents;
    for (const auto& [field, value] : {std::pair{QStringLiteral("snsi"), edit.snsi}, std::pair{QStringLiteral("snsf"), edit.snsf},
                                       std::pair{QStringLiteral("snsb"), edit.snsb}, std::pair{QStringLiteral("snse"), edit.snse}})
        if (sent(field, value))
            consents += " " + field + "[" + value + "]" + field;
    if (!consents.isEmpty())
        request.add(QStringLiteral("snst"), consents);
    add(QStringLiteral("name2"), QStringLiteral("name2"), edit.name2);
    add(QStringLiteral("lastzzimnames"), QStringLiteral("lastzzimnames"), edit.lastzzimnames);
    add(QStringLiteral("add_phone1"), QStringLiteral("add_phone1"), edit.add_phone1);
    add(QStringLiteral("add_phone2"), QStringLiteral("add_phone2"), edit.add_phone2);
    add(QStringLiteral("add_phone3"), QStringLiteral("add_phone3"), edit.add_phone3);
    add(QStringLiteral("careful"), QStringLiteral("careful"), edit.careful);
    return request.send();
}
