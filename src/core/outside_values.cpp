#include "core/outside_values.h"

#include "core/answer_grammar.h"
#include "core/field_walk.h"

std::vector<qsizetype> MarksOutsideValues(QStringView text, const std::vector<qsizetype>& marks, bool tags)
{
    std::vector<qsizetype> outside;
    if (marks.empty())
        return outside;
    std::size_t next = 0;
    // The walk hands each whole field's name as a view into the text: its value follows the "[" or
    // ">" after it and ends before the closing marker ("]name", "</name>").
    const qsizetype closing = tags ? 3 : 1;
    const auto field = [&](QStringView name, qsizetype end) {
        const qsizetype valueStart = (name.constData() - text.constData()) + name.size() + 1;
        const qsizetype valueEnd = end - name.size() - closing;
        for (; next < marks.size() && marks[next] < valueEnd; ++next) {
            if (marks[next] < valueStart)
                outside.push_back(marks[next]);
        }
    };
    if (tags)
        WalkTags(text, field, true);
    else
        WalkFields(text, field, true);
    outside.insert(outside.end(), marks.cbegin() + qsizetype(next), marks.cend());
    return outside;
}

QList<qsizetype> MarkerPlacesOutsideValues(QStringView text, QStringView marker, bool tags)
{
    const QList<qsizetype> places = MarkerPlaces(text, marker);
    // A text without a field's opening bracket holds no value a place could stand in.
    if (places.isEmpty() || !text.contains(tags ? u'<' : u'['))
        return places;
    const std::vector<qsizetype> outside = MarksOutsideValues(text, std::vector<qsizetype>(places.cbegin(), places.cend()), tags);
    return QList<qsizetype>(outside.cbegin(), outside.cend());
}

qsizetype FirstMarkerPlaceOutsideValues(QStringView text, QStringView marker, bool tags)
{
    const qsizetype first = text.indexOf(marker);
    if (first < 0)
        return -1;
    const QStringView before = text.first(first);
    const auto none = [](QStringView) {};
    if (!(tags ? WalkTags(before, none) : WalkFields(before, none)))
        return first;
    const QList<qsizetype> places = MarkerPlacesOutsideValues(text, marker, tags);
    return places.isEmpty() ? -1 : places.constFirst();
}
