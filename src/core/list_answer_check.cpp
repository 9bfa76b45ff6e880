#include "core/list_answer_check.h"

#include "core/answer_grammar.h"
#include "core/field_walk.h"

#include <algorithm>

namespace {

bool isWhole(QStringView text)
{
    return !text.isEmpty() && text.size() <= 18
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The head's counter: the value of its first whole field of that name.
std::optional<qlonglong> countIn(QStringView head, const QString& counter)
{
    if (counter.isEmpty())
        return std::nullopt;
    const QString open = counter + u'[';
    const qsizetype at = head.indexOf(open);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + open.size();
    const qsizetype close = head.indexOf(QString(u']' + counter), start);
    if (close < 0 || !isWhole(head.sliced(start, close - start)))
        return std::nullopt;
    return head.sliced(start, close - start).toLongLong();
}

// The text without its trailing white space and the given words there, in any order and repeated.
QStringView withoutTrailingWords(QStringView text, const QStringList& words)
{
    while (true) {
        qsizetype end = text.size();
        while (end > 0 && IsAnswerSpace(text[end - 1]))
            --end;
        text = text.first(end);
        const auto word = std::find_if(words.cbegin(), words.cend(), [text](const QString& w) { return text.endsWith(w); });
        if (word == words.cend())
            return text;
        text.chop(word->size());
    }
}

bool leftOpen(QStringView text, bool tags)
{
    return tags ? WalkTags(text, [](QStringView) {}) : WalkFields(text, [](QStringView) {});
}

// An answer without records: a list when its head is whole, carries the counter it must, and counts
// none.
AnswerFault headOnlyFault(QStringView head, const ListShape& shape, const QStringList& words)
{
    const auto count = countIn(head, shape.counter);
    if (!shape.counter.isEmpty() && !shape.counterOptional && !count)
        return AnswerFault::NotAList;
    if (leftOpen(head, false))
        return AnswerFault::CutInField;
    if (!EndsClosed(head, false, QString(), words))
        return AnswerFault::OpenEnd;
    return count.value_or(0) > 0 ? AnswerFault::CountedNoRecord : AnswerFault::None;
}

// The markers of a field as the shape writes it.
QString openMarker(QStringView name, bool tags)
{
    return tags ? u'<' + name.toString() + u'>' : name.toString() + u'[';
}

QString closeMarker(QStringView name, bool tags)
{
    return tags ? QStringLiteral("</") + name.toString() + u'>' : u']' + name.toString();
}

// Closing tags and white space only.
bool onlyClosingTags(QStringView text)
{
    qsizetype at = 0;
    while (true) {
        while (at < text.size() && IsAnswerSpace(text[at]))
            ++at;
        if (at == text.size())
            return true;
        if (!text.sliced(at).startsWith(u"</"))
            return false;
        qsizetype end = at + 2;
        while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_'))
            ++end;
        if (end == at + 2 || end == text.size() || text[end] != u'>')
            return false;
        at = end + 1;
    }
}

// Whether what follows a record's closer ends closed: nothing but white space, the given words,
// closing tags and whole fields.
bool restClosed(QStringView rest, bool tags, const QStringList& words)
{
    const QStringView text = withoutTrailingWords(rest, words);
    bool field = false;
    const auto note = [&field](QStringView) { field = true; };
    const bool open = tags ? WalkTags(text, note) : WalkFields(text, note);
    return onlyClosingTags(text) || (!open && field && EndsClosed(text, tags));
}

// The records of a list answer: the segments after each place of the separator (or from it, when it
// opens the record's first field), each up to the next one or the end.
class ListRecords
{
public:
    ListRecords(QStringView text, const ListShape& shape)
        : m_text(text), m_skip(shape.separatorOpens ? 0 : shape.separator.size()),
          m_places(MarkerPlaces(text, shape.separator))
    {
    }

    qsizetype count() const { return m_places.size(); }
    QStringView head() const { return m_text.first(m_places.constFirst()); }
    QStringView at(qsizetype index) const
    {
        const qsizetype start = m_places[index] + m_skip;
        const qsizetype end = index + 1 < count() ? m_places[index + 1] : m_text.size();
        return m_text.sliced(start, end - start);
    }

private:
    QStringView m_text;
    qsizetype m_skip;
    QList<qsizetype> m_places;
};

// A record's fault of its own: its key not the whole number it must be, a demanded field missing,
// a field left open. The last record also ends closed (or with its closer).
AnswerFault recordFault(QStringView record, const ListShape& shape, bool last, const QStringList& words)
{
    if (!shape.key.isEmpty() && shape.wholeKey) {
        const auto key = GetFieldView(record, openMarker(shape.key, shape.tags), closeMarker(shape.key, shape.tags));
        if (!key || !isWhole(*key))
            return AnswerFault::KeyUnreadable;
    }
    if (!shape.closer.isEmpty()) {
        const qsizetype end = record.indexOf(shape.closer);
        if (end < 0)
            return last ? AnswerFault::CutInField : AnswerFault::None;
        if (last && !restClosed(record.sliced(end + shape.closer.size()), shape.tags, words))
            return AnswerFault::OpenEnd;
        record = record.first(end);
    } else if (last && !EndsClosed(record, shape.tags, QString(), words)) {
        return leftOpen(record, shape.tags) ? AnswerFault::CutInField : AnswerFault::OpenEnd;
    }
    if (!shape.key.isEmpty() && leftOpen(record, shape.tags))
        return AnswerFault::CutInField;
    for (const QString& name : shape.demanded)
        if (!GetFieldView(record, openMarker(name, shape.tags), closeMarker(name, shape.tags)))
            return AnswerFault::FieldMissing;
    return AnswerFault::None;
}

AnswerFault recordsFault(const ListRecords& records, const ListShape& shape, const QStringList& words)
{
    if (leftOpen(records.head(), false))
        return AnswerFault::CutInField;
    for (qsizetype index = 0; index < records.count(); ++index)
        if (const AnswerFault fault = recordFault(records.at(index), shape, index + 1 == records.count(), words);
            fault != AnswerFault::None)
            return fault;
    return AnswerFault::None;
}

} // namespace

bool IsAnswerSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0x00A0) || c == QChar(0xFEFF);
}

bool IsBlankAnswer(QStringView answer)
{
    return std::all_of(answer.begin(), answer.end(), IsAnswerSpace);
}

bool EndsClosed(QStringView text, bool tags, const QString& closer, const QStringList& words)
{
    text = withoutTrailingWords(text, words);
    if (!closer.isEmpty() && text.endsWith(closer))
        return true;
    qsizetype lastEnd = -1;
    const auto note = [&lastEnd](QStringView, qsizetype at) { lastEnd = at; };
    if (tags ? WalkTags(text, note) : WalkFields(text, note))
        return false;
    return lastEnd < 0 || onlyClosingTags(text.sliced(lastEnd));
}

ListShape KeyOpenedList(const QString& key)
{
    ListShape shape;
    shape.separator = key + u'[';
    shape.separatorOpens = true;
    shape.key = key;
    shape.wholeKey = false;
    return shape;
}

ListShape ParallelList(const QString& countField)
{
    ListShape shape = KeyOpenedList(countField);
    shape.parallel = true;
    return shape;
}

AnswerFault TransferFault(const QString& answer, HttpOutcome outcome)
{
    if (outcome == HttpOutcome::TimedOut)
        return AnswerFault::TimedOut;
    if (outcome == HttpOutcome::Failed)
        return answer.isEmpty() ? AnswerFault::NoAnswer : AnswerFault::CutInTransfer;
    return AnswerFault::None;
}

AnswerFault ListFaultOf(const QString& answer, HttpOutcome outcome, const ListShape& shape, const QStringList& words)
{
    if (const AnswerFault fault = TransferFault(answer, outcome); fault != AnswerFault::None)
        return fault;
    if (answer.isEmpty())
        return AnswerFault::Empty;
    if (!shape.head.isEmpty() && !answer.contains(shape.head))
        return AnswerFault::NotAList;
    const ListRecords records(answer, shape);
    if (records.count() == 0)
        return headOnlyFault(answer, shape, words);
    if (!shape.counter.isEmpty() && !shape.counterOptional && !countIn(records.head(), shape.counter))
        return AnswerFault::NotAList;
    return recordsFault(records, shape, words);
}

std::optional<qlonglong> ListCount(const QString& answer, const ListShape& shape)
{
    const qsizetype first = answer.indexOf(shape.separator);
    return countIn(first < 0 ? QStringView(answer) : QStringView(answer).first(first), shape.counter);
}
