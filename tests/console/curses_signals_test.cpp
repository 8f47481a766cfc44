// The signal handlers of the real terminal. Each case runs in a process of its own: a handled
// signal is held back for the rest of the process, and a crash ends it.

#include "console/curses_signals.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace tiva::console {
namespace {

std::string Name(int sig) {
  const char* name = sigabbrev_np(sig);
  return name != nullptr ? name : std::to_string(sig);
}

// Any of these used to end the program on the spot, the drawing lost and the terminal raw.
TEST(CursesSignals, EverySignalThatEndsAProgramFromOutsideBecomesATerminationRequest) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                        SIGPROF, SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX}) {
    EXPECT_EXIT(
        {
          signals::Install(-1, termios{}, "");
          std::raise(sig);
          std::_Exit(signals::TakeTermination() == sig ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << Name(sig);
  }
}

// A crash hands the terminal back first (here the restoring bytes go to standard error), then
// calls the hook, then ends the program by the signal itself.
void Hook(int sig) {
  const char text[] = " hook ";
  [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, text, sizeof text - 1);
  const char number[] = {static_cast<char>('0' + sig / 10), static_cast<char>('0' + sig % 10)};
  n = ::write(STDERR_FILENO, number, sizeof number);
}

TEST(CursesSignals, ACrashGivesTheTerminalBackThenCallsTheHookThenTakesItsDefaultAction) {
  for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "restored hook %02d", sig);
    EXPECT_EXIT(
        {
          signals::Install(STDERR_FILENO, termios{}, "restored");
          signals::SetCrashHook(Hook);
          std::raise(sig);
          std::_Exit(0);
        },
        testing::KilledBySignal(sig), expected)
        << Name(sig);
  }
}

}  // namespace
}  // namespace tiva::console
