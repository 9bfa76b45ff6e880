#include "shell/session_end.h"

#include "platform/end_signals.h"
#include "platform/program_exit.h"
#include "platform/window_registry.h"
#include "shell/main_window.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

void endWithoutAsking()
{
    if (auto* main = dynamic_cast<frmMainMDI*>(FindForm(frmMainMDI::FormName())))
        main->EndWithoutAsking();
    else
        EndProgram(0);
}

// Takes the application's quit event before Qt closes the windows with it (the main window would
// refuse and only minimise itself).
class SessionQuitFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Quit || watched != QCoreApplication::instance())
            return false;
        endWithoutAsking();
        return true;
    }
};

} // namespace

void EndWithTheSession()
{
    OnEndSignals(endWithoutAsking);
    EndOnTheSessionsQuit(QCoreApplication::instance());
}

void EndOnTheSessionsQuit(QObject* owner)
{
    QCoreApplication::instance()->installEventFilter(new SessionQuitFilter(owner));
}
