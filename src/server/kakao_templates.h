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

// What a load of one kind gave: whether the read worked (whole by its declaration), each text that
// came (a kind never stored carries neither, and a text whose markers are missing did not come),
// and the answer as it came.
struct LoadedKakaoTemplate {
    bool loaded = false;
    std::optional<QString> header;
    std::optional<QString> footer;
    QString answer;   // as it came

    // The boxes' texts: a text that did not come is empty.
    KakaoTemplate shown() const { return {header.value_or(QString()), footer.value_or(QString())}; }
};

// "/program/shopkakaotemplateLoad.php", logged as "Load_카톡설정() ... ". A text that did not come
// is named in the main log.
LoadedKakaoTemplate LoadKakaoTemplate(const QString& kind);

// Whether the typed texts of a kind go out over what its last load gave. After a load that failed
// staff are told ("머리말/꼬리말을 불러오지 못해 저장할 수 없습니다!") and nothing goes out. Two empty
// texts do not go out over a load that brought neither (the answer may come from a backend that
// failed before it wrote them). Texts typed over a blank answer (a kind never stored) go out without
// a question, and so do the texts that came and a text staff typed beside them. Over words without
// either text, and where a text that did not come would go out empty, staff agree first: the
// question names the answer and the texts that did not come, 아니요 its default.
bool KakaoTemplateSaveAgreed(const QString& kind, const LoadedKakaoTemplate& loaded, const KakaoTemplate& typed);

// "/program/shopkakaotemplateEdit.php", logged as "Save_카톡설정() ... "; true when any answer
// came (its words are not examined), false when the request failed.
bool SaveKakaoTemplate(const QString& kind, const KakaoTemplate& texts);
