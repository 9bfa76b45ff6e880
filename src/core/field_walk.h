#pragma once

#include "core/char_positions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

// What a walk over an answer's fields knows of the answer besides the form of its fields: where its
// records start, and the fields that close under another name. A record carries each of its fields
// once, so a name already opened in a record opens nothing again there: written into a value, it is
// a guest's text. Where no record is known (the walk of a text of unknown shape) every name may open
// again.
struct WalkGrammar {
    QString separator{};    // stands before every record, outside the values ("<menubrrs>"); empty: none
    QString key{};          // the field whose opening starts every record ("nums"); empty: none
    bool once = false;      // a record carries each field once (a record answer, or a list whose
                            // records are told by the separator or the key)
    QList<std::pair<QString, QString>> oddClosers{}; // fields that close under another name
                                                      // ("zzim_oz[" … "]requestoz")
    QStringList tagNames{};  // where fields are written "<name>value</name>", their names (empty: any):
                             // a tag of another name (a page's "<b>") is text

    // The name a field's closing marker carries.
    QStringView closeName(QStringView name) const
    {
        for (const auto& [open, close] : oddClosers)
            if (name == open)
                return close;
        return name;
    }
    // Whether a tag of that name may be a field.
    bool isField(QStringView name) const { return tagNames.isEmpty() || tagNames.contains(name); }
    bool operator==(const WalkGrammar&) const = default;
};

// A field the walk found whole: its name (a view into the text), where its value starts and ends, and
// where its closing marker ends.
struct WalkedField {
    QStringView name;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
    qsizetype end = 0;
};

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

// The names opened in the record being walked. Most names are not among them: a bit of their own for
// each of a few kinds of name tells so without comparing.
class OpenedNames
{
public:
    void clear()
    {
        m_names.clear();
        m_bits = 0;
    }
    void add(QStringView name)
    {
        m_names.push_back(name);
        m_bits |= bit(name);
    }
    bool contains(QStringView name) const
    {
        return (m_bits & bit(name)) != 0 && std::find(m_names.cbegin(), m_names.cend(), name) != m_names.cend();
    }

private:
    static quint64 bit(QStringView name)
    {
        const unsigned mixed = unsigned(name.size()) * 31u + name.front().unicode() * 7u + name.back().unicode();
        return quint64(1) << (mixed & 63u);
    }
    std::vector<QStringView> m_names;
    quint64 m_bits = 0;
};

// What the walk of one record knows when it looks at what follows a closing marker.
struct RecordState {
    const WalkGrammar& grammar;
    OpenedNames opened;
    // The closing marker found for the field that may open next at `checkedOpen` (its value's start):
    // the walk takes it from there when that field opens.
    mutable qsizetype checkedOpen = -1;
    mutable qsizetype checkedClose = -1;

    // Whether a field of that name may open next, after the field `current`.
    bool mayOpen(QStringView name, QStringView current) const
    {
        if (!grammar.once || name == grammar.key)
            return true;
        return name != current && !opened.contains(name);
    }
};

// Whether, after the field `current`, a field of that name may open next in the record the walk is in
// (fresh: in the record a separator starts, which has opened only `fresh`'s own first field).
inline bool mayFollow(const RecordState& record, QStringView name, QStringView current, bool fresh, QStringView first)
{
    if (!fresh)
        return record.mayOpen(name, current);
    return !record.grammar.once || first.isNull() || name != first;
}

} // namespace field_walk_detail

namespace field_walk_detail {

inline bool opensFieldAt(QStringView text, qsizetype at);

// Whether an opening marker at `at` stands right after another field's closing marker ("]name "), white
// space between.
inline bool afterCloser(QStringView text, qsizetype at)
{
    while (at > 0 && isSpace(text[at - 1]))
        --at;
    qsizetype name = at;
    while (name > 0 && isNameCharacter(text[name - 1]))
        --name;
    return name < at && name > 0 && text[name - 1] == u']';
}

} // namespace field_walk_detail

namespace field_walk_detail {

inline bool followsField(QStringView text, qsizetype at, bool tags, const RecordState& record, QStringView current,
                         bool fresh, QStringView first, bool deep);

// A field's markers in a text: its closing ones ("]name", found at the name; "</name>") and its opening
// ones ("name[", found at the name; "<name>"). Made without a copy where the fields are "name[value]name".
class FieldMarks
{
public:
    FieldMarks(QStringView text, QStringView name, QStringView closeName, bool tags)
        : m_text(text), m_name(name), m_closeName(closeName), m_tags(tags)
    {
        if (tags) {
            m_close = QStringLiteral("</") + closeName.toString() + u'>';
            m_open = u'<' + name.toString() + u'>';
        }
    }
    qsizetype closeSize() const { return m_tags ? m_close.size() : m_closeName.size(); }
    qsizetype openSize() const { return m_tags ? m_open.size() : m_name.size() + 1; }
    // The next closing marker from `at` on (where its name starts), or -1.
    qsizetype nextClose(qsizetype at) const
    {
        if (m_tags)
            return FindMarkerFrom(m_text, m_close, at);
        for (qsizetype bracket = FindCharFrom(m_text, u']', std::max<qsizetype>(at - 1, 0)); bracket >= 0;
             bracket = FindCharFrom(m_text, u']', bracket + 1)) {
            if (m_text.sliced(bracket + 1).startsWith(m_closeName))
                return bracket + 1;
        }
        return -1;
    }
    // The next opening marker from `at` on that ends by `to`, or -1.
    qsizetype nextOpen(qsizetype at, qsizetype to) const
    {
        const QStringView part = m_text.first(to);
        if (m_tags)
            return FindMarkerFrom(part, m_open, at);
        for (qsizetype bracket = FindCharFrom(part, u'[', at + m_name.size()); bracket >= 0;
             bracket = FindCharFrom(part, u'[', bracket + 1)) {
            if (part.sliced(bracket - m_name.size(), m_name.size()) == m_name)
                return bracket - m_name.size();
        }
        return -1;
    }
    // Whether an opening marker may stand from..to: only where its bracket does.
    bool mayOpenIn(qsizetype from, qsizetype to) const { return m_text.sliced(from, to - from).contains(m_tags ? u'<' : u'['); }

private:
    QStringView m_text;
    QStringView m_name;
    QStringView m_closeName;
    bool m_tags;
    QString m_close;
    QString m_open;
};

inline bool closesBeforeOpening(QStringView text, qsizetype from, bool tags, const WalkGrammar& grammar, QStringView name);
inline bool recordStartsIn(QStringView text, qsizetype from, qsizetype to, bool tags, const WalkGrammar& grammar);
inline bool leftOpenBefore(QStringView text, qsizetype from, qsizetype first, bool tags, const WalkGrammar& grammar,
                           QStringView name);

// Whether the field `name` whose value starts at `from` closes as a field that opens there: where it
// opens again in a later record before its first closing marker, as the backend's field left open,
// unless `outer` (the field before) closes before that, its value then holding these words; not when
// it opens again after another field's closing marker before its first closing marker; else at the
// first of its closing markers, before it opens again, that is followed by what may follow a field
// (followsField, looked at no deeper); without one, at its first closing marker, unless the text after
// it closes `outer`. A guest's words that only look like a field's opening ("]memo zzz[", "]name
// table[A2;2]table 뒤") open none. The closing marker found is kept for the walk.
inline bool closesWell(QStringView text, qsizetype from, bool tags, const RecordState& record, QStringView name, bool fresh,
                       QStringView outer)
{
    const WalkGrammar& grammar = record.grammar;
    const FieldMarks marks(text, name, grammar.closeName(name), tags);
    const auto take = [&](qsizetype at) {
        record.checkedOpen = from;
        record.checkedClose = at;
        return true;
    };
    const auto followed = [&](qsizetype at) {
        return followsField(text, at + marks.closeSize(), tags, record, name, fresh, name, false);
    };
    // Where the field opens again after another field's closing marker, or in a later record.
    const auto reopens = [&](qsizetype at, bool later) {
        return tags || afterCloser(text, at) || (later && opensFieldAt(text, at) && recordStartsIn(text, from, at, tags, grammar));
    };
    const qsizetype first = marks.nextClose(from);
    if (first < 0)
        return false;
    // Whether the field before closes after this opening, before `at`: these words are then in its value.
    const auto inOuter = [&](qsizetype at) {
        if (outer.isNull())
            return false;
        const qsizetype close = FieldMarks(text, outer, grammar.closeName(outer), tags).nextClose(from);
        return close >= 0 && close < at;
    };
    if (marks.mayOpenIn(from, first)) {
        for (qsizetype at = marks.nextOpen(from, first); at >= 0; at = marks.nextOpen(at + 1, first)) {
            // Opened again in a later record: the backend left it open here, where it did open.
            if (leftOpenBefore(text, from, at + marks.openSize(), tags, grammar, name) && !inOuter(at))
                return true;
            if (reopens(at, false))
                return false;
        }
    }
    if (followed(first))
        return take(first);
    qsizetype bound = marks.nextOpen(first, text.size());
    while (bound >= 0 && !reopens(bound, true))
        bound = marks.nextOpen(bound + 1, text.size());
    for (qsizetype at = marks.nextClose(first + 1); at >= 0 && (bound < 0 || at < bound); at = marks.nextClose(at + 1)) {
        if (followed(at))
            return take(at);
    }
    if (!outer.isNull() && closesBeforeOpening(text, first + marks.closeSize(), tags, grammar, outer))
        return false;
    return take(first);
}

// Whether the text from `from` on closes the field `name` before it opens it: a record that a
// separator typed into the field's value seems to start would hold the field's own closing marker,
// followed as a field's closing marker is.
inline bool closesBeforeOpening(QStringView text, qsizetype from, bool tags, const WalkGrammar& grammar, QStringView name)
{
    const FieldMarks marks(text, name, grammar.closeName(name), tags);
    // Only a closing marker followed as a field's is: "]memo[" is a guest's text.
    const RecordState anyRecord{grammar, {}};
    qsizetype close = marks.nextClose(from);
    while (close >= 0 && !followsField(text, close + marks.closeSize(), tags, anyRecord, name, false, QStringView(), false))
        close = marks.nextClose(close + 1);
    if (close < 0)
        return false;
    if (tags) {
        const qsizetype open = marks.nextOpen(from, text.size());
        return open < 0 || close < open;
    }
    for (qsizetype open = marks.nextOpen(from, close); open >= 0; open = marks.nextOpen(open + 1, close)) {
        if (opensFieldAt(text, open))
            return false;
    }
    return true;
}

// Whether what follows the closing marker of the field `current` (from `at` on) may follow a field:
// after white space and tags, the end of the text, or the opening marker of a field that may open next
// ("name[", or "<name>" where the fields are written so) and, looked at deep, closes well: one the
// record has not opened yet, or any after a record's separator, unless the record it starts would
// close `current` (the separator is then a guest's text in its value).
inline bool followsField(QStringView text, qsizetype at, bool tags, const RecordState& record, QStringView current,
                         bool fresh, QStringView first, bool deep)
{
    const WalkGrammar& grammar = record.grammar;
    const QString& separator = grammar.separator;
    const auto opens = [&](QStringView name, qsizetype valueStart) {
        return mayFollow(record, name, current, fresh, first)
            && (!deep || closesWell(text, valueStart, tags, record, name, fresh, fresh ? QStringView() : current));
    };
    for (;;) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        if (at == text.size())
            return true;
        if (text[at] != u'<')
            break;
        const qsizetype end = tagEnd(text, at);
        const QStringView name = end < 0 ? QStringView() : text.sliced(at + 1, end - at - 2);
        if (!separator.isEmpty() && text.sliced(at).startsWith(separator)) {
            // A separator that opens the next record's field ("<text>") is that field's opening.
            if (tags && end == at + separator.size() && grammar.isField(name))
                return true;
            if (!fresh && deep && closesBeforeOpening(text, at + separator.size(), tags, grammar, current))
                return false;
            fresh = true;
            first = QStringView();
            at += separator.size();
            continue;
        }
        if (end < 0)
            return false;
        if (tags && text[at + 1] != u'/' && grammar.isField(name))
            return opens(name, end);
        at = end;
    }
    qsizetype end = at;
    while (end < text.size() && isNameCharacter(text[end]))
        ++end;
    return end > at && end < text.size() && text[end] == u'[' && opens(text.sliced(at, end - at), end + 1);
}

} // namespace field_walk_detail

// Whether what follows a field's closing marker (from `at` on) tells that the field `current` ends
// there: the end of the text, a record's separator, or a field that may open next and closes well
// (field_walk_detail::followsField). A guest's words after a closing marker typed into the value
// ("]memo 좋아요", "]memo num[" in a record that carries its num, "]memo zzz[") do not.
inline bool EndsField(QStringView text, qsizetype at, bool tags, const field_walk_detail::RecordState& record,
                      QStringView current)
{
    return field_walk_detail::followsField(text, at, tags, record, current, false, QStringView(), true);
}

// Whether an opening marker at `at` stands where a field opens: after white space, at the text's start
// or after a tag or another field's closing marker ("]name"). A guest's words before one typed into a
// value ("자리 memo[") do not.
inline bool OpensField(QStringView text, qsizetype at)
{
    return field_walk_detail::opensFieldAt(text, at);
}

namespace field_walk_detail {

inline bool opensFieldAt(QStringView text, qsizetype at)
{
    while (at > 0 && isSpace(text[at - 1]))
        --at;
    return at == 0 || text[at - 1] == u'>' || afterCloser(text, at);
}

} // namespace field_walk_detail

namespace field_walk_detail {

// Whether a record starts right after the separator that ends at `at`: a field opens there, closes,
// and is followed by what may follow a field.
inline bool recordOpensAt(QStringView text, qsizetype at, bool tags, const WalkGrammar& grammar)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    if (tags && at < text.size() && text[at] == u'<')
        ++at;
    qsizetype end = at;
    while (end < text.size() && isNameCharacter(text[end]))
        ++end;
    if (end == at || end == text.size() || text[end] != (tags ? u'>' : u'['))
        return false;
    const QStringView name = text.sliced(at, end - at);
    const FieldMarks marks(text, name, grammar.closeName(name), tags);
    const qsizetype closed = marks.nextClose(end + 1);
    const RecordState fresh{grammar, {}};
    return closed >= 0 && followsField(text, closed + marks.closeSize(), tags, fresh, name, true, name, false);
}

// Whether a record starts in [from, to) of the text: a separator a record opens after, or the key's
// opening marker where a field opens.
inline bool recordStartsIn(QStringView text, qsizetype from, qsizetype to, bool tags, const WalkGrammar& grammar)
{
    if (!grammar.separator.isEmpty()) {
        const QStringView part = text.first(to);
        for (qsizetype at = FindMarkerFrom(part, grammar.separator, from); at >= 0; at = FindMarkerFrom(part, grammar.separator, at + 1)) {
            if (recordOpensAt(text, at + grammar.separator.size(), tags, grammar))
                return true;
        }
        return false;
    }
    if (grammar.key.isEmpty())
        return false;
    const QString opening = tags ? u'<' + grammar.key + u'>' : grammar.key + u'[';
    for (qsizetype at = FindMarkerFrom(text.first(to), opening, from); at >= 0; at = FindMarkerFrom(text.first(to), opening, at + 1)) {
        if (tags || OpensField(text, at))
            return true;
    }
    return false;
}

// The closing marker that ends a field whose first closing marker stands at `first` (a place found by
// `nextClose(from)`, which gives the next one at or after `from`, or -1): the first that EndsField
// says ends it, looked for up to where the field opens again in a later record (`nextOpen(from)` gives
// the field's next opening marker, OpensField tells whether one stands where a field opens); -1 when
// none does. A value may so hold its own field's markers where the next field tells where it ends.
template <typename NextClose, typename NextOpen>
qsizetype fieldClose(QStringView text, qsizetype first, qsizetype closeSize, bool tags, const RecordState& record,
                     QStringView name, const NextClose& nextClose, const NextOpen& nextOpen)
{
    if (EndsField(text, first + closeSize, tags, record, name))
        return first;
    qsizetype reopen = nextOpen(first + closeSize);
    while (reopen >= 0 && !((tags || OpensField(text, reopen))
                            && (!record.grammar.once || recordStartsIn(text, first + closeSize, reopen, tags, record.grammar))))
        reopen = nextOpen(reopen + 1);
    for (qsizetype at = nextClose(first + 1); at >= 0 && (reopen < 0 || at < reopen); at = nextClose(at + 1)) {
        if (EndsField(text, at + closeSize, tags, record, name))
            return at;
    }
    return -1;
}

// Whether a field `name` whose value starts at `from` and whose first closing marker stands at `first`
// was left open: it opens again in a later record before that marker. Its record ends there; the
// records after it are read as they stand.
inline bool leftOpenBefore(QStringView text, qsizetype from, qsizetype first, bool tags, const WalkGrammar& grammar,
                           QStringView name)
{
    const FieldMarks marks(text, name, name, tags);
    if (!grammar.once || !marks.mayOpenIn(from, first))
        return false;
    for (qsizetype again = marks.nextOpen(from, first); again >= 0; again = marks.nextOpen(again + 1, first)) {
        if ((tags || OpensField(text, again)) && recordStartsIn(text, from, again, tags, grammar))
            return true;
    }
    return false;
}

// Hands a whole field to the visitor: as a WalkedField, or its name with the place just after it, or
// its name alone, as the visitor takes it.
template <typename Visitor>
void visitField(Visitor& visit, const WalkedField& field)
{
    if constexpr (std::is_invocable_v<Visitor, const WalkedField&>)
        visit(field);
    else if constexpr (std::is_invocable_v<Visitor, QStringView, qsizetype>)
        visit(field.name, field.end);
    else
        visit(field.name);
}

} // namespace field_walk_detail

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
// to the next opening marker, and hands every whole field to the visitor; the value of a whole field
// is not read, whatever brackets or markers it holds, and ends where fieldClose says, wherever in the
// text that is. A record (from `from`, which starts one, or from a record's start the grammar names)
// opens each name once. leftOpen when a field is left open: "name[" without its "]name" before the
// field opens again in a later record. throughOpen: the walk goes on after such an opening marker, as
// after a word (a name found never to close is not looked for again); otherwise it stops there.
template <typename Visitor>
WalkEnd WalkFieldsIn(QStringView text, qsizetype from, qsizetype to, Visitor visit, bool throughOpen,
                     const WalkGrammar& grammar = {}, std::vector<qsizetype>* leftOpenAt = nullptr)
{
    using namespace field_walk_detail;
    RecordState record{grammar, {}};
    QList<QStringView> neverClosed;
    bool leftOpen = false;
    qsizetype at = from;
    const QString& separator = grammar.separator;
    qsizetype nextSeparator = separator.isEmpty() ? -1 : FindMarkerFrom(text, separator, at);
    for (qsizetype open = text.indexOf(u'[', at); open >= 0 && open < to; open = text.indexOf(u'[', at)) {
        if (nextSeparator >= 0 && nextSeparator < at)
            nextSeparator = FindMarkerFrom(text, separator, at);
        if (nextSeparator >= 0 && nextSeparator < open)
            record.opened.clear();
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
        bool opensAgain = false;
        QStringView name;
        QStringView closeName;
        for (; start < open && closed < 0; ++start) {
            if (!name.isNull() && !scriptChanges(start))
                continue;
            name = text.sliced(start, open - start);
            if (name == grammar.key)
                record.opened.clear();
            opensAgain = !record.mayOpen(name, QStringView());
            if (neverClosed.contains(name) || opensAgain)
                continue;
            closeName = grammar.closeName(name);
            if (record.checkedOpen == open + 1 && record.checkedClose > open) {
                closed = record.checkedClose;
                break;
            }
            closed = FieldMarks(text, name, closeName, false).nextClose(open + 1);
            if (closed < 0 && throughOpen)
                neverClosed.append(name);
        }
        if (closed < 0 && opensAgain) {
            // A name the record has opened already: a guest's words.
            at = open + 1;
            continue;
        }
        if (closed < 0 || leftOpenBefore(text, open + 1, closed, false, grammar, name)) {
            if (!throughOpen)
                return {true, open};
            leftOpen = true;
            if (leftOpenAt)
                leftOpenAt->push_back(open);
            at = open + 1;
            continue;
        }
        const FieldMarks marks(text, name, closeName, false);
        const auto nextClose = [&marks](qsizetype from) { return marks.nextClose(from); };
        const auto nextOpen = [&marks, &text](qsizetype from) { return marks.nextOpen(from, text.size()); };
        const qsizetype ends = fieldClose(text, closed, closeName.size(), false, record, name, nextClose, nextOpen);
        closed = ends < 0 ? closed : ends;
        at = closed + closeName.size();
        record.opened.add(name);
        visitField(visit, WalkedField{name, open + 1, closed - 1, at});
    }
    return {leftOpen, at};
}

// The walk over the whole text. True when the text ends inside a field.
template <typename Visitor>
bool WalkFields(QStringView text, Visitor visit, bool throughOpen = false, const WalkGrammar& grammar = {})
{
    return WalkFieldsIn(text, 0, text.size(), visit, throughOpen, grammar).leftOpen;
}

// The same walk for the fields "<name>value</name>" of the answers that write them so. leftOpen when
// the text ends inside a field: "<name>" without its "</name>", or a marker cut before its ">" (the
// walk then goes on from the text's end). throughOpen: the walk goes on after a tag that does not
// close (a record's separator "<memochecks>").
template <typename Visitor>
WalkEnd WalkTagsIn(QStringView text, qsizetype from, qsizetype to, Visitor visit, bool throughOpen,
                   const WalkGrammar& grammar = {}, std::vector<qsizetype>* leftOpenAt = nullptr)
{
    using namespace field_walk_detail;
    RecordState record{grammar, {}};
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
        if (!grammar.separator.isEmpty() && text.sliced(open).startsWith(grammar.separator))
            record.opened.clear();
        if (name == grammar.key)
            record.opened.clear();
        if (!grammar.isField(name) || !record.mayOpen(name, QStringView())) {
            at = end + 1;
            continue;
        }
        const FieldMarks marks(text, name, grammar.closeName(name), true);
        qsizetype closed = neverClosed.contains(name) ? -1 : marks.nextClose(end + 1);
        if (record.checkedOpen == end + 1 && record.checkedClose > end)
            closed = record.checkedClose;
        const auto nextClose = [&marks](qsizetype from) { return marks.nextClose(from); };
        const auto nextOpen = [&marks, &text](qsizetype from) { return marks.nextOpen(from, text.size()); };
        if (closed < 0 || leftOpenBefore(text, end + 1, closed, true, grammar, name)) {
            if (!throughOpen)
                return {true, open};
            if (closed < 0 && !neverClosed.contains(name))
                neverClosed.append(name);
            leftOpen = true;
            if (leftOpenAt)
                leftOpenAt->push_back(open);
            at = end + 1;
            continue;
        }
        const qsizetype ends = fieldClose(text, closed, marks.closeSize(), true, record, name, nextClose, nextOpen);
        closed = ends < 0 ? closed : ends;
        at = closed + marks.closeSize();
        record.opened.add(name);
        visitField(visit, WalkedField{name, end + 1, closed, at});
    }
    return {leftOpen, at};
}

// The walk over the whole text. True when the text ends inside a field.
template <typename Visitor>
bool WalkTags(QStringView text, Visitor visit, bool throughOpen = false, const WalkGrammar& grammar = {})
{
    return WalkTagsIn(text, 0, text.size(), visit, throughOpen, grammar).leftOpen;
}

// The walk of the text's fields in the form they are written in.
template <typename Visitor>
WalkEnd WalkIn(QStringView text, qsizetype from, qsizetype to, Visitor visit, bool throughOpen, bool tags,
               const WalkGrammar& grammar = {}, std::vector<qsizetype>* leftOpenAt = nullptr)
{
    return tags ? WalkTagsIn(text, from, to, visit, throughOpen, grammar, leftOpenAt)
                : WalkFieldsIn(text, from, to, visit, throughOpen, grammar, leftOpenAt);
}
