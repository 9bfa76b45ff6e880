#pragma once

class QNetworkReply;

// Waits for a network reply in a nested event loop (timers, sockets and further requests run
// meanwhile). Besides the reply's own time-outs on silence, no reply is waited for longer than the
// total limit: past it the reply is aborted, which ends it as a time-out does
// (QNetworkReply::OperationCanceledError), however slowly its answer trickles in.
//
// A wait holds staff's input back until the answer comes, unless it belongs to background work
// (below) and no wait that holds input is open beneath it. Returns false when the background work
// it belongs to was cancelled: the reply is aborted, and is no word on the backend.
bool WaitForReply(QNetworkReply& reply);

// Work staff did not ask for (a later read of missing data, a refresh): while an object lives, the
// requests it makes let staff's input through while they wait, so the screen and its controls
// answer at once. What staff's input starts meanwhile waits as ever, holding input. Objects live
// on the stack, one inside another.
class BackgroundWork
{
public:
    BackgroundWork();
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Ends the request that waits at once, as a failure, and makes every later request of the work
    // fail without going out: its answer would come too late to be wanted.
    void cancel();
    bool cancelled() const { return m_cancelled; }

private:
    friend bool WaitForReply(QNetworkReply& reply);
    BackgroundWork* m_outer = nullptr;
    QNetworkReply* m_waiting = nullptr;
    bool m_cancelled = false;
};

// True while a wait that holds staff's input is open: background work waits for it to end.
bool InputHeldByAWait();

// True while the requests made are those of background work that was cancelled: they do not go out.
bool RequestsCancelled();

// The total limit of every request, 180 s: enough for a large list over a slow line. Tests
// shorten it.
int RequestTotalLimitMs();
void SetRequestTotalLimitMs(int ms);
