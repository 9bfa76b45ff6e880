#include "server/staff_loader.h"

#include "core/answer_grammar.h"
#include "core/text_escapes.h"
#include "server/confirmed_list_read.h"
#include "server/server_globals.h"

bool Read_직원()
{
    const ReadAnswer answer = ReadListConfirmingEmpty(QStringLiteral("Read_직원() ... "), reads::Staff());
    if (!answer)
        return false;
    // Built apart and put in place at once: another load may have run during the wait.
    QStringList staff;
    for (const AnswerRecord& record : answer.records())
        staff.append(VmrDecodeAA(record.field("managername[", "]managername")));
    gStaff = staff;
    gStaffCount = static_cast<int>(staff.size());
    return true;
}
