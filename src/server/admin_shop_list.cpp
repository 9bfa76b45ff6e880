#include "server/admin_shop_list.h"

#include "core/backend_request.h"
#include "core/login_values.h"

namespace {

const QString kLabel = QStringLiteral("Load_포스종류() ... ");

std::optional<AnswerRecord> findShopRecord(const ReadAnswer& shopList, const QString& shopId)
{
    for (const AnswerRecord& shop : shopList.records())
        if (shop.field("ID[", "]ID") == shopId)
            return shop;
    return std::nullopt;
}

} // namespace

std::optional<AnswerRecord> ReadOwnShopRecord()
{
    const ReadAnswer list = BackendRequest(kLabel, reads::ShopList()).withAccount(kAdminID, kAdminPassword).read();
    if (!list)
        return std::nullopt;
    auto shop = findShopRecord(list, gShopID);
    if (!shop)
        LogFailedRead(kLabel, reads::ShopList(), "목록에 매장 " + gShopID + " 없음");
    return shop;
}

bool ReadShopTelephone()
{
    const auto shop = ReadOwnShopRecord();
    if (!shop)
        return false;
    if (const auto tel = shop->get(QStringLiteral("tel["), QStringLiteral("]tel")))
        gShopTel = *tel;
    return true;
}
