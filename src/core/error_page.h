#pragma once

#include "core/reading/answer_reading.h"

#include <QStringList>
#include <QStringView>

// An error that a script or server writes in place of its answer: an HTML page, a script's fatal or
// parse error, a bare "ERROR". (A notice, warning or deprecation beside the records is none.) It is
// looked for where a page stands: the answer as a whole (a bare "ERROR" at its start) and the text
// outside its fields' values, by the same walk its readers read it by (core/reading/answer_reading.h: tags, the
// fields are written "<name>value</name>"; grammar, how its records are walked). A value is a
// booking's, a guest's or staff's own text, which may hold any words ("<html", "Fatal error"), and
// never makes the answer an error; the text after a field left open stands outside.
bool IsErrorPage(QStringView answer, bool tags = false, const WalkGrammar& grammar = {});
// The same, judged by the reading already made of the answer.
bool IsErrorPage(const AnswerReading& reading);

