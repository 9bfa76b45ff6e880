#include "platform/program_exit.h"

#include <cstdlib>
#include <utility>

namespace {

enum class Ending { NotYet, UnderWay, Done };

ProgramExitService* g_service = nullptr;
std::function<void()> g_endSteps;
Ending g_ending = Ending::NotYet;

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
}

void SetProgramExitService(ProgramExitService* service)
{
    g_service = service;
}
