#include "core/outside_values.h"

#include "core/answer_grammar.h"
#include "core/answer_walk.h"

std::vector<qsizetype> MarksOutsideValues(QStringView text, const std::vector<qsizetype>& marks, bool tags,
                                          const WalkGrammar& grammar)
{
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

QList<qsizetype> MarkerPlacesOutsideValues(QStringView text, QStringView separator, bool tags)
{
    const QList<qsizetype> places = MarkerPlaces(text, separator);
    // A text without a field's opening bracket holds no value a place could stand in.
    if (places.isEmpty() || !text.contains(tags ? u'<' : u'['))
        return places;
    const AnswerWalk walk(text, tags, SeparatedGrammar(separator));
    return QList<qsizetype>(walk.recordPlaces().cbegin(), walk.recordPlaces().cend());
}
