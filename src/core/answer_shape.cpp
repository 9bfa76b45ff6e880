#include "core/answer_shape.h"

#include "core/field_walk.h"

namespace {

bool hasField(QStringView text)
{
    bool any = false;
    WalkFields(text, [&any](QStringView) { any = true; });
    return any;
}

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

// An answer without any field or record: empty when its kind reads it so, else an error or no
// answer of its kind.
AnswerFault fieldlessFault(const QString& answer, const AnswerShape& shape)
{
    if (IsErrorPage(answer))
        return AnswerFault::ErrorPage;
    return shape.noFieldIsEmpty ? AnswerFault::None : AnswerFault::NotAList;
}

AnswerFault recordFault(const QString& text, const AnswerShape& shape)
{
    QStringList carried;
    if (WalkFields(text, [&carried](QStringView name) { carried.append(name.toString()); }))
        return AnswerFault::CutInField;
    if (carried.isEmpty())
        return fieldlessFault(text, shape);
    if (!EndsClosed(text, false))
        return AnswerFault::OpenEnd;
    for (const QString& name : shape.required)
        if (!carried.contains(name))
            return AnswerFault::LastRecordShort;
    const bool ofItsKind = shape.known.isEmpty()
        || std::any_of(shape.known.cbegin(), shape.known.cend(), [&carried](const QString& name) { return carried.contains(name); });
    return ofItsKind ? AnswerFault::None : AnswerFault::NotAList;
}

// A list whose head is demanded (a text or a counter it always carries): white space alone lacks it.
bool headDemanded(const ListShape& list)
{
    return !list.head.isEmpty() || (!list.counter.isEmpty() && !list.counterOptional);
}

bool holdsList(const QString& text, const ListShape& list)
{
    return text.contains(list.separator) || (!list.head.isEmpty() && text.contains(list.head))
        || ListCount(text, list).has_value();
}

// An answer that holds no list: empty when its kind reads it so (the text before the first
// separator is not read), unless it ends inside a field or is an error.
AnswerFault listFault(const QString& text, const AnswerShape& shape)
{
    if (holdsList(text, shape.list))
        return ListFaultOf(text, HttpOutcome::Complete, shape.list);
    if (WalkFields(text, [](QStringView) {}))
        return AnswerFault::CutInField;
    return fieldlessFault(text, shape);
}

} // namespace

AnswerShape ListAnswer(const ListShape& list, bool noFieldIsEmpty)
{
    AnswerShape shape;
    shape.kind = AnswerShape::Kind::List;
    shape.list = list;
    shape.noFieldIsEmpty = noFieldIsEmpty;
    return shape;
}

AnswerShape RecordAnswer(const QStringList& required, const QStringList& known, bool noFieldIsEmpty)
{
    AnswerShape shape;
    shape.required = required;
    shape.known = known;
    shape.noFieldIsEmpty = noFieldIsEmpty;
    return shape;
}

ReadAnswer JudgeAnswer(const QString& answer, HttpOutcome outcome, int status, const AnswerShape& shape)
{
    ReadAnswer judged;
    judged.status = status;
    judged.fault = transferFault(answer, outcome, status);
    if (judged.fault != AnswerFault::None)
        return judged;
    if (IsBlankAnswer(answer)) {
        const bool empty = (shape.kind == AnswerShape::Kind::List && !headDemanded(shape.list)) || shape.noFieldIsEmpty;
        judged.fault = empty ? AnswerFault::None : AnswerFault::Empty;
        if (empty)
            judged.text = QString();
        return judged;
    }
    const QString text = walked(answer, shape);
    judged.fault = shape.kind == AnswerShape::Kind::List ? listFault(text, shape) : recordFault(text, shape);
    if (judged.fault == AnswerFault::None) {
        const bool holds = hasField(text) || (shape.kind == AnswerShape::Kind::List && holdsList(text, shape.list));
        judged.text = holds ? answer : QString();
    }
    return judged;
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
    case AnswerFault::LastRecordShort:
        return QStringLiteral("마지막 항목의 뒤 필드가 없음");
    case AnswerFault::OpenEnd:
        return QStringLiteral("닫히지 않은 채 끝남");
    }
    return QString();
}

bool IsErrorPage(QStringView answer)
{
    const QString text = answer.trimmed().toString().toLower();
    static const QStringList marks{QStringLiteral("<html"), QStringLiteral("<!doctype"), QStringLiteral("<body"),
                                   QStringLiteral("fatal error"), QStringLiteral("parse error"),
                                   QStringLiteral("warning</b>"), QStringLiteral("notice</b>")};
    return text.startsWith(QLatin1String("error"))
        || std::any_of(marks.cbegin(), marks.cend(), [&text](const QString& mark) { return text.contains(mark); });
}

QStringList MissingFields(QStringView answer, const QStringList& names)
{
    QStringList missing = names;
    WalkFields(answer, [&missing](QStringView name) { missing.removeIf([name](const QString& n) { return n == name; }); });
    return missing;
}
