#include "core/backend_notice.h"

#include "core/outside_values.h"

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

// How far a notice's line number may stand from its start: a message with its path.
constexpr qsizetype kNoticeMost = 4096;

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

// The HTML notice whose "<b>" stands at `at`, from the "<br />" before it when it has one: its span,
// or none when it is no whole notice.
std::optional<Span> htmlNotice(QStringView text, qsizetype at)
{
    const qsizetype message = kindEnd(text, at + 3, QLatin1StringView("</b>:"));
    if (message < 0)
        return std::nullopt;
    const QStringView near = text.sliced(message, std::min(kNoticeMost, text.size() - message));
    const qsizetype line = near.indexOf(QLatin1StringView(" on line <b>"));
    const qsizetype digits = line < 0 ? -1 : digitsEnd(text, message + line + 12);
    if (digits < 0 || !text.sliced(digits).startsWith(QLatin1StringView("</b>")))
        return std::nullopt;
    const qsizetype end = skipped(text, digits + 4, QLatin1StringView("<br />"));
    qsizetype start = at;
    const QStringView before = text.first(at);
    for (const QLatin1StringView lead : {QLatin1StringView("<br />\r\n"), QLatin1StringView("<br />\n")}) {
        if (before.endsWith(lead)) {
            start = at - lead.size();
            break;
        }
    }
    return Span{start, end};
}

// The plain notice on the line that starts at `at`: its span up to the line number, or none.
std::optional<Span> plainNotice(QStringView text, qsizetype at)
{
    const qsizetype message = kindEnd(text, skipped(text, at, QLatin1StringView("PHP ")), QLatin1StringView(":"));
    if (message < 0)
        return std::nullopt;
    qsizetype lineEnd = text.indexOf(u'\n', message);
    if (lineEnd < 0)
        lineEnd = text.size();
    const QStringView line = text.sliced(message, std::min(lineEnd - message, kNoticeMost));
    const qsizetype number = line.lastIndexOf(QLatin1StringView(" on line "));
    const qsizetype digits = number < 0 ? -1 : digitsEnd(text, message + number + 9);
    if (digits < 0)
        return std::nullopt;
    return Span{at, digits};
}

// Every whole notice, in order, wherever it stands.
std::vector<Span> noticesIn(QStringView text)
{
    std::vector<Span> notices;
    for (qsizetype at = text.indexOf(QLatin1StringView("<b>"), 0, Qt::CaseInsensitive); at >= 0;) {
        const auto notice = htmlNotice(text, at);
        if (notice)
            notices.push_back(*notice);
        at = text.indexOf(QLatin1StringView("<b>"), notice ? notice->second : at + 3, Qt::CaseInsensitive);
    }
    std::vector<Span> plain;
    for (qsizetype at = 0; at >= 0 && at < text.size();) {
        const auto notice = plainNotice(text, at);
        if (notice)
            plain.push_back(*notice);
        const qsizetype lineEnd = text.indexOf(u'\n', at);
        at = lineEnd < 0 ? -1 : lineEnd + 1;
    }
    notices.insert(notices.end(), plain.cbegin(), plain.cend());
    std::sort(notices.begin(), notices.end());
    return notices;
}

} // namespace

QuietAnswer WithoutBackendNotices(const QString& answer, bool tags)
{
    QuietAnswer quiet{answer, QString()};
    const std::vector<Span> notices = noticesIn(answer);
    if (notices.empty())
        return quiet;
    std::vector<qsizetype> starts;
    for (const Span& notice : notices)
        starts.push_back(notice.first);
    const std::vector<qsizetype> outside = MarksOutsideValues(answer, starts, tags);
    std::size_t next = 0;
    for (const Span& notice : notices) {
        if (next == outside.size() || outside[next] != notice.first)
            continue;
        ++next;
        if (quiet.notice.isEmpty())
            quiet.notice = answer.sliced(notice.first, notice.second - notice.first);
        quiet.text.replace(notice.first, notice.second - notice.first, QString(notice.second - notice.first, u' '));
    }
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
