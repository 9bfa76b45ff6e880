#include "server/staff_loader.h"

#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "core/text_escapes.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"

bool Read_직원()
{
    const ReadAnswer answer = BackendRequest(QStringLiteral("Read_직원() ... "), reads::Staff()).read();
    if (!answer)
        return false;
    // Built apart and put in place at once: another load may have run during the wait.
    QStringList staff;
    qsizetype nameless = 0;
    for (const AnswerRecord& record : answer.records(&nameless))
        staff.append(VmrDecodeAA(record.field("managername[", "]managername")));
    // Names pair with the numbers by occurrence: the members past the last name take the name
    // read before them (none when no name came).
    const QString last = staff.isEmpty() ? QString() : staff.last();
    for (qsizetype k = 0; k < nameless; ++k)
        staff.append(last);
    if (staff.isEmpty())
        AskStartupDataAgainQuietly(StartupRead::Staff);
    gStaff = staff;
    gStaffCount = static_cast<int>(staff.size());
    return true;
}
