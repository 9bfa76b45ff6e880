/*
 * Runs the Standin HTTP backend on a QTcpServer. accept hooks each new socket's readyRead to
 * readFrom, which gathers bytes per socket until ParseHttpRequest has a whole request. Admin paths
 * are answered at once and not recorded. Every other request is recorded, fires its one-shot
 * whenAsked action and gets its reply from scriptedOrServed: a queued sequence reply first, then a
 * fixed script, else the shop's own endpoint. send writes the reply with its ending, now, after a
 * delay, or one byte at a time through drip.
 */
#include "standin.h"

#include "http_message.h"
#include "table_request_state.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

Standin::Standin(ShopState shop)
    : m_shop(std::move(shop)), m_endpoints(AllEndpoints()), m_raw{LinkImageEndpoint()}, m_server(std::make_unique<QTcpServer>())
{
    // The server is the connection's context, so the lambda stops being called once the server is
    // destroyed.
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] { accept(); });
    AddGuestRequestPath(*this);
}

Standin::~Standin() = default;

bool Standin::listen(quint16 port, const QHostAddress& address)
{
    return m_server->listen(address, port);
}

quint16 Standin::port() const
{
    return m_server->serverPort();
}

QString Standin::baseUrl() const
{
    return "http://127.0.0.1:" + QString::number(port());
}

void Standin::addAdminPath(const QString& path, AdminHandler handler)
{
    m_admin.insert(path, std::move(handler));
}

void Standin::script(const QString& path, const StandinReply& reply)
{
    m_fixed.insert(path, reply);
}

void Standin::scriptSequence(const QString& path, const QList<StandinReply>& replies)
{
    // Replies are appended, so a second sequence for the same path queues behind the first.
    m_sequences[path] += replies;
}

void Standin::delayServed(const QString& path, int ms)
{
    m_servedDelays.insert(path, ms);
}

void Standin::whenAsked(const QString& path, std::function<void()> action)
{
    m_whenAsked.insert(path, std::move(action));
}

void Standin::clearScripts()
{
    m_fixed.clear();
    m_sequences.clear();
    m_whenAsked.clear();
    m_servedDelays.clear();
}

QList<StandinRequest> Standin::requestsTo(const QString& path) const
{
    QList<StandinRequest> found;
    for (const StandinRequest& request : m_requests)
        if (request.path == path)
            found.append(request);
    return found;
}

void Standin::accept()
{
    // The loop drains every pending connection, since one newConnection signal can stand for
    // several.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The socket is the lambda's context, so a deleted socket takes its handler with it.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { readFrom(socket); });
    }
}

void Standin::readFrom(QTcpSocket* socket)
{
    // After a 413 the socket stays marked, and its later bytes are drained without being parsed as
    // a new request.
    if (socket->property("refused").toBool()) {   // what follows a refused head is thrown away
        socket->readAll();
        return;
    }
    // Partial input lives in a dynamic property of the socket, so it survives between readyRead
    // calls without a map keyed by socket.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    if (buffer.startsWith('\x16')) {   // a TLS handshake: this server speaks plain HTTP only
        socket->abort();
        return;
    }
    HttpRequestHead head;
    const HttpParse state = ParseHttpRequest(buffer, head);
    if (state == HttpParse::Incomplete) {
        socket->setProperty("buffer", buffer);
        return;
    }
    // Any bytes in the buffer beyond this request are discarded along with it.
    socket->setProperty("buffer", QByteArray());
    if (state == HttpParse::Malformed) {
        send(socket, StandinReply::text("Bad Request", 400));
        return;
    }
    if (state == HttpParse::TooLarge) {
        socket->setProperty("refused", true);
        send(socket, StandinReply::text("Payload Too Large", 413));
        return;
    }
    const StandinRequest request{head.path, head.body, head.headers};
    // Admin paths win over scripts and endpoints and are never recorded.
    if (const auto admin = m_admin.constFind(request.path); admin != m_admin.constEnd()) {
        send(socket, (*admin)(request));
        return;
    }
    m_requests.append(request);
    // take removes the action, so it runs once. A zero-delay reply is written below before the
    // deferred action runs; a delayed reply is sent after it.
    if (std::function<void()> action = m_whenAsked.take(request.path))
        QTimer::singleShot(0, m_server.get(), std::move(action));
    const StandinReply reply = scriptedOrServed(request);
    if (reply.delayMs <= 0) {
        send(socket, reply);
        return;
    }
    // The reply is copied into the lambda. The socket is the timer's context, so a socket deleted
    // during the delay cancels the send.
    QTimer::singleShot(reply.delayMs, socket, [socket, reply] { send(socket, reply); });
}

StandinReply Standin::scriptedOrServed(const StandinRequest& request)
{
    auto sequence = m_sequences.find(request.path);
    StandinReply scripted;
    // A non-empty sequence wins over a fixed script. Once a sequence is used up, the path falls
    // back to its fixed script, then to the shop.
    if (sequence != m_sequences.end() && !sequence->isEmpty())
        scripted = sequence->takeFirst();
    else if (m_fixed.contains(request.path))
        scripted = m_fixed.value(request.path);
    else
        return served(request);
    // The shop handles the request, so any write is stored, but only its body is kept; the
    // scripted status, delay and ending stay.
    if (scripted.fromShop)
        scripted.body = served(request).body;
    return scripted;
}

StandinReply Standin::served(const StandinRequest& request)
{
    const auto endpoint = m_endpoints.constFind(request.path);
    if (endpoint != m_endpoints.constEnd())
        return StandinReply::text((*endpoint)(m_shop, request.form())).after(m_servedDelays.value(request.path));
    // Raw endpoints are checked only when no form endpoint matches, in list order, and the first
    // prefix that matches answers.
    for (const RawEndpoint& raw : m_raw)
        if (request.path.startsWith(raw.prefix))
            return raw.handler(m_shop, request);
    return StandinReply::text("Not Found", 404);
}

void Standin::send(QTcpSocket* socket, const StandinReply& reply)
{
    switch (reply.ending) {
    case StandinReply::Ending::Dropped:
        socket->abort();
        return;
    case StandinReply::Ending::CutOff:
        // For example, the body "ok" is announced as 3 bytes, 2 are sent and the socket aborts, so
        // the client sees a short body.
        socket->write(HttpResponseHead(reply.status, reply.body.size() + 1) + reply.body);
        socket->flush();
        socket->abort();
        return;
    case StandinReply::Ending::Complete:
        socket->write(HttpResponse(reply.status, reply.body, reply.location));
        // disconnectFromHost closes only after the pending bytes are written.
        socket->disconnectFromHost();
        return;
    case StandinReply::Ending::Drip:
        // The head announces the full length at once; the bytes follow one per tick.
        socket->write(HttpResponseHead(reply.status, reply.body.size()));
        drip(socket, reply.body, reply.dripMs);
        return;
    }
}

void Standin::drip(QTcpSocket* socket, const QByteArray& body, int everyMs)
{
    // The timer is a child of the socket and dies with it. The counter is shared, so every copy of
    // the lambda advances the same count.
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
        // With an empty body the first tick writes nothing, the count reaches 1, and the timer
        // stops and the connection closes.
        socket->write(body.mid((*sent)++, 1));
        if (*sent < body.size())
            return;
        timer->stop();
        socket->disconnectFromHost();
    });
    timer->start(everyMs);
}
