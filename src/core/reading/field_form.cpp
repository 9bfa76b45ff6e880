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

bool dateTime(QStringView text)
{
    static const QString letters = QStringLiteral("0123456789-:./ 오전후시분년월일");
    return text.size() <= kMostWord && std::all_of(text.begin(), text.end(), [](QChar c) { return letters.contains(c); });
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
        const QString end = "</" + name.toString() + ">";
        const qsizetype closing = text.indexOf(end, close + 1);
        if (closing < 0 || !std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; })
            || !word(text.sliced(close + 1, closing - close - 1)))
            return false;
        text = text.sliced(closing + end.size());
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
