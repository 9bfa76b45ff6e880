#pragma once

#include "core/reading/walk_grammar.h"

#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The order of an answer's fields. The backend prints every record of a list with one loop, so its
// records agree on one order (a record may leave a field out). It is read from a first reading of
// the text that ends every value at its first closing marker ("]name" before no further name
// character or run into a glued opening, "]tableYNnums["), and before the next record's start (a
// separator that the key's opening follows, or the key's opening alone, the key's value of its
// form). What the backend cannot have printed is a guest's words, and the reading goes on inside
// them: a field that does not close before the next record, a field the backend writes (where the
// known order names it) that does not close within a value's near stretch, and an opening glued to
// a closing ("]memophone[") but the key's where no separator stands. A field the backend writes
// with an odd value of its own is read. Each record votes for the field that opens it and each
// field for the one that follows it, but a record prints every field once: where it reads a name
// more than once, its own field stands from the first reading to the last, so a field votes only
// from its last reading in the record and only for another's first. What a record's openings tell
// is certain and weighs twice its vote: in a record that opens every field of the known order,
// where every opening of one name stands before every opening of another, that field comes first
// (one opening of each is the record's own); openings inside the value of a name that opens once,
// up to its first closing, are typed and left out. The order is made of the votes, most first,
// leaving out a vote that would make a circle (a vote left out adds half its weight to its field's
// count of records opened, a certain pair nothing), and earlier fields first where the votes leave
// a choice. The order the backend is known to print (the grammar's order) votes at half a record's
// weight, but not for a field the answer first reads before the one it would follow: the records
// outvote it, and a list too short to agree takes it. The field that opens every record (the
// grammar's key) stands first. In an answer of one record, a field whose opening stands after a
// closing marker, past white space, tags and notices of PHP, and whose own closing follows counts
// as read where the first reading took it into a value ("김]names name2[" … ).
//
// The field that opens the records is the one most records open with, or that the most fields are
// followed by against the order (where no separator tells the records). Where a separator stands
// before every record, what stands before the first is the head: its first field opens no record.
struct FieldOrder {
    QStringList names;
    int opener = -1;              // the field that opens the records, by its place in names
    std::vector<qsizetype> counts; // by name: how often the field opened
};
// The order the records vote for, and the order the backend is known to print alone (the records'
// votes left out), both of the same first reading; the latter only where that order is known and
// the records' order puts its fields in another order, or opens the records with another field.
// Whole fields a guest typed into a value may still outvote the records' own: the reading of the
// answer tries both orders (core/reading/answer_reading.h).
struct FieldOrders {
    FieldOrder records;
    std::optional<FieldOrder> declared;
};
FieldOrders FieldOrdersOf(QStringView text, bool tags, const WalkGrammar& grammar);

// Whether a value is written as the backend writes its own: at most 96 characters of digits, Latin
// letters, blanks and ".,:;-_/<>" (a party's block is tags); where the fields are written as tags,
// "<" and ">" are their markers' brackets and never plain.
bool PlainValue(QStringView value, bool tags);
// Whether the names put those of `known` that they hold in the order of `known`.
bool KeepsKnownOrder(const QStringList& names, const QStringList& known);
// The most characters a plain value holds.
inline constexpr qsizetype kMostPlain = 96;
