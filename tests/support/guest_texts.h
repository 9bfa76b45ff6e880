#pragma once

#include "core/answer_grammar.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

// Lists as the backend prints them, with guests' texts typed into some of their fields, for the tests
// that hold the readers to "a guest's text changes only its own words".

// One list of the backend: its fields in the order its loop prints them, and what it prints around
// them.
struct ListKind
{
    QString name;                 // as failures name it
    QStringList fields;           // the backend's order; the first is the record's key
    QStringList guestFields;      // those whose values guests (or the shop) type
    QString separator;            // printed before every record; empty when the key field opens it
    bool tags = false;            // fields printed "<name>value</name>"
    QHash<QString, QString> closers{}; // fields closed under another name ("zzim_oz" … "]requestoz")
    bool counted = true;          // the head counts the records: a text may forge none where it does
    bool once = false;            // an answer of one record, no head: every field a text is not typed
                                  // into is read as printed, whatever the typed ones hold
    QHash<QString, QString> after{}; // printed after a field's closing marker (the member's levels)
    int fewest = 3;               // the records of a random list, at least and at most
    int most = 5;
    // The values of the record at the index, in field order, as the backend prints them.
    std::function<QStringList(int index)> record;
    // The head before the first record of a list of so many records.
    std::function<QString(int records)> head;

    QString open(const QString& field) const;
    QString close(const QString& field) const;
};

// The reservation list ("/vbPHP/zzimorderload.php"): its head's counters, then "<menubrrs>" and the
// booking, fields printed " name[value]name ". Record k is booking 801 + k, each on 2024-05-03.
const ListKind& ReservationListKind();
// The member search ("/program/SearchMember1.php"): " totalcount[n]totalcount ", then the members.
const ListKind& MemberSearchKind();
// The table requests ("/program/qrtablememolistloading.php"): "<memochecks>" and tags, no head.
const ListKind& TableRequestsKind();
// A member's reservations ("/program/SearchZZimLoading.php"): the member's counts, then each record
// opened by its number, the group "zzim_oz[" … "]requestoz".
const ListKind& MemberHistoryKind();
// The answers of one record, printed " name[value]name " field after field: a member's detail
// ("/program/SearchMember1Detail2.php", its levels after "levelfrozen"), the caller's look-up
// ("/program/SearchMember1DetailPhone.php") and the entry window's booking ("/Admin/zzimstateload.php").
const ListKind& MemberDetailKind();
const ListKind& CallerLookupKind();
const ListKind& BookingKind();

// A list of so many records, with texts typed into some fields: (record, field) → the tokens whose
// concatenation the guest typed.
struct TypedList
{
    int records = 0;
    QMap<QPair<int, QString>, QStringList> typed{};

    bool isTyped(int record) const;
};

// The values of the record as printed: the backend's, the typed texts in their place.
QStringList ValuesOf(const ListKind& kind, const TypedList& list, int record);
// The record as the backend prints it, separator included.
QString RecordOf(const ListKind& kind, const QStringList& values);
// The whole answer.
QString AnswerOf(const ListKind& kind, const TypedList& list);

// The PHP notices the backend may print around its fields, in every form: HTML (with a message
// over two lines, without its line number, quoting a fatal error and quoting the answer's marks),
// xdebug's table, plain with and without "PHP ", with and without the number.
const QStringList& PhpNotices();

// What the records read of the list lack: every record must be read, its key as printed, and every
// record no guest typed into with every field as printed (in an answer of one record, every field
// not typed into); where the head counts no records, a record a guest's text forged beside them is no
// fault. Empty when nothing lacks.
QString RecordsFault(const ListKind& kind, const TypedList& list, const QList<AnswerRecord>& records);
QList<AnswerRecord> RecordList(const AnswerRecords& records);

// How many records of a random list the guests' texts are typed into, at least and at most.
struct ListsDrawn
{
    int leastTyped = 1;
    int mostTyped = 3;
    bool marksOnly = false;   // the texts made of the list's own marks alone: its fields' openings and
                              // closings, the separator, the head's counter
    bool wholeFields = false; // the texts made of pieces of a field's closing, a whole field or a
                              // bracketed word pair, and a field's opening ("]name2deny[]denyname2[")
};

// The kind printing its fields in another order than the backend's: the key first, the others the
// other way round.
ListKind InAnotherOrder(const ListKind& kind);

// Reads random lists of the kind: fewest to most records (one where the kind is of one record), texts
// typed into 1 to 5 guests' fields of some of them (`drawn`: by default 1 to 3), each text of a band's number of tokens (1–2, 3–4, 5–6, 7–8) drawn from the answer's marks,
// every field's opening and closing marker, the separator alone and before a record's key, the
// head's counter, every PHP notice and words. fault says what a list's reading lacks (empty: none).
// A failing list is made as small as it still fails and printed. $VMR_GUEST_TEXT_LISTS sets the lists
// per band (else `lists`), $VMR_GUEST_TEXT_SEED the seed.
void ExpectTypedListsRead(const ListKind& kind, int lists,
                          const std::function<QString(const QString& answer, const TypedList& list)>& fault,
                          const ListsDrawn& drawn = {});

// The text as a C++ string literal, to paste the answer into a test.
std::string Literal(const QString& text);
