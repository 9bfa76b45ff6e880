#include "core/answer_shape.h"
#include "core/backend_reads.h"
#include "core/reading/answer_reading.h"
#include "support/guest_texts.h"
#include "support/program_dir.h"

#include <gtest/gtest.h>

// The answers of one record (a member's detail, the caller's look-up, the entry window's booking) as
// the backend prints them, texts typed into their guests' fields: each loads, and every field is read
// as printed.

namespace {

// The record's fields in the order the reading read them; those it did not read last.
ListKind inReadOrder(const ListKind& kind, const ReadAnswer& judged)
{
    ListKind read = kind;
    read.fields.clear();
    for (const AnswerReading::Field& field : judged.reading->fields()) {
        const QString name = judged.reading->name(field).toString();
        if (kind.fields.contains(name) && !read.fields.contains(name))
            read.fields.append(name);
    }
    for (const QString& field : kind.fields) {
        if (!read.fields.contains(field))
            read.fields.append(field);
    }
    return read;
}

// Whether the record read, printed again, is the answer less the notices the reading took for the
// backend's: then it is a record the backend prints as that same text, and no reading can tell the
// two apart. A record printed in another order than the one the backend is known to print is printed
// in the order it was read: one record shows no order of its own, and a backend printing the order
// read prints the same text.
bool printsAsRead(const ListKind& kind, const AnswerRecord& record, const ReadAnswer& judged, bool anyOrder)
{
    const ListKind printed = anyOrder ? inReadOrder(kind, judged) : kind;
    QStringList values;
    for (const QString& field : printed.fields)
        values.append(record.field(kind.open(field), kind.close(field)));
    return RecordOf(printed, values) == judged.quiet;
}

// What the judgement of the answer by the read lacks: a doubtful answer is asked again, and the same
// twice loads. Every field no text was typed into must read as printed, unless the record read prints
// as the same text; where `typedToo`, every field as printed or typed.
QString recordFault(const BackendRead& read, const QString& answer, const TypedList& list, const ListKind& kind, bool typedToo,
                    bool anyOrder = false)
{
    ReadAnswer judged = JudgeAnswer(answer, HttpOutcome::Complete, 200, read.shape);
    if (judged.doubtful())
        judged = SettleAgain(judged, JudgeAnswer(answer, HttpOutcome::Complete, 200, read.shape));
    if (!judged)
        return "refused (" + judged.reason() + ")";
    const QList<AnswerRecord> records = judged.records();
    const QString fault = RecordsFault(kind, list, records);
    if (!typedToo)
        return fault.isEmpty() || (records.size() == 1 && printsAsRead(kind, records.first(), judged, anyOrder)) ? QString() : fault;
    if (!fault.isEmpty())
        return fault;
    const QStringList values = ValuesOf(kind, list, 0);
    for (qsizetype f = 0; f < kind.fields.size(); ++f) {
        const QString value = records.at(0).field(kind.open(kind.fields[f]), kind.close(kind.fields[f]));
        if (value != values[f])
            return QStringLiteral("%1 read \"%2\", typed \"%3\"").arg(kind.fields[f], value, values[f]);
    }
    return QString();
}

struct RecordRead {
    const ListKind& kind;
    const BackendRead& read;
};

QList<RecordRead> recordReads()
{
    return {{MemberDetailKind(), reads::MemberDetail()}, {CallerLookupKind(), reads::MemberByPhone()}, {BookingKind(), reads::Booking()}};
}

// One record with texts typed into some of its fields.
struct TypedRecord {
    const char* label;
    RecordRead record;
    QList<std::pair<QString, QString>> typed;   // field, text
};

// Each record reads whole, every field as printed or typed.
void ExpectReadAsTyped(const QList<TypedRecord>& cases)
{
    for (const TypedRecord& c : cases) {
        SCOPED_TRACE(c.label);
        TypedList list{1, {}};
        for (const auto& [field, text] : c.typed)
            list.typed[{0, field}] = QStringList{text};
        const QString answer = AnswerOf(c.record.kind, list);
        EXPECT_EQ(recordFault(c.record.read, answer, list, c.record.kind, true).toStdString(), "") << Literal(answer);
    }
}

} // namespace

TEST(RecordTexts, EveryFieldButTheTypedOnesIsReadAsPrinted)
{
    TempProgramDir dir;
    for (const RecordRead& record : recordReads()) {
        ExpectTypedListsRead(record.kind, 500, [&](const QString& answer, const TypedList& list) {
            return recordFault(record.read, answer, list, record.kind, false);
        });
    }
}

// Texts that closed their own field before a later field's opening, or glued a letter to their own
// closing marker, once took the fields after them into a value or had the answer refused; a text that
// wrote the record's first field again, or a closing and a later opening with two blanks, a line
// break, a tab or a notice between them, or two texts each gluing a closing to a later field's
// opening, took a field printed after them: each reads whole, the typed text as typed.
TEST(RecordTexts, AClosingTypedInAFieldTakesNoFieldAfterIt)
{
    TempProgramDir dir;
    const RecordRead member{MemberDetailKind(), reads::MemberDetail()};
    const RecordRead caller{CallerLookupKind(), reads::MemberByPhone()};
    const RecordRead booking{BookingKind(), reads::Booking()};
    const QList<TypedRecord> cases{
        {"a member's name closing itself before the memo's opening", member, {{"names", "김]namesmemo["}}},
        {"a member's name closing itself glued to a word", member, {{"names", "]namesp["}}},
        {"a caller's name closing itself glued to a word", caller, {{"name", "]namel["}}},
        {"a group closing itself before the staff name's opening", booking, {{"requestoz", "좋아요]requestoz zzim_managername[ 뒷말"}}},
        {"a group closing itself glued to a word", booking, {{"requestoz", "]requestozm["}}},
        {"a booking's name closing itself glued to a word", booking, {{"requestname", "]requestnamez["}}},
        {"a caller's name writing the number again", caller, {{"name", "]name  num[99]num phone["}}},
        {"a booking's group writing the day again", booking, {{"requestoz", "]table  day[99]day requestoz["}}},
        {"a staff name closing the memo before a line break", booking, {{"zzim_managername", "]memo\nzzim_managername["}}},
        {"a memo closing the group before a tab", booking, {{"memo", "]requestoz\tmemo["}}},
        {"a caller's name and memo each glued to a later opening", caller, {{"name", "]namelevel["}, {"memo", "]levelmemo["}}},
        {"a member's second name writing the name again before two blanks", member, {{"name2", "  names[99]names  name2["}}},
        {"a staff name closing the memo before a blank and a line break", booking, {{"zzim_managername", "]memo \nzzim_managername["}}},
        {"a member's second name writing the name again before a notice", member,
         {{"name2", "  names[99]names " + PhpNotices().first() + "name2["}}},
    };
    ExpectReadAsTyped(cases);
}

// Texts that type whole fields between a closing and an opening ("]name2deny[]denyname2["): a field the
// backend writes (a flag, a level, a party, a table, a time) is read in its form from the record, never
// from the text; in the backend's field order and in another ($VMR_GUEST_TEXT_LISTS answers a band).
TEST(RecordTexts, WholeFieldsTypedInAFieldTakeNoneOfTheBackends)
{
    TempProgramDir dir;
    for (const RecordRead& record : recordReads()) {
        for (const bool another : {false, true}) {
            const ListKind kind = another ? InAnotherOrder(record.kind) : record.kind;
            ExpectTypedListsRead(kind, 500, [&](const QString& answer, const TypedList& list) {
                return recordFault(record.read, answer, list, kind, false, another);
            }, ListsDrawn{1, 1, false, true});
        }
    }
}

// Texts that once took a field the backend writes into the record from the typed text (a member's
// deny flag, consents and level, a booking's party and tables), or had a record with a whole reading
// read as nobody or never opened: each reads whole, the typed text as typed.
TEST(RecordTexts, ATextTypingWholeFieldsReadsAsTyped)
{
    TempProgramDir dir;
    const RecordRead member{MemberDetailKind(), reads::MemberDetail()};
    const RecordRead caller{CallerLookupKind(), reads::MemberByPhone()};
    const RecordRead booking{BookingKind(), reads::Booking()};
    // The caller's fields printed with the name last.
    const ListKind callerNameLast = InAnotherOrder(CallerLookupKind());
    const RecordRead callerLastName{callerNameLast, reads::MemberByPhone()};
    const QList<TypedRecord> cases{
        {"a second name typing an empty deny flag", member, {{"name2", "]name2deny[]denyname2["}}},
        {"a second name typing an empty consent", member, {{"name2", "]name2snsi[]snsiname2["}}},
        {"a memo typing an empty level", member, {{"memo", "]memolevel[]levelmemo["}}},
        {"a name typing a consent before the second name", member, {{"names", "]namessnsi[]snsiname2["}}},
        {"a caller's name typing an empty level", caller, {{"name", "]namelevel[]levelname["}}},
        // The memo's one opening taken into the phone would leave the memo unread.
        {"a caller's memo typing the fields before it", caller, {{"memo", "]phone level[1]level num[]num name[1]name memo["}}},
        {"a booking's name typing an empty party", booking, {{"requestname", "]requestnamepersoncount[]personcountrequestname["}}},
        {"a group typing empty tables", booking, {{"requestoz", "]requestoztable[]tablerequestoz["}}},
        {"a booking's name typing a time, tables and a party", booking,
         {{"requestname", "]requestname time[0]time table[]zzim_managernamepersoncount["}}},
        {"a booking's name typing the day before the party", booking, {{"requestname", "]requestname  day[99]day personcount["}}},
        // A record prints each field once: a text that types a field printed before or after it reads
        // it a second time only in a reading no record of the backend's is.
        {"a second name typing the level and itself again", member, {{"name2", "]name2 level[1]level name2["}}},
        {"a memo typing the birthday and itself again", member, {{"memo", "]memo birthday[1]birthday memo["}}},
        {"a booking's name typing the party and itself again", booking, {{"requestname", "]requestname personcount[1]personcount requestname["}}},
        {"a memo typing the party before itself again", booking, {{"memo", "]requestoz personcount[1]personcount memo["}}},
        // A name no field of the record has is a guest's word.
        {"a caller's name typing a bracketed word pair", caller, {{"name", "]name x[y z]x phone["}}},
        {"a caller's name typing a field's opening after a word pair", caller, {{"name", "]name a[1]a phone["}}},
        // An opening written against a closing is a weaker mark than one the backend writes.
        {"a caller's memo gluing every opening to a closing", caller, {{"memo", "]namelevel[]levelphone[]phonememo[]memophone["}}},
        {"a caller's last name gluing every opening to a closing", callerLastName, {{"name", "]memolevel[]levelname[]phonename[]namephone["}}},
        // Of two readings that weigh the same, the one in the order the backend is known to print.
        {"a caller's memo typing the fields before it out of their order", caller, {{"memo", "]name level[1]level phone[]level phone[1]phone memo["}}},
        // ... whatever order the first look finds in the texts.
        {"a caller's name and memo typing the fields out of their order", caller,
         {{"name", "]name memo[1]memo num["}, {"memo", "]level name[1]name level[]level phone[1]phone memo["}}},
        // A short record is weighed again as often as it takes to read each field once.
        {"a caller's name and memo each typing a field many times", caller,
         {{"name", "]name x[y z]x phone["}, {"memo", "]phonememo[]memophone[]levelmemo[]memophone[]memo phone[1]phone name[]num name[1]name memo["}}},
    };
    ExpectReadAsTyped(cases);
}
