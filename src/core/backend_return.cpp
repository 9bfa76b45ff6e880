#include "core/backend_return.h"

namespace {

bool g_silent = false;
void (*g_listener)() = nullptr;

} // namespace

void NoteBackendAnswer(HttpOutcome outcome, int status)
{
    if (outcome != HttpOutcome::Complete || (status >= 502 && status <= 504)) {
        g_silent = true;
        return;
    }
    if (status != 200 || !g_silent)
        return;
    g_silent = false;
    if (g_listener)
        g_listener();
}

void SetBackendBackListener(void (*listener)())
{
    g_listener = listener;
}
