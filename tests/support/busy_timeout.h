#pragma once

#include "core/jet_database.h"
#include "support/scoped_setting.h"

// Sets the local databases' busy timeout to a test's pace for the life of the object.
class ScopedBusyTimeout : public ScopedSetting<int>
{
public:
    explicit ScopedBusyTimeout(int ms) : ScopedSetting(JetBusyTimeoutMs, SetJetBusyTimeoutMs, ms) {}
};
