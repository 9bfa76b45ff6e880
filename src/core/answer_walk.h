#pragma once

#include "core/field_walk.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <memory>
#include <vector>

// The one walk of an answer: its fields in order, each with its value's place, and where its records
// start. Every reader of the answer (the judgement, the records' values, the error page, the notices,
// the marks of a cut) takes its places from it: a mark counts only outside the values, and a value is
// read only at its own place in the walk, never from inside another field's value. A long answer is
// walked in parts at once, cut where a record starts; their places are the whole walk's.
class AnswerWalk
{
public:
    // A field of the walk, kept small: a long list has millions.
    struct Field {
        quint32 valueStart = 0;
        quint32 valueEnd = 0;
        quint16 nameSize = 0;
        quint16 closeSize = 0;   // the closing marker's ("]name", "</name>")

        qsizetype nameStart() const { return qsizetype(valueStart) - 1 - nameSize; }
        qsizetype end() const { return qsizetype(valueEnd) + closeSize; }
        bool operator==(const Field&) const = default;
    };

    // The walk's fields in order, kept in the parts they were found in: a long answer's millions of
    // fields are never copied to be joined.
    class Fields
    {
    public:
        qsizetype size() const { return m_starts.back(); }
        bool empty() const { return size() == 0; }
        const Field& operator[](qsizetype index) const
        {
            std::size_t part = 0;
            while (index >= m_starts[part + 1])
                ++part;
            return m_parts[part][std::size_t(index - m_starts[part])];
        }
        const Field& back() const { return (*this)[size() - 1]; }
        // The index of the first field for which below(field) is false, below being true of the
        // fields before it and false from it on.
        template <typename Below>
        qsizetype partitionPoint(const Below& below) const
        {
            for (std::size_t part = 0; part < m_parts.size(); ++part) {
                const std::vector<Field>& fields = m_parts[part];
                if (!fields.empty() && !below(fields.back()))
                    return m_starts[part] + (std::partition_point(fields.cbegin(), fields.cend(), below) - fields.cbegin());
            }
            return size();
        }
        bool operator==(const Fields& other) const;

    private:
        friend class AnswerWalk;
        std::vector<std::vector<Field>> m_parts;
        std::vector<qsizetype> m_starts{0};   // the index of each part's first field; the last: the count
    };

    // Walks the text as written in the form (tags: "<name>value</name>") under the grammar; its
    // records start at the grammar's separator or key, outside the values.
    AnswerWalk(QStringView text, bool tags, const WalkGrammar& grammar);
    // The same in at most that many parts at once (1: in order on this thread), and nothing found
    // unless the parts joined as the one walk (joined()).
    AnswerWalk(QStringView text, bool tags, const WalkGrammar& grammar, int parts);
    // A walk that keeps the text it walked.
    AnswerWalk(const QString& text, bool tags, const WalkGrammar& grammar);

    QStringView text() const { return m_text; }
    // Whether the walk in parts went on at every cut as the walk in order does.
    bool joined() const { return m_joined; }
    const Fields& fields() const { return m_fields; }
    QStringView name(const Field& field) const { return m_text.sliced(field.nameStart(), field.nameSize); }
    QStringView value(const Field& field) const { return m_text.sliced(field.valueStart, field.valueEnd - field.valueStart); }

    // Where each record starts (the separator's place, or the key field's name), in order.
    const std::vector<qsizetype>& recordPlaces() const { return m_records; }
    // The index of the first field of record k (the number of records: the end of the last).
    qsizetype firstFieldOf(qsizetype record) const;
    // Whether a field was left open: its opening marker without its closing one before the field
    // opens again in a later record (the walk went on after it, as after a word).
    bool leftOpen() const { return !m_leftOpen.empty(); }
    // The places of the opening markers left open, in order.
    const std::vector<qsizetype>& leftOpenPlaces() const { return m_leftOpen; }
    // Where the last whole field ends (0 without any).
    qsizetype lastFieldEnd() const { return m_fields.empty() ? 0 : m_fields.back().end(); }

    // Whether the place stands outside every value.
    bool outside(qsizetype place) const;
    // Of the places (in order), those outside every value.
    std::vector<qsizetype> outsideOf(const std::vector<qsizetype>& places) const;

private:
    struct Part;
    Part walkPart(qsizetype from, qsizetype to, const std::vector<qsizetype>& marks) const;
    bool walkInParts(const std::vector<qsizetype>& marks, int parts);
    void placeRecords();

    QString m_kept;
    QStringView m_text;
    bool m_tags = false;
    WalkGrammar m_grammar;
    Fields m_fields;
    std::vector<qsizetype> m_records;
    std::vector<qsizetype> m_recordFields;
    std::vector<qsizetype> m_leftOpen;
    bool m_joined = true;
};

// The walk of the text, shared: an answer read by its judgement, its rows and its day list is walked
// once. The walk holds the text while it is kept.
std::shared_ptr<const AnswerWalk> SharedAnswerWalk(const QString& text, bool tags, const WalkGrammar& grammar);
