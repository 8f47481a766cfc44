// Signals from outside on the real binary: every signal that ends a program, termination
// requests that come in pairs and storms, job-control suspend and continue, and crash signals.
// The drawing must be kept and the terminal given back whole every time.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

namespace fs = std::filesystem;

std::string SignalName(int sig) {
  const char* name = sigabbrev_np(sig);
  return name != nullptr ? name : std::to_string(sig);
}

// `stty -a` of a terminal in the modes a shell expects: line editing and echo.
bool Cooked(const std::string& stty) {
  const std::string modes = " " + stty;
  return modes.find(" icanon") != std::string::npos && modes.find(" echo ") != std::string::npos &&
         modes.find("-icanon") == std::string::npos;
}

// Places one character in Characters mode, seen on row 2: the drawing is modified.
void DrawSomething(TmuxSession& s) {
  Start(s);
  s.SendKeys({"F4"});
  ASSERT_TRUE(RowHas(s, 25, "Select Char")) << s.Row(25);
  s.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(RowIs(s, 2, "\u2500")) << Joined(s.Lines());
}

void ExpectKeptAndRestored(TmuxSession& s, const std::string& what) {
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << what;
  EXPECT_EQ(s.ExitStatus(), 0) << what;
  const std::string rescue = ReadFile(s.Dir() + "/TIVASAVE.pic");
  EXPECT_TRUE(rescue.size() > 82 && rescue[82] == '\xC4') << what << ": the drawing was not kept";
  EXPECT_FALSE(fs::exists(s.Dir() + "/TIVASAV1.pic")) << what << ": kept twice";
  EXPECT_TRUE(Cooked(s.SttyAfter())) << what << s.SttyAfter();
  EXPECT_EQ(s.Display("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{alternate_on}"),
            "0000")
      << what;
}

// Each of these used to end the program at once, the drawing lost and the terminal left raw in
// the alternate screen; SIGQUIT and the rest come from outside like SIGTERM, the terminal in raw
// mode never sends them.
class EndingSignalE2E : public testing::TestWithParam<int> {};

TEST_P(EndingSignalE2E, KeepsTheDrawingAndGivesTheTerminalBack) {
  TmuxSession s;
  ASSERT_NO_FATAL_FAILURE(DrawSomething(s));
  ASSERT_EQ(kill(s.Pid(), GetParam()), 0);
  ExpectKeptAndRestored(s, SignalName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalE2E,
                         testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1),
                         [](const auto& param) { return SignalName(param.param); });

// The program's own fault: the terminal is given back from the handler, the unsaved drawing is
// kept there with what a handler may call, and the signal still ends the program as it would
// have (a core dump where the system keeps one). Sent from outside, each runs the same handler as
// a real fault.
struct Crash {
  int sig;
  bool modified;
};

class CrashSignalE2E : public testing::TestWithParam<Crash> {};

TEST_P(CrashSignalE2E, GivesTheTerminalBackKeepsTheDrawingAndEndsByTheSignal) {
  const Crash crash = GetParam();
  TmuxSession s;
  if (crash.modified) {
    ASSERT_NO_FATAL_FAILURE(DrawSomething(s));
  } else {
    Start(s);
  }
  ASSERT_EQ(kill(s.Pid(), crash.sig), 0);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; }));
  EXPECT_EQ(s.ExitStatus(), 128 + crash.sig);
  EXPECT_TRUE(Cooked(s.SttyAfter())) << s.SttyAfter();
  EXPECT_EQ(s.Display("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{alternate_on}"),
            "0000");
  if (!crash.modified) {
    EXPECT_FALSE(fs::exists(s.Dir() + "/TIVASAVE.pic")) << "nothing to keep, yet a file";
    return;
  }
  // Twelve lines (one half screen) of 80 characters and CR LF, the character at row 2, column 1.
  const std::string rescue = ReadFile(s.Dir() + "/TIVASAVE.pic");
  ASSERT_EQ(rescue.size(), 12u * 82u);
  EXPECT_EQ(rescue[82], '\xC4');
  EXPECT_EQ(rescue.substr(80, 2), "\r\n");
  EXPECT_TRUE(ScreenHas(s, "tiva: the unsaved drawing was kept in TIVASAVE.pic"))
      << Joined(s.Lines());
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashSignalE2E,
                         testing::Values(Crash{SIGSEGV, true}, Crash{SIGBUS, true},
                                         Crash{SIGILL, true}, Crash{SIGFPE, true},
                                         Crash{SIGABRT, true}, Crash{SIGSEGV, false},
                                         Crash{SIGTRAP, false}),
                         [](const auto& param) {
                           return SignalName(param.param.sig) +
                                  (param.param.modified ? "Modified" : "Unmodified");
                         });

// A second request used to end the program at once, before the drawing was kept or the terminal
// given back; sent back to back, it nearly always came before the first was taken.
TEST(SignalE2E, TerminationRequestsAfterTheFirstAddNothing) {
  const std::vector<std::vector<int>> bursts = {
      {SIGHUP, SIGTERM},
      {SIGTERM, SIGHUP},
      {SIGINT, SIGTERM},
      {SIGTERM, SIGINT},
      {SIGHUP, SIGINT},
      {SIGINT, SIGHUP},
      {SIGTERM, SIGHUP, SIGINT, SIGTERM, SIGHUP, SIGINT, SIGHUP, SIGTERM, SIGINT, SIGTERM},
  };
  for (int round = 0; round < 3; ++round) {
    for (const auto& burst : bursts) {
      std::string what = "round " + std::to_string(round) + ":";
      for (int sig : burst)
        what += " " + SignalName(sig);
      TmuxSession s;
      ASSERT_NO_FATAL_FAILURE(DrawSomething(s));
      // The later ones may find the program gone already.
      ASSERT_EQ(kill(s.Pid(), burst[0]), 0);
      for (std::size_t i = 1; i < burst.size(); ++i)
        kill(s.Pid(), burst[i]);
      ExpectKeptAndRestored(s, what);
      if (HasFailure()) return;
    }
  }
}

// The terminal's modes as `stty -a` shows them, read from outside while the program runs.
std::string TerminalModes(const TmuxSession& s) {
  return CommandOutput("stty -a -F " + s.Display("#{pane_tty}") + " 2>&1");
}

// Job control as a shell gives it: the program runs as a job of its own, and a stopped job is
// brought back to the foreground once the test leaves a file named "continue".
std::string JobControlShell(const std::string& dir) {
  const std::string path = dir + "/job-shell";
  WriteFile(path,
            "#!/bin/sh\n"
            "set -m\n"
            "'" TIVA_BINARY
            "' &\n"
            "echo $! > tiva.pid\n"
            "fg %1 > /dev/null\n"
            "status=$?\n"
            "while [ $status -gt 128 ] && kill -0 \"$(cat tiva.pid)\" 2> /dev/null; do\n"
            "  while [ ! -e continue ]; do sleep 0.05; done\n"
            "  rm -f continue\n"
            "  fg %1 > /dev/null\n"
            "  status=$?\n"
            "done\n"
            "exit $status\n");
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

// Suspended, the program gives back everything it took, mouse reporting included, so that the
// shell gets no mouse reports typed into it; continued, it takes everything again and draws the
// whole screen anew.
TEST(SignalE2E, SuspendGivesTheTerminalBackAndContinueTakesItAgain) {
  char pattern[] = "/tmp/tiva-job-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string home = pattern;
  TmuxSession s("xterm-256color", JobControlShell(home));
  Start(s);
  s.SendKeys({"PgDn", "F4", "Down", "Enter"});
  ASSERT_TRUE(RowIs(s, 2, "\u2500")) << Joined(s.Lines());
  const auto drawn = s.Lines();
  const int pid = std::stoi(ReadFile(s.Dir() + "/tiva.pid"));
  const std::string flags = "#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}";
  ASSERT_EQ(s.Display(flags), "111");
  const std::string cursor = s.Display("#{cursor_flag}");

  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Display(flags) == "000"; }))
        << s.Display(flags);
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return Cooked(TerminalModes(s)); })) << TerminalModes(s);
    s.SendKeys({"clear", "Enter"});  // something on the screen that the program must paint over

    WriteFile(s.Dir() + "/continue", "");
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Display(flags) == "111"; }))
        << s.Display(flags);
    ASSERT_TRUE(s.WaitForScreen(drawn)) << Joined(s.Lines()) << "expected\n" << Joined(drawn);
    EXPECT_NE(TerminalModes(s).find("-icanon"), std::string::npos) << TerminalModes(s);
    EXPECT_EQ(s.Display("#{cursor_flag}"), cursor);
  }
  // The program still reads keys: a second character beside the first.
  s.SendKeys({"Right", "Enter"});
  ASSERT_TRUE(RowIs(s, 2, "\u2500\u2500")) << Joined(s.Lines());
  s.SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(ScreenHas(s, "Y to complete")) << Joined(s.Lines());
  s.SendKeys({"Y"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
  EXPECT_EQ(s.ExitStatus(), 0);
  EXPECT_EQ(s.Display(flags), "000");
  fs::remove_all(home);
}

}  // namespace
}  // namespace tiva::e2e
