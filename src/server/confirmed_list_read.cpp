#include "server/confirmed_list_read.h"

#include "core/backend_request.h"
#include "core/log.h"
#include "server/startup_reads.h"

ReadAnswer ReadListConfirmingEmpty(const QString& label, const BackendRead& read)
{
    const int asks = qMax(2, StartupRetries().attemptsAtOnce);
    for (int ask = 1;; ++ask) {
        const ReadAnswer answer = BackendRequest(label, read).read();
        if (!answer || !answer->isEmpty())
            return answer;
        if (ask >= asks) {
            WriteLog(label + "목록이 비어 있음(" + QString::number(ask) + "번 확인): " + read.path);
            return answer;
        }
        WriteLog(label + "목록이 비어 있음: 다시 요청: " + read.path);
    }
}
