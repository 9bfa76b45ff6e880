#include "core/answer_shape.h"
#include "core/backend_reads.h"
#include "support/guest_texts.h"
#include "support/program_dir.h"

#include <gtest/gtest.h>

// The answers of one record (a member's detail, the caller's look-up, the entry window's booking) as
// the backend prints them, texts typed into their guests' fields: each loads, and every field is read
// as printed.

namespace {

// What the judgement of the answer by the read lacks: a doubtful answer is asked again, and the same
// twice loads. Every field no text was typed into must read as printed, and where `typedToo`, every
// typed one as typed.
QString recordFault(const BackendRead& read, const QString& answer, const TypedList& list, const ListKind& kind, bool typedToo)
{
    ReadAnswer judged = JudgeAnswer(answer, HttpOutcome::Complete, 200, read.shape);
    if (judged.doubtful())
        judged = SettleAgain(judged, JudgeAnswer(answer, HttpOutcome::Complete, 200, read.shape));
    if (!judged)
        return "refused (" + judged.reason() + ")";
    const QList<AnswerRecord> records = judged.records();
    if (const QString fault = RecordsFault(kind, list, records); !fault.isEmpty() || !typedToo)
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
// closing marker, once took the fields after them into a value or had the answer refused: each reads
// whole, the typed text as typed.
TEST(RecordTexts, AClosingTypedInAFieldTakesNoFieldAfterIt)
{
    TempProgramDir dir;
    struct Case {
        const char* label;
        RecordRead record;
        QString field;
        QString text;
    };
    const QList<Case> cases{
        {"a member's name closing itself before the memo's opening", {MemberDetailKind(), reads::MemberDetail()}, "names", "김]namesmemo["},
        {"a member's name closing itself glued to a word", {MemberDetailKind(), reads::MemberDetail()}, "names", "]namesp["},
        {"a caller's name closing itself glued to a word", {CallerLookupKind(), reads::MemberByPhone()}, "name", "]namel["},
        {"a group closing itself before the staff name's opening", {BookingKind(), reads::Booking()}, "requestoz",
         "좋아요]requestoz zzim_managername[ 뒷말"},
        {"a group closing itself glued to a word", {BookingKind(), reads::Booking()}, "requestoz", "]requestozm["},
        {"a booking's name closing itself glued to a word", {BookingKind(), reads::Booking()}, "requestname", "]requestnamez["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TypedList list{1, {}};
        list.typed[{0, c.field}] = QStringList{c.text};
        const QString answer = AnswerOf(c.record.kind, list);
        EXPECT_EQ(recordFault(c.record.read, answer, list, c.record.kind, true).toStdString(), "") << Literal(answer);
    }
}
