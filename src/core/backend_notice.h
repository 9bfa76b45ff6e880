#pragma once

#include <QString>

class AnswerReading;

// A notice, warning or deprecation that PHP printed into an answer outside its values
// (core/reading/notice_start.h): the backend talking, not a failure, and white space to the reading of
// the answer (core/reading/answer_reading.h), which says where each one ends. Words like a notice's
// in a field's value are a guest's text.

struct QuietAnswer
{
    QString text;     // the answer with every notice outside the fields' values blanked out: what its
                      // judgement and readers read; the answer itself when it holds none
    QString notice;   // the first of them as it came; empty when the answer holds none
};

// The answer without the notices its reading found.
QuietAnswer WithoutBackendNotices(const QString& answer, const AnswerReading& reading);

// The notice as the main log shows it: without its tags, on one line, at most 200 characters.
QString NoticeShown(const QString& notice);
