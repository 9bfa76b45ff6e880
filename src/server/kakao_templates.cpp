#include "server/kakao_templates.h"

#include "core/backend_request.h"
#include "core/text_escapes.h"

namespace {

const QString kGroup = QStringLiteral("예약");
const QString kLoadLabel = QStringLiteral("Load_카톡설정() ... ");

QString decodedField(const QList<AnswerRecord>& texts, const QString& name)
{
    return texts.isEmpty() ? QString() : VmrDecodeAA(texts.first().field(name + "[", "]" + name));
}

} // namespace

std::optional<KakaoTemplate> LoadKakaoTemplate(const QString& kind, bool* answered)
{
    const ReadAnswer answer = BackendRequest(kLoadLabel, reads::KakaoTemplate())
                                  .add(QStringLiteral("typetext"), kGroup)
                                  .add(QStringLiteral("typetext2"), kind)
                                  .read();
    if (answered)
        *answered = bool(answer);
    // No "toptext" anywhere is no template; a text whose markers did not come is empty.
    const QList<AnswerRecord> records = answer.records();
    if (records.isEmpty() || !records.first().has(QStringLiteral("toptext["), QStringLiteral("]toptext")))
        return std::nullopt;
    return KakaoTemplate{decodedField(records, QStringLiteral("toptext")), decodedField(records, QStringLiteral("bottomtext"))};
}

bool KakaoTemplateWanted(bool loadedTexts, const KakaoTemplate& typed)
{
    return loadedTexts || !typed.header.isEmpty() || !typed.footer.isEmpty();
}

bool SaveKakaoTemplate(const QString& kind, const KakaoTemplate& texts)
{
    return !BackendRequest(QStringLiteral("Save_카톡설정() ... "), QStringLiteral("/program/shopkakaotemplateEdit.php"))
        .add(QStringLiteral("typetext"), kGroup)
        .add(QStringLiteral("typetext2"), kind)
        .addEscaped(QStringLiteral("toptext"), VmrEncodeAA(texts.header))
        .addEscaped(QStringLiteral("bottomtext"), VmrEncodeAA(texts.footer))
        .send()
                .isEmpty();
}
