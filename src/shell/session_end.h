#pragma once

// A TERM signal (the desktop's logout or shutdown) and the end of the desktop session end the
// program as the exit command does, without its question. Set once, by main().
void EndWithTheSession();
