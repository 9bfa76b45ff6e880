#pragma once

#include "core/win_http.h"

#include <QString>
#include <QStringView>

// Whether the backend as a whole answers. Every request to it tells how it ended, by its path: it
// answered whole when its whole answer came with the status 200 and is no error page; anything
// else (no connection, silence, a transfer cut short, another status, an error page) is a failure
// of that path. The backend is down when requests to more than one path fail with no whole answer
// between them. A path that fails while another answers whole fails alone: its failures say
// nothing of the backend until it answers whole again. The first whole answer after the backend
// was down says that it is back, and the listener is told (the start-up reads then ask at once for
// what is missing).
// Every request tells how it ended (NoteBackendAnswer). An answer of a path a read is declared for
// (core/backend_reads.h) that came whole with the status 200 is told by its judgement instead
// (NoteJudgedAnswer), which reads it once for every reader: it failed when the judgement found an
// error page.
void NoteBackendAnswer(const QString& path, HttpOutcome outcome, int status, QStringView answer);
void NoteJudgedAnswer(const QString& path, bool errorPage);
void SetBackendBackListener(void (*listener)());
// A new login asks every path anew: nothing is known of the backend's paths.
void ForgetBackendAnswers();
