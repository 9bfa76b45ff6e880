#include "core/program_application.h"
#include "core/reply_wait.h"
#include "platform/fitted_controls.h"
#include "platform/font_substitutes.h"
#include "server/cache_writer.h"
#include "server/login_bookings.h"
#include "server/startup_reads.h"
#include "support/seams.h"

#include <gtest/gtest.h>

namespace {

// Every test starts with no boxes shown, no exit requested, no end steps set (a main window's load
// sets them), no program started, no sound played, no dialog scripted, the real clock and no
// reservation cache write held back by an earlier test, no start-up read failed or asked again
// later, no login's bookings awaited, and the start-up reads' own schedule.
class SeamReset : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        MessageBoxes().clear();
        ExitRequests().clear();
        SetProgramEndSteps(nullptr);
        Sounds().clear();
        ProgramLaunches().clear();
        FileDialogs().clear();
        SetProgramLauncher(&ProgramLaunches());
        SetClock(nullptr);
        ForgetHeldCacheWrites();
        SetStartupReadsListener({});
        ForgetStartupData();
        ForgetLoginBookings();
        SetStartupRetrySchedule({});
    }

    // No background work is left waiting for the next test, nor at the process's end.
    void OnTestEnd(const ::testing::TestInfo&) override { GiveUpBackgroundWork(); }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ProgramApplication app(argc, argv);
    // Windows draw their texts as the program does: in its fonts, fitted to their boxes.
    InstallFontSubstitutes();
    InstallTextFitting();
    SetMessageBoxService(&MessageBoxes());
    SetProgramExitService(&ExitRequests());
    SetSoundPlayer(&Sounds());
    SetProgramLauncher(&ProgramLaunches());
    SetFileDialogService(&FileDialogs());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeamReset);
    return RUN_ALL_TESTS();
}
