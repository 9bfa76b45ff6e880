/*
 * Loads and saves the header and footer of the shop's KakaoTalk templates, one pair per kind named
 * by "typetext2" and kept in shop.kakaoTemplates. Both requests check the shop account first.
 */
#include "answer_writer.h"
#include "endpoint.h"

#include "core/text_escapes.h"

// The header and footer of the shop's KakaoTalk templates, kept plain per kind.

namespace {

QString loadTemplate(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    const auto found = shop.kakaoTemplates.constFind(form.value("typetext2"));
    // An unknown kind gives an empty answer, not an error.
    if (found == shop.kakaoTemplates.constEnd())
        return QString();
    // The pair is stored plain, with the header at 0 and the footer at 1, and encoded only in the
    // answer.
    return Field("toptext", VmrEncodeAA(found->value(0))) + " " + Field("bottomtext", VmrEncodeAA(found->value(1)));
}

QString editTemplate(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    // Saving a kind that already exists replaces its pair.
    shop.kakaoTemplates.insert(form.value("typetext2"),
                               {VmrDecodeAA(form.value("toptext")), VmrDecodeAA(form.value("bottomtext"))});
    return QStringLiteral("저장 성공");
}

} // namespace

void AddKakaoTemplateEndpoints(EndpointMap& endpoints)
{
    endpoints.insert("/program/shopkakaotemplateLoad.php", loadTemplate);
    endpoints.insert("/program/shopkakaotemplateEdit.php", editTemplate);
}
