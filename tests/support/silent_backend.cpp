/*
 * Listens on a free loopback port and counts each connection it accepts, without answering any.
 * gServerURL points at it until the destructor puts the previous URL back.
 */
#include "support/silent_backend.h"

#include "core/login_values.h"

SilentBackend::SilentBackend() : m_serverUrl(gServerURL)
{
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        // Takes every pending connection, since several may be waiting when the signal fires.
        while (m_server.nextPendingConnection())
            ++m_connections;
    });
    gServerURL = "http://127.0.0.1:" + QString::number(m_server.serverPort());
}

SilentBackend::~SilentBackend()
{
    gServerURL = m_serverUrl;
}
