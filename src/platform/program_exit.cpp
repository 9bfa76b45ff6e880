#include "platform/program_exit.h"

#include <cstdlib>
#include <utility>

namespace {
ProgramExitService* g_service = nullptr;
std::function<void()> g_endSteps;
bool g_ending = false;

void runEndSteps()
{
    if (g_ending || !g_endSteps)
        return;
    g_ending = true;
    g_endSteps();
    g_ending = false;
}
} // namespace

void EndProgram(int code, const std::function<void()>& last)
{
    runEndSteps();
    if (last)
        last();
    if (g_service) {
        g_service->exit(code);
        return;
    }
    std::exit(code);
}

void SetProgramEndSteps(std::function<void()> steps)
{
    g_endSteps = std::move(steps);
}

void SetProgramExitService(ProgramExitService* service)
{
    g_service = service;
}
