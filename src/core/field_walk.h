#pragma once

#include <QString>
#include <QStringView>

#include <type_traits>

// Hands a whole field's name to the visitor, with the place just after it when the visitor takes it.
template <typename Visitor>
void VisitField(Visitor& visit, QStringView name, qsizetype end)
{
    if constexpr (std::is_invocable_v<Visitor, QStringView, qsizetype>)
        visit(name, end);
    else
        visit(name);
}

// Walks the fields "name[value]name" of a text in order, from one field's end to the next opening
// marker, and hands the name of every whole field (a view into the text) to the visitor (with the
// place just after its closing name, when the visitor takes it); the value of a whole field is not
// read, whatever brackets it holds. True when the text ends inside a field: "name[" without its "]name".
template <typename Visitor>
bool WalkFields(QStringView text, Visitor visit)
{
    const auto isNameCharacter = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    qsizetype at = 0;
    for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', at)) {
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
            closed = text.indexOf(name, open + 1);
            while (closed >= 0 && text[closed - 1] != u']')
                closed = text.indexOf(name, closed + 1);
        }
        if (closed < 0)
            return true;
        at = closed + name.size();
        VisitField(visit, name, at);
    }
    return false;
}

// The same walk for the fields "<name>value</name>" of the answers that write them so. True when
// the text ends inside a field: "<name>" without its "</name>", or a marker cut before its ">".
template <typename Visitor>
bool WalkTags(QStringView text, Visitor visit)
{
    const auto isNameCharacter = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    qsizetype at = 0;
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', at)) {
        qsizetype end = open + 1;
        while (end < text.size() && isNameCharacter(text[end]))
            ++end;
        if (end == text.size())
            return true;
        if (end == open + 1 || text[end] != u'>') {
            at = open + 1;
            continue;
        }
        const QStringView name = text.sliced(open + 1, end - open - 1);
        const QString close = QStringLiteral("</") + name.toString() + u'>';
        const qsizetype closed = text.indexOf(close, end + 1);
        if (closed < 0)
            return true;
        at = closed + close.size();
        VisitField(visit, name, at);
    }
    return false;
}
