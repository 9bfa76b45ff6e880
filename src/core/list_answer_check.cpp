#include "core/list_answer_check.h"

#include "core/answer_grammar.h"
#include "core/answer_walk.h"
#include "core/reading/answer_reading.h"
#include "core/reading/field_marks.h"
#include "core/parts_in_parallel.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

bool isWhole(QStringView text)
{
    return !text.isEmpty() && text.size() <= 18
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The markers of a field as the shape writes it.
QString openMarker(QStringView name, bool tags)
{
    return tags ? u'<' + name.toString() + u'>' : name.toString() + u'[';
}

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// A word that ends inside a tag or a separator: "<", "</menu", "<menubr". (A cut inside a closing
// marker "]name" leaves its field open.)
bool isCutTag(QStringView word)
{
    const qsizetype at = word.lastIndexOf(u'<');
    if (at < 0)
        return false;
    QStringView piece = word.sliced(at + 1);
    if (piece.startsWith(u'/'))
        piece = piece.sliced(1);
    return std::all_of(piece.begin(), piece.end(), isNameCharacter);
}

// The shape's own markers: its separator and closer, and its counter's, key's and fields'.
QStringList shapeMarkers(const ListShape& shape)
{
    QStringList markers{shape.separator, shape.closer};
    QStringList names = shape.demanded;
    names << shape.counter << shape.key;
    for (const QString& name : names) {
        if (!name.isEmpty())
            markers << openMarker(name, shape.tags) << openMarker(name, false);
    }
    return markers;
}

// An answer without records, read whole as its head: left open or cut in a marker, or doubtful when
// it lacks the counter it must carry or counts records.
AnswerFault headOnlyFault(const AnswerReading& head, const ListShape& shape, const QStringList& markers)
{
    if (!head.whole())
        return AnswerFault::CutInField;
    if (EndsInMarkerPiece(head, markers))
        return AnswerFault::OpenEnd;
    const auto count = head.count();
    if (!shape.counter.isEmpty() && !shape.counterOptional && !count)
        return AnswerFault::NotAList;
    return count.value_or(0) > 0 ? AnswerFault::CountedNoRecord : AnswerFault::None;
}

// The records of a list answer as the one walk of the answer finds them: the segments after each
// place of the separator (or from it, when it opens the record's first field), each up to the next
// one or the end, with the fields the walk found in each.
class ListRecords
{
public:
    ListRecords(const QString& text, std::shared_ptr<const AnswerReading> reading, const ListShape& shape)
        : m_text(text), m_skip(shape.separatorOpens ? 0 : shape.separator.size()), m_grammar(ListGrammar(shape)),
          m_walk(std::move(reading))
    {
    }

    const WalkGrammar& grammar() const { return m_grammar; }
    qsizetype count() const { return qsizetype(m_walk->recordPlaces().size()); }
    QStringView text() const { return m_text; }
    const AnswerWalk& walk() const { return *m_walk; }
    qsizetype start(qsizetype index) const { return m_walk->recordPlaces()[std::size_t(index)] + m_skip; }
    qsizetype end(qsizetype index) const
    {
        return index + 1 < count() ? m_walk->recordPlaces()[std::size_t(index) + 1] : m_text.size();
    }
    QStringView at(qsizetype index) const { return text().sliced(start(index), end(index) - start(index)); }
    // The value of the record's field of that name, where the walk found it whole.
    std::optional<QStringView> value(qsizetype index, QStringView name) const
    {
        for (qsizetype k = m_walk->firstFieldOf(index); k < m_walk->firstFieldOf(index + 1); ++k) {
            const AnswerWalk::Field& field = m_walk->fields()[k];
            if (field_marks::sameText(m_walk->name(field), name))
                return m_walk->value(field);
        }
        return std::nullopt;
    }
    // Whether a field of the record was left open from..to of the text.
    bool leftOpenIn(qsizetype from, qsizetype to) const
    {
        const std::vector<qsizetype>& open = m_walk->leftOpenPlaces();
        const auto first = std::lower_bound(open.cbegin(), open.cend(), from);
        return first != open.cend() && *first < to;
    }
    // The last place of the marker outside the values from..to of the text, or -1.
    qsizetype lastOutside(const QString& marker, qsizetype from, qsizetype to) const
    {
        const QStringView part = text().first(to);
        for (qsizetype at = part.lastIndexOf(marker); at >= from; at = at == 0 ? -1 : part.first(at).lastIndexOf(marker)) {
            if (m_walk->outside(at))
                return at;
        }
        return -1;
    }

private:
    QString m_text;
    qsizetype m_skip;
    WalkGrammar m_grammar;
    std::shared_ptr<const AnswerWalk> m_walk;
};

// A record's evident fault: a field left open, a cut inside a marker at the answer's end (the fields
// of the last records are the markers it may be a piece of), a last record without its closer.
AnswerFault recordCut(const ListRecords& records, qsizetype index, const ListShape& shape, const QStringList& markers)
{
    const bool last = index + 1 == records.count();
    qsizetype end = records.end(index);
    if (!shape.closer.isEmpty()) {
        const qsizetype closer = records.lastOutside(shape.closer, records.start(index), end);
        if (closer < 0)
            return last ? AnswerFault::CutInField : AnswerFault::None;
        if (last) {
            const qsizetype restStart = closer + shape.closer.size();
            if (records.leftOpenIn(restStart, end))
                return AnswerFault::CutInField;
            if (EndsInMarkerPiece(AnswerReading(records.text().sliced(restStart), shape.tags, records.grammar()), markers))
                return AnswerFault::OpenEnd;
        }
        end = closer;
    } else if (last && records.leftOpenIn(records.start(index), end)) {
        return AnswerFault::CutInField;
    } else if (last) {
        if (EndsInMarkerPiece(records.walk(), markers))
            return AnswerFault::OpenEnd;
    }
    if (!shape.key.isEmpty() && records.leftOpenIn(records.start(index), end))
        return AnswerFault::CutInField;
    return AnswerFault::None;
}

// A record's doubt: its key not the whole number it must be, a demanded field missing.
AnswerFault recordDoubt(const ListRecords& records, qsizetype index, const ListShape& shape)
{
    if (!shape.key.isEmpty() && shape.wholeKey) {
        const auto key = records.value(index, shape.key);
        if (!key || !isWhole(*key))
            return AnswerFault::KeyUnreadable;
    }
    for (const QString& name : shape.demanded)
        if (!records.value(index, name))
            return AnswerFault::FieldMissing;
    return AnswerFault::None;
}

// The fault of the first record in order that has one (faultAt gives a record's by its index). A
// long list is looked through in parts on threads of their own.
template <typename FaultAt>
AnswerFault firstFault(const ListRecords& records, const FaultAt& faultAt)
{
    const auto parts = InParts(records.count(), PartsWorthThreads(records.text().size()), [&](qsizetype from, qsizetype to) {
        for (qsizetype index = from; index < to; ++index)
            if (const AnswerFault fault = faultAt(index); fault != AnswerFault::None)
                return fault;
        return AnswerFault::None;
    });
    const auto found = std::find_if(parts.cbegin(), parts.cend(), [](AnswerFault fault) { return fault != AnswerFault::None; });
    return found == parts.cend() ? AnswerFault::None : *found;
}

// The form a separator at `at` stands in: the characters on both sides of it.
std::pair<QChar, QChar> separatorForm(QStringView text, qsizetype at, qsizetype size)
{
    return {at > 0 ? text[at - 1] : QChar(), at + size < text.size() ? text[at + size] : QChar()};
}

// How many of the separators at `carried` stand in the backend's form: as those outside the values
// stand. A guest's text may hold separators of its own, written otherwise ("창가<menubrrs>").
qsizetype separatorsInForm(QStringView text, const std::vector<qsizetype>& carried, const std::vector<qsizetype>& outside,
                           qsizetype size)
{
    QSet<std::pair<QChar, QChar>> forms;
    for (const qsizetype at : outside)
        forms.insert(separatorForm(text, at, size));
    return std::count_if(carried.cbegin(), carried.cend(), [&](qsizetype at) { return forms.contains(separatorForm(text, at, size)); });
}

// The separators the list carries (those outside its notices), in parts of the text at once, each part
// finding those that start within it: each separator is given to keep(part, place, outside), outside
// telling whether it stands outside the values; the parts in their order. Nothing is kept of a
// separator that a part does not keep itself.
template <typename Part, typename Keep>
std::vector<Part> inSeparatorParts(const ListRecords& records, QStringView separator, const Keep& keep)
{
    const QStringView text = records.text();
    const AnswerWalk& walk = records.walk();
    const std::vector<AnswerReading::Span>& notices = walk.notices();
    return InParts(text.size(), PartsWorthThreads(text.size()), [&](qsizetype from, qsizetype to) {
        const QStringView searched = text.first(std::min(text.size(), to + separator.size() - 1));
        auto notice = std::lower_bound(notices.cbegin(), notices.cend(), from,
                                       [](const AnswerReading::Span& span, qsizetype at) { return span.end <= at; });
        Part part{};
        for (qsizetype at = searched.indexOf(separator, from); at >= 0; at = searched.indexOf(separator, at + 1)) {
            while (notice != notices.cend() && notice->end <= at)
                ++notice;
            if (notice == notices.cend() || at < notice->start)
                keep(part, at, walk.outside(at));
        }
        return part;
    });
}

// Whether the reading leaves out records the answer carries: more of the list's separators stand
// outside the values than records are read, or the head counts more records than are read and the
// answer carries a separator in the backend's form for each (separatorsInForm). Separators in the
// notices are none. Only the separators outside the values are counted, unless the head counts more
// records than are read: their places are then kept for their forms.
bool recordsUnread(const ListRecords& records, const ListShape& shape)
{
    if (shape.separatorOpens || shape.parallel || shape.separator.isEmpty())
        return false;
    const qsizetype read = records.count();
    const auto outsideCounted = inSeparatorParts<qsizetype>(records, shape.separator, [](qsizetype& outside, qsizetype, bool out) {
        outside += out ? 1 : 0;
    });
    if (std::accumulate(outsideCounted.cbegin(), outsideCounted.cend(), qsizetype(0)) > read)
        return true;
    const auto count = records.walk().count();
    if (!count || *count <= read)
        return false;
    struct Places {
        std::vector<qsizetype> carried;
        std::vector<qsizetype> outside;
    };
    std::vector<qsizetype> carried;
    std::vector<qsizetype> outside;
    for (const Places& part : inSeparatorParts<Places>(records, shape.separator, [](Places& places, qsizetype at, bool out) {
             places.carried.push_back(at);
             if (out)
                 places.outside.push_back(at);
         })) {
        carried.insert(carried.end(), part.carried.cbegin(), part.carried.cend());
        outside.insert(outside.end(), part.outside.cbegin(), part.outside.cend());
    }
    return separatorsInForm(records.text(), carried, outside, shape.separator.size()) >= *count;
}

// The records' evident faults, every record's, before the first doubt.
AnswerFault recordsFault(const ListRecords& records, const ListShape& shape, const QStringList& markers)
{
    if (!records.walk().whole())
        return AnswerFault::CutInField;
    const AnswerFault cut = firstFault(records, [&](qsizetype index) { return recordCut(records, index, shape, markers); });
    if (cut != AnswerFault::None)
        return cut;
    if (recordsUnread(records, shape))
        return AnswerFault::RecordsUnread;
    if (!shape.head.isEmpty() && !records.text().contains(shape.head))
        return AnswerFault::NotAList;
    if (!shape.counter.isEmpty() && !shape.counterOptional && !records.walk().count())
        return AnswerFault::NotAList;
    return firstFault(records, [&](qsizetype index) { return recordDoubt(records, index, shape); });
}

} // namespace

bool IsEvidentFault(AnswerFault fault)
{
    switch (fault) {
    case AnswerFault::TimedOut:
    case AnswerFault::NoAnswer:
    case AnswerFault::CutInTransfer:
    case AnswerFault::Status:
    case AnswerFault::ErrorPage:
    case AnswerFault::CutInField:
    case AnswerFault::OpenEnd:
    case AnswerFault::RecordsUnread:
        return true;
    default:
        return false;
    }
}

bool IsAnswerSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0x00A0) || c == QChar(0xFEFF);
}

bool IsBlankAnswer(QStringView answer)
{
    return std::all_of(answer.begin(), answer.end(), IsAnswerSpace);
}

bool EndsInMarkerPiece(const AnswerReading& reading, const QStringList& markers)
{
    const QStringView text = reading.text();
    const LargeVector<AnswerReading::Field>& fields = reading.fields();
    QStringView tail = text.sliced(fields.empty() ? 0 : fields.back().end());
    while (!tail.isEmpty() && IsAnswerSpace(tail.last()))
        tail.chop(1);
    qsizetype start = tail.size();
    while (start > 0 && !IsAnswerSpace(tail[start - 1]))
        --start;
    const QStringView word = tail.sliced(start);
    if (word.isEmpty())
        return false;
    if (isCutTag(word))
        return true;
    const auto cutIn = [word](QStringView marker) { return marker.size() > word.size() && marker.startsWith(word); };
    if (std::any_of(markers.cbegin(), markers.cend(), cutIn))
        return true;
    // The fields of the last records are the markers it may be a piece of.
    const std::size_t from = fields.size() > 64 ? fields.size() - 64 : 0;
    return std::any_of(fields.cbegin() + qsizetype(from), fields.cend(), [&](const AnswerReading::Field& field) {
        return cutIn(openMarker(reading.name(field), reading.tags()));
    });
}

bool FieldsAreTags(const ListShape& shape)
{
    return shape.tags || !shape.tagged.isEmpty();
}

WalkGrammar ListGrammar(const ListShape& shape)
{
    WalkGrammar grammar;
    if (shape.parallel)
        return grammar;
    grammar.oddClosers = shape.oddClosers;
    grammar.tagNames = shape.tagged;
    grammar.closer = shape.closer;
    grammar.counter = shape.counter;
    grammar.order = shape.fields;
    grammar.written = shape.written;
    grammar.key = shape.key;
    if (shape.separatorOpens)
        grammar.key = QStringView(shape.separator).trimmed().chopped(1).toString();
    else
        grammar.separator = shape.separator;
    return grammar;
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

AnswerFault ListFaultOf(const QString& answer, HttpOutcome outcome, const ListShape& shape, const QStringList& markers)
{
    if (const AnswerFault fault = TransferFault(answer, outcome); fault != AnswerFault::None)
        return fault;
    return ListFaultOf(answer, SharedAnswerWalk(answer, FieldsAreTags(shape), ListGrammar(shape)), shape, markers);
}

AnswerFault ListFaultOf(const QString& answer, const std::shared_ptr<const AnswerReading>& reading, const ListShape& shape,
                        const QStringList& markers)
{
    if (answer.isEmpty())
        return AnswerFault::Empty;
    const QStringList known = markers + shapeMarkers(shape);
    const ListRecords records(answer, reading, shape);
    if (records.count() == 0) {
        const AnswerFault fault = headOnlyFault(*reading, shape, known);
        if (IsEvidentFault(fault))
            return fault;
        if (recordsUnread(records, shape))
            return AnswerFault::RecordsUnread;
        return shape.head.isEmpty() || answer.contains(shape.head) ? fault : AnswerFault::NotAList;
    }
    return recordsFault(records, shape, known);
}
