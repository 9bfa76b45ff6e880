/*
 * Holds an EventHandlingMark for the whole dispatch of each event.
 */
#include "core/program_application.h"

#include "core/fiber.h"

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    const EventHandlingMark handling;
    return QApplication::notify(receiver, event);
}
