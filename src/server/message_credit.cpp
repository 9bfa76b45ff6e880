#include "server/message_credit.h"

#include "core/backend_request.h"
#include "core/converters.h"
#include "core/error_line.h"
#include "core/log.h"
#include "core/number_format.h"
#include "core/win_http.h"

namespace {

int g_calls = 0;
const QString kLabel = QStringLiteral("VMR_남은문자() ... ");

} // namespace

int VMR_남은문자(bool* arrived)
{
    // This call's own number: another call may run while this one waits for its answer.
    const int call = ++g_calls;
    const BackendRead& read = reads::Credit();
    const BackendRequest request(kLabel, read);
    HttpOutcome outcome = HttpOutcome::Failed;
    int status = 0;
    const QString answer = GetWinHttp(request.url(), request.body(), true, &outcome, &status);
    WriteLog(kLabel + "(" + FormatNumber(call, "#,##0") + ") " + request.url() + "?" + request.body() + " → "
                 + LoggedAnswer(answer),
             "_WinHttp_1");
    const ReadAnswer judged = read.judge(answer, outcome, status);
    const QList<AnswerRecord> records = judged.records();
    const auto credit = records.isEmpty() ? std::nullopt : records.first().get("smsPoint[", "]smsPoint");
    if (!judged)
        LogFailedRead(kLabel, read, judged.reason());
    else if (!credit)
        LogFailedRead(kLabel, read, QStringLiteral("받지 못한 값: smsPoint"));
    if (!credit)
        LogError(QStringLiteral("libz_VMR"), QStringLiteral("VMR_남은문자"), 6, 5,
                 QStringLiteral("Invalid procedure call or argument"));
    if (arrived)
        *arrived = credit.has_value();
    return credit ? ToLong(*credit) : 0;
}
