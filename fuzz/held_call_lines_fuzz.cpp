// The held-calls file's lines over any bytes: every line that is not blank is either read or kept
// as unreadable, whole; a call read carries its day, time and moment; every write read is written
// back as a line that reads the same.
#include "fuzz_input.h"

#include "server/held_call_lines.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const HeldCallLines lines = ReadHeldCallLines(bytes);
    qsizetype filled = 0;
    for (const QByteArray& line : bytes.split('\n'))
        filled += line.trimmed().isEmpty() ? 0 : 1;
    if (lines.writes.size() + lines.unread.size() != filled)
        std::abort();
    for (const QByteArray& line : lines.unread)
        if (line.contains('\n') || !bytes.contains(line))
            std::abort();
    QByteArray written;
    for (const CallLogWrite& write : lines.writes) {
        if (write.kind == CallLogWrite::NewCall
            && (write.call.day.size() != 10 || write.call.time.size() != 8 || write.call.modified.size() != 19))
            std::abort();
        written += HeldCallLine(write);
    }
    const HeldCallLines again = ReadHeldCallLines(written);
    if (!again.unread.isEmpty() || again.writes.size() != lines.writes.size())
        std::abort();
    QByteArray rewritten;
    for (const CallLogWrite& write : again.writes)
        rewritten += HeldCallLine(write);
    if (rewritten != written)
        std::abort();
    return 0;
}
