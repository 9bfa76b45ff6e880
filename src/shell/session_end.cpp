#include "shell/session_end.h"

#include "platform/program_exit.h"
#include "platform/term_signal.h"
#include "platform/window_registry.h"
#include "shell/main_window.h"

#include <QCoreApplication>

namespace {

void endWithoutAsking()
{
    if (auto* main = dynamic_cast<frmMainMDI*>(FindForm(frmMainMDI::FormName())))
        main->EndWithoutAsking();
    else
        EndProgram(0);
}

} // namespace

void EndWithTheSession()
{
    OnTermSignal(endWithoutAsking);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, endWithoutAsking);
}
