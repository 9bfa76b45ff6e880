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

// The switches in the order they are read.
QList<Switch> switches()
{
    return {{"QRCheckYN1", gQRCheckYN}, {"okposcheck", gOkPosCheck}, {"ezposcheck", gEzPosCheck},
            {"golfcheck", gGolfCheck}, {"robotUSE", gRobotUse}};
}

// The switches set from a loaded state: one whose field did not come keeps its value, and a state
// without the shop's name sets none and leaves no POS link.
int readSwitches(const ReadAnswer& state)
{
    const QList<AnswerRecord> records = state.records();
    if (records.isEmpty() || !records.first().has("storename[", "]storename"))
        return -1;
    for (const Switch& s : switches()) {
        const QString name = QString::fromLatin1(s.name);
        if (const auto value = records.first().get(name + "[", "]" + name))
            s.value = *value == QLatin1String("Y");
    }
    return posKind();
}

} // namespace

bool Load_포스종류()
{
    const OwnShopRecord shop = ReadOwnShopRecord();
    if (!shop.loaded)
        return false;
    // A list without the shop, or a record without its member number, came so twice: the switches
    // keep their earlier values, with no POS link.
    const std::optional<QString> number = shop.record ? shop.record->get("num[", "]num") : std::nullopt;
    if (!number) {
        gPosKind = -1;
        return true;
    }
    if (number->isEmpty()) {
        resetSwitches();
        return true;
    }
    const ReadAnswer state = requestMemberState(*number);
    if (!state)
        return false;
    gPosKind = readSwitches(state);
    return true;
}
