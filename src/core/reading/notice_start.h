#pragma once

#include <QStringView>

#include <vector>

// A notice, warning or deprecation that PHP printed into an answer (display_errors on, as after an
// upgrade of PHP) is the backend talking, not a failure. It begins with its kind (Warning, Notice,
// Deprecated, Strict Standards) in one of PHP's forms: "<br />\n<b>Warning</b>:  …", "PHP Warning:  …",
// "Warning: …", or xdebug's "<br />\n<font size='1'><table class='xdebug-error …". Where it ends is
// the reading's to say (core/reading/answer_reading.h): at the next mark of the answer's structure,
// whatever lines and words it holds, with or without its line number.

// Where a notice may begin, in order: found at each colon after a kind's word, and at xdebug's table,
// with the line break and tags before them. Most answers hold none.
std::vector<qsizetype> NoticeStarts(QStringView text);

// Where the notice that begins at `at` ends, at `end` at the latest: after its own line number
// (" on line 12", "</b>" and "<br />" after it) or xdebug's table where it has one.
qsizetype NoticeEnd(QStringView text, qsizetype at, qsizetype end);

// Whether `at` begins a line (blanks and tabs before it aside), or follows a tag ("<br />Warning:").
bool AtLineStart(QStringView text, qsizetype at);

// Whether an error page begins at `at`: an HTML page ("<html", "<!DOCTYPE", "<body") or a fatal or
// parse error of the script ("<br />\n<b>Fatal error</b>:", "PHP Parse error:"). Written between the
// fields, it stands outside every value up to the next mark of the structure; the answer is then no
// answer (core/error_page.h).
bool ErrorPageStartsAt(QStringView text, qsizetype at);

// Whether a notice begins at `at`.
bool NoticeStartsAt(QStringView text, qsizetype at);

// The places of the script's own errors in a text ("Fatal error:", "Parse error:", any case, at a
// line's start; not a message's quote of one), found once when first asked: a notice never spans one.
class ScriptErrors
{
public:
    explicit ScriptErrors(QStringView text) : m_text(text) {}
    // Finds them.
    void find();
    // Whether one stands in [from, to), of those found.
    bool within(qsizetype from, qsizetype to) const;

private:
    QStringView m_text;
    bool m_found = false;
    std::vector<qsizetype> m_places;
};
