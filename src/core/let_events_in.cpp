/*
 * Calls processEvents only when StepAsideInBackground(0) returns false.
 */
#include "core/let_events_in.h"

#include "core/reply_wait.h"

#include <QCoreApplication>

void LetEventsIn()
{
    if (!StepAsideInBackground(0))
        QCoreApplication::processEvents();
}
