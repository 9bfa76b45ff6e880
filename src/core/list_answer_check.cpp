#include "core/list_answer_check.h"

#include "core/answer_grammar.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isWhole(QStringView text)
{
    return !text.isEmpty() && text.size() <= 18
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Walks the fields "name[value]name" of a text in order, from one field's end to the next opening
// marker, and hands the name of every whole field to the visitor. True when the text ends inside a
// field: "name[" without its "]name".
template <typename Visitor>
bool walkFields(QStringView text, Visitor visit)
{
    qsizetype at = 0;
    for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', at)) {
        qsizetype start = open;
        while (start > at && isNameCharacter(text[start - 1]))
            --start;
        if (start == open) {
            at = open + 1;
            continue;
        }
        const QStringView name = text.sliced(start, open - start);
        qsizetype closed = text.indexOf(name, open + 1);
        while (closed >= 0 && text[closed - 1] != u']')
            closed = text.indexOf(name, closed + 1);
        if (closed < 0)
            return true;
        visit(name);
        at = closed + name.size();
    }
    return false;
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
ListFault headOnlyFault(QStringView head, const ListShape& shape)
{
    int fields = 0;
    const bool cut = walkFields(head, [&fields](QStringView) { ++fields; });
    const auto count = countIn(head, shape.counter);
    if (shape.counter.isEmpty() ? fields == 0 : !count)
        return ListFault::NotAList;
    if (cut)
        return ListFault::CutInField;
    return count.value_or(0) > 0 ? ListFault::CountedNoRecord : ListFault::None;
}

// The field names that every record read so far carries, found in one pass over each record.
// Records mostly carry the same fields in the same order: a name at the place it had in the record
// before is known without a look-up.
class CommonFields
{
public:
    void add(QStringView record)
    {
        ++m_records;
        m_next.clear();
        walkFields(record, [this](QStringView name) {
            const qsizetype index = indexOf(name, m_next.size());
            m_next.push_back(index);
            Name& entry = m_names[index];
            if (entry.lastRecord != m_records) {
                entry.lastRecord = m_records;
                ++entry.records;
            }
        });
        m_order.swap(m_next);
    }

    // The last record, which is not added: cut inside a field, short of a name that every record
    // before it carries, or whole.
    ListFault judgeLast(QStringView record)
    {
        const qsizetype mark = m_records + 1;
        qsizetype carried = 0;
        const bool cut = walkFields(record, [&](QStringView name) {
            const auto found = m_index.constFind(name);
            if (found == m_index.cend())
                return;
            Name& entry = m_names[*found];
            if (entry.records == m_records && entry.lastRecord != mark) {
                entry.lastRecord = mark;
                ++carried;
            }
        });
        if (cut)
            return ListFault::CutInField;
        const auto common = std::count_if(m_names.cbegin(), m_names.cend(),
                                          [this](const Name& entry) { return entry.records == m_records; });
        return carried < common ? ListFault::LastRecordShort : ListFault::None;
    }

private:
    struct Name
    {
        QStringView name;
        qsizetype records = 0;     // in how many records the name stands
        qsizetype lastRecord = 0;  // the last record counted, from 1
    };

    // The name's entry: the one at its place in the record before, or found or made by name.
    qsizetype indexOf(QStringView name, qsizetype place)
    {
        if (place < qsizetype(m_order.size()) && m_names[m_order[place]].name == name)
            return m_order[place];
        const auto found = m_index.constFind(name);
        if (found != m_index.cend())
            return *found;
        m_names.append({name});
        m_index.insert(name, m_names.size() - 1);
        return m_names.size() - 1;
    }

    QList<Name> m_names;
    QHash<QStringView, qsizetype> m_index;
    std::vector<qsizetype> m_order;  // the entries of the record before, in its order
    std::vector<qsizetype> m_next;
    qsizetype m_records = 0;
};

// The records that follow the first separator, at position first: every key readable, the last one
// neither cut inside a field nor short of the fields every record before it carries.
ListFault recordsFault(QStringView text, qsizetype first, const ListShape& shape)
{
    const QString keyOpen = shape.key + u'[';
    const QString keyClose = u']' + shape.key;
    CommonFields common;
    for (qsizetype at = first;;) {
        const qsizetype start = at + shape.separator.size();
        const qsizetype next = text.indexOf(shape.separator, start);
        const QStringView record = next < 0 ? text.sliced(start) : text.sliced(start, next - start);
        const auto key = GetFieldView(record, keyOpen, keyClose);
        if (!key || key->isEmpty() || (shape.wholeKey && !isWhole(*key)))
            return ListFault::KeyUnreadable;
        if (next < 0)
            return common.judgeLast(record);
        common.add(record);
        at = next;
    }
}

} // namespace

ListFault ListFaultOf(const QString& answer, HttpOutcome outcome, const ListShape& shape)
{
    if (outcome == HttpOutcome::TimedOut)
        return ListFault::TimedOut;
    if (outcome == HttpOutcome::Failed)
        return answer.isEmpty() ? ListFault::NoAnswer : ListFault::CutInTransfer;
    if (answer.isEmpty())
        return ListFault::Empty;
    const qsizetype first = answer.indexOf(shape.separator);
    if (first < 0)
        return headOnlyFault(answer, shape);
    if (!shape.counter.isEmpty() && !countIn(QStringView(answer).first(first), shape.counter))
        return ListFault::NotAList;
    return recordsFault(answer, first, shape);
}

std::optional<qlonglong> ListCount(const QString& answer, const ListShape& shape)
{
    const qsizetype first = answer.indexOf(shape.separator);
    return countIn(first < 0 ? QStringView(answer) : QStringView(answer).first(first), shape.counter);
}
