#pragma once

#include <QString>

// A notice, warning or deprecation that PHP printed into an answer (display_errors on, as after an
// upgrade of PHP), before, between or after whole records: the backend talking, not a failure. Two
// forms, each a whole notice up to its line number:
//   "<br />\n<b>Warning</b>:  message in <b>/path/file.php</b> on line <b>12</b><br />\n"
//   "PHP Warning:  message in /path on line 12" or "Deprecated: message ... on line 40", on a line
//   of its own,
// of the kinds Notice, Warning, Deprecated and Strict Standards. A fatal or parse error is none: it
// is an error page (core/error_page.h). Words like a notice's in a field's value are a guest's text.

struct QuietAnswer
{
    QString text;     // the answer with every notice outside the fields' values blanked out
    QString notice;   // the first of them as it came; empty when the answer holds none
};

// tags: the answer's fields are written "<name>value</name>" (core/outside_values.h).
QuietAnswer WithoutBackendNotices(const QString& answer, bool tags = false);

// The notice as the main log shows it: without its tags, on one line, at most 200 characters.
QString NoticeShown(const QString& notice);
