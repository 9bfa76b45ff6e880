#pragma once

#include <QStringView>

// Walks the fields "name[value]name" of a text in order, from one field's end to the next opening
// marker, and hands the name of every whole field to the visitor; the value of a whole field is not
// read, whatever brackets it holds. True when the text ends inside a field: "name[" without its
// "]name".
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
        const QStringView name = text.sliced(start, open - start);
        qsizetype closed = text.indexOf(name, open + 1);
        while (closed >= 0 && text[closed - 1] != u']')
            closed = text.indexOf(name, closed + 1);
        if (closed < 0)
            return true;
        visit(name);
        at = closed + name.size();
    }
    return false;
}
