/*
 * Builds the member detail answer from a by-value copy, so filling in defaults leaves the caller's
 * record unchanged.
 */
#include "member_detail_answer.h"

#include "answer_writer.h"

QString MemberDetailAnswer(StandinRecord member, const QString& levels)
{
    // A switch that is empty, or missing, becomes "N".
    for (const char* name : {"careful", "levelfrozen", "deny", "pointcheck", "snsi", "snsf", "snsb", "snse"})
        if (member.value(name).isEmpty())
            member.insert(name, QStringLiteral("N"));
    // The level items go between levelfrozen and deny.
    return Fields(member, {"names", "name2", "phone", "memo", "careful", "level", "levelfrozen"}) + levels
         + Fields(member, {"deny", "pointcheck", "snsi", "snsf", "snsb", "snse", "lastzzimnames", "add_phone1",
                           "add_phone2", "add_phone3", "sex", "birthday", "noshowcount"});
}
