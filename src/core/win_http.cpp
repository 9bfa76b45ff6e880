/*
 * Posts a form body to the backend once and returns the decoded answer, through two variants that
 * differ in name, time-out and an extra failure line. post fails at once when background work is
 * cancelled or the login check refuses. Otherwise it sends through a fresh manager without proxy,
 * waits, and classifies the reply. The answer is read only when one came in time. Success or
 * failure is logged to the "_WinHttp" log, and the outcome is noted for the path when the wait
 * reports it wanted.
 */
#include "core/win_http.h"

#include "core/backend_return.h"
#include "core/date_time.h"
#include "core/error_line.h"
#include "core/log.h"
#include "core/login_guard.h"
#include "core/reply_wait.h"
#include "core/send_once.h"
#include "core/text_escapes.h"
#include "platform/ini_util.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>


namespace {

const QString kLog = QStringLiteral("_WinHttp");

// Settings that tell the two public calls apart: the name in each log line, the transfer time-out
// in milliseconds, and whether a failure adds a line with url and elapsed time.
struct Variant {
    QString name;
    int timeoutMs;
    bool logsSecondFailure;
};

// Across a wrap of the 32-bit tick too.
quint32 elapsedSince(int start)
{
    // Unsigned subtraction wraps: a start of 0xFFFFFF00 and a tick of 0x00000100 give 512 ms, not
    // a negative value.
    return static_cast<quint32>(GetTickCountMS()) - static_cast<quint32>(start);
}

QNetworkRequest buildRequest(const QString& url, int timeoutMs)
{
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setRawHeader("User-Agent", "Firefox 3.6.4");
    request.setTransferTimeout(timeoutMs);
    return request;
}

void logOutcome(const Variant& variant, const QNetworkReply& reply, const QString& url,
                const QString& body, int start)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only 200 counts as success here; any other status logs its number, its reason phrase and the
    // url with the body.
    if (status == 200) {
        WriteLog(variant.name + " ... 성공: " + QString::number(elapsedSince(start)) + "ms 걸림.", kLog);
        return;
    }
    const QString statusText = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    WriteLog(variant.name + " ... <실패> (" + QString::number(status) + "): "
                 + QString::number(elapsedSince(start)) + "ms 걸림. (" + statusText + ")\r\n" + url + "?" + body,
             kLog);
}

void logFailure(const Variant& variant, const QNetworkReply& reply, int step, const QString& url,
                int start)
{
    WriteLog(ErrorLine("lib_misc", variant.name, step, int(SentOnceError(reply)), SentOnceErrorString(reply)), kLog);
    if (variant.logsSecondFailure)
        WriteLog(variant.name + " ... <실패2>: " + QString::number(elapsedSince(start)) + "ms 걸림. " + url
                     + "?<params>",
                 kLog);
}

// A time-out on silence and the total limit both abort the request.
HttpOutcome outcomeOf(const QNetworkReply& reply)
{
    const QNetworkReply::NetworkError error = SentOnceError(reply);
    switch (error) {
    case QNetworkReply::NoError:
        return HttpOutcome::Complete;
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return HttpOutcome::TimedOut;
    default:
        // Any other error counts as Failed only when IsTransportError accepts it; otherwise the
        // answer is taken as whole.
        return IsTransportError(error) ? HttpOutcome::Failed : HttpOutcome::Complete;
    }
}

QString post(const Variant& variant, const QString& url, const QString& body, HttpOutcome* outcome, int* status)
{
    const QByteArray bytes = body.toUtf8();
    if (RequestsCancelled() || RefusedWithoutLogin(url, bytes)) {
        if (outcome)
            *outcome = HttpOutcome::Failed;
        if (status)
            *status = 0;
        return QString();
    }
    const int start = GetTickCountMS();
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* reply = SendOnce(manager, buildRequest(url, variant.timeoutMs), bytes);
    const bool wanted = WaitForReply(*reply);

    // A request that ran out of time brings no answer, even when part of one had come.
    const HttpOutcome ended = outcomeOf(*reply);
    QString answer;
    int answerStatus = 0;
    // Step 7 is a reply with no usable answer: the answer stays empty and the status 0. Step 8 is
    // an answer read despite a transport failure, which is still returned with its status.
    if (!HasAnswer(*reply) || ended == HttpOutcome::TimedOut) {
        logFailure(variant, *reply, 7, url, start);
    } else {
        // The answer is cut off at the first NUL character of the decoded text.
        answer = IniUtil::CutAtNull(UTF8ToString(reply->readAll()));
        answerStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (ended == HttpOutcome::Failed)
            logFailure(variant, *reply, 8, url, start);
        else
            logOutcome(variant, *reply, url, body, start);
    }
    if (outcome)
        *outcome = ended;
    if (status)
        *status = answerStatus;
    if (wanted)
        NoteBackendAnswer(QUrl(url).path(), ended, answerStatus, answer);
    return answer;
}

} // namespace

QString GetWinHttp(const QString& url, const QString& body, bool, HttpOutcome* outcome, int* status)
{
    return post({QStringLiteral("GetWinHttp"), 10000, false}, url, body, outcome, status);
}

QString GetWinHttpOnce(const QString& url, const QString& body, bool, HttpOutcome* outcome, int* status)
{
    return post({QStringLiteral("GetWinHttpOnce"), 60000, true}, url, body, outcome, status);
}
