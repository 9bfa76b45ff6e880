#pragma once

#include "core/answer_grammar.h"
#include "core/error_page.h"
#include "core/list_answer_check.h"
#include "core/win_http.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

// The shape of a whole answer of one read of the backend, and the judgement of an answer by it.
// A read fails at once only on what is evident: a failed or short transfer, a status other than
// 200, an error page, a field left open, a last word that is a piece of a marker. An answer that
// lacks what a whole one of its kind carries (blank, a word, none of its markers, a record or field
// missing, fewer records than its count, a count with no record) is doubtful: a cut, or the
// backend's own answer. It is asked once more; the same answer twice is the backend's and loads,
// saying what was odd, and its reader reads it as its kind reads such an answer. Everything else is
// read as the kind reads it: fields in any order, words around the fields. White space alone, a
// byte-order mark included, is a blank answer. A notice, warning or deprecation of PHP outside the
// fields' values is white space: the judgement and every reader read the answer without it.
struct AnswerShape
{
    enum class Kind { List, Record };
    Kind kind = Kind::Record;
    ListShape list{};          // a list: what makes it one (core/list_answer_check.h)
    QStringList carried{};     // a record: the fields a whole answer carries
    QStringList known{};       // a record: the fields of its kind (empty: any field)
    QStringList keys{};        // the fields without which a record is left out alone
    QList<WrittenField> written{}; // a record: the fields the backend writes itself, with their forms
    QStringList order{};       // a record: every field it prints, in the backend's order (empty: not known)
    QStringList repeated{};    // a record: those it prints once in each of its blocks ("levelnum")
};

AnswerShape ListAnswer(const ListShape& list);
// The grammar the answer's fields are walked by (core/reading/answer_reading.h): a record answer is one record
// carrying each field once; a list's records start at its separator or key.
WalkGrammar AnswerGrammar(const AnswerShape& shape);
AnswerShape RecordAnswer(const QStringList& known = {}, const QStringList& carried = {});

// What a loaded answer lacked of a whole one: it came so twice, and is the backend's own.
enum class AnswerOdd {
    None,
    Blank,           // white space only: reads as none
    NoMarkers,       // a word, none of its kind's markers: reads as none
    RecordLeftOut,   // a record without its key, left out of records()
    FieldMissing,    // a field a whole answer carries (the head's counter or total included)
    ShortList,       // fewer records than its count, or than its reader awaits
    CountedNoRecord, // a count and no record
};

// The judgement of one answer. Loaded: its text (an empty text when it reads as none) and, when it
// came twice the same, what was odd. Failed: no text and the fault; a doubtful answer not yet asked
// again is failed with its odd set. The records it judged come with records(): each value present or
// unknown (AnswerRecord::get), the records without their keys left out.
struct ReadAnswer
{
    std::optional<QString> text;
    AnswerFault fault = AnswerFault::None;
    int status = 0;
    const AnswerShape* shape = nullptr;
    AnswerOdd odd = AnswerOdd::None;
    QString received;          // the answer as it came, whole or not
    QString quiet;             // the same without the PHP notices beside its records: what its readers
                               // read and staff are shown of it
    QString notice;            // the first PHP notice beside its records (core/backend_notice.h),
                               // which the judgement passed over; empty when none came
    std::shared_ptr<const AnswerReading> reading; // the one reading of `quiet` (core/reading/answer_reading.h),
                                                  // which its judgement and every reader of it take

    explicit operator bool() const { return text.has_value(); }
    const QString& operator*() const { return *text; }
    const QString* operator->() const { return &*text; }
    // A doubtful answer, not yet settled by a second one.
    bool doubtful() const { return !text && odd != AnswerOdd::None; }
    // Why the read failed, as the main log names it.
    QString reason() const;
    // Whether the answer, come whole with the status 200, holds the word outside its fields' values
    // and its notices, as its one reading reads it: a word the backend writes beside its fields
    // ("성공", "대기있음") anywhere, never a guest's or a shop's text, nor a notice's message.
    bool says(QStringView word) const;
    // The records of a loaded answer, as its kind reads them: a record answer is one record, or none
    // when it reads as none. leftOut, when given, counts the records left out for want of their
    // keys: a window that stores the list back whole cannot do without them.
    QList<AnswerRecord> records(qsizetype* leftOut = nullptr) const;
    // Every record the kind finds, those without their keys included, in the answer's order.
    QList<AnswerRecord> allRecords() const;
    // The head of a loaded list (its counters and totals) as one record: the fields its one reading
    // read before the first record, never a record's. A record answer's head is its record.
    AnswerRecord head() const;
};

ReadAnswer JudgeAnswer(const QString& answer, HttpOutcome outcome, int status, const AnswerShape& shape);

// A loaded answer that its reader doubts (a page short of its total, a list without the shop):
// doubtful with the given fault (ShortList, RecordLeftOut).
ReadAnswer Doubted(ReadAnswer loaded, AnswerFault fault);

// The read of a doubtful first answer settled by the answer to the second ask: a whole one stands;
// the same answer (the same reading, core/reading/same_reading.h) is the backend's and loads with
// what was odd; an evident fault fails; another doubtful answer leaves the read failed (Unsettled).
ReadAnswer SettleAgain(const ReadAnswer& first, const ReadAnswer& second);

// A read asked round after round (a poll, a refresh): a doubtful answer is settled by the next
// round's, never by an ask of its own.
class NextRoundSettle
{
public:
    ReadAnswer settle(const ReadAnswer& judged);

private:
    std::optional<ReadAnswer> m_doubtful;
};
