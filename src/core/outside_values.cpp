/*
 * Keeps only the marks that stand outside field values, and builds a grammar from a separator
 * alone.
 */
#include "core/outside_values.h"

#include "core/answer_walk.h"

std::vector<qsizetype> MarksOutsideValues(QStringView text, const std::vector<qsizetype>& marks, bool tags,
                                          const WalkGrammar& grammar)
{
    // With no opener character there is no value, so every mark stands outside.
    if (marks.empty() || !text.contains(tags ? u'<' : u'['))
        return marks;
    return AnswerWalk(text, tags, grammar).outsideOf(marks);
}

WalkGrammar SeparatedGrammar(QStringView separator)
{
    WalkGrammar grammar;
    grammar.separator = separator.toString();
    return grammar;
}
