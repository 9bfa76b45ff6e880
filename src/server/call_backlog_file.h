#pragma once

#include "server/call_backlog.h"

#include <QList>

#include <optional>

// The writes of the call log that could not be written by the program's end, kept in
// "VmrCID.held" beside the call log until the next start writes them (lines as held_call_lines.h
// reads and writes them).

// False when the file cannot be written whole, with the cause for the main log (a full disk, a
// folder that cannot be written, a new file that cannot take the name); a file there before is
// then left as it was.
bool SaveHeldCallsFile(const QList<CallLogWrite>& writes, QString& whyNot);
// The kept writes in order; nothing when there is no file, or when it cannot be opened or read
// whole, or holds no write that can be understood (logged, by its size and first bytes escaped;
// the file is left as it is). Lines that cannot be read beside lines that can are each named whole
// in the main log, escaped, and kept beside the file as SetUnreadHeldCallsFileAside names it (in the
// one that holds the same lines already, if any), so that the rewrite after the restore loses none
// of them; when they cannot be kept, nothing is read and the file is left as it is.
std::optional<QList<CallLogWrite>> ReadHeldCallsFile();
bool HeldCallsFileExists();
// Moves a file that could not be read out of the way of a new one, never over an earlier one:
// to "VmrCID.held.unread", or when that is taken "VmrCID.held.unread2", "…3" and so on (logged).
// False when it cannot be moved (logged); true when there is none.
bool SetUnreadHeldCallsFileAside();
// A file that cannot be removed is named in the main log.
void RemoveHeldCallsFile();
