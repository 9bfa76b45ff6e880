#pragma once

#include <QString>

// A short excerpt of an answer as staff are shown it: in double quotes, its first characters with
// line breaks, tabs and other unprintable characters written as escapes ("\r", "\n", "\t",
// "\uFEFF"), and "…" where it was cut.
QString AnswerExcerpt(const QString& answer);

// Asks the question before a store that would send back what staff did not see or type, with 예
// and 아니요, 아니요 the default. True when staff answered 예; on 아니요 they are told that nothing
// was saved ("저장하지 않았습니다.").
bool StoreBackAsked(const QString& question);

// Asks before a window stores a list or texts back whole over a load that lacked something (words
// without any of its kind's markers, a record left out), naming what the load got and what will be
// stored: "<lack>(<excerpt>).\r\n\r\n<store> 저장하시겠습니까?", as StoreBackAsked asks it. True
// when staff answered 예; the answer is written to the main log. A blank answer is how the backend
// says "none" to the reads stored back whole (an empty category, a template never stored; none of
// them has a word of its own for it): nothing was held back there, and it agrees without asking.
//   StoreBackAgreed("불러온 상용구 응답에 상용구가 없었습니다", answer, "지금 목록(상용구 2개)으로")
bool StoreBackAgreed(const QString& lack, const QString& answer, const QString& store);
