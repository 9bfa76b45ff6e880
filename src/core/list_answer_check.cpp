#include "core/list_answer_check.h"

#include "core/answer_grammar.h"
#include "core/field_walk.h"

#include <algorithm>
#include <vector>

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

// An answer without records: a list when its head is one, without a cut field and counting none.
AnswerFault headOnlyFault(QStringView head, const ListShape& shape)
{
    int fields = 0;
    const bool cut = WalkFields(head, [&fields](QStringView) { ++fields; });
    const auto count = countIn(head, shape.counter);
    if (shape.counter.isEmpty() ? fields == 0 : !count)
        return AnswerFault::NotAList;
    if (cut)
        return AnswerFault::CutInField;
    if (!EndsClosed(head, false))
        return AnswerFault::OpenEnd;
    return count.value_or(0) > 0 ? AnswerFault::CountedNoRecord : AnswerFault::None;
}

bool contains(const std::vector<QStringView>& names, QStringView name)
{
    return std::find(names.cbegin(), names.cend(), name) != names.cend();
}

// The names of a record's whole fields, each once, in their order; false when the record ends
// inside a field.

bool fieldNames(QStringView record, std::vector<QStringView>& names, bool tags)
{
    const auto add = [&names](QStringView name) {
        if (!contains(names, name))
            names.push_back(name);
    };
    return !(tags ? WalkTags(record, add) : WalkFields(record, add));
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

// The last record: cut inside a field, cut between two fields, or whole. A cut leaves it short of a
// trailing run of the fields that every record before it carries, in the order the first record
// carries them; a field it lacks with one of those still after it was left out, not cut off. So the
// first record's last field that every record before the last one carries decides. A last record
// that carries every field of the first is whole, and the records between are not read. Whatever the
// records before it, the last one must carry the shape's last field.
AnswerFault lastRecordFault(const ListRecords& records, const ListShape& shape)
{
    const qsizetype last = records.count() - 1;
    std::vector<QStringView> lastNames;
    if (!fieldNames(records.at(last), lastNames, shape.tags))
        return AnswerFault::CutInField;
    if (!shape.lastField.isEmpty() && !contains(lastNames, shape.lastField))
        return AnswerFault::LastRecordShort;
    if (last == 0 && !std::all_of(shape.loneTrailing.cbegin(), shape.loneTrailing.cend(),
                                  [&lastNames](const QString& name) { return contains(lastNames, name); }))
        return AnswerFault::LastRecordShort;
    std::vector<QStringView> firstNames;
    if (last > 0)
        fieldNames(records.at(0), firstNames, shape.tags);
    if (std::all_of(firstNames.cbegin(), firstNames.cend(), [&](QStringView name) { return contains(lastNames, name); }))
        return AnswerFault::None;
    // The field's markers are made once for all the records they are sought in.
    const auto everyEarlierCarries = [&records, last, &shape](QStringView name) {
        const QString open = openMarker(name, shape.tags);
        const QString close = closeMarker(name, shape.tags);
        for (qsizetype index = 1; index < last; ++index)
            if (!GetFieldView(records.at(index), open, close))
                return false;
        return true;
    };
    for (auto name = firstNames.crbegin(); name != firstNames.crend(); ++name)
        if (everyEarlierCarries(*name))
            return contains(lastNames, *name) ? AnswerFault::None : AnswerFault::LastRecordShort;
    return AnswerFault::None;
}

// A record that ends with the shape's closer: cut when the closer is missing or a field before it is
// left open. A closed record is whole, whatever fields it leaves out; plain texts have no fields.
AnswerFault closedRecordFault(QStringView record, const ListShape& shape)
{
    const qsizetype end = record.indexOf(shape.closer);
    if (end < 0)
        return AnswerFault::CutInField;
    std::vector<QStringView> names;
    return shape.key.isEmpty() || fieldNames(record.first(end), names, shape.tags) ? AnswerFault::None : AnswerFault::CutInField;
}

// Every record's key readable, and the last record cut neither inside a field nor between two.
AnswerFault recordsFault(const ListRecords& records, const ListShape& shape)
{
    const QString keyOpen = openMarker(shape.key, shape.tags);
    const QString keyClose = closeMarker(shape.key, shape.tags);
    for (qsizetype index = 0; !shape.key.isEmpty() && index < records.count(); ++index) {
        const auto key = GetFieldView(records.at(index), keyOpen, keyClose);
        if (!key || key->isEmpty() || (shape.wholeKey && !isWhole(*key)))
            return AnswerFault::KeyUnreadable;
    }
    const QStringView last = records.at(records.count() - 1);
    if (!shape.closer.isEmpty())
        return closedRecordFault(last, shape);
    const AnswerFault fault = lastRecordFault(records, shape);
    if (fault == AnswerFault::None && !EndsClosed(last, shape.tags))
        return AnswerFault::OpenEnd;
    return fault;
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

bool EndsClosed(QStringView text, bool tags, const QString& closer)
{
    qsizetype end = text.size();
    while (end > 0 && IsAnswerSpace(text[end - 1]))
        --end;
    text = text.first(end);
    if (!closer.isEmpty() && text.endsWith(closer))
        return true;
    qsizetype lastEnd = -1;
    const auto note = [&lastEnd](QStringView, qsizetype at) { lastEnd = at; };
    if (tags ? WalkTags(text, note) : WalkFields(text, note))
        return false;
    return lastEnd < 0 || onlyClosingTags(text.sliced(lastEnd));
}

ListShape KeyOpenedList(const QString& key, const QString& lastField)
{
    ListShape shape;
    shape.separator = key + u'[';
    shape.separatorOpens = true;
    shape.key = key;
    shape.wholeKey = false;
    shape.lastField = lastField;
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

AnswerFault ListFaultOf(const QString& answer, HttpOutcome outcome, const ListShape& shape)
{
    if (const AnswerFault fault = TransferFault(answer, outcome); fault != AnswerFault::None)
        return fault;
    if (answer.isEmpty())
        return AnswerFault::Empty;
    const ListRecords records(answer, shape);
    const QStringView head = records.count() == 0 ? QStringView(answer) : records.head();
    if (!shape.head.isEmpty() && !head.contains(shape.head))
        return AnswerFault::NotAList;
    if (records.count() == 0)
        return shape.head.isEmpty() ? headOnlyFault(answer, shape) : AnswerFault::None;
    if (!shape.counter.isEmpty() && !shape.counterOptional && !countIn(records.head(), shape.counter))
        return AnswerFault::NotAList;
    return recordsFault(records, shape);
}

std::optional<qlonglong> ListCount(const QString& answer, const ListShape& shape)
{
    const qsizetype first = answer.indexOf(shape.separator);
    return countIn(first < 0 ? QStringView(answer) : QStringView(answer).first(first), shape.counter);
}
