#pragma once

#include "core/jet_database.h"

// Sets the local databases' busy timeout to a test's pace for the life of the object.
class ScopedBusyTimeout
{
public:
    explicit ScopedBusyTimeout(int ms) : m_previous(JetBusyTimeoutMs()) { SetJetBusyTimeoutMs(ms); }
    ~ScopedBusyTimeout() { SetJetBusyTimeoutMs(m_previous); }
    ScopedBusyTimeout(const ScopedBusyTimeout&) = delete;
    ScopedBusyTimeout& operator=(const ScopedBusyTimeout&) = delete;

private:
    int m_previous;
};
