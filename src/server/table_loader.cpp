#include "server/table_loader.h"

#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"

namespace {

// A field missing from a table keeps the value read for the table before it (empty for the first).
void readKept(QString& value, const AnswerRecord& table, const QString& name)
{
    if (const auto read = table.get(name + u'[', u']' + name))
        value = *read;
}

} // namespace

bool Read_좌석()
{
    const ReadAnswer answer = BackendRequest(QStringLiteral("Read_좌석() ... "), reads::Tables()).read();
    if (!answer)
        return false;
    // Built apart and put in place at once: another load may have run during the wait.
    QList<SeatRecord> seats;
    QString number;
    QString name;
    QString info;
    QString inUse;
    const QList<AnswerRecord> tables = answer.allRecords();
    if (tables.isEmpty())
        AskStartupDataAgainQuietly(StartupRead::Tables);
    for (const AnswerRecord& table : tables) {
        readKept(number, table, QStringLiteral("nums"));
        readKept(name, table, QStringLiteral("tablenum"));
        readKept(info, table, QStringLiteral("tableinfo"));
        readKept(inUse, table, QStringLiteral("tableYN"));
        if (inUse == QLatin1String("Y"))
            seats.append({number, name, info});
    }
    gSeat = seats;
    gSeatCount = static_cast<int>(seats.size());
    return true;
}
