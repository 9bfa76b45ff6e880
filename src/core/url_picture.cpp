/*
 * Downloads a picture into a file and shows it in a label: one GET is awaited, its bytes replace
 * the file, and the file is loaded stretched into the label. Each failure is logged with a step: 1
 * for no answer, 3 for the file, 4 for the picture load.
 */
#include "core/url_picture.h"

#include "core/error_line.h"
#include "core/reply_wait.h"
#include "platform/pictures.h"
#include "platform/raised_error.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {

const int kFileAccessError = 75;

void LogFailure(int step, int number, const QString& description)
{
    LogError("lib_misc", "LoadURLPicture2", step, number, description);
}

} // namespace

bool LoadURLPicture2(const QString& url, const QString& file, QLabel& image, int timeoutMs)
{
    QPointer<QLabel> guard(&image);
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    // Waited for as every request is, so that work in the background knows staff's input is held.
    WaitForReply(*reply);
    // A missing status means no HTTP answer came at all; an error status such as 404 still has
    // one, and its body is written.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        LogFailure(1, int(reply->error()), reply->errorString());
        return false;
    }
    const QByteArray bytes = reply->readAll();
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        LogFailure(3, kFileAccessError, "Path/File access error");
        return false;
    }
    out.close();
    // The label can be destroyed during the nested wait; the guard then reads null, and the file
    // stays written but nothing is shown.
    if (!guard)
        return false;
    try {
        LoadPngImageStretch(file, *guard);
    } catch (const RaisedError& e) {
        LogFailure(4, e.number, e.description);
        return false;
    }
    return true;
}
