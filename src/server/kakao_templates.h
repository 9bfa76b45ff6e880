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

// "/program/shopkakaotemplateLoad.php", logged as "Load_카톡설정() ... ". No value when the load
// failed or the answer holds no "toptext" (the kind has no template yet); a text whose markers did
// not come is empty. An answer without both texts is asked once more, and loads the same twice.
// When given, answered tells whether the load worked.
std::optional<KakaoTemplate> LoadKakaoTemplate(const QString& kind, bool* answered = nullptr);

// What staff are told when they would save texts whose load did not work.
inline const QString kKakaoTemplateNotLoaded = QStringLiteral("머리말/꼬리말을 불러오지 못해 저장할 수 없습니다!");

// Whether a save of the typed texts goes out: always after a load that brought the kind's texts,
// after a load that brought none only when staff typed one. An answer without texts may come from a
// backend that failed before it wrote them, and two empty texts would wipe what it holds.
bool KakaoTemplateWanted(bool loadedTexts, const KakaoTemplate& typed);

// "/program/shopkakaotemplateEdit.php", logged as "Save_카톡설정() ... "; true when any answer
// came (its words are not examined), false when the request failed.
bool SaveKakaoTemplate(const QString& kind, const KakaoTemplate& texts);
