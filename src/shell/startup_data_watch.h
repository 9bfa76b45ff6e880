#pragma once

// What the program does while the shop's start-up data is asked again: the main window's notice
// names what is missing and the board, drawn again, says it; a read that loads later, or whose list
// comes empty or whole again, has the board drawn again from it, and switches that load later start the companion program when
// the shop uses it.
void WatchStartupData();

// Starts the companion program when the shop's switches have loaded and say it is used, and no
// "DenyExecDeamon.txt" forbids it. Switches that did not load start nothing yet: their later load
// does.
void StartCompanionWhenUsed();
