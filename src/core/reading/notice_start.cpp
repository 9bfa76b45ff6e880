#include "core/reading/notice_start.h"

#include "core/char_positions.h"
#include "core/parts_in_parallel.h"

#include <QLatin1StringView>

#include <algorithm>
#include <array>

namespace {

const std::array<QLatin1StringView, 4> kKinds{QLatin1StringView("Warning"), QLatin1StringView("Notice"),
                                              QLatin1StringView("Deprecated"), QLatin1StringView("Strict Standards")};

// The character in lower case; plain letters without a call (this runs at every gap of a long list).
char16_t lowered(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 128)
        return c.toLower().unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

// Whether the word (plain letters) stands at `at`, in any case: each character folded as Qt folds it,
// a plain letter without a call (this runs at every gap of a long list).
bool startsWith(QStringView text, qsizetype at, QLatin1StringView word)
{
    if (text.size() - at < word.size())
        return false;
    for (qsizetype k = 0; k < word.size(); ++k) {
        const QChar c = text[at + k];
        const char16_t folded = c.unicode() < 128 ? lowered(c) : c.toCaseFolded().unicode();
        if (folded != lowered(QChar(word[k])))
            return false;
    }
    return true;
}

const std::array<QLatin1StringView, 3> kBreaks{QLatin1StringView("<br />"), QLatin1StringView("<br/>"), QLatin1StringView("<br>")};

// The place after a line break "<br />" (any spelling) and the white space after it, or `at`.
qsizetype afterBreak(QStringView text, qsizetype at)
{
    for (const QLatin1StringView br : kBreaks) {
        if (startsWith(text, at, br)) {
            at += br.size();
            while (at < text.size() && text[at].isSpace())
                ++at;
            return at;
        }
    }
    return at;
}

// Whether a kind's word stands at `at`, followed by `after`.
bool kindAt(QStringView text, qsizetype at, QLatin1StringView after)
{
    return std::any_of(kKinds.cbegin(), kKinds.cend(), [&](QLatin1StringView kind) {
        return startsWith(text, at, kind) && text.sliced(at + kind.size()).startsWith(after);
    });
}

// Where an error log's time stamp ("[15-Dec-2026 06:10:00 Asia/Seoul] ") that stands right before `at`
// begins, or `at` where none does.
qsizetype stampBefore(QStringView text, qsizetype at)
{
    constexpr qsizetype kLongest = 64;
    qsizetype close = at;
    while (close > 0 && text[close - 1] == u' ')
        --close;
    if (close == at || close == 0 || text[close - 1] != u']')
        return at;
    for (qsizetype open = close - 2; open >= 0 && close - open <= kLongest; --open) {
        if (text[open] == u'[')
            return open;
        if (text[open] == u']' || text[open] == u'\n' || text[open] == u'\r')
            return at;
    }
    return at;
}

// Whether xdebug's table begins at `at`, in its font or without.
bool xdebugTableAt(QStringView text, qsizetype at)
{
    return startsWith(text, at, QLatin1StringView("<font size='1'><table class='xdebug-error"))
        || startsWith(text, at, QLatin1StringView("<table class='xdebug-error"));
}

// Where the line that holds `at` ends (its line break), at `end` at the latest.
qsizetype lineEnd(QStringView text, qsizetype at, qsizetype end)
{
    const qsizetype lineBreak = FindCharFrom(text.first(end), u'\n', at);
    return lineBreak < 0 ? end : lineBreak;
}

// The place after the first line number (" on line 12", the number in bold or not) from..to that ends
// a notice as PHP prints it: followed by an HTML one's "<br />" or a plain one's line break ("</b>"
// and blanks between), or by `to`. A message's own words ("on line 3 of", "bad <br> value") are passed.
qsizetype lineNumberEnd(QStringView text, qsizetype from, qsizetype to, bool html)
{
    const QStringView words = text.first(to);
    for (qsizetype line = words.indexOf(QLatin1StringView(" on line "), from); line >= 0;
         line = words.indexOf(QLatin1StringView(" on line "), line + 1)) {
        qsizetype place = line + 9;
        if (words.sliced(place).startsWith(QLatin1StringView("<b>"), Qt::CaseInsensitive))
            place += 3;
        const qsizetype digits = place;
        while (place < to && text[place].isDigit())
            ++place;
        if (place == digits)
            continue;
        qsizetype next = place;
        if (words.sliced(next).startsWith(QLatin1StringView("</b>"), Qt::CaseInsensitive))
            next += 4;
        while (next < to && (text[next] == u' ' || text[next] == u'\t' || (!html && text[next] == u'\r')))
            ++next;
        if (next == to || (html ? words.sliced(next).startsWith(QLatin1StringView("<br"), Qt::CaseInsensitive) : text[next] == u'\n'))
            return place;
    }
    return -1;
}

// Whether the line from `at` is one of xdebug's call stack's: blanks (and "PHP " in the error log),
// then a frame's time and memory or not, then its number and a dot ("    0.0002     395816   1. {main}() …",
// "PHP   1. {main}() …").
bool stackLineAt(QStringView text, qsizetype at, qsizetype end)
{
    const auto blanks = [&](qsizetype place) {
        while (place < end && (text[place] == u' ' || text[place] == u'\t'))
            ++place;
        return place;
    };
    const auto digits = [&](qsizetype place) {
        while (place < end && text[place].isDigit())
            ++place;
        return place;
    };
    at = blanks(at);
    if (startsWith(text.first(end), at, QLatin1StringView("PHP ")))
        at = blanks(at + 4);
    qsizetype number = digits(at);
    if (number > at && number < end && text[number] == u'.' && digits(number + 1) > number + 1) {
        // The frame's time, then its memory and its number.
        const qsizetype memory = blanks(digits(number + 1));
        const qsizetype memoryEnd = digits(memory);
        if (memoryEnd == memory)
            return false;
        at = blanks(memoryEnd);
        number = digits(at);
    }
    return number > at && number + 1 < end && text[number] == u'.' && text[number + 1] == u' ';
}

// The end of xdebug's call stack ("Call Stack:", in the error log "PHP Stack trace:", and its frames'
// lines) that follows, past blank lines, the notice's line ending at `at`; `at` where none does.
qsizetype callStackEnd(QStringView text, qsizetype at, qsizetype end)
{
    qsizetype line = at;
    while (line < end && text[line].isSpace())
        ++line;
    const QStringView bounded = text.first(end);
    if (!startsWith(bounded, line, QLatin1StringView("Call Stack:")) && !startsWith(bounded, line, QLatin1StringView("PHP Stack trace:")))
        return at;
    qsizetype stackEnd = lineEnd(text, line, end);
    while (stackEnd < end) {
        const qsizetype next = stackEnd + 1;
        if (!stackLineAt(text, next, end))
            break;
        stackEnd = lineEnd(text, next, end);
    }
    return stackEnd;
}

} // namespace

bool AtLineStart(QStringView text, qsizetype at)
{
    while (at > 0 && (text[at - 1] == u' ' || text[at - 1] == u'\t'))
        --at;
    return at == 0 || text[at - 1] == u'\n' || text[at - 1] == u'\r' || text[at - 1] == u'>';
}

qsizetype NoticeEnd(QStringView text, qsizetype at, qsizetype end)
{
    const auto after = [&](qsizetype place, QLatin1StringView word) {
        return text.sliced(place, end - place).startsWith(word, Qt::CaseInsensitive) ? place + word.size() : place;
    };
    const qsizetype words = std::min(afterBreak(text, at), end);
    if (xdebugTableAt(text, words)) {
        const qsizetype table = text.sliced(words, end - words).indexOf(QLatin1StringView("</table>"), 0, Qt::CaseInsensitive);
        return table < 0 ? lineEnd(text, words, end) : after(words + table + 8, QLatin1StringView("</font>"));
    }
    // PHP ends an HTML notice with "on line <b>N</b><br />", whatever tags its message holds; a plain
    // one's message may run over lines, but never into a tag (a page) on a line after its first, and
    // its line number ends its line, xdebug's call stack after it where it prints one.
    const bool html = startsWith(text, words, QLatin1StringView("<b>"));
    const qsizetype tag = html ? -1 : FindCharFrom(text.first(end), u'<', lineEnd(text, words, end));
    const qsizetype bound = tag < 0 ? end : tag;
    if (const qsizetype number = lineNumberEnd(text, words, bound, html); number >= 0) {
        if (!html)
            return callStackEnd(text, lineEnd(text, number, bound), bound);
        qsizetype place = after(number, QLatin1StringView("</b>"));
        for (const QLatin1StringView br : kBreaks)
            place = after(place, br);
        return place;
    }
    // Without its number: an HTML one at its first "<br />", a plain one at its line's end.
    if (html) {
        const qsizetype br = text.first(end).indexOf(QLatin1StringView("<br"), words, Qt::CaseInsensitive);
        if (br >= 0 && afterBreak(text, br) > br)
            return std::min(afterBreak(text, br), end);
    }
    return lineEnd(text, words, end);
}

namespace {

// The notices' starts (NoticeStarts) whose colon, or the "xdebug-error" of whose table, stands
// from..to: what each is is told by the text before it alone.
std::vector<qsizetype> noticeStartsIn(QStringView text, qsizetype from, qsizetype to)
{
    std::vector<qsizetype> starts;
    // The start of a notice whose kind's word ends at `end`, with what PHP writes before it.
    const auto startBefore = [&](qsizetype end) {
        for (const QLatin1StringView kind : kKinds) {
            if (end < kind.size() || !text.first(end).endsWith(kind, Qt::CaseInsensitive))
                continue;
            qsizetype start = end - kind.size();
            for (const QLatin1StringView lead : {QLatin1StringView("<b>"), QLatin1StringView("PHP ")}) {
                if (text.first(start).endsWith(lead, Qt::CaseInsensitive))
                    start -= lead.size();
            }
            return start;
        }
        return qsizetype(-1);
    };
    // The start with the line break before it, unless that break closes a notice's line number before
    // it ("on line <b>8</b><br />"): that one is the notice's before.
    const auto add = [&](qsizetype start) {
        qsizetype lead = start;
        while (lead > 0 && text[lead - 1].isSpace())
            --lead;
        for (const QLatin1StringView br : kBreaks) {
            if (!text.first(lead).endsWith(br, Qt::CaseInsensitive))
                continue;
            const QStringView before = text.first(lead - br.size());
            if (!before.endsWith(QLatin1StringView("</b>"), Qt::CaseInsensitive) || before.size() < 5 || !before[before.size() - 5].isDigit()) {
                starts.push_back(lead - br.size());
                return;
            }
        }
        starts.push_back(start);
    };
    const QStringView part = text.first(to);
    for (qsizetype colon = FindCharFrom(part, u':', from); colon >= 0; colon = FindCharFrom(part, u':', colon + 1)) {
        // Each kind's word ends in a letter, and "</b>" in ">": most colons (times of day) are passed at once.
        if (colon == 0 || !(text[colon - 1].isLetter() || text[colon - 1] == u'>'))
            continue;
        const qsizetype end = text.first(colon).endsWith(QLatin1StringView("</b>"), Qt::CaseInsensitive) ? colon - 4 : colon;
        const qsizetype start = startBefore(end);
        if (start < 0 || !NoticeStartsAt(text, start))
            continue;
        // An HTML notice is one wherever it stands; a plain one begins a line, after an error log's stamp
        // where it has one.
        const qsizetype line = stampBefore(text, start);
        if (startsWith(text, start, QLatin1StringView("<b>")) || AtLineStart(text, line))
            add(line);
    }
    // xdebug's table, found at the "xdebug-error" of its class, which stands a fixed way after the
    // table's and its font's openings: nothing further back is looked at.
    const QLatin1StringView xdebug("xdebug-error");
    const QLatin1StringView table("<table class='");
    const QLatin1StringView font("<font size='1'>");
    const QStringView marked = text.first(std::min(text.size(), to + xdebug.size() - 1));
    for (qsizetype at = marked.indexOf(xdebug, from); at >= 0; at = marked.indexOf(xdebug, at + 1)) {
        qsizetype start = at - table.size();
        if (start >= font.size() && startsWith(text, start - font.size(), font))
            start -= font.size();
        if (start >= 0 && NoticeStartsAt(text, start))
            add(start);
    }
    return starts;
}

} // namespace

namespace {

// Drops the starts that stand inside xdebug's table ("( ! )</span> Warning: …" is the table's words),
// each table's close looked for once, from its start on: the tables do not overlap.
void dropInsideTables(QStringView text, std::vector<qsizetype>& starts)
{
    qsizetype close = -1;
    bool closes = true;   // whether a close stands after the last table looked at
    std::size_t kept = 0;
    for (const qsizetype start : starts) {
        if (start < close)
            continue;
        starts[kept++] = start;
        if (closes && xdebugTableAt(text, afterBreak(text, start))) {
            close = text.indexOf(QLatin1StringView("</table>"), start, Qt::CaseInsensitive);
            closes = close >= 0;
        }
    }
    starts.resize(kept);
}

} // namespace

std::vector<qsizetype> NoticeStarts(QStringView text)
{
    // A long answer is looked through in parts at once.
    const auto parts = InParts(text.size(), PartsWorthThreads(text.size()),
                               [text](qsizetype from, qsizetype to) { return noticeStartsIn(text, from, to); });
    std::vector<qsizetype> starts;
    for (const std::vector<qsizetype>& part : parts)
        starts.insert(starts.end(), part.cbegin(), part.cend());
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    dropInsideTables(text, starts);
    return starts;
}

bool ErrorPageStartsAt(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return false;
    const char16_t first = lowered(text[at]);
    if (first != u'<' && first != u'p' && first != u'f')
        return false;
    // Mostly a field's opening ("phone[") or the answer's own tag ("<menubrrs>") stands there, whose
    // second letter no start holds.
    if (at + 1 == text.size())
        return false;
    const char16_t second = lowered(text[at + 1]);
    if (first == u'<' ? second != u'h' && second != u'!' && second != u'b' : second != u'a' && second != u'h')
        return false;
    for (const QLatin1StringView page : {QLatin1StringView("<html"), QLatin1StringView("<!doctype"), QLatin1StringView("<body")}) {
        if (startsWith(text, at, page))
            return true;
    }
    at = afterBreak(text, at);
    if (startsWith(text, at, QLatin1StringView("<b>")))
        at += 3;
    else if (startsWith(text, at, QLatin1StringView("PHP ")))
        at += 4;
    return startsWith(text, at, QLatin1StringView("fatal error")) || startsWith(text, at, QLatin1StringView("parse error"));
}

bool NoticeStartsAt(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return false;
    const char16_t first = lowered(text[at]);
    if (first != u'<' && first != u'p' && first != u'w' && first != u'n' && first != u'd' && first != u's')
        return false;
    at = afterBreak(text, at);
    if (xdebugTableAt(text, at))
        return true;
    if (startsWith(text, at, QLatin1StringView("<b>")))
        return kindAt(text, at + 3, QLatin1StringView("</b>:"));
    if (startsWith(text, at, QLatin1StringView("PHP ")))
        at += 4;
    return kindAt(text, at, QLatin1StringView(":"));
}

namespace {

// Whether the error's words at `at` begin an error of the script of its own, not a quote in a message:
// at a line's start (after "<br />", "<b>", "PHP " or an error log's stamp), followed by its colon.
bool ownError(QStringView text, qsizetype at, qsizetype size)
{
    const QStringView after = text.sliced(at + size);
    if (!after.startsWith(u':') && !after.startsWith(QLatin1StringView("</b>:"), Qt::CaseInsensitive))
        return false;
    qsizetype start = at;
    for (const QLatin1StringView lead : {QLatin1StringView("<b>"), QLatin1StringView("PHP ")}) {
        if (text.first(start).endsWith(lead, Qt::CaseInsensitive))
            start -= lead.size();
    }
    return AtLineStart(text, stampBefore(text, start));
}

} // namespace

void ScriptErrors::find()
{
    if (!m_found) {
        m_found = true;
        for (const QLatin1StringView error : {QLatin1StringView("fatal error"), QLatin1StringView("parse error")}) {
            for (qsizetype at = m_text.indexOf(error, 0, Qt::CaseInsensitive); at >= 0;
                 at = m_text.indexOf(error, at + 1, Qt::CaseInsensitive)) {
                if (ownError(m_text, at, error.size()))
                    m_places.push_back(at);
            }
        }
        std::sort(m_places.begin(), m_places.end());
    }
}

qsizetype ScriptErrors::next(qsizetype from, qsizetype end) const
{
    const auto place = std::lower_bound(m_places.cbegin(), m_places.cend(), from);
    return place != m_places.cend() && *place < end ? *place : end;
}
