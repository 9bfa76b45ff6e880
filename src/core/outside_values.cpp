#include "core/outside_values.h"

#include "core/answer_grammar.h"
#include "core/field_walk.h"
#include "core/parts_in_parallel.h"

#include <algorithm>

std::optional<std::vector<qsizetype>> MarksOutsideValuesInParts(QStringView text, const std::vector<qsizetype>& marks, bool tags,
                                                                int parts)
{
    if (marks.empty())
        return marks;
    std::vector<qsizetype> cuts{0};
    for (int k = 1; k < parts; ++k) {
        const qsizetype even = text.size() * k / parts;
        auto mark = std::lower_bound(marks.cbegin(), marks.cend(), std::max(even, cuts.back() + 1));
        while (mark != marks.cend() && !WalkGoesOnAt(text, *mark))
            ++mark;
        if (mark == marks.cend())
            break;
        cuts.push_back(*mark);
    }
    cuts.push_back(text.size());

    struct Part {
        std::vector<qsizetype> outside;
        WalkEnd end;
    };
    // The walk hands each whole field's name as a view into the text: its value follows the "[" or
    // ">" after it and ends before the closing marker ("]name", "</name>").
    const qsizetype closing = tags ? 3 : 1;
    const auto walk = [&](qsizetype first, qsizetype last) {
        const qsizetype from = cuts[std::size_t(first)];
        const qsizetype to = cuts[std::size_t(last)];
        auto next = std::lower_bound(marks.cbegin(), marks.cend(), from);
        const auto beyond = std::lower_bound(next, marks.cend(), to);
        Part part;
        const auto field = [&](QStringView name, qsizetype end) {
            const qsizetype valueStart = (name.constData() - text.constData()) + name.size() + 1;
            const qsizetype valueEnd = end - name.size() - closing;
            for (; next != beyond && *next < valueEnd; ++next) {
                if (*next < valueStart)
                    part.outside.push_back(*next);
            }
        };
        part.end = tags ? WalkTagsIn(text, from, to, field, true) : WalkFieldsIn(text, from, to, field, true);
        part.outside.insert(part.outside.end(), next, beyond);
        return part;
    };
    const std::vector<Part> walked = InParts(qsizetype(cuts.size() - 1), parts, walk);

    // One part each between two cuts. A field that closes past its part's end holds the next part's
    // start in its value: the next part's walk then did not go on as the whole walk does.
    std::vector<qsizetype> outside;
    for (std::size_t k = 0; k < walked.size(); ++k) {
        if (walked[k].end.at > cuts[k + 1])
            return std::nullopt;
        outside.insert(outside.end(), walked[k].outside.cbegin(), walked[k].outside.cend());
    }
    return outside;
}

std::vector<qsizetype> MarksOutsideValues(QStringView text, const std::vector<qsizetype>& marks, bool tags)
{
    const int parts = PartsWorthThreads(text.size());
    std::optional<std::vector<qsizetype>> outside = MarksOutsideValuesInParts(text, marks, tags, parts);
    if (!outside && parts > 1)
        outside = MarksOutsideValuesInParts(text, marks, tags, 1);
    return *outside;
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
