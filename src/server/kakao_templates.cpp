#include "server/kakao_templates.h"

#include "core/backend_request.h"
#include "core/text_escapes.h"

namespace {

const QString kGroup = QStringLiteral("예약");
const QString kLoadLabel = QStringLiteral("Load_카톡설정() ... ");

std::optional<QString> decodedField(const AnswerRecord& texts, const QString& name)
{
    const auto value = texts.get(name + "[", "]" + name);
    return value ? std::optional<QString>(VmrDecodeAA(*value)) : std::nullopt;
}

} // namespace

std::optional<KakaoTemplate> LoadKakaoTemplate(const QString& kind, bool* answered)
{
    const ReadAnswer answer = BackendRequest(kLoadLabel, reads::KakaoTemplate())
                                  .add(QStringLiteral("typetext"), kGroup)
                                  .add(QStringLiteral("typetext2"), kind)
                                  .read();
    const QList<AnswerRecord> records = answer.records();
    const auto header = records.isEmpty() ? std::nullopt : decodedField(records.first(), QStringLiteral("toptext"));
    const auto footer = records.isEmpty() ? std::nullopt : decodedField(records.first(), QStringLiteral("bottomtext"));
    // One text without the other: the one that did not come is unknown, and a save would send it
    // empty over what the backend holds.
    const bool whole = bool(header) == bool(footer);
    if (answer && !whole)
        LogFailedRead(kLoadLabel, reads::KakaoTemplate(), QStringLiteral("받지 못한 값: ") + (header ? "bottomtext" : "toptext"));
    if (answered)
        *answered = answer && whole;
    if (!answer || !whole || !header)
        return std::nullopt;
    return KakaoTemplate{*header, *footer};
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
