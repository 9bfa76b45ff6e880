#include "platform/program_exit.h"

#include <cstdlib>
#include <utility>

namespace {

enum class Ending { NotYet, UnderWay, Done };

ProgramExitService* g_service = nullptr;
std::function<void()> g_endSteps;
Ending g_ending = Ending::NotYet;
bool g_atExitWanted = false;
bool g_atExitHooked = false;
bool g_atProcessExit = false;

void runStepsAtExit()
{
    if (g_ending != Ending::NotYet || !g_endSteps)
        return;
    g_ending = Ending::UnderWay;
    g_atProcessExit = true;
    g_endSteps();
    g_ending = Ending::Done;
}

// The process's exit runs its handlers in the reverse order of their registration, the library
// state of static storage (database connections, the clock's time zones) among them: the hook is
// registered once the steps are set, after that state was first used, so that it runs before its
// teardown.
void hookExit()
{
    if (g_atExitWanted && g_endSteps && !g_atExitHooked)
        g_atExitHooked = std::atexit(runStepsAtExit) == 0;
}

} // namespace

void EndProgram(int code, const std::function<void()>& last)
{
    if (g_ending == Ending::UnderWay)
        return;
    const bool stepsDue = g_ending == Ending::NotYet;
    g_ending = Ending::UnderWay;
    if (stepsDue && g_endSteps)
        g_endSteps();
    if (last)
        last();
    g_ending = Ending::Done;
    if (g_service) {
        g_service->exit(code);
        return;
    }
    std::exit(code);
}

void SetProgramEndSteps(std::function<void()> steps)
{
    g_endSteps = std::move(steps);
    g_ending = Ending::NotYet;
    hookExit();
}

void RunEndStepsAtExit()
{
    g_atExitWanted = true;
    hookExit();
}

bool EndStepsRunAtProcessExit()
{
    return g_atProcessExit;
}

void SetProgramExitService(ProgramExitService* service)
{
    g_service = service;
}
