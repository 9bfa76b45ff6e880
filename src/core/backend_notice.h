#pragma once

#include "core/field_walk.h"

#include <QString>

// A notice, warning or deprecation that PHP printed into an answer (display_errors on, as after an
// upgrade of PHP), wherever it stands outside the values: the backend talking, not a failure, and
// white space to the walk of the answer. Two forms, each a whole notice on one line, up to its own
// line number:
//   "<br />\n<b>Warning</b>:  message in <b>/path/file.php</b> on line <b>12</b><br />\n"
//   "PHP Warning:  message in /path on line 12" or "Deprecated: message ... on line 40", at a
//   line's start,
// of the kinds Notice, Warning, Deprecated and Strict Standards. A line without its line number is no
// notice, and a fatal or parse error is none: it is an error page (core/error_page.h). Words like a
// notice's in a field's value are a guest's text.

struct QuietAnswer
{
    QString text;     // the answer with every notice outside the fields' values blanked out: what its
                      // judgement and readers read; the answer itself when it holds none
    QString notice;   // the first of them as it came; empty when the answer holds none
};

// tags: the answer's fields are written "<name>value</name>"; grammar: how its records are walked
// (core/field_walk.h).
QuietAnswer WithoutBackendNotices(const QString& answer, bool tags = false, const WalkGrammar& grammar = {});

// The notice as the main log shows it: without its tags, on one line, at most 200 characters.
QString NoticeShown(const QString& notice);
