#pragma once

#include "core/answer_grammar.h"
#include "core/win_http.h"

#include <QString>

// The checks of the reservation list ("/vbPHP/zzimorderload.php") before it replaces cached rows.
// A reservation list is an answer whose head counts its reservations in a whole allcount, and
// whose every record carries a whole reservation number num.

// Why the answer cannot replace the cache, as the main log names it; empty text when it is a list
// (core/list_answer_check.h says which answers are not).
QString ListRefusal(const QString& answer, HttpOutcome outcome);

// The main log's note when the head's allcount counts otherwise than the records, naming both;
// empty when they agree or the head carries no whole allcount. allcount is the shop's total, not
// the list's count: a list is taken whole whatever it counts.
QString ListCountNote(const QString& answer, const AnswerRecords& records);
