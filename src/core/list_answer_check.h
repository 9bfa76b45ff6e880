#pragma once

#include "core/win_http.h"

#include <QString>
#include <QStringList>

#include <optional>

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
};

// A list without a separator whose records each begin with their key field, a text ("nums[" … for
// the tables, "zzim_num[" … for a member's reservations).
ListShape KeyOpenedList(const QString& key);

// A list whose fields are paired by occurrence, in any order: record k is the k-th value of each
// field, and the count field's occurrences count the records ("num[" and "managername[" for the
// staff, "numb[" and "carnumber[" for the cars).
ListShape ParallelList(const QString& countField);

enum class AnswerFault {
    None,           // a list: its head (the text before the first separator) and its records
    TimedOut,       // the request ran out of time
    NoAnswer,       // the request failed before an answer came
    CutInTransfer,  // the transfer broke off inside the answer
    Status,         // the answer came with another status than 200
    Empty,          // the answer is empty
    ErrorPage,      // the answer is an error written in its place (an HTML page, a script error)
    NotAList,       // the head carries no whole counter it must carry, or the answer not the
                    // shape's head text; or none of the kind's markers where that is no answer
    CountedNoRecord,// the counter counts records, and none follows
    CutInField,     // the answer ends inside a field: "name[" without its "]name", or a last record
                    // without the shape's closer
    KeyUnreadable,  // a record whose key, demanded whole, is missing or not a whole number
    FieldMissing,   // a record without a field the program cannot do without, which the backend
                    // always sends
    OpenEnd,        // the answer's last text that is not white space closes nothing: it is neither
                    // the end of a whole field, nor a closing tag, nor the shape's closer, nor a
                    // word the kind allows there
};

// What the transfer came to: TimedOut, NoAnswer or CutInTransfer when it failed, None when the
// whole answer came.
AnswerFault TransferFault(const QString& answer, HttpOutcome outcome);

// The list's own faults, the transfer's first; words: those the kind allows as its last text.
AnswerFault ListFaultOf(const QString& answer, HttpOutcome outcome, const ListShape& shape,
                        const QStringList& words = {});

// Empty, or white space only (blanks, tabs, line breaks, no-break spaces, byte-order marks): what a
// backend writes for a list without records when the list has no head of its own.
bool IsBlankAnswer(QStringView answer);

// Whether a character is white space in an answer, a no-break space and a byte-order mark included.
bool IsAnswerSpace(QChar c);

// Whether the text ends closed: its last text that is not white space, once the given words are taken
// off its end, is the end of a whole field ("]name", or "</name>" for tag-written fields), a closing
// tag, or the given closer. A text without any field ends closed.
bool EndsClosed(QStringView text, bool tags, const QString& closer = QString(), const QStringList& words = {});

// The head's counter when it is a whole number.
std::optional<qlonglong> ListCount(const QString& answer, const ListShape& shape);
