/*
 * Two readings are the same only after a chain of checks: equal wholeness, equal record and field
 * counts, the same first field for each record, each field's name and value in turn, and the text
 * left once fields and notices are cut out, with its white space folded.
 */
#include "core/reading/same_reading.h"

#include "core/reading/answer_reading.h"

#include <algorithm>

namespace {

// The words of the reading outside its fields and its notices, white space between them one blank.
QString wordsAround(const AnswerReading& reading)
{
    std::vector<AnswerReading::Span> spans;
    spans.reserve(reading.fields().size() + reading.notices().size());
    // A field written as a tag starts one character before its name, so the cut also takes the
    // opening bracket.
    const qsizetype opener = reading.tags() ? 1 : 0;   // the "<" of a field written as a tag
    for (const AnswerReading::Field& field : reading.fields())
        spans.push_back({field.nameStart() - opener, field.end()});
    spans.insert(spans.end(), reading.notices().cbegin(), reading.notices().cend());
    // Fields and notices come from two lists, so they are sorted by start for one pass over the
    // gaps; the max() below skips spans that overlap.
    std::sort(spans.begin(), spans.end(), [](const AnswerReading::Span& a, const AnswerReading::Span& b) { return a.start < b.start; });
    const QStringView text = reading.text();
    QString words;
    qsizetype at = 0;
    for (const AnswerReading::Span& span : spans) {
        if (span.start > at) {
            words += text.sliced(at, span.start - at);
            // The blank keeps the words on either side of a cut span from joining, and
            // simplified() later folds any extra blanks.
            words += u' ';
        }
        at = std::max(at, span.end);
    }
    words += text.sliced(std::min(at, text.size()));
    return words.simplified();
}

} // namespace

bool SameReading(const AnswerReading& first, const AnswerReading& second)
{
    const std::size_t records = first.recordPlaces().size();
    if (first.whole() != second.whole() || records != second.recordPlaces().size() || first.fields().size() != second.fields().size())
        return false;
    for (std::size_t k = 0; k < records; ++k) {
        if (first.firstFieldOf(qsizetype(k)) != second.firstFieldOf(qsizetype(k)))
            return false;
    }
    for (std::size_t k = 0; k < first.fields().size(); ++k) {
        const AnswerReading::Field& a = first.fields()[k];
        const AnswerReading::Field& b = second.fields()[k];
        if (first.name(a) != second.name(b) || first.value(a) != second.value(b))
            return false;
    }
    return wordsAround(first) == wordsAround(second);
}
