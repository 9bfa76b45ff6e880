/*
 * Builds a form POST to the backend and sends it through one of three transports. The chained add,
 * withAccount and withSuffix calls collect the body, and the account comes first. sendWith writes
 * the request and its answer to the log named by the suffix. send retries through WinHttp,
 * sendOnce tries once, and sendAnsi posts raw windows-949 bytes. read() judges the answer against
 * its declared read, asks once more when the judgement is doubtful, and logs notices and failures.
 */
#include "core/backend_request.h"

#include "core/backend_notice.h"
#include "core/text_escapes.h"
#include "core/log.h"
#include "core/login_values.h"
#include "core/raw_http_post.h"
#include "core/reply_wait.h"
#include "core/win_http.h"

#include <QStringEncoder>

namespace {

constexpr int kAnsiTimeoutMs = 30000;

QByteArray ansiBytes(const QString& text)
{
    // When the code page 949 codec is unavailable, the body is sent as UTF-8 instead.
    QStringEncoder encoder("windows-949");
    return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toUtf8();
}

QString postAnsi(const QString& url, const QString& body)
{
    const QByteArray bytes = ansiBytes(body);
    // Content-Length counts the encoded bytes, not the characters of the body.
    return PostRaw(url, bytes,
                   {{"Content-Type", "application/x-www-form-urlencoded"},
                    {"User-Agent", "Firefox 3.6.4"},
                    {"Content-Length", QByteArray::number(bytes.size())}},
                   kAnsiTimeoutMs, nullptr);
}

} // namespace

// The account is copied from the login values when the request is built, so later changes to them
// do not reach this request.
BackendRequest::BackendRequest(const QString& label, const QString& path)
    : m_label(label), m_path(path), m_id(gShopID), m_password(gShopPW), m_suffix(QStringLiteral("_WinHttp"))
{
}

BackendRequest::BackendRequest(const QString& label, const BackendRead& read)
    : BackendRequest(label, read.path)
{
    // Only this constructor sets m_read, which read() asserts. The read must outlive the request,
    // because only its address is kept.
    m_read = &read;
}

BackendRequest& BackendRequest::add(const QString& name, const QString& value)
{
    // add escapes the value; addEscaped appends it as given, so passing an already escaped value
    // to add escapes it twice.
    return addEscaped(name, FormValue(value));
}

BackendRequest& BackendRequest::addEscaped(const QString& name, const QString& value)
{
    // Every pair starts with "&" because body() always puts the account pair first.
    m_pairs += "&" + name + "=" + value;
    return *this;
}

BackendRequest& BackendRequest::withAccount(const QString& id, const QString& password)
{
    m_id = id;
    m_password = password;
    return *this;
}

BackendRequest& BackendRequest::withSuffix(const QString& suffix)
{
    m_suffix = suffix;
    return *this;
}

QString BackendRequest::url() const
{
    return gServerURL + m_path;
}

QString BackendRequest::body() const
{
    return "ID=" + FormValue(m_id) + "&PassWord=" + FormValue(m_password) + m_pairs;
}

QString BackendRequest::send(HttpOutcome* outcome, int* status)
{
    return sendWith([&](const QString& address, const QString& form) {
        return GetWinHttp(address, form, true, outcome, status);
    });
}

QString BackendRequest::sendOnce(HttpOutcome* outcome)
{
    return sendWith([&](const QString& address, const QString& form) {
        return GetWinHttpOnce(address, form, true, outcome);
    });
}

ReadAnswer BackendRequest::read(const Doubt& doubt)
{
    Q_ASSERT(m_read);
    QString notice;
    // One attempt, run at most twice. The first non-empty notice from either attempt is kept for a
    // single log line.
    const auto ask = [&] {
        HttpOutcome outcome = HttpOutcome::Failed;
        int status = 0;
        const QString answer = send(&outcome, &status);
        const ReadAnswer judged = m_read->judge(answer, outcome, status);
        if (notice.isEmpty())
            notice = judged.notice;
        // The doubt check runs only on answers judged sound, and only when a check was given.
        const AnswerFault doubted = judged && doubt ? doubt(judged) : AnswerFault::None;
        return doubted == AnswerFault::None ? judged : Doubted(judged, doubted);
    };
    ReadAnswer judged = ask();
    if (judged.doubtful()) {
        LogAskedAgain(m_label, *m_read, judged);
        // There is at most one retry; SettleAgain decides between the first judgement and the
        // second.
        judged = SettleAgain(judged, ask());
    }
    if (!notice.isEmpty())
        LogBackendNotice(m_label, *m_read, notice);
    if (!judged)
        LogFailedRead(m_label, *m_read, judged.reason());
    return judged;
}

QString BackendRequest::sendAnsi()
{
    return sendWith(&postAnsi);
}

QString BackendRequest::sendWith(const Transport& transport)
{
    const QString address = url();
    const QString form = body();
    WriteLog(m_label + address + "?" + form, m_suffix);
    const QString answer = transport(address, form);
    WriteLog(m_label + "ResponseStr:\r\n" + LoggedAnswer(answer), m_suffix);
    return answer;
}

void LogFailedRead(const QString& label, const BackendRead& read, const QString& reason)
{
    // Background work given up (a logout, the end), or a window's load given up by its close, ends
    // its request as a time-out does.
    const QString why = RequestsCancelled() ? QStringLiteral("중단") : reason;
    WriteLog(label + "읽지 못함: " + read.path + " (" + why + ")");
}

void LogAskedAgain(const QString& label, const BackendRead& read, const ReadAnswer& doubtful)
{
    WriteLog(label + "온전한 응답인지 알 수 없어 다시 요청: " + read.path + " (" + doubtful.reason() + ")");
}

void LogBackendNotice(const QString& label, const BackendRead& read, const QString& notice)
{
    WriteLog(label + "PHP 경고를 건너뛰고 읽음: " + read.path + " (" + NoticeShown(notice) + ")");
}
