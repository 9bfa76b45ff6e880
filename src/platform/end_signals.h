#pragma once

#include <functional>

// The signals that ask a program to end (TERM: the desktop's logout or shutdown, a service
// manager's stop; HUP: the terminal or session that started it closing; INT: Ctrl+C in that
// terminal) handled on the UI thread: a signal only wakes the event loop, which then runs `handle`
// once for the signals that came meanwhile (TERM followed at once by HUP is one end). Set once, by
// the program's main(), or by a test of the program's ends.
void OnEndSignals(std::function<void()> handle);
