#pragma once

#include <functional>

// Ending the program at once, as the program's "End" does. Tests install their own service, which
// records the request instead of ending the test process.
class ProgramExitService
{
public:
    virtual ~ProgramExitService() = default;
    virtual void exit(int code) = 0;
};

// Every way out of the program comes here: the end steps run first, then `last`, what the caller
// does at the very end (its windows unloaded, a new build started once the steps have kept what
// they keep), then the program ends.
void EndProgram(int code = 0, const std::function<void()>& last = {});

// The steps every end of the program runs first, whoever ends it (the exit command, a refused
// login, a restart for a new build, a signal that asks it to end), once in a process. An end asked
// for while an end is under way (its steps or `last` wait) returns at once: the running end
// finishes and ends the program. Setting the steps makes them due again.
void SetProgramEndSteps(std::function<void()> steps);

// Ends of the process that pass no EndProgram (a library's own exit(), as Qt's when the connection
// to its display breaks) run the end steps from the process's exit while they have not run. Set
// once, by main(): a test process ends as it likes.
void RunEndStepsAtExit();

// True once the end steps run from the process's exit: the event loop never turns again, the
// display may be gone, and state of static storage first used after the steps were set may have
// been torn down already. The steps then keep what they keep and start nothing and resume nothing.
bool EndStepsRunAtProcessExit();

// The service in use. SetProgramExitService(nullptr) goes back to really ending the program.
void SetProgramExitService(ProgramExitService* service);
