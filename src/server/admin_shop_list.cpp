/*
 * Finds the logged-in shop's record in the administrative shop list, read with the administrative
 * account. The read's check treats a list that lacks the shop, or the shop's num field, as cut
 * short. ReadShopTelephone copies the record's tel into gShopTel only when it is present.
 */
#include "server/admin_shop_list.h"

#include "core/backend_request.h"
#include "core/log.h"
#include "core/login_values.h"

namespace {

const QString kLabel = QStringLiteral("Load_포스종류() ... ");

std::optional<AnswerRecord> findShopRecord(const ReadAnswer& shopList, const QString& shopId)
{
    // The first record whose ID equals gShopID exactly wins; later duplicates are ignored.
    for (const AnswerRecord& shop : shopList.records())
        if (shop.field("ID[", "]ID") == shopId)
            return shop;
    return std::nullopt;
}

} // namespace

OwnShopRecord ReadOwnShopRecord()
{
    const QString shopId = gShopID;
    const ReadAnswer list = BackendRequest(kLabel, reads::ShopList())
                                .withAccount(kAdminID, kAdminPassword)
                                .read([&shopId](const ReadAnswer& whole) {
                                    // The shop's ID is copied first and captured by reference, so
                                    // the check and the later search look for the same ID.
                                    const auto shop = findShopRecord(whole, shopId);
                                    return shop && shop->has("num[", "]num") ? AnswerFault::None : AnswerFault::RecordLeftOut;
                                });
    // An unread list gives loaded false and no record.
    if (!list)
        return {};
    auto shop = findShopRecord(list, shopId);
    if (!shop)
        WriteLog(kLabel + "목록에 매장 " + shopId + " 없음: 앞서 읽은 값을 그대로 둠");
    // A list without the shop still counts as loaded, with no record.
    return {true, shop};
}

bool ReadShopTelephone()
{
    const OwnShopRecord shop = ReadOwnShopRecord();
    if (!shop.loaded)
        return false;
    // A record without tel, or no record at all, leaves gShopTel unchanged, and the function still
    // returns true.
    if (const auto tel = shop.record ? shop.record->get(QStringLiteral("tel["), QStringLiteral("]tel")) : std::nullopt)
        gShopTel = *tel;
    return true;
}
