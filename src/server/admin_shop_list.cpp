#include "server/admin_shop_list.h"

#include "core/backend_request.h"
#include "core/login_values.h"

ReadAnswer RequestAdminShopList()
{
    return BackendRequest("Load_포스종류() ... ", reads::ShopList()).withAccount(kAdminID, kAdminPassword).read();
}

std::optional<AnswerRecord> FindShopRecord(const QString& shopList, const QString& shopId)
{
    for (const AnswerRecord& shop : AnswerRecords::Separated(shopList, "<brr>")) {
        const auto id = shop.get("ID[", "]ID");
        if (id && *id == shopId)
            return shop;
    }
    return std::nullopt;
}

bool ReadShopTelephone()
{
    const ReadAnswer list = RequestAdminShopList();
    if (!list)
        return false;
    if (const auto shop = FindShopRecord(*list, gShopID)) {
        if (const auto tel = shop->get(QStringLiteral("tel["), QStringLiteral("]tel")))
            gShopTel = *tel;
    }
    return true;
}
