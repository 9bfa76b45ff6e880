#include "server/table_loader.h"

#include "core/answer_grammar.h"
#include "server/confirmed_list_read.h"
#include "server/server_globals.h"

bool Read_좌석()
{
    const ReadAnswer answer = ReadListConfirmingEmpty(QStringLiteral("Read_좌석() ... "), reads::Tables());
    if (!answer)
        return false;
    // Built apart and put in place at once: another load may have run during the wait.
    QList<SeatRecord> seats;
    for (const AnswerRecord& table : answer.records()) {
        if (table.field("tableYN[", "]tableYN") != QLatin1String("Y"))
            continue;
        seats.append({table.field("nums[", "]nums"), table.field("tablenum[", "]tablenum"),
                      table.field("tableinfo[", "]tableinfo")});
    }
    gSeat = seats;
    gSeatCount = static_cast<int>(seats.size());
    return true;
}
