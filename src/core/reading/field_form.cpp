#include "core/reading/field_form.h"

#include <algorithm>

namespace {

// The most characters a value of each form holds: a table list of many tables, a party block of
// three tags, the others a few words.
constexpr qsizetype kMostWord = 32;
constexpr qsizetype kMostTables = 512;
constexpr qsizetype kMostParty = 160;

bool digits(QStringView text)
{
    return !text.isEmpty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool number(QStringView text)
{
    return digits(text.startsWith(u'-') ? text.sliced(1) : text);
}

bool word(QStringView text)
{
    return text.size() <= kMostWord && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.isSpace() || c == u'[' || c == u']' || c == u'<' || c == u'>';
    });
}

// A letter of a date or a time: a digit, "-:./ ", or one of 오전후시분년월일. Told by a switch: a value
// is checked at every place a long list's reading weighs.
bool dateLetter(QChar c)
{
    switch (c.unicode()) {
    case u'-': case u':': case u'.': case u'/': case u' ':
    case u'오': case u'전': case u'후': case u'시': case u'분': case u'년': case u'월': case u'일':
        return true;
    default:
        return c >= u'0' && c <= u'9';
    }
}

bool dateTime(QStringView text)
{
    return text.size() <= kMostWord && std::all_of(text.begin(), text.end(), dateLetter);
}

// Names and counts joined with ";": every second piece a count.
bool tables(QStringView text)
{
    if (text.size() > kMostTables || std::any_of(text.begin(), text.end(), [](QChar c) {
            return c == u'\r' || c == u'\n' || c == u'\t' || c == u'[' || c == u']' || c == u'<' || c == u'>';
        }))
        return false;
    if (text.endsWith(u';'))
        text.chop(1);
    qsizetype piece = 0;
    for (const QStringView part : text.tokenize(u';')) {
        if (piece++ % 2 == 1 && !number(part.trimmed()) && !part.trimmed().isEmpty())
            return false;
    }
    return text.isEmpty() || piece % 2 == 0;
}

// Where the first "</name>" in the text stands from `from` on, or -1; found without making the tag.
qsizetype closingTag(QStringView text, QStringView name, qsizetype from)
{
    for (qsizetype at = text.indexOf(u"</", from); at >= 0; at = text.indexOf(u"</", at + 1)) {
        const QStringView rest = text.sliced(at + 2);
        if (rest.startsWith(name) && rest.size() > name.size() && rest[name.size()] == u'>')
            return at;
    }
    return -1;
}

// A count alone, or "<name>value</name>" one after another (a value as staff stored it, "많이").
bool party(QStringView text)
{
    if (text.size() > kMostParty)
        return false;
    if (number(text))
        return true;
    while (!text.isEmpty()) {
        const qsizetype close = text.indexOf(u'>');
        if (!text.startsWith(u'<') || close < 2)
            return false;
        const QStringView name = text.sliced(1, close - 1);
        const qsizetype closing = closingTag(text, name, close + 1);
        if (closing < 0 || !std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; })
            || !word(text.sliced(close + 1, closing - close - 1)))
            return false;
        text = text.sliced(closing + name.size() + 3);
    }
    return true;
}

} // namespace

bool InForm(const WrittenField& field, QStringView value)
{
    if (value.isEmpty())
        return !field.filled;
    switch (field.form) {
    case FieldForm::Number:
        return number(value);
    case FieldForm::Word:
        return word(value);
    case FieldForm::DateTime:
        return dateTime(value);
    case FieldForm::Tables:
        return tables(value);
    case FieldForm::Party:
        return party(value);
    case FieldForm::Flag:
        return value == u"Y" || value == u"N";
    }
    return false;
}
