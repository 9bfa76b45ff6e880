#pragma once

#include "core/reading/answer_reading.h"
#include "core/win_http.h"

#include <QString>
#include <QStringList>

#include <memory>

// Whether a list answer may replace what staff see (a cache, a customer list). Only what is
// evidently broken is refused; everything else is a list, however odd its counters, repeats or
// bytes (text that was not UTF-8 arrives with U+FFFD in its place and is taken as it is, but in
// the counter and in keys that are whole numbers).

// What makes an answer a list of one kind: the separator before every record, the head's count of
// the records and the field every record is known by, read by the first-occurrence rule of the
// answer grammar: the counter in the text before the first record, the key in the record's own.
// The counter is a whole number (1 to 18 decimal digits and nothing else); a key demanded whole is
// one too, any other key need not come (its record is left out by its reader).
struct ListShape
{
    QString separator = QStringLiteral("<menubrrs>");
    QString counter;        // empty: the list's head carries no counter that is demanded
    QString key;            // empty: the records are plain texts, not fields (canned phrases)
    bool wholeKey = true;   // true: every record's key is demanded as a whole number (the cache is
                            // kept by it); false: a record without its key is left out by its reader
    bool separatorOpens = false; // the separator is the first field's opening marker ("nums["), the
                                 // start of every record
    bool parallel = false;  // record k's fields are the k-th occurrences of their markers, in any
                            // order; the separator counts the records
    QString closer{};       // the text that ends every record ("</text>"): the last record must hold
                            // it, and a record that holds it is whole
    QString head{};         // a text every answer of the kind holds ("</totalrow>", "완료"); with it
                            // the list may hold no record
    bool tags = false;      // the records' fields are written "<name>value</name>" (the table requests)
    QStringList demanded{}; // the fields every record carries and the program cannot do without
    bool counterOptional = false; // the head may leave the counter out; one that carries it whole and
                                  // counts none, with no record, is the empty list ("totalcount[0]totalcount")
    QStringList tagged{};   // the fields written "<name>value</name>" whose values are the shop's or its
                            // guests' own texts (a guest's request, a phrase): their words are no error page
    QList<std::pair<QString, QString>> oddClosers{}; // fields that close under another name
                                                     // ("zzim_oz[" … "]requestoz")
    QStringList fields{};   // a record's fields in the order the backend prints them
    QList<WrittenField> written{}; // the fields the backend writes itself, with their forms; the others'
                                   // values people type (guests, staff), however plain they look
};

// Whether the list's fields are walked as "<name>value</name>" (its fields written so, or the fields
// whose values are the shop's or its guests' own texts), not as "name[value]name".
bool FieldsAreTags(const ListShape& shape);

// The grammar the list's fields are walked by (core/reading/answer_reading.h): its records start at the separator
// (or the key field it opens) and carry each field once; a parallel list's repeat theirs.
WalkGrammar ListGrammar(const ListShape& shape);

// A list without a separator whose records each begin with their key field, a text ("nums[" … for
// the tables, "zzim_num[" … for a member's reservations).
ListShape KeyOpenedList(const QString& key);

// A list whose fields are paired by occurrence, in any order: record k is the k-th value of each
// field, and the count field's occurrences count the records ("num[" and "managername[" for the
// staff, "numb[" and "carnumber[" for the cars).
ListShape ParallelList(const QString& countField);

enum class AnswerFault {
    None,           // a list: its head (the text before the first separator) and its records
    // Evident: the answer is broken, whatever the backend meant.
    TimedOut,       // the request ran out of time
    NoAnswer,       // the request failed before an answer came
    CutInTransfer,  // the transfer broke off inside the answer
    Status,         // the answer came with another status than 200
    ErrorPage,      // the answer is an error written in its place (an HTML page, a script error)
    CutInField,     // the answer ends inside a field: "name[" without its "]name", or a last record
                    // without the shape's closer
    OpenEnd,        // the answer's last word is a piece of a marker: cut inside an opener or closer
    RecordsUnread,  // the reading leaves out records the answer carries: more separators stand
                    // outside the values than records are read, or the head counts more records than
                    // are read and the answer carries a separator in the backend's form for each
    // Doubtful: a cut, or the backend's own answer; asked once more (IsEvidentFault).
    Empty,          // the answer is blank
    NotAList,       // none of the kind's markers, or a head without the counter or text it carries
    CountedNoRecord,// the counter counts records, and none follows
    KeyUnreadable,  // a record whose key, demanded whole, is missing or not a whole number
    FieldMissing,   // a record without a field a whole answer of its kind carries
    RecordLeftOut,  // a record without a field it is known by: its reader leaves it out
    ShortList,      // fewer records than the head's counter counts, or than the reader awaits
    Unsettled,      // asked again, the answer was another doubtful one
};

// Whether the fault shows a broken answer (a failed transfer, an error, a cut inside a field or a
// marker), not one that the backend may have meant.
bool IsEvidentFault(AnswerFault fault);


// What the transfer came to: TimedOut, NoAnswer or CutInTransfer when it failed, None when the
// whole answer came.
AnswerFault TransferFault(const QString& answer, HttpOutcome outcome);

// The list's own faults: the transfer's first, then what is evident anywhere in the answer, then
// the first doubt. markers: the kind's own markers beside those the answer carries, for the cut
// inside one at its end.
// The same of an answer that came whole, by the reading already made of it.
AnswerFault ListFaultOf(const QString& answer, const std::shared_ptr<const AnswerReading>& reading, const ListShape& shape,
                        const QStringList& markers = {});
AnswerFault ListFaultOf(const QString& answer, HttpOutcome outcome, const ListShape& shape,
                        const QStringList& markers = {});

// Empty, or white space only (blanks, tabs, line breaks, no-break spaces, byte-order marks): what a
// backend writes for a list without records when the list has no head of its own.
bool IsBlankAnswer(QStringView answer);

// Whether a character is white space in an answer, a no-break space and a byte-order mark included.
bool IsAnswerSpace(QChar c);

// Whether the text was cut inside a marker: the last word after its last whole field is a piece of
// an opening or closing marker ("ZZimSch", "]tabl", "<menubr"), of the given markers or of the
// fields the text carries. Any other word there ("로그인 성공", "OK") is read as the kind reads it.
bool EndsInMarkerPiece(const AnswerReading& reading, const QStringList& markers = {});
