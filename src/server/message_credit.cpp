/*
 * Fetches the remaining message credit from the backend. Each ask is logged under its own call
 * number. When the first answer is doubtful, it is asked once more and the two answers are settled
 * into one.
 */
#include "server/message_credit.h"

#include "core/backend_request.h"
#include "core/converters.h"
#include "core/error_line.h"
#include "core/log.h"
#include "core/number_format.h"
#include "core/win_http.h"

namespace {

// Counts the asks across all calls, so that each logged line can be matched to its ask.
int g_calls = 0;
const QString kLabel = QStringLiteral("VMR_남은문자() ... ");

} // namespace

int VMR_남은문자(bool* arrived)
{
    const BackendRead& read = reads::Credit();
    // Each ask has its own number: another call may run while this one waits for its answer.
    const auto ask = [&read] {
        const int call = ++g_calls;
        const BackendRequest request(kLabel, read);
        HttpOutcome outcome = HttpOutcome::Failed;
        int status = 0;
        const QString answer = GetWinHttp(request.url(), request.body(), true, &outcome, &status);
        WriteLog(kLabel + "(" + FormatNumber(call, "#,##0") + ") " + request.url() + "?" + request.body() + " → "
                     + LoggedAnswer(answer),
                 "_WinHttp_1");
        return read.judge(answer, outcome, status);
    };
    ReadAnswer judged = ask();
    // The first answer's notice is kept; the second one's is logged only when the first had none.
    QString notice = judged.notice;
    if (judged.doubtful()) {
        LogAskedAgain(kLabel, read, judged);
        judged = SettleAgain(judged, ask());
        if (notice.isEmpty())
            notice = judged.notice;
    }
    if (!notice.isEmpty())
        LogBackendNotice(kLabel, read, notice);
    // Only smsPoint is read: a loaded answer without it is a credit of 0.
    const QList<AnswerRecord> records = judged.records();
    const auto credit = records.isEmpty() ? std::nullopt : records.first().get("smsPoint[", "]smsPoint");
    if (!judged) {
        LogFailedRead(kLabel, read, judged.reason());
        LogError(QStringLiteral("libz_VMR"), QStringLiteral("VMR_남은문자"), 6, 5,
                 QStringLiteral("Invalid procedure call or argument"));
    }
    // Arrived follows the settled answer, not whether smsPoint was found in it.
    if (arrived)
        *arrived = bool(judged);
    // A failed read also returns 0, so only arrived tells it apart from a true credit of 0.
    return credit ? ToLong(*credit) : 0;
}
