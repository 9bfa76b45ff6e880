#pragma once

#include "core/reply_wait.h"
#include "support/scoped_setting.h"

// Shortens the total limit of every request to a test's pace for the life of the object.
class ShortRequestLimit : public ScopedSetting<int>
{
public:
    explicit ShortRequestLimit(int ms) : ScopedSetting(RequestTotalLimitMs, SetRequestTotalLimitMs, ms) {}
};
