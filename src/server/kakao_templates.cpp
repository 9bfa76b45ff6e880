#include "server/kakao_templates.h"

#include "core/backend_request.h"
#include "core/store_back_question.h"
#include "core/text_escapes.h"
#include "platform/message_box.h"

namespace {

const QString kGroup = QStringLiteral("예약");
const QString kLoadLabel = QStringLiteral("Load_카톡설정() ... ");

std::optional<QString> decodedField(const QList<AnswerRecord>& texts, const QString& name)
{
    const auto value = texts.isEmpty() ? std::nullopt : texts.first().get(name + "[", "]" + name);
    return value ? std::optional<QString>(VmrDecodeAA(*value)) : std::nullopt;
}

// The texts a load did not bring, as staff know them; empty when it brought both.
QString missingTexts(const LoadedKakaoTemplate& loaded)
{
    if (!loaded.header && !loaded.footer)
        return QStringLiteral("머리말/꼬리말");
    return !loaded.header ? QStringLiteral("머리말") : !loaded.footer ? QStringLiteral("꼬리말") : QString();
}

// Whether the store would replace what the backend may hold and did not send: the answer brought
// neither text, or a text that did not come would go out empty, staff not having typed it.
bool untoldOverAnswer(const LoadedKakaoTemplate& loaded, const KakaoTemplate& typed)
{
    return (!loaded.header && !loaded.footer) || (!loaded.header && typed.header.isEmpty())
           || (!loaded.footer && typed.footer.isEmpty());
}

} // namespace

LoadedKakaoTemplate LoadKakaoTemplate(const QString& kind)
{
    const ReadAnswer answer = BackendRequest(kLoadLabel, reads::KakaoTemplate())
                                  .add(QStringLiteral("typetext"), kGroup)
                                  .add(QStringLiteral("typetext2"), kind)
                                  .read();
    const QList<AnswerRecord> records = answer.records();
    LoadedKakaoTemplate loaded{bool(answer), decodedField(records, QStringLiteral("toptext")),
                               decodedField(records, QStringLiteral("bottomtext")), answer.quiet};
    // No "toptext" anywhere is no template: its footer box stays empty too. An answer that holds the
    // word without the header's markers still fills the footer.
    if (records.isEmpty() || !records.first().text().contains(QStringLiteral("toptext")))
        loaded.footer.reset();
    if (answer && bool(loaded.header) != bool(loaded.footer))
        LogFailedRead(kLoadLabel, reads::KakaoTemplate(), QStringLiteral("받지 못한 값: ") + (loaded.header ? "bottomtext" : "toptext"));
    return loaded;
}

bool KakaoTemplateSaveAgreed(const QString& kind, const LoadedKakaoTemplate& loaded, const KakaoTemplate& typed)
{
    if (!loaded.loaded) {
        MsgBox(QStringLiteral("머리말/꼬리말을 불러오지 못해 저장할 수 없습니다!"), MsgStyle::OkOnly);
        return false;
    }
    if (!loaded.header && !loaded.footer && typed.header.isEmpty() && typed.footer.isEmpty())
        return false;
    if (!untoldOverAnswer(loaded, typed))
        return true;
    return StoreBackAgreed("불러온 " + kind + " 알림톡 응답에 " + missingTexts(loaded) + "이 없었습니다", loaded.answer,
                           QStringLiteral("지금 입력한 머리말/꼬리말로"));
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
