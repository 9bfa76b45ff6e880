#pragma once

class QObject;

// The signals that ask the program to end (TERM, HUP, INT) and the end of the desktop session end
// the program as the exit command does, without its question. Set once, by main().
void EndWithTheSession();

// The desktop session's end as Qt delivers it, a quit event to the application, ends the program
// as the exit command does, without its question, while `owner` lives. Part of EndWithTheSession.
void EndOnTheSessionsQuit(QObject* owner);
