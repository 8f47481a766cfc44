#pragma once
// The signal side of the real terminal. Handlers only set flags and wake the waiting program
// through a self-pipe; the program notices at its next wait. Crash signals restore the terminal
// from the handler with async-signal-safe calls only, then take their default action.

#include <termios.h>

#include <string>

namespace tiva::console::signals {

// Takes the terminal's original modes and the bytes that give the terminal back (mouse modes off,
// attributes, cursor, main screen), then installs the handlers. Returns false when the self-pipe
// cannot be made.
bool Install(int ttyFd, const termios& original, const std::string& restoreBytes);

// The read end of the self-pipe: readable whenever a signal came.
int WakeFd();
// Empties the self-pipe.
void Drain();

// The termination signal that came (SIGTERM, SIGINT, SIGHUP), or 0; taking it clears it.
int TakeTermination();
// True once after the terminal changed size.
bool TakeResize();

// The terminal has been given back (or is gone): handlers must not touch it any more.
void MarkRestored();

}  // namespace tiva::console::signals
