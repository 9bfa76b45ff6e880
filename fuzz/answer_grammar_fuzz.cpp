// The answer grammar, the three kinds of record lists and the check of a list answer over any
// answer text.
#include "fuzz_input.h"

#include "core/answer_grammar.h"
#include "core/answer_walk.h"
#include "core/list_answer_check.h"
#include "core/outside_values.h"
#include "core/text_escapes.h"

#include <cstdlib>

namespace {

void readRecords(const AnswerRecords& records, const QString& name)
{
    for (const AnswerRecord& record : records) {
        record.field(name + "[", "]" + name);
        record.get("<" + name + ">", "</" + name + ">");
        record.has(QStringLiteral("phone["), QStringLiteral("]phone"));
        record.text();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString text = UTF8ToString(FuzzBytes(data, size));
    const QString name = TakeName(text);
    const QString open = name + "[";
    const QString close = "]" + name;
    for (int occurrence = 1; occurrence <= 3; ++occurrence)
        GetField(text, open, close, occurrence);
    const QStringList pieces = SplitRecords(text, QStringLiteral("<menubrrs>"));
    if (GetItemCount(text, QStringLiteral("<menubrrs>")).toInt() != pieces.size())
        std::abort();
    IsSuccessAnswer(text);

    // A list is cut only where its separator stands outside the fields' values: at every place of
    // it where no field can open.
    const AnswerRecords separated = AnswerRecords::Separated(text, QStringLiteral("<menubrrs>"));
    if (separated.count() > pieces.size() || (!text.contains(u'[') && separated.count() != pieces.size()))
        std::abort();
    readRecords(separated, name);

    // The reading's fields stand in order, each after the one before, and its notices outside them.
    for (const bool tags : {false, true}) {
        for (const WalkGrammar& grammar : {SeparatedGrammar(QStringLiteral("<menubrrs>")), WalkGrammar()}) {
            const AnswerReading reading(text, tags, grammar);
            qsizetype end = 0;
            for (const AnswerReading::Field& field : reading.fields()) {
                if (field.nameStart() < end || field.valueEnd < field.valueStart || field.end() > text.size())
                    std::abort();
                end = field.end();
            }
            for (const AnswerReading::Span& notice : reading.notices()) {
                if (!reading.outside(notice.start) || notice.end > text.size())
                    std::abort();
            }
        }
    }
    readRecords(AnswerRecords::FirstField(text, open), name);
    readRecords(AnswerRecords::Parallel(text, open), name);

    // A whole answer is judged by its text alone, and only an empty one is empty; a list with a
    // counter has a whole one, which counts records when there is none.
    const ListShape counted{QStringLiteral("<menubrrs>"), QStringLiteral("allcount"), QStringLiteral("num")};
    const ListShape uncounted{QStringLiteral("<menubrrs>"), QString(), name, false};
    for (const ListShape& shape : {counted, uncounted}) {
        const auto reading = SharedAnswerWalk(text, FieldsAreTags(shape), ListGrammar(shape));
        const AnswerFault fault = ListFaultOf(text, reading, shape);
        if ((fault == AnswerFault::Empty) != text.isEmpty() || fault == AnswerFault::TimedOut
            || fault == AnswerFault::NoAnswer || fault == AnswerFault::CutInTransfer)
            std::abort();
        const auto count = reading->count();
        if (fault == AnswerFault::None && !shape.counter.isEmpty() && (!count || (pieces.isEmpty() && *count != 0)))
            std::abort();
    }
    return 0;
}
