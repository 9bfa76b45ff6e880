#pragma once

#include <functional>

// A TERM signal (the desktop's logout or shutdown, a service manager's stop) handled on the UI
// thread: the signal only wakes the event loop, which then runs `handle`. Set once, in the
// program's main(): a test process keeps the default end on TERM.
void OnTermSignal(std::function<void()> handle);
