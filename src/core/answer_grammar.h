#pragma once

#include "core/reading/answer_reading.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <utility>

// Reading the backend's answers. A field is written name + "[" + value + "]" + name (opening
// marker name + "[", closing marker "]" + name) or "<name>" + value + "</name>". Markers are
// literal and case-sensitive; a blank inside a marker (" num[", "]phone ") is part of it.

// The text after the given occurrence (1 = first) of the opening marker, up to the first closing
// marker after it, or up to the next opening marker or the end when no closing marker comes
// first. No value when the opening marker occurs fewer times. An empty value is a value.
// A caller keeps its variable unchanged when there is no value:
//   if (const auto v = GetField(answer, "smsPoint[", "]smsPoint")) credit = ToLong(*v);
std::optional<QString> GetField(const QString& text, const QString& open, const QString& close,
                                int occurrence = 1);

// The same value as a view into the text, without a copy.
std::optional<QStringView> GetFieldView(QStringView text, QStringView open, QStringView close);

// Every value of a field in order, read in one pass: value k is what GetField gives for
// occurrence k ("<text>a</text><text>b</text>" gives "a" and "b"). Empty when the marker is missing.
QStringList GetFieldValues(const QString& text, const QString& open, const QString& close);

// The segments after each occurrence of the separator, each up to the next one or the end; the
// text before the first separator is not a segment. Empty when the separator does not occur.
QStringList SplitRecords(const QString& text, const QString& separator);

// Where each occurrence of the marker starts, left to right, found in one pass over the text.
QList<qsizetype> MarkerPlaces(QStringView text, QStringView marker);

// How often the marker occurs in the text, as decimal text ("0" for none).
QString GetItemCount(const QString& text, const QString& marker);

// The backend's word of success.
inline const QString kSuccessWord = QStringLiteral("성공");

// Whether the answer reports success: it contains "성공". An answer of a declared read is asked
// instead whether its judgement says it (ReadAnswer::says, core/answer_shape.h).
bool IsSuccessAnswer(const QString& answer);

struct AnswerRecordsData;

// One record of a list answer. Every record starts with empty fields: a marker missing from this
// record reads as empty text, never as the value of another record.
class AnswerRecord
{
public:
    // The field's value, or no value when the record does not carry it. A record's values are read at
    // their places in the one walk of the answer (core/answer_walk.h): never from inside another
    // field's value, and whole whatever markers they hold. A field the walk did not find whole (left
    // open) is read from its opening marker outside the values up to its closing marker, or up to the
    // next opening marker or the record's end.
    std::optional<QString> get(const QString& open, const QString& close) const;
    // The field's value, empty text when its marker is missing.
    QString field(const QString& open, const QString& close) const;
    // The same value without a copy: it points into the answer and stays valid while this record
    // or its list lives.
    QStringView view(const QString& open, const QString& close) const;
    bool has(const QString& open, const QString& close) const;
    // The record's own text (empty for records of the parallel kind, which have none).
    QString text() const;

private:
    friend class AnswerRecords;
    std::optional<QStringView> value(const QString& open, const QString& close) const;
    AnswerRecord(std::shared_ptr<AnswerRecordsData> data, qsizetype index)
        : m_data(std::move(data)), m_index(index) {}
    std::shared_ptr<AnswerRecordsData> m_data;
    qsizetype m_index;
};

// The records of a list answer, read in one pass over the text whatever its size; fields read
// record by record in order are found without reading the text again. Three kinds:
//   Separated(answer, "<menubrrs>")  a separator stands before every record, outside the fields'
//                                    values (tags: the fields are written "<name>value</name>"): in a
//                                    value it is a guest's text;
//   FirstField(answer, "nums[")      each record begins at the opening of its first field;
//   Parallel(answer, "num[")         record k's fields are the k-th occurrences of their
//                                    markers, and the first field's marker counts the records.
// The first two take their records and values from the one walk of the answer, shared by every
// reader of the same text (SharedAnswerWalk): each record carries each of its fields once.
//   for (const AnswerRecord& r : AnswerRecords::Separated(answer, "<menubrrs>"))
//       name = VmrDecodeAA(r.field("zzim_name[", "]zzim_name"));
class AnswerRecords
{
public:
    static AnswerRecords Separated(const QString& text, const QString& separator, bool tags = false);
    static AnswerRecords FirstField(const QString& text, const QString& firstOpen);
    // The records the walk of the text under the grammar finds (its separator or key starts each);
    // the first `skip` characters of each record's place are not its own text.
    static AnswerRecords Walked(const QString& text, bool tags, const WalkGrammar& grammar, qsizetype skip);
    // The records of a reading already made of the text (its judgement's): the text is read once.
    // One record of the whole text where it is an answer of one record (`whole`).
    static AnswerRecords Read(const QString& text, std::shared_ptr<const AnswerReading> reading, qsizetype skip,
                              bool whole = false);
    // The head of a reading already made of the text, as one record: its text before the reading's
    // first record, and the fields the reading read there (the head's counters and totals).
    static AnswerRecords Head(const QString& text, std::shared_ptr<const AnswerReading> reading);
    static AnswerRecords Parallel(const QString& text, const QString& firstOpen);

    qsizetype count() const;
    bool isEmpty() const { return count() == 0; }
    // The text the records were read from, and its reading (none for the parallel kind): a reader of
    // the same records in another form reads them without reading the text again.
    const QString& text() const;
    std::shared_ptr<const AnswerReading> reading() const;
    // Records are numbered from 0.
    AnswerRecord at(qsizetype index) const { return AnswerRecord(m_data, index); }

    class const_iterator
    {
    public:
        const_iterator(const AnswerRecords* list, qsizetype index) : m_list(list), m_index(index) {}
        AnswerRecord operator*() const { return m_list->at(m_index); }
        const_iterator& operator++() { ++m_index; return *this; }
        bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

    private:
        const AnswerRecords* m_list;
        qsizetype m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count()}; }

private:
    explicit AnswerRecords(std::shared_ptr<AnswerRecordsData> data) : m_data(std::move(data)) {}
    std::shared_ptr<AnswerRecordsData> m_data;
};
