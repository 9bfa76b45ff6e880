#pragma once

#include <QString>
#include <QTcpServer>

// A backend that takes every connection and never answers, on a free loopback port, for the life
// of the object: the program's requests go to it (gServerURL), and come back when it ends.
class SilentBackend
{
public:
    SilentBackend();
    ~SilentBackend();

    // Connections taken so far: one per request made to it.
    int connections() const { return m_connections; }

private:
    QTcpServer m_server;   // holds the connections it takes, open, until it ends
    int m_connections = 0;
    QString m_serverUrl;
};
