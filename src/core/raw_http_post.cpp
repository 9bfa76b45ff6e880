/*
 * Sends one POST of prepared bytes through a local network manager, waits for the reply, and
 * returns its UTF-8 text cut at the first NUL.
 */
#include "core/raw_http_post.h"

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

QString PostRaw(const QString& url, const QByteArray& body, const QList<RawHeader>& headers, int timeoutMs,
                int* status)
{
    // A refused body never reaches the network: status 0 and empty text, as when no answer came.
    if (RefusedWithoutLogin(url, body)) {
        if (status)
            *status = 0;
        return QString();
    }
    QNetworkRequest request{QUrl(url)};
    for (const RawHeader& header : headers)
        request.setRawHeader(header.first, header.second);
    request.setTransferTimeout(timeoutMs);

    QNetworkAccessManager manager;
    // No proxy, so the request goes straight to the server.
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* reply = SendOnce(manager, request, body);
    WaitForReply(*reply);
    const bool answered = HasAnswer(*reply);
    // The status is read only when an answer came; otherwise it is 0.
    if (status)
        *status = answered ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    // A request that ran out of time brings no answer, even when part of one had come.
    if (!answered || reply->error() == QNetworkReply::OperationCanceledError)
        return QString();
    return IniUtil::CutAtNull(UTF8ToString(reply->readAll()));
}
