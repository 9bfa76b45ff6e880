#pragma once

#include "core/answer_grammar.h"
#include "core/win_http.h"

#include <QString>

// The checks of the reservation list ("/vbPHP/zzimorderload.php") before it replaces cached rows.
// A reservation list is an answer whose head counts its reservations in a whole allcount, and
// whose every record carries a whole reservation number num.

// Why the answer cannot replace the cache, as the main log names it; empty text when it is a list,
// whole or short of its count. notice, when given, receives the first PHP notice the answer carried
// beside its records (core/backend_notice.h); list, the answer without its notices, as it is read.
// records, the list's records as the judgement read them (none where the transfer failed or the
// status was not 200).
QString ListRefusal(const QString& answer, HttpOutcome outcome, int status = 200, QString* notice = nullptr,
                    QString* list = nullptr, AnswerRecords* records = nullptr);

// Whether the list, its records read, carries fewer reservations than its head's allcount counts: a
// list that may have been cut between two records, or one whose allcount counts what the list
// leaves out.
bool ListCountsMore(const AnswerRecords& records);

// The records of an answer of the reservation list, read as its declared read reads it (its head's
// count, its key, its separator): every reader of the list takes these.
AnswerRecords ReservationRecords(const QString& list);
// The same over the reading the list's judgement already made of it.
AnswerRecords ReservationRecords(const QString& list, std::shared_ptr<const AnswerReading> reading);

// The head's allcount: 0 when it carries none whole.
qlonglong ListAllcount(const AnswerRecords& records);

// The head's allcount beside the count of the records, as the main log names them:
// "allcount 3, 예약 2".
QString ListCountsShown(const AnswerRecords& records);

// The main log's note when the records outnumber the head's allcount, naming both; empty otherwise
// or when the head carries no whole allcount. allcount is the shop's total, not the list's count:
// such a list is taken whole.
QString ListCountNote(const AnswerRecords& records);
