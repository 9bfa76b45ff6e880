/*
 * Starting values: fitted timetable columns and a two-second first retry pause.
 */
#include "board/board_globals.h"

int gSchScaleKind = 1;
int gUnreadBookingsRetryMs = 2000;
