#pragma once

#include "core/win_http.h"

// Whether the backend answers. Every request to it tells how it ended: one that got no answer (no
// connection, silence, a transfer cut short) or a gateway's 502 to 504 says that the backend does
// not answer; the next one it answers whole with the status 200 says that it is back, and the
// listener is told (the start-up reads then ask at once for what is missing). An answer with
// another status is the backend's own: it answers.
void NoteBackendAnswer(HttpOutcome outcome, int status);
void SetBackendBackListener(void (*listener)());
