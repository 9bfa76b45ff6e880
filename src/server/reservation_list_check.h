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

// How the head's allcount compares with the number of records. A list that carries fewer than it
// counts may be cut between two records: it replaces the cached rows of the reservations it
// carries and keeps the others. One that carries more (repeats, states the counter leaves out) is
// read as it is.
struct ListCountCheck
{
    bool mayBeCut = false;
    // The main log's note when the numbers differ, naming both; empty when they agree or the head
    // carries no whole allcount.
    QString note;
};
ListCountCheck CheckListCount(const QString& answer, const AnswerRecords& records);
