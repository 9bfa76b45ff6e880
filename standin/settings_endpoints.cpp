/*
 * Serves the shop's reservation settings and notification switches as four form endpoints that
 * AddSettingsEndpoints registers by path. Each handler first checks the request against the shop
 * with IsShopRequest and answers WrongAccountAnswer when it fails. The reads answer from
 * shop.settings and shop.notices as tagged fields. The saves overwrite those maps from the form
 * and answer "저장 성공", so a later read returns what was saved.
 */
#include "answer_writer.h"
#include "endpoint.h"

#include "core/answer_grammar.h"

// The reservation settings and the notification switches.

namespace {

// The settings that zzimsave.php sends as plain fields, and the blocks whose tagged values it
// sends inside one field each.
const QStringList kPlainSettings{"persontype", "zzimnoshow", "ZZimDID_ShowTimeA", "ZZimDID_ShowTimeB",
                                 "ZZimDID_ShowName", "ZZimDID_ShowOZ"};
// Each block is one form field holding several tagged values, as "name[value]name"; saveSettings
// cuts every listed name out of that one field.
const QList<std::pair<QString, QStringList>> kBlocks{
    {"ZZimRequireTime", {"ZZimRequireTimeA", "ZZimRequireTimeB"}},
    {"ZZimScheduleScale", {"ZZimScheduleScaleA1", "ZZimScheduleScaleB1"}},
    {"ZZimAlramPickTime", {"ZZimAlramPickTimeYN", "ZZimAlramPickTimeA", "ZZimAlramPickTimeB", "ZZimAlramPickTimeC"}},
    {"ZZimAlramBeforeTime", {"ZZimAlramBeforeTimeYN", "ZZimAlramBeforeTimeA", "ZZimAlramBeforeTimeB"}},
};

// A setting the shop never stored is left out of the answer.
QString settings(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    // The six plain settings plus the eleven block names: every name a save can write.
    static const QStringList names{"persontype", "ZZimRequireTimeA", "ZZimRequireTimeB", "ZZimScheduleScaleA1",
                                   "ZZimScheduleScaleB1", "ZZimAlramPickTimeYN", "ZZimAlramPickTimeA",
                                   "ZZimAlramPickTimeB", "ZZimAlramPickTimeC", "ZZimAlramBeforeTimeYN",
                                   "ZZimAlramBeforeTimeA", "ZZimAlramBeforeTimeB", "ZZimDID_ShowTimeA",
                                   "ZZimDID_ShowTimeB", "ZZimDID_ShowName", "ZZimDID_ShowOZ", "zzimnoshow"};
    QStringList held;
    for (const QString& name : names)
        if (shop.settings.contains(name))
            held.append(name);
    return Fields(shop.settings, held);
}

QString saveSettings(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    // Every plain name is inserted whether or not the form carries it, so after any save the read
    // answers with all six.
    for (const QString& name : kPlainSettings)
        shop.settings.insert(name, form.value(name));
    for (const auto& [field, names] : kBlocks) {
        const QString block = form.value(field);
        for (const QString& name : names)
            shop.settings.insert(name, GetField(block, name + "[", "]" + name).value_or(QString()));
    }
    return QStringLiteral("저장 성공");
}

QString notices(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    // The answer is "성공 ", then the two tagged fields separated by one space.
    return "성공 " + Field("smskakaoSetting", shop.notices.value("smskakaoSetting")) + " "
           + Field("smskakaoSettingText", shop.notices.value("smskakaoSettingText"));
}

QString saveNotices(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    shop.notices.insert("smskakaoSetting", form.value("smskakaoSetting"));
    shop.notices.insert("smskakaoSettingText", form.value("smskakaoSettingText"));
    return QStringLiteral("저장 성공");
}

} // namespace

void AddSettingsEndpoints(EndpointMap& endpoints)
{
    // Each path maps to a handler that takes the shop and the request's form fields.
    endpoints.insert("/program/zzimloading.php", settings);
    endpoints.insert("/program/zzimsave.php", saveSettings);
    endpoints.insert("/program/checkkakaosms.php", notices);
    endpoints.insert("/program/smskakaosettingedit.php", saveNotices);
}
