#include "support/member_detail_loads.h"

#include "core/backend_request.h"

QList<MemberDetailLoad> MemberDetailLoads(const QString& memberNumber)
{
    const QString whole =
        BackendRequest("t() ... ", "/program/SearchMember1Detail2.php").add("numt", memberNumber).send();
    return {
        {"whole", StandinReply::text(whole), true},
        {"cut inside a field", StandinReply::text(whole.left(whole.indexOf(" memo[") + 8)), false},
        {"missing a trailing field", StandinReply::text(whole.left(whole.indexOf(" add_phone1["))), false},
        {"500", StandinReply::text("<html>500 Internal Server Error</html>", 500), false},
        {"dropped", StandinReply::drop(), false},
    };
}
