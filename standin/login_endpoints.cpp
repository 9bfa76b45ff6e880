/*
 * Registers the shop login, which checks the shop account, and two administrative requests, which
 * check the form's ID and PassWord against the fixed administrative account instead.
 */
#include "answer_writer.h"
#include "endpoint.h"

// The shop login and the administrative shop list and member state, which are asked with the
// fixed administrative account.

namespace {

const QString kAdminId = QStringLiteral("admin");
const QString kAdminPassword = QStringLiteral("zotrex4");

bool isAdminRequest(const FormFields& form)
{
    // Both values must match exactly; any other pair is refused.
    return form.value("ID") == kAdminId && form.value("PassWord") == kAdminPassword;
}

QString login(ShopState& shop, const FormFields& form)
{
    // A failed login puts "로그인 실패: " before the wrong-account answer.
    if (!IsShopRequest(shop, form))
        return QStringLiteral("로그인 실패: ") + WrongAccountAnswer();
    return "로그인 성공" + Fields(shop.account, {"번호", "storename", "QRC"});
}

QString memberList(ShopState& shop, const FormFields& form)
{
    if (!isAdminRequest(form))
        return WrongAccountAnswer();
    QList<StandinRecord> shops = shop.otherShops;
    // The shop's own account comes after the other shops, so two other shops give a totalcount of
    // 3.
    shops.append(shop.account);
    QString answer = Field("totalcount", QString::number(shops.size()));
    for (const StandinRecord& record : shops)
        answer += "<brr>" + Fields(record, {"ID", "num", "storename", "tel"});
    return answer;
}

QString memberState(ShopState& shop, const FormFields& form)
{
    // Only the shop's own number is answered, even for a number found among otherShops.
    if (!isAdminRequest(form) || form.value("membersrl") != shop.account.value("num"))
        return WrongAccountAnswer();
    return Fields(shop.account, {"storename"})
           + Fields(shop.memberState, {"QRCheckYN1", "okposcheck", "okposnumber", "ezposcheck", "golfcheck", "robotUSE"});
}

} // namespace

void AddLoginEndpoints(EndpointMap& endpoints)
{
    endpoints.insert("/program/logins.php", login);
    endpoints.insert("/bestAdmin/memberloading.php", memberList);
    endpoints.insert("/bestAdmin/memberstate.php", memberState);
}
