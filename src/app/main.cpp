#include "core/program_application.h"
#include "platform/fitted_controls.h"
#include "platform/font_substitutes.h"
#include "platform/program_exit.h"
#include "platform/qt_translation.h"
#include "shell/session_end.h"
#include "shell/startup.h"


int main(int argc, char* argv[])
{
    ProgramApplication app(argc, argv);
    // The program ends through its own exits (the login window's close, the exit command, a TERM,
    // HUP or INT signal), never because a box closed while no window was visible.
    app.setQuitOnLastWindowClosed(false);
    LoadQtKoreanTranslation();
    UseKoreanLocale();
    InstallFontSubstitutes();
    InstallTextFitting();
    EndWithTheSession();
    // Qt ends the process through exit() when the connection to its display breaks: the end steps
    // still keep the held calls.
    RunEndStepsAtExit();
    Main();
    // An event loop that ends by itself ends the program as its own exits do, its window system
    // still there.
    const int code = app.exec();
    EndProgram(code);
    return code;
}
