#include "core/send_once.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <cstring>

namespace {

// A request body that is read through once. The HTTP layer rewinds it for two reasons: to send
// the request again after the connection closed without an answer, which it refuses, and to
// follow a 307 or 308 answer, which asks for the same body at another address. The reply arms one
// rewind for each such answer (see SendOnce), so a redirect is followed and nothing else repeats.
class OnceBody : public QIODevice
{
public:
    explicit OnceBody(QByteArray bytes, QObject* parent) : QIODevice(parent), m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }

    void allowOneRewind() { m_rewindAllowed = true; }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    bool reset() override
    {
        if (!m_rewindAllowed)
            return false;
        m_rewindAllowed = false;
        return QIODevice::seek(0);
    }
    bool seek(qint64 position) override { return position >= pos() && QIODevice::seek(position); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, m_bytes.size() - pos());
        if (count <= 0)
            return 0;
        std::memcpy(data, m_bytes.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    bool m_rewindAllowed = false;
};

bool asksForTheSameBody(const QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status == 307 || status == 308;
}

} // namespace

QNetworkReply* SendOnce(QNetworkAccessManager& manager, const QNetworkRequest& request, const QByteArray& body)
{
    auto* device = new OnceBody(body, nullptr);
    QNetworkRequest once(request);
    once.setMaximumRedirectsAllowed(1);
    QNetworkReply* reply = manager.post(once, device);
    device->setParent(reply);
    // The head of an answer reaches the reply before the layer rewinds the body to follow it.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, device, [reply, device] {
        if (asksForTheSameBody(*reply))
            device->allowOneRewind();
    });
    return reply;
}

bool IsTransportError(QNetworkReply::NetworkError error)
{
    return (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
           || error == QNetworkReply::ContentReSendError;
}

bool HasAnswer(const QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
           && reply.error() != QNetworkReply::ContentReSendError && reply.error() != QNetworkReply::TooManyRedirectsError;
}

QNetworkReply::NetworkError SentOnceError(const QNetworkReply& reply)
{
    return reply.error() == QNetworkReply::ContentReSendError ? QNetworkReply::RemoteHostClosedError : reply.error();
}

QString SentOnceErrorString(const QNetworkReply& reply)
{
    if (reply.error() == QNetworkReply::ContentReSendError)
        return QStringLiteral("응답 없이 연결이 끊겨 요청을 다시 보내지 않았습니다.");
    if (reply.error() == QNetworkReply::TooManyRedirectsError)
        return QStringLiteral("요청이 다시 다른 주소로 넘겨져 더 따르지 않았습니다.");
    return reply.errorString();
}
