#pragma once

#include "core/char_positions.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>

// The marks of an answer's fields, in either form: name + "[" … "]" + name, or "<name>" … "</name>".
namespace field_marks {

// The plain characters of a name, one flag each: looked up without a branch for each kind.
inline constexpr std::array<bool, 128> kPlainNameChars = [] {
    std::array<bool, 128> chars{};
    for (char16_t u = 0; u < 128; ++u)
        chars[u] = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    return chars;
}();

inline bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return kPlainNameChars[u];
    return c.isLetterOrNumber();
}

// Whether the two texts are the same, compared in place, character by character: names and markers
// are short, and this runs for every field of a long list.
inline bool sameText(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype k = 0; k < a.size(); ++k) {
        if (x[k] != y[k])
            return false;
    }
    return true;
}

// Whether the text at `at` begins with the marker.
inline bool standsAt(QStringView text, qsizetype at, QStringView marker)
{
    return text.size() - at >= marker.size() && sameText(text.sliced(at, marker.size()), marker);
}

inline bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    return c.isSpace() || u == 0xFEFF;
}

// The name of the opening marker that starts at `at` ("name[" or "<name>"), read forward; empty when
// none starts there.
inline QStringView openingAt(QStringView text, qsizetype at, bool tags)
{
    qsizetype start = at + (tags ? 1 : 0);
    if (tags && (at >= text.size() || text[at] != u'<'))
        return {};
    qsizetype end = start;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    if (end == start || end == text.size() || text[end] != (tags ? u'>' : u'['))
        return {};
    return text.sliced(start, end - start);
}

// The name of the closing tag "</name>" that starts at `at`; empty when none starts there.
inline QStringView closingTagAt(QStringView text, qsizetype at)
{
    if (at + 1 >= text.size() || text[at] != u'<' || text[at + 1] != u'/')
        return {};
    qsizetype end = at + 2;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    if (end == at + 2 || end == text.size() || text[end] != u'>')
        return {};
    return text.sliced(at + 2, end - at - 2);
}

// The size of an opening marker of a name of that size.
inline qsizetype openingSize(qsizetype nameSize, bool tags)
{
    return nameSize + (tags ? 2 : 1);
}

// The size of a closing marker of a name of that size.
inline qsizetype closingSize(qsizetype nameSize, bool tags)
{
    return nameSize + (tags ? 3 : 1);
}

// Whether the closing marker of that name starts at `at` ("]name", or "</name>").
inline bool closingAt(QStringView text, qsizetype at, QStringView name, bool tags)
{
    if (!tags)
        return text[at] == u']' && standsAt(text, at + 1, name);
    return at + 3 + name.size() <= text.size() && text[at] == u'<' && text[at + 1] == u'/'
        && sameText(text.sliced(at + 2, name.size()), name) && text[at + 2 + name.size()] == u'>';
}

// The first closing marker of that name from `from` on: where it starts, or -1. Only the places where
// the marker's first two characters stand together are compared: a name that never closes (a
// guest's word before a bracket) is looked for through the rest of a long answer in few steps.
inline qsizetype nextClosing(QStringView text, QStringView name, qsizetype from, bool tags)
{
    const char16_t first = tags ? u'<' : u']';
    if (!tags && name.isEmpty())
        return FindCharFrom(text, first, from);
    const char16_t second = tags ? u'/' : name.front().unicode();
    for (qsizetype at = FindPairFrom(text, first, second, from); at >= 0; at = FindPairFrom(text, first, second, at + 1)) {
        if (closingAt(text, at, name, tags))
            return at;
    }
    return -1;
}

} // namespace field_marks
