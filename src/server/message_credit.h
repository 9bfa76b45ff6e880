#pragma once

#include <QString>

// The shop's remaining message credit ("smsPoint"), fetched anew on every call; only smsPoint is
// read, whatever words stand around it, and a loaded answer without it is a credit of 0. A doubtful
// answer is asked once more. When given, arrived tells whether the read loaded, so that a caller
// can keep what it shows when nothing came (a read that failed is named in the main log).
int VMR_남은문자(bool* arrived = nullptr);

// What a sending window says when the credit it must check did not arrive: it sends nothing.
inline const QString kCreditNotLoaded = QStringLiteral("남은 문자를 불러오지 못했습니다!\r\n\r\n잠시 후 다시 시도해주세요.");
