/*
 * Keeps a copy of the answer's text and its reading together, so the reading never outlives the
 * text it was made from.
 */
#include "core/answer_walk.h"

namespace {

struct KeptReading {
    KeptReading(const QString& kept, bool tags, const WalkGrammar& grammar) : text(kept), reading(text, tags, grammar) {}
    // The text must stay declared before the reading: members are built in that order, so the
    // reading is built over this kept copy.
    QString text;
    AnswerReading reading;
};

} // namespace

std::shared_ptr<const AnswerReading> SharedAnswerWalk(const QString& text, bool tags, const WalkGrammar& grammar)
{
    const auto kept = std::make_shared<const KeptReading>(text, tags, grammar);
    // This aliasing pointer shares ownership of the whole KeptReading, so the text lives while any
    // holder keeps the reading.
    return std::shared_ptr<const AnswerReading>(kept, &kept->reading);
}
