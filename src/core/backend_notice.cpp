#include "core/backend_notice.h"

#include "core/answer_walk.h"
#include "core/parts_in_parallel.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Span = std::pair<qsizetype, qsizetype>;   // start and end

const std::array<QLatin1StringView, 4> kKinds{QLatin1StringView("Warning"), QLatin1StringView("Notice"),
                                              QLatin1StringView("Deprecated"), QLatin1StringView("Strict Standards")};

qsizetype digitsEnd(QStringView text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && text[end].isDigit())
        ++end;
    return end > at ? end : -1;
}

qsizetype skipped(QStringView text, qsizetype at, QLatin1StringView word)
{
    return text.sliced(at).startsWith(word) ? at + word.size() : at;
}

// The kind's word at `at` followed by `after` (": " or "</b>:"): the place after it, or -1.
qsizetype kindEnd(QStringView text, qsizetype at, QLatin1StringView after)
{
    for (const QLatin1StringView kind : kKinds) {
        const QStringView rest = text.sliced(at);
        if (rest.startsWith(kind, Qt::CaseInsensitive) && rest.sliced(kind.size()).startsWith(after))
            return at + kind.size() + after.size();
    }
    return -1;
}

// The HTML notice whose line number " on line <b>" stands at `number` on the line from `lineStart`:
// from its "<b>" (and the "<br />" before it, when it has one) to its line number's "</b>" and the
// "<br />" after it; none when it is no whole notice.
std::optional<Span> htmlNotice(QStringView text, qsizetype lineStart, qsizetype number)
{
    const QLatin1StringView lead("<b>");
    const qsizetype digits = digitsEnd(text, number + 12);
    if (digits < 0 || !text.sliced(digits).startsWith(QLatin1StringView("</b>")))
        return std::nullopt;
    const QStringView line = text.sliced(lineStart, number - lineStart);
    for (qsizetype at = line.lastIndexOf(lead, -1, Qt::CaseInsensitive); at >= 0;
         at = at == 0 ? -1 : line.first(at).lastIndexOf(lead, -1, Qt::CaseInsensitive)) {
        if (kindEnd(text, lineStart + at + 3, QLatin1StringView("</b>:")) < 0)
            continue;
        qsizetype start = lineStart + at;
        const QStringView before = text.first(start);
        for (const QLatin1StringView br : {QLatin1StringView("<br />\r\n"), QLatin1StringView("<br />\n"), QLatin1StringView("<br />")}) {
            if (before.endsWith(br)) {
                start -= br.size();
                break;
            }
        }
        return Span{start, skipped(text, digits + 4, QLatin1StringView("<br />"))};
    }
    return std::nullopt;
}

// The plain notice on the line from `lineStart` whose line number " on line " stands at `number`:
// "PHP Warning:  …", "Deprecated: …" up to the number; none when the line is no notice.
std::optional<Span> plainNotice(QStringView text, qsizetype lineStart, qsizetype number)
{
    if (kindEnd(text, skipped(text, lineStart, QLatin1StringView("PHP ")), QLatin1StringView(":")) < 0)
        return std::nullopt;
    const qsizetype digits = digitsEnd(text, number + 9);
    if (digits < 0)
        return std::nullopt;
    return Span{lineStart, digits};
}

// Whether the span holds an error of the script, which no notice does.
bool holdsScriptError(QStringView notice)
{
    return notice.contains(QLatin1StringView("fatal error"), Qt::CaseInsensitive)
        || notice.contains(QLatin1StringView("parse error"), Qt::CaseInsensitive);
}

// The places of " on line " in the text, in order, each found after the one before it ends. A long
// answer is searched in parts at once: the search runs on every answer read, before anything of it
// is read.
std::vector<qsizetype> lineNumberPlaces(QStringView text, QLatin1StringView onLine)
{
    const auto parts = InParts(text.size(), PartsWorthThreads(text.size()), [&](qsizetype from, qsizetype to) {
        std::vector<qsizetype> places;
        const QStringView part = text.first(std::min(text.size(), to + onLine.size() - 1));
        for (qsizetype at = part.indexOf(onLine, from); at >= 0; at = part.indexOf(onLine, at + 1))
            places.push_back(at);
        return places;
    });
    std::vector<qsizetype> places;
    for (const std::vector<qsizetype>& part : parts) {
        for (const qsizetype at : part) {
            if (places.empty() || at >= places.back() + onLine.size())
                places.push_back(at);
        }
    }
    return places;
}

// Every whole notice, in order, wherever it stands. A notice is one line, up to its own line number:
// looked for only where " on line " stands.
std::vector<Span> noticesIn(QStringView text)
{
    std::vector<Span> notices;
    const QLatin1StringView onLine(" on line ");
    const std::vector<qsizetype> places = lineNumberPlaces(text, onLine);
    for (auto place = places.cbegin(); place != places.cend();) {
        const qsizetype number = *place;
        const qsizetype lineStart = number == 0 ? 0 : text.first(number).lastIndexOf(u'\n') + 1;
        std::optional<Span> notice = htmlNotice(text, lineStart, number);
        if (!notice)
            notice = plainNotice(text, lineStart, number);
        if (notice && (holdsScriptError(text.sliced(notice->first, notice->second - notice->first))
                       || (!notices.empty() && notice->first < notices.back().second)))
            notice.reset();
        if (notice)
            notices.push_back(*notice);
        place = std::lower_bound(place + 1, places.cend(), notice ? notice->second : number + onLine.size());
    }
    return notices;
}

QString blanked(const QString& text, const std::vector<Span>& spans)
{
    QString quiet = text;
    for (const Span& span : spans)
        quiet.replace(span.first, span.second - span.first, QString(span.second - span.first, u' '));
    return quiet;
}

} // namespace

QuietAnswer WithoutBackendNotices(const QString& answer, bool tags, const WalkGrammar& grammar)
{
    QuietAnswer quiet{answer, QString()};
    const std::vector<Span> notices = noticesIn(answer);
    if (notices.empty())
        return quiet;
    // The walk takes every notice for white space; one that then stands inside a value is a guest's text.
    const AnswerWalk walk(blanked(answer, notices), tags, grammar);
    std::vector<Span> outside;
    for (const Span& notice : notices) {
        if (walk.outside(notice.first))
            outside.push_back(notice);
    }
    if (outside.empty())
        return quiet;
    quiet.notice = answer.sliced(outside.front().first, outside.front().second - outside.front().first);
    quiet.text = blanked(answer, outside);
    return quiet;
}

QString NoticeShown(const QString& notice)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString shown = QString(notice).remove(tag).simplified();
    if (shown.size() > 200)
        shown = shown.first(200) + QStringLiteral("...");
    return shown;
}
