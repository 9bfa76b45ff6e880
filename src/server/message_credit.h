#pragma once

#include <QString>

// The shop's remaining message credit ("smsPoint"), fetched anew on every call; 0 when no whole
// answer or no number arrived (a read that failed is named in the main log). When given, arrived
// tells whether a whole answer carried the credit, so that a caller can keep what it shows when
// nothing came.
int VMR_남은문자(bool* arrived = nullptr);

// What a sending window says when the credit it must check did not arrive: it sends nothing.
inline const QString kCreditNotLoaded = QStringLiteral("남은 문자를 불러오지 못했습니다!\r\n\r\n잠시 후 다시 시도해주세요.");
