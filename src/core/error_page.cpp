#include "core/error_page.h"

#include "core/char_positions.h"
#include "core/outside_values.h"
#include "core/parts_in_parallel.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Marks = std::vector<qsizetype>;

bool endsWithWord(QStringView text, QLatin1StringView word)
{
    return text.size() >= word.size() && text.last(word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Where an HTML page starts at a "<" from..to of the text: looked for at each "<", so that a long
// list is read once and not copied. (A notice, warning or deprecation PHP printed beside the records
// is the backend talking, no page: see core/backend_notice.h.)
void pageMarks(QStringView text, qsizetype from, qsizetype to, Marks& marks)
{
    static const std::array<QLatin1StringView, 3> pages{QLatin1StringView("<html"), QLatin1StringView("<!doctype"),
                                                        QLatin1StringView("<body")};
    ForEachCharPosition(text.sliced(from, to - from), u'<', [&](qsizetype offset) {
        const qsizetype at = from + offset;
        // Mostly a tag of the answer's own ("<menubrrs>"), whose second letter none of the pages' holds.
        if (at + 1 == text.size())
            return;
        const char16_t second = text[at + 1].unicode();
        if (second != u'h' && second != u'H' && second != u'!' && second != u'b' && second != u'B')
            return;
        const QStringView rest = text.sliced(at);
        if (std::any_of(pages.cbegin(), pages.cend(), [rest](QLatin1StringView page) { return rest.startsWith(page, Qt::CaseInsensitive); }))
            marks.push_back(at);
    });
}

// Where a fatal or parse error of the script starts, as PHP writes it ("Fatal error", "Parse error",
// or in capitals), whose "rror" starts from..to of the text.
void scriptErrors(QStringView text, qsizetype from, qsizetype to, Marks& marks)
{
    static const std::array<QLatin1StringView, 2> kinds{QLatin1StringView("fatal "), QLatin1StringView("parse ")};
    // Each is found at the "ro" in the middle of its "rror", which few words hold.
    const qsizetype start = std::max<qsizetype>(from, 1) + 1;
    const qsizetype end = std::min(text.size(), to + 3);
    if (start >= end)
        return;
    for (const QLatin1StringView tail : {QLatin1StringView("rror"), QLatin1StringView("RROR")}) {
        ForEachPairPosition(text.sliced(start, end - start), char16_t(tail[1].unicode()), char16_t(tail[2].unicode()), [&](qsizetype offset) {
            const qsizetype at = start + offset - 1;
            if (at >= to || !text.sliced(at).startsWith(tail) || (text[at - 1] != u'e' && text[at - 1] != u'E'))
                return;
            const QStringView before = text.first(at - 1);
            for (const QLatin1StringView kind : kinds)
                if (endsWithWord(before, kind))
                    marks.push_back(at - 1 - kind.size());
        });
    }
}

// Where the marks of a page start from..to of the text, in order. A long stretch is looked through
// in parts at once, each only to its own end.
Marks marksIn(QStringView text, qsizetype from, qsizetype to)
{
    const auto parts = InParts(to - from, PartsWorthThreads(to - from), [text, from](qsizetype start, qsizetype end) {
        Marks found;
        pageMarks(text, from + start, from + end, found);
        scriptErrors(text, from + start, from + end, found);
        return found;
    });
    Marks marks;
    for (const Marks& part : parts)
        marks.insert(marks.end(), part.cbegin(), part.cend());
    std::sort(marks.begin(), marks.end());
    return marks;
}

// A bare "ERROR" (any case) written in place of the answer.
bool startsAsError(QStringView answer)
{
    return answer.trimmed().startsWith(QLatin1StringView("error"), Qt::CaseInsensitive);
}

} // namespace

bool IsErrorPage(QStringView answer, bool tags, const WalkGrammar& grammar)
{
    if (startsAsError(answer))
        return true;
    const Marks marks = marksIn(answer, 0, answer.size());
    return !marks.empty() && !MarksOutsideValues(answer, marks, tags, grammar).empty();
}

bool IsErrorPage(const AnswerReading& reading)
{
    const QStringView answer = reading.text();
    if (startsAsError(answer))
        return true;
    const Marks marks = marksIn(answer, 0, answer.size());
    return !marks.empty() && !reading.outsideOf(marks).empty();
}
