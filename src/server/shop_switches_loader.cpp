#include "server/shop_switches_loader.h"

#include "core/backend_request.h"
#include "core/login_values.h"
#include "server/admin_shop_list.h"
#include "server/server_globals.h"

namespace {

// The shop's record with an empty member number: it has no POS link and no switch on.
void resetSwitches()
{
    gPosKind = -1;
    gQRCheckYN = false;
    gOkPosCheck = false;
    gEzPosCheck = false;
    gGolfCheck = false;
    gRobotUse = false;
}

ReadAnswer requestMemberState(const QString& memberNumber)
{
    return BackendRequest("Load_포스종류() ... ", reads::ShopSwitches())
        .withAccount(kAdminID, kAdminPassword)
        .add("membersrl", memberNumber)
        .read();
}

int posKind()
{
    if (gOkPosCheck)
        return 0;
    if (gEzPosCheck)
        return 1;
    if (gGolfCheck)
        return 2;
    return -1;
}

struct Switch
{
    const char* name;
    bool& value;
};

// The switches in the order they are read; one whose field did not come is unknown.
QList<Switch> switches()
{
    return {{"QRCheckYN1", gQRCheckYN}, {"okposcheck", gOkPosCheck}, {"ezposcheck", gEzPosCheck},
            {"golfcheck", gGolfCheck}, {"robotUSE", gRobotUse}};
}

// The switches set from the state, all or none: a switch whose field did not come is unknown, and
// the state is then named in the main log and read again, the switches keeping what they were.
bool readSwitches(const AnswerRecord& state)
{
    QStringList missing;
    for (const Switch& s : switches())
        if (!state.has(QString::fromLatin1(s.name) + "[", "]" + QString::fromLatin1(s.name)))
            missing.append(QString::fromLatin1(s.name));
    if (!missing.isEmpty()) {
        LogFailedRead("Load_포스종류() ... ", reads::ShopSwitches(), "받지 못한 값: " + missing.join(", "));
        return false;
    }
    for (const Switch& s : switches())
        s.value = state.field(QString::fromLatin1(s.name) + "[", "]" + QString::fromLatin1(s.name)) == QLatin1String("Y");
    gPosKind = posKind();
    return true;
}

} // namespace

bool Load_포스종류()
{
    const auto shop = ReadOwnShopRecord();
    if (!shop)
        return false;
    // A member number that did not come is unknown; an empty one is no link to a member state.
    const std::optional<QString> number = shop->get("num[", "]num");
    if (!number) {
        LogFailedRead("Load_포스종류() ... ", reads::ShopList(), QStringLiteral("받지 못한 값: num"));
        return false;
    }
    const QString& memberNumber = *number;
    if (memberNumber.isEmpty()) {
        resetSwitches();
        return true;
    }
    const ReadAnswer state = requestMemberState(memberNumber);
    if (!state)
        return false;
    const QList<AnswerRecord> records = state.records();
    if (records.isEmpty()) {
        LogFailedRead("Load_포스종류() ... ", reads::ShopSwitches(), QStringLiteral("설정 값이 없는 응답"));
        return false;
    }
    return readSwitches(records.first());
}
