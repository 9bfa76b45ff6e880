#include "core/answer_walk.h"

#include "core/answer_grammar.h"
#include "core/parts_in_parallel.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <future>

namespace {

// The marks where a record may start: every place of the separator, or of the key's opening marker.
std::vector<qsizetype> recordMarks(QStringView text, bool tags, const WalkGrammar& grammar)
{
    QString mark = grammar.separator;
    if (mark.isEmpty() && !grammar.key.isEmpty())
        mark = tags ? u'<' + grammar.key + u'>' : grammar.key + u'[';
    if (mark.isEmpty())
        return {};
    const QList<qsizetype> places = MarkerPlaces(text, mark);
    return std::vector<qsizetype>(places.cbegin(), places.cend());
}

} // namespace

struct AnswerWalk::Part {
    std::vector<Field> fields;
    std::vector<qsizetype> separators;   // the separator's places outside the values
    std::vector<qsizetype> recordFields; // the index in the part of the first field of each one's record
    std::vector<qsizetype> leftOpen;
    WalkEnd end;
};

AnswerWalk::AnswerWalk(QStringView text, bool tags, const WalkGrammar& grammar)
    : m_text(text), m_tags(tags), m_grammar(grammar)
{
    const std::vector<qsizetype> marks = recordMarks(text, tags, grammar);
    const int parts = PartsWorthThreads(text.size());
    if (!walkInParts(marks, parts) && parts > 1)
        walkInParts(marks, 1);
    placeRecords();
}

AnswerWalk::AnswerWalk(const QString& text, bool tags, const WalkGrammar& grammar)
    : AnswerWalk(QStringView(text), tags, grammar)
{
    m_kept = text;
    m_text = m_kept;
}

AnswerWalk::AnswerWalk(QStringView text, bool tags, const WalkGrammar& grammar, int parts)
    : m_text(text), m_tags(tags), m_grammar(grammar)
{
    m_joined = walkInParts(recordMarks(text, tags, grammar), parts);
    placeRecords();
}

void AnswerWalk::placeRecords()
{
    if (!m_grammar.separator.isEmpty() || m_grammar.key.isEmpty())
        return;
    qsizetype index = 0;
    for (const std::vector<Field>& part : m_fields.m_parts) {
        for (const Field& field : part) {
            if (name(field) == m_grammar.key) {
                m_records.push_back(field.nameStart() - (m_tags ? 1 : 0));
                m_recordFields.push_back(index);
            }
            ++index;
        }
    }
}

AnswerWalk::Part AnswerWalk::walkPart(qsizetype from, qsizetype to, const std::vector<qsizetype>& marks) const
{
    Part part;
    // As many fields as can stand in the part at most, their room taken once: a long list's fields
    // are not copied as they grow, and the room no field takes is never touched.
    const qsizetype shortestField = m_tags ? 7 : 4;   // "<a></a>", "a[]a"
    part.fields.reserve(std::size_t((to - from) / shortestField + 1));
    auto next = std::lower_bound(marks.cbegin(), marks.cend(), from);
    const auto beyond = std::lower_bound(next, marks.cend(), to);
    const bool separated = !m_grammar.separator.isEmpty();
    const auto field = [&](const WalkedField& walked) {
        const qsizetype closeSize = walked.end - walked.valueEnd;
        part.fields.push_back(Field{quint32(walked.valueStart), quint32(walked.valueEnd), quint16(walked.name.size()),
                                    quint16(closeSize)});
        // A separator before this field's value starts a record whose first field this is.
        for (; separated && next != beyond && *next < walked.valueEnd; ++next) {
            if (*next < walked.valueStart) {
                part.separators.push_back(*next);
                part.recordFields.push_back(qsizetype(part.fields.size()) - 1);
            }
        }
    };
    part.end = WalkIn(m_text, from, to, field, true, m_tags, m_grammar, &part.leftOpen);
    for (; separated && next != beyond; ++next) {
        part.separators.push_back(*next);
        part.recordFields.push_back(qsizetype(part.fields.size()));
    }
    return part;
}

bool AnswerWalk::walkInParts(const std::vector<qsizetype>& marks, int parts)
{
    std::vector<qsizetype> cuts{0};
    for (int k = 1; k < parts && !marks.empty(); ++k) {
        const qsizetype even = m_text.size() * k / parts;
        auto mark = std::lower_bound(marks.cbegin(), marks.cend(), std::max(even, cuts.back() + 1));
        while (mark != marks.cend() && !WalkGoesOnAt(m_text, *mark))
            ++mark;
        if (mark == marks.cend())
            break;
        cuts.push_back(*mark);
    }
    cuts.push_back(m_text.size());
    std::vector<Part> walked = InParts(qsizetype(cuts.size() - 1), int(cuts.size() - 1), [&](qsizetype first, qsizetype) {
        return walkPart(cuts[std::size_t(first)], cuts[std::size_t(first) + 1], marks);
    });
    // A field that closes past its part's end holds the next part's start in its value: the next part's
    // walk then did not go on as the whole walk does.
    for (std::size_t k = 0; k + 1 < walked.size(); ++k) {
        if (walked[k].end.at > cuts[k + 1])
            return false;
    }
    m_fields = Fields();
    m_records.clear();
    m_recordFields.clear();
    m_leftOpen.clear();
    for (Part& part : walked) {
        const qsizetype before = m_fields.size();
        for (const qsizetype first : part.recordFields)
            m_recordFields.push_back(before + first);
        m_fields.m_starts.push_back(before + qsizetype(part.fields.size()));
        m_fields.m_parts.push_back(std::move(part.fields));
        m_records.insert(m_records.end(), part.separators.cbegin(), part.separators.cend());
        m_leftOpen.insert(m_leftOpen.end(), part.leftOpen.cbegin(), part.leftOpen.cend());
    }
    return true;
}

qsizetype AnswerWalk::firstFieldOf(qsizetype record) const
{
    return record < qsizetype(m_recordFields.size()) ? m_recordFields[std::size_t(record)] : qsizetype(m_fields.size());
}

bool AnswerWalk::Fields::operator==(const Fields& other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype k = 0; k < size(); ++k) {
        if (!((*this)[k] == other[k]))
            return false;
    }
    return true;
}

bool AnswerWalk::outside(qsizetype place) const
{
    const qsizetype after = m_fields.partitionPoint([place](const Field& field) { return qsizetype(field.valueStart) <= place; });
    return after == 0 || place >= qsizetype(m_fields[after - 1].valueEnd);
}

std::vector<qsizetype> AnswerWalk::outsideOf(const std::vector<qsizetype>& places) const
{
    std::vector<qsizetype> outside;
    qsizetype field = 0;
    const qsizetype count = m_fields.size();
    for (const qsizetype place : places) {
        while (field < count && qsizetype(m_fields[field].valueEnd) <= place)
            ++field;
        if (field == count || place < qsizetype(m_fields[field].valueStart))
            outside.push_back(place);
    }
    return outside;
}

namespace {

struct KeptWalk {
    QString text;
    bool tags = false;
    WalkGrammar grammar;
    std::shared_future<std::shared_ptr<const AnswerWalk>> walk;
};

// The walks of long answers made last, newest first. Made once and never destroyed: nothing at the process's exit
// touches it.
struct KeptWalks {
    static constexpr std::size_t kKept = 2;
    QMutex mutex;
    std::vector<KeptWalk> kept;
};

KeptWalks& keptWalks()
{
    static KeptWalks* walks = new KeptWalks;
    return *walks;
}

} // namespace

std::shared_ptr<const AnswerWalk> SharedAnswerWalk(const QString& text, bool tags, const WalkGrammar& grammar)
{
    // A short answer is walked again sooner than looked up.
    constexpr qsizetype kKeptFrom = 1 << 16;
    if (text.size() < kKeptFrom)
        return std::make_shared<const AnswerWalk>(text, tags, grammar);
    KeptWalks& walks = keptWalks();
    std::promise<std::shared_ptr<const AnswerWalk>> made;
    {
        QMutexLocker lock(&walks.mutex);
        for (auto kept = walks.kept.begin(); kept != walks.kept.end(); ++kept) {
            if (kept->text.constData() == text.constData() && kept->text.size() == text.size() && kept->tags == tags
                && kept->grammar == grammar) {
                const auto walk = kept->walk;
                std::rotate(walks.kept.begin(), kept, kept + 1);
                lock.unlock();
                return walk.get();
            }
        }
        walks.kept.insert(walks.kept.begin(), KeptWalk{text, tags, grammar, made.get_future().share()});
        if (walks.kept.size() > KeptWalks::kKept)
            walks.kept.pop_back();
    }
    auto walk = std::make_shared<const AnswerWalk>(text, tags, grammar);
    made.set_value(walk);
    return walk;
}
