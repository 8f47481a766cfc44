#pragma once
// The signal side of the real terminal. Handlers only set flags and wake the waiting program
// through a self-pipe; the program notices at its next wait. Every signal that would end the
// program from outside (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, the
// real-time signals, ...) becomes a termination request. Crash signals (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, SIGTRAP, SIGSYS) restore the terminal from the handler with async-signal-safe
// calls only, then take their default action.

#include <termios.h>

#include <string>

namespace tiva::console::signals {

// Takes the terminal's original modes and the bytes that give the terminal back (mouse modes off,
// attributes, cursor, main screen), then installs the handlers. Without a self-pipe (none could
// be made) a signal still ends the wait it interrupts; only one that comes just before a wait
// is noticed late.
void Install(int ttyFd, const termios& original, const std::string& restoreBytes);

// The read end of the self-pipe: readable whenever a signal came.
int WakeFd();
// Empties the self-pipe.
void Drain();

// The termination signal that came, or 0. Only the first one counts;
// once it is taken, the signals that could interrupt the way out are held back (see HoldBack).
int TakeTermination();
// Holds back termination, suspend, continue and resize signals for the rest of the run, so that
// keeping the drawing and giving the terminal back are done whole.
void HoldBack();
// True once after the terminal changed size.
bool TakeResize();
// True once after a suspend request (SIGTSTP), and after the program was continued (SIGCONT).
bool TakeSuspend();
bool TakeContinued();
// Stops the program the way a suspend signal would; returns when it is continued.
void Stop();

// The terminal has been given back (or is gone): handlers must not touch it any more.
void MarkRestored();

// Called with the signal from the handler of a crash signal, after the terminal is given back and
// before the default action ends the program. It runs in a signal handler on a program in an
// unknown state: it must make async-signal-safe calls only (no allocation, no stdio, no locks).
using CrashHook = void (*)(int sig);
void SetCrashHook(CrashHook hook);

}  // namespace tiva::console::signals
