#pragma once

#include "server/call_log_row.h"

// One write of the call log, as its writer (call_backlog.h) queues it.
struct CallLogWrite {
    enum Kind { NewCall, Status, BusyMark } kind = NewCall;
    // NewCall: the call; Status: its identifier (seqNo) and status word; BusyMark: the call as the
    // busy rule watched it.
    CallLogRow call;
};
