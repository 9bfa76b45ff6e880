#pragma once

#include "server/call_log_write.h"

#include <QByteArray>
#include <QList>

// The lines of "VmrCID.held": UTF-8, one write of the call log a line, each a JSON object of the
// write's kind and the call's values.

// The line of one write, its line break included.
QByteArray HeldCallLine(const CallLogWrite& write);

// What a file's text holds: the writes that can be read, in order, and every other line that is not
// blank, whole and as it was (without its line break). A line is read only when it carries all that
// its write needs, each value of its type: a call its day, time, moment, line, number, identifier,
// service and status; a status its identifier and word; a busy mark its row's number.
struct HeldCallLines {
    QList<CallLogWrite> writes;
    QList<QByteArray> unread;
};
HeldCallLines ReadHeldCallLines(const QByteArray& text);
