#pragma once

#include "server/call_backlog.h"

#include <QList>

#include <optional>

// The writes of the call log that could not be written by the program's end, kept in
// "VmrCID.held" beside the call log until the next start writes them: UTF-8, one write a line, each
// a JSON object of the write's kind and the call's values.

// False when the file cannot be written whole, with the cause for the main log (a full disk, a
// folder that cannot be written, a new file that cannot take the name); a file there before is
// then left as it was.
bool SaveHeldCallsFile(const QList<CallLogWrite>& writes, QString& whyNot);
// The kept writes in order; nothing when there is no file, or when it cannot be opened or read
// whole, or holds no write that can be understood (logged, by its size and first bytes escaped;
// the file is left as it is). A line that cannot be understood is logged so and skipped.
std::optional<QList<CallLogWrite>> ReadHeldCallsFile();
bool HeldCallsFileExists();
// Moves a file that could not be read out of the way of a new one, never over an earlier one:
// to "VmrCID.held.unread", or when that is taken "VmrCID.held.unread2", "…3" and so on (logged).
// False when it cannot be moved (logged); true when there is none.
bool SetUnreadHeldCallsFileAside();
// A file that cannot be removed is named in the main log.
void RemoveHeldCallsFile();
