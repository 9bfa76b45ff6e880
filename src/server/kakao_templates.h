#pragma once

#include <QString>

#include <optional>

// The header and footer that the shop adds to one kind of its KakaoTalk notification templates
// (group "예약"; kinds "예약접수", "예약확인", "예약수정", "예약취소", "자동홍보문자", "이용안내").
// Both texts travel through VmrEncodeAA and come back through VmrDecodeAA, with real CR LF breaks.
struct KakaoTemplate {
    QString header;
    QString footer;
};

// "/program/shopkakaotemplateLoad.php", logged as "Load_카톡설정() ... ". No value when the answer
// holds no "toptext" (the kind has no texts yet) or the load failed; a text whose markers are
// missing reads empty. When given, answered tells whether the load worked: the transfer succeeded,
// its whole answer came with the status 200.
std::optional<KakaoTemplate> LoadKakaoTemplate(const QString& kind, bool* answered = nullptr);

// What staff are told when they would save texts whose load did not work.
inline const QString kKakaoTemplateNotLoaded = QStringLiteral("머리말/꼬리말을 불러오지 못해 저장할 수 없습니다!");

// "/program/shopkakaotemplateEdit.php", logged as "Save_카톡설정() ... "; true when any answer
// came (its words are not examined), false when the request failed.
bool SaveKakaoTemplate(const QString& kind, const KakaoTemplate& texts);
