#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <type_traits>

namespace field_walk_detail {

inline bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

inline bool isSpace(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

// The end of a tag "<name>" or "</name>" that starts at `at`, or -1.
inline qsizetype tagEnd(QStringView text, qsizetype at)
{
    qsizetype end = at + 1;
    if (end < text.size() && text[end] == u'/')
        ++end;
    const qsizetype nameStart = end;
    while (end < text.size() && isNameCharacter(text[end]))
        ++end;
    return end > nameStart && end < text.size() && text[end] == u'>' ? end + 1 : -1;
}

} // namespace field_walk_detail

// Whether what follows a field's closing marker (from `at` on) tells that the field ends there: after
// white space and tags (a record's separator or closer), the end of the text or the next field's
// opening marker ("name[", or "<name>" where the fields are written so). A guest's words after a
// closing marker typed into the value ("]memo 좋아요") do not.
inline bool EndsField(QStringView text, qsizetype at, bool tags)
{
    using namespace field_walk_detail;
    for (;;) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        if (at == text.size())
            return true;
        if (text[at] != u'<')
            break;
        const qsizetype end = tagEnd(text, at);
        if (end < 0)
            return false;
        if (tags && text[at + 1] != u'/')
            return true;
        at = end;
    }
    qsizetype end = at;
    while (end < text.size() && isNameCharacter(text[end]))
        ++end;
    return end > at && end < text.size() && text[end] == u'[';
}

// Whether an opening marker at `at` stands where a field opens: after white space, at the text's start
// or after a tag or another field's closing marker ("]name"). A guest's words before one typed into a
// value ("자리 memo[") do not.
inline bool OpensField(QStringView text, qsizetype at)
{
    using namespace field_walk_detail;
    while (at > 0 && isSpace(text[at - 1]))
        --at;
    if (at == 0 || text[at - 1] == u'>')
        return true;
    qsizetype name = at;
    while (name > 0 && isNameCharacter(text[name - 1]))
        --name;
    return name < at && name > 0 && text[name - 1] == u']';
}

// The closing marker that ends a field whose first closing marker stands at `first` (a place found by
// `nextClose(from)`, which gives the next one at or after `from`, or -1): the first that EndsField
// says ends it, looked for up to where the field's marker opens a field again (`nextOpen(from)`
// gives its next opening marker, OpensField tells); `first` when none does. A value may so hold its
// own field's markers where the next field tells where it ends.
template <typename NextClose, typename NextOpen>
qsizetype FieldClose(QStringView text, qsizetype first, qsizetype closeSize, bool tags, const NextClose& nextClose,
                     const NextOpen& nextOpen)
{
    if (EndsField(text, first + closeSize, tags))
        return first;
    qsizetype reopen = nextOpen(first + closeSize);
    while (reopen >= 0 && !OpensField(text, reopen))
        reopen = nextOpen(reopen + 1);
    for (qsizetype at = nextClose(first + 1); at >= 0 && (reopen < 0 || at < reopen); at = nextClose(at + 1)) {
        if (EndsField(text, at + closeSize, tags))
            return at;
    }
    return first;
}

// Hands a whole field's name to the visitor, with the place just after it when the visitor takes it.
template <typename Visitor>
void VisitField(Visitor& visit, QStringView name, qsizetype end)
{
    if constexpr (std::is_invocable_v<Visitor, QStringView, qsizetype>)
        visit(name, end);
    else
        visit(name);
}

// Where a walk over the fields that open in part of a text stopped: whether one was left open, and the
// place the walk goes on from (past the part's end where its last field closes beyond it).
struct WalkEnd {
    bool leftOpen = false;
    qsizetype at = 0;
};

// Whether a walk can be taken up at `at` as the walk from the text's start goes on there, once every
// field before it has closed before it: no field's name runs on from before it.
inline bool WalkGoesOnAt(QStringView text, qsizetype at)
{
    return at == text.size() || (!field_walk_detail::isNameCharacter(text[at]) && text[at] != u'[');
}

// Walks the fields "name[value]name" that open in [from, to) of a text in order, from one field's end
// to the next opening marker, and hands the name of every whole field (a view into the text) to the
// visitor (with the place just after its closing name, when the visitor takes it); the value of a
// whole field is not read, whatever brackets or markers it holds, and ends where FieldClose says,
// wherever in the text that is. leftOpen when a field is left open: "name[" without its "]name".
// throughOpen: the walk goes on after such an opening marker, as after a word (a name found never to
// close is not looked for again); otherwise it stops there.
template <typename Visitor>
WalkEnd WalkFieldsIn(QStringView text, qsizetype from, qsizetype to, Visitor visit, bool throughOpen)
{
    using field_walk_detail::isNameCharacter;
    QList<QStringView> neverClosed;
    bool leftOpen = false;
    qsizetype at = from;
    for (qsizetype open = text.indexOf(u'[', at); open >= 0 && open < to; open = text.indexOf(u'[', at)) {
        qsizetype start = open;
        while (start > at && isNameCharacter(text[start - 1]))
            --start;
        if (start == open) {
            at = open + 1;
            continue;
        }
        // A word of another script written against the field's name ("완료numb[") is not part of
        // it: the longest name that closes, from a change of script on, is the field's.
        const auto scriptChanges = [&text](qsizetype at) { return (text[at - 1].unicode() < 128) != (text[at].unicode() < 128); };
        qsizetype closed = -1;
        QStringView name;
        for (; start < open && closed < 0; ++start) {
            if (!name.isNull() && !scriptChanges(start))
                continue;
            name = text.sliced(start, open - start);
            if (neverClosed.contains(name))
                continue;
            closed = text.indexOf(name, open + 1);
            while (closed >= 0 && text[closed - 1] != u']')
                closed = text.indexOf(name, closed + 1);
            if (closed < 0 && throughOpen)
                neverClosed.append(name);
        }
        if (closed < 0) {
            if (!throughOpen)
                return {true, open};
            leftOpen = true;
            at = open + 1;
            continue;
        }
        // The name's places: a closing marker "]name", an opening one "name[".
        const auto nextClose = [&](qsizetype from) {
            qsizetype place = text.indexOf(name, from);
            while (place >= 0 && text[place - 1] != u']')
                place = text.indexOf(name, place + 1);
            return place;
        };
        const auto nextOpen = [&](qsizetype from) {
            qsizetype place = text.indexOf(name, from);
            while (place >= 0 && (place + name.size() == text.size() || text[place + name.size()] != u'['))
                place = text.indexOf(name, place + 1);
            return place;
        };
        closed = FieldClose(text, closed, name.size(), false, nextClose, nextOpen);
        at = closed + name.size();
        VisitField(visit, name, at);
    }
    return {leftOpen, at};
}

// The walk over the whole text. True when the text ends inside a field.
template <typename Visitor>
bool WalkFields(QStringView text, Visitor visit, bool throughOpen = false)
{
    return WalkFieldsIn(text, 0, text.size(), visit, throughOpen).leftOpen;
}

// The same walk for the fields "<name>value</name>" of the answers that write them so. leftOpen when
// the text ends inside a field: "<name>" without its "</name>", or a marker cut before its ">" (the
// walk then goes on from the text's end). throughOpen: the walk goes on after a tag that does not
// close (a record's separator "<memochecks>").
template <typename Visitor>
WalkEnd WalkTagsIn(QStringView text, qsizetype from, qsizetype to, Visitor visit, bool throughOpen)
{
    using field_walk_detail::isNameCharacter;
    QList<QStringView> neverClosed;
    bool leftOpen = false;
    qsizetype at = from;
    for (qsizetype open = text.indexOf(u'<', at); open >= 0 && open < to; open = text.indexOf(u'<', at)) {
        qsizetype end = open + 1;
        while (end < text.size() && isNameCharacter(text[end]))
            ++end;
        if (end == text.size()) {
            leftOpen = true;
            at = end;
            break;
        }
        if (end == open + 1 || text[end] != u'>') {
            at = open + 1;
            continue;
        }
        const QStringView name = text.sliced(open + 1, end - open - 1);
        const QString close = QStringLiteral("</") + name.toString() + u'>';
        qsizetype closed = neverClosed.contains(name) ? -1 : text.indexOf(close, end + 1);
        if (closed < 0) {
            if (!throughOpen)
                return {true, open};
            if (!neverClosed.contains(name))
                neverClosed.append(name);
            leftOpen = true;
            at = end + 1;
            continue;
        }
        const QString opening = u'<' + name.toString() + u'>';
        const auto nextClose = [&](qsizetype from) { return text.indexOf(close, from); };
        const auto nextOpen = [&](qsizetype from) { return text.indexOf(opening, from); };
        closed = FieldClose(text, closed, close.size(), true, nextClose, nextOpen);
        at = closed + close.size();
        VisitField(visit, name, at);
    }
    return {leftOpen, at};
}

// The walk over the whole text. True when the text ends inside a field.
template <typename Visitor>
bool WalkTags(QStringView text, Visitor visit, bool throughOpen = false)
{
    return WalkTagsIn(text, 0, text.size(), visit, throughOpen).leftOpen;
}
