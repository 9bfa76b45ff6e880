#include "server/table_loader.h"

#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "core/log.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"

namespace {

const QString kLabel = QStringLiteral("Read_좌석() ... ");

QList<SeatRecord> tablesInUse(const QString& answer)
{
    QList<SeatRecord> seats;
    for (const AnswerRecord& table : AnswerRecords::FirstField(answer, "nums[")) {
        if (table.field("tableYN[", "]tableYN") != QLatin1String("Y"))
            continue;
        seats.append({table.field("nums[", "]nums"), table.field("tablenum[", "]tablenum"),
                      table.field("tableinfo[", "]tableinfo")});
    }
    return seats;
}

} // namespace

bool Read_좌석()
{
    // An empty list where the board has tables may be a backend that failed before it wrote
    // anything: it is asked again before the board's tables go.
    const int asks = qMax(1, StartupRetries().attemptsAtOnce);
    for (int ask = 1;; ++ask) {
        const ReadAnswer answer = BackendRequest(kLabel, reads::Tables()).read();
        if (!answer)
            return false;
        if (!answer->isEmpty() || gSeatCount == 0 || ask >= asks) {
            if (answer->isEmpty() && gSeatCount > 0)
                WriteLog(kLabel + "좌석 목록이 비어 있음(" + QString::number(ask) + "번 확인): 좌석을 비움");
            // Put in place at once: another load may have run during the wait.
            const QList<SeatRecord> seats = tablesInUse(*answer);
            gSeat = seats;
            gSeatCount = static_cast<int>(seats.size());
            return true;
        }
        WriteLog(kLabel + "좌석 목록이 비어 있음: 다시 요청");
    }
}
