#include "stats/statistics_window.h"

#include "core/login_values.h"
#include "platform/message_box.h"
#include "server/kakao_templates.h"

#include <QPointer>

namespace {

const QString kKind = QStringLiteral("이용안내");

} // namespace

// A load that failed leaves the boxes as they are, so nothing typed is lost, and the texts are not
// saved until a load works: the boxes would be stored over texts the backend never sent. A text
// that did not come loads empty; a save over it may ask first (KakaoTemplateSaveAgreed).
bool frmz통계B::Load_카톡설정()
{
    QPointer<frmz통계B> self(this);
    picWait->showBeforeRequest();
    if (!self)
        return false;
    const LoadedKakaoTemplate loaded = LoadKakaoTemplate(kKind);
    if (!self)
        return false;
    picWait->hide();
    m_talk = loaded;
    if (!loaded.loaded)
        return false;
    txt톡[0]->setText(loaded.shown().header);
    txt톡[1]->setText(loaded.shown().footer);
    return true;
}

// A save that got no answer keeps the typed texts and skips the reload.
bool frmz통계B::Save_카톡설정()
{
    QPointer<frmz통계B> self(this);
    const LoadedKakaoTemplate loaded = m_talk;
    const KakaoTemplate texts{txt톡[0]->text(), txt톡[1]->text()};
    if (!KakaoTemplateSaveAgreed(kKind, loaded, texts))
        return loaded.loaded;
    if (!self)
        return false;
    picWait->showBeforeRequest();
    if (!self)
        return false;
    const bool answered = SaveKakaoTemplate(kKind, texts);
    if (!self)
        return false;
    picWait->hide();
    if (answered)
        Load_카톡설정();
    if (!self)
        return false;
    showTalkPreview();
    return answered;
}

void frmz통계B::showTalkPreview()
{
    QString preview = m_카톡템플릿;
    preview.replace(QStringLiteral("#{매장명}"), gStoreName);
    preview.replace(QStringLiteral("#{전화번호}"), gShopTel);
    preview.replace(QStringLiteral("#{머리말}"), txt톡[0]->text());
    preview.replace(QStringLiteral("#{매장안내}"), txt톡[1]->text());
    txt보낼톡->setText(preview);
}
