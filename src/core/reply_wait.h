#pragma once

#include <functional>

class Fiber;
class QNetworkReply;

// Waits for a network reply. Besides the reply's own time-outs on silence, no reply is waited for
// longer than the total limit: past it the reply is aborted, which ends it as a time-out does
// (QNetworkReply::OperationCanceledError), however slowly its answer trickles in.
//
// A wait of background work (below) suspends the work and lets everything else go on; the work
// goes on when the reply has finished. A wait of a window's load lets the window's close in
// (core/closable_load.h). Any other wait is a nested event loop that holds staff's input back until
// the answer comes. Returns false when the background work or the window's load it belongs to was
// given up: the reply is aborted, and is no word on the backend.
bool WaitForReply(QNetworkReply& reply);

// Work staff did not ask for (a later read of missing data, a refresh, a poll): it runs on a stack
// of its own from now until its first wait, and goes on when its answer comes, under whatever window
// is open by then. Its waits hold neither the screen nor staff's input, and nothing staff open
// waits for it. The work is one piece of background work (BackgroundWork) as a whole. It shows no
// box: what a box of its code would tell is shown once it has stepped back (platform/message_box.h).
void RunInBackground(std::function<void()> work);

// Background work never runs the event loop on its own stack, where whatever the loop handles (a
// click's window, staff's own waits) would hold the work until it returns: where it would let events
// in or wait a while, it steps aside instead. It suspends for that many milliseconds (none: until the
// events waiting now have been handled) and goes on from the event loop, whichever runs then; given
// up, it goes on at once. True in background work; false elsewhere, where nothing was done.
bool StepAsideInBackground(int ms);

// A piece of background work that can be given up on its own: made only inside work that
// RunInBackground runs, on its stack, one inside another.
class BackgroundWork
{
public:
    BackgroundWork();
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Ends the request that waits at once, as a failure, and makes every later request of the piece
    // fail without going out: its answer would come too late to be wanted.
    void cancel();
    // This piece, or one it belongs to, was given up.
    bool cancelled() const;
    // The work waits for the answer to a request now.
    bool waiting() const;

private:
    friend bool WaitForReply(QNetworkReply& reply);
    friend void GiveUpBackgroundWork();
    BackgroundWork& outermost();
    Fiber* m_fiber;
    BackgroundWork* m_outer;
    QNetworkReply* m_waiting = nullptr;   // on the outermost piece: the request the work waits for
    bool m_cancelled = false;
};

// Gives up all background work (a logout, the end of the program): every piece is cancelled, and
// each work that waits goes on now to its end, its requests failing without going out.
void GiveUpBackgroundWork();

// True while the code that runs belongs to background work.
bool InBackgroundWork();

// True while the requests made are those of background work, or of a window's load, that was given
// up: they do not go out.
bool RequestsCancelled();

// The total limit of every request, 180 s: enough for a large list over a slow line. Tests
// shorten it.
int RequestTotalLimitMs();
void SetRequestTotalLimitMs(int ms);
