#include "core/answer_shape.h"

#include "core/field_walk.h"

#include <algorithm>
#include <array>

namespace {

// The text the walk judges: the odd closers renamed after their openers.
QString walked(const QString& answer, const AnswerShape& shape)
{
    QString text = answer;
    for (const auto& [open, close] : shape.oddClosers)
        text.replace(u']' + close, u']' + open);
    return text;
}

AnswerFault transferFault(const QString& answer, HttpOutcome outcome, int status)
{
    const AnswerFault fault = TransferFault(answer, outcome);
    if (fault != AnswerFault::None)
        return fault;
    return status == 200 ? AnswerFault::None : AnswerFault::Status;
}

// A list whose head is demanded (a text or a counter it always carries): without it the answer is
// no list of its kind, white space alone included.
bool headDemanded(const ListShape& list)
{
    return !list.head.isEmpty() || (!list.counter.isEmpty() && !list.counterOptional);
}

// Whether the answer carries a marker of its kind.
bool ofItsKind(const QString& text, const AnswerShape& shape)
{
    if (shape.kind == AnswerShape::Kind::List)
        return text.contains(shape.list.separator) || ListCount(text, shape.list).has_value();
    bool any = false;
    WalkFields(text, [&any, &shape](QStringView name) { any = any || shape.known.isEmpty() || shape.known.contains(name); });
    return any;
}

AnswerFault recordFault(const QString& text, const AnswerShape& shape)
{
    QStringList carried;
    if (WalkFields(text, [&carried](QStringView name) { carried.append(name.toString()); }))
        return AnswerFault::CutInField;
    if (!EndsClosed(text, false, QString(), shape.words))
        return AnswerFault::OpenEnd;
    for (const QString& name : shape.required)
        if (!carried.contains(name))
            return AnswerFault::FieldMissing;
    return AnswerFault::None;
}

// An answer without the markers of its kind: none where the kind reads it so, unless it ends inside
// a field, or is one that a window would store back whole or that must carry a field.
AnswerFault withoutMarkersFault(const QString& text, const AnswerShape& shape)
{
    if (WalkFields(text, [](QStringView) {}))
        return AnswerFault::CutInField;
    if (shape.storedBack || !shape.required.isEmpty() || (shape.kind == AnswerShape::Kind::List && headDemanded(shape.list)))
        return AnswerFault::NotAList;
    return AnswerFault::None;
}

AnswerFault answerFault(const QString& text, const AnswerShape& shape)
{
    if (IsErrorPage(text))
        return AnswerFault::ErrorPage;
    if (shape.kind == AnswerShape::Kind::List && (ofItsKind(text, shape) || !shape.list.head.isEmpty()))
        return ListFaultOf(text, HttpOutcome::Complete, shape.list, shape.words);
    if (!ofItsKind(text, shape))
        return withoutMarkersFault(text, shape);
    return recordFault(text, shape);
}

bool hasKey(const AnswerRecord& record, const AnswerShape& shape)
{
    const bool tags = shape.list.tags;
    return std::all_of(shape.keys.cbegin(), shape.keys.cend(), [&](const QString& name) {
        return tags ? record.has(u'<' + name + u'>', "</" + name + u'>') : record.has(name + u'[', u']' + name);
    });
}

AnswerRecords recordsOf(const QString& text, const AnswerShape& shape)
{
    const ListShape& list = shape.list;
    if (shape.kind == AnswerShape::Kind::Record) {
        // One record: the whole text, behind a separator that no answer holds (answers end at NUL).
        const QString separator(QChar(u'\0'));
        return AnswerRecords::Separated(separator + text, separator);
    }
    if (list.parallel)
        return AnswerRecords::Parallel(text, list.separator);
    return list.separatorOpens ? AnswerRecords::FirstField(text, list.separator)
                               : AnswerRecords::Separated(text, list.separator);
}

} // namespace

AnswerShape ListAnswer(const ListShape& list)
{
    AnswerShape shape;
    shape.kind = AnswerShape::Kind::List;
    shape.list = list;
    return shape;
}

AnswerShape RecordAnswer(const QStringList& known, const QStringList& required)
{
    AnswerShape shape;
    shape.known = known;
    shape.required = required;
    return shape;
}

ReadAnswer JudgeAnswer(const QString& answer, HttpOutcome outcome, int status, const AnswerShape& shape)
{
    ReadAnswer judged;
    judged.answer = answer;
    judged.status = status;
    judged.shape = &shape;
    judged.fault = transferFault(answer, outcome, status);
    if (judged.fault != AnswerFault::None)
        return judged;
    if (IsBlankAnswer(answer)) {
        const bool empty = shape.kind == AnswerShape::Kind::Record ? shape.required.isEmpty() : !headDemanded(shape.list);
        judged.fault = empty ? AnswerFault::None : AnswerFault::Empty;
        if (empty)
            judged.text = QString();
        return judged;
    }
    const QString text = walked(answer, shape);
    judged.fault = answerFault(text, shape);
    if (judged.fault == AnswerFault::None)
        judged.text = ofItsKind(text, shape) || !shape.list.head.isEmpty() ? answer : QString();
    return judged;
}

QList<AnswerRecord> ReadAnswer::records(qsizetype* leftOut) const
{
    QList<AnswerRecord> kept;
    if (leftOut)
        *leftOut = 0;
    if (!text || text->isEmpty() || !shape)
        return kept;
    for (const AnswerRecord& record : recordsOf(*text, *shape)) {
        if (hasKey(record, *shape))
            kept.append(record);
        else if (leftOut)
            ++*leftOut;
    }
    return kept;
}

QString ReadAnswer::reason() const
{
    switch (fault) {
    case AnswerFault::None:
        return QString();
    case AnswerFault::TimedOut:
        return QStringLiteral("시간 초과");
    case AnswerFault::NoAnswer:
        return QStringLiteral("응답 없음");
    case AnswerFault::CutInTransfer:
        return QStringLiteral("응답이 중간에 끊김");
    case AnswerFault::Status:
        return "HTTP " + QString::number(status);
    case AnswerFault::Empty:
        return QStringLiteral("빈 응답");
    case AnswerFault::ErrorPage:
        return QStringLiteral("오류 응답");
    case AnswerFault::NotAList:
        return QStringLiteral("알 수 없는 응답");
    case AnswerFault::CountedNoRecord:
        return QStringLiteral("개수는 있는데 항목이 없음");
    case AnswerFault::CutInField:
        return QStringLiteral("필드 중간에서 끊김");
    case AnswerFault::KeyUnreadable:
        return QStringLiteral("번호를 읽을 수 없는 항목");
    case AnswerFault::FieldMissing:
        return QStringLiteral("꼭 오는 필드가 없는 항목");
    case AnswerFault::OpenEnd:
        return QStringLiteral("닫히지 않은 채 끝남");
    }
    return QString();
}

namespace {

bool endsWithWord(QStringView text, QLatin1StringView word)
{
    return text.size() >= word.size() && text.last(word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// An HTML page, or a warning or notice the script wrote in bold: looked for at each "<", so that a
// long list is read once and not copied.
bool holdsPageMark(QStringView text)
{
    static const std::array<QLatin1StringView, 3> pages{QLatin1StringView("<html"), QLatin1StringView("<!doctype"),
                                                        QLatin1StringView("<body")};
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        const QStringView rest = text.sliced(at);
        if (std::any_of(pages.cbegin(), pages.cend(), [rest](QLatin1StringView page) { return rest.startsWith(page, Qt::CaseInsensitive); }))
            return true;
        if (rest.startsWith(QLatin1StringView("</b>"), Qt::CaseInsensitive)
            && (endsWithWord(text.first(at), QLatin1StringView("warning")) || endsWithWord(text.first(at), QLatin1StringView("notice"))))
            return true;
    }
    return false;
}

// A fatal or parse error of the script, wherever it stands, as PHP writes it ("Fatal error",
// "Parse error", or in capitals).
bool holdsScriptError(QStringView text)
{
    for (const QLatin1StringView tail : {QLatin1StringView("rror"), QLatin1StringView("RROR")}) {
        for (qsizetype at = text.indexOf(tail); at >= 1; at = text.indexOf(tail, at + 1)) {
            const QStringView before = text.first(at - 1);
            if ((text[at - 1] == u'e' || text[at - 1] == u'E')
                && (endsWithWord(before, QLatin1StringView("fatal ")) || endsWithWord(before, QLatin1StringView("parse "))))
                return true;
        }
    }
    return false;
}

} // namespace

bool IsErrorPage(QStringView answer)
{
    const QStringView text = answer.trimmed();
    return text.startsWith(QLatin1StringView("error"), Qt::CaseInsensitive) || holdsPageMark(text) || holdsScriptError(text);
}

