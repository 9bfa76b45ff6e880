#pragma once

// Lets the events waiting now be handled, so that what was just drawn is seen: in place, or, in
// background work, with the work stepping aside for them (core/reply_wait.h). Whatever they do (a
// click that opens a window, a window that closes) may have been done on return.
void LetEventsIn();
