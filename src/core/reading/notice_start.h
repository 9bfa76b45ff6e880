#pragma once

#include <QStringView>

#include <vector>

// A notice, warning or deprecation that PHP printed into an answer (display_errors on, as after an
// upgrade of PHP) is the backend talking, not a failure. It begins with its kind (Warning, Notice,
// Deprecated, Strict Standards) in one of PHP's forms: "<br />\n<b>Warning</b>:  …" (also glued to
// what stands before it, without the "<br />"); "PHP Warning:  …" or "Warning: …" at a line's start,
// also after an error log's time stamp ("[15-Dec-2026 06:10:00 Asia/Seoul] PHP Warning:  …"); or
// xdebug's "<br />\n<font size='1'><table class='xdebug-error …" (with html_errors off, xdebug prints
// the plain form and its call stack). The reading
// (core/reading/answer_reading.h) says what bounds it besides its own end.

// Where a notice may begin, in order: found at each colon after a kind's word, and at xdebug's class
// name, each told by the few characters before it alone, with the line break, tags or stamp before
// them (a "<br />" right after a line number's "</b>" is the notice's before). Most answers hold none.
std::vector<qsizetype> NoticeStarts(QStringView text);

// Where the notice that begins at `at` ends, at `end` at the latest. xdebug's table: after its close
// ("</table>", "</font>" after it), or at its first line's end without a close before `end`. An HTML
// one: after the first line number that a "<br />" follows (" on line <b>12</b><br />"), whatever
// tags its message holds. A plain one: at the end of the first line that its line number ends
// (" on line 12"), looked for up to the first tag on a line after its first; where xdebug's call
// stack follows ("Call Stack:" or "PHP Stack trace:", past blank lines, and its frames' numbered
// lines), at the end of its last frame. A line number within a line of the message is its words.
// Without one, an HTML notice ends after its first "<br />" and the white space after it, a plain one
// at its line's end.
qsizetype NoticeEnd(QStringView text, qsizetype at, qsizetype end);

// Whether `at` begins a line (blanks and tabs before it aside), or follows a tag ("<br />Warning:").
bool AtLineStart(QStringView text, qsizetype at);

// Whether an error page begins at `at`: an HTML page ("<html", "<!DOCTYPE", "<body") or a fatal or
// parse error of the script ("<br />\n<b>Fatal error</b>:", "PHP Parse error:"). Written between the
// fields, it stands outside every value up to the next mark of the structure; the answer is then no
// answer (core/error_page.h).
bool ErrorPageStartsAt(QStringView text, qsizetype at);

// Whether a notice's kind, in one of its forms, stands at `at` (the line break before it aside; an error
// log's stamp and the place in the line are NoticeStarts' to judge).
bool NoticeStartsAt(QStringView text, qsizetype at);

// The places of the script's own errors in a text ("Fatal error:", "Parse error:", any case, at a
// line's start or after an error log's stamp; not a message's quote of one), found once when first asked: a notice never spans one.
class ScriptErrors
{
public:
    explicit ScriptErrors(QStringView text) : m_text(text) {}
    // Finds them.
    void find();
    // The place of the first one found from `from` on, `end` where none stands before it.
    qsizetype next(qsizetype from, qsizetype end) const;

private:
    QStringView m_text;
    bool m_found = false;
    std::vector<qsizetype> m_places;
};
