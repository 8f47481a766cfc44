// Input as real terminals send it: mouse reports, keys, window sizes and terminal types.

#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

const std::string kLinesLine =
    "Sc 1/1   Pg 1 Restr. Lines   F2=── F3=Rstr/Un F4=Char F5=Text F6=Erase ESC=Exit";

// Two clicks on "F2=──" without moving: the style turns dotted and back; nothing is drawn.
TEST(InputE2E, TwoClicksOnTheSameStatusLineCellActTwice) {
  TmuxSession s;
  Start(s);
  s.SendKeys({"F3"});
  ASSERT_TRUE(s.WaitForRow(25, kLinesLine)) << s.Row(25);
  // On "F" of "F2=", where the pointer hides no part of the style.
  s.SendRaw("\x1b[<0;30;25M\x1b[<0;30;25m");
  ASSERT_TRUE(RowHas(s, 25, "=\u2219\u2219 F3=")) << s.Row(25);
  s.SendRaw("\x1b[<0;30;25M\x1b[<0;30;25m");
  ASSERT_TRUE(RowHas(s, 25, "=\u2500\u2500 F3=")) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
  EXPECT_EQ(s.Row(24), "");
}

// Desktop terminals keep F1 and F10 for themselves; Alt and a digit stand for the function keys.
TEST(InputE2E, AltDigitsActAsFunctionKeys) {
  TmuxSession s;
  Start(s);
  s.SendKeys({"M-3"});
  ASSERT_TRUE(s.WaitForRow(25, kLinesLine)) << Joined(s.Lines());
  s.SendKeys({"M-1"});
  ASSERT_TRUE(ScreenHas(s, "LINES")) << Joined(s.Lines());  // the help page of Lines mode
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForRow(25, kLinesLine)) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
  s.SendKeys({"M-0"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install")) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
  // A lone Esc is still Esc: with nothing drawn, the program ends.
  s.SendKeys({"Escape"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
  EXPECT_EQ(s.ExitStatus(), 0);
}

// The extra buttons of a mouse (back, forward) are neither a left nor a right click.
TEST(InputE2E, ExtraMouseButtonsDoNothing) {
  TmuxSession s;
  Start(s);
  s.SendKeys({"F4"});
  ASSERT_TRUE(RowHas(s, 25, "Select Char")) << s.Row(25);
  const std::string status = s.Row(25);
  // As left and right buttons they would open the picker, draw on row 5 and leave the mode.
  s.SendRaw("\x1b[<128;30;25M\x1b[<128;30;25m\x1b[<128;10;5M\x1b[<128;10;5m");
  s.SendRaw("\x1b[<130;20;5M\x1b[<130;20;5m\x1b[<0;10;7M\x1b[<0;10;7m");
  ASSERT_TRUE(RowIs(s, 7, std::string(9, ' ') + "\u2191")) << Joined(s.Lines());  // the click
  EXPECT_EQ(s.Row(5), "");
  EXPECT_EQ(s.Row(25), status);
}

TEST(InputE2E, TerminalTypesThatCannotShowTheEditorAreNamed) {
  struct Case {
    const char* term;
    const char* message;
  };
  for (const Case& c :
       {Case{"tiva-no-such-terminal", "tiva: unknown terminal type 'tiva-no-such-terminal'"},
        Case{"dumb", "tiva: the terminal type 'dumb' cannot place the cursor"}}) {
    SCOPED_TRACE(c.term);
    TmuxSession s(c.term);
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
    EXPECT_EQ(s.ExitStatus(), 1);
    EXPECT_EQ(s.Row(1), c.message) << Joined(s.Lines());
  }
}

// Without an alternate screen the editor's screen would stay behind, the quit question included.
TEST(InputE2E, TerminalsWithoutAnAlternateScreenAreClearedOnExit) {
  for (const char* term : {"linux", "vt100"}) {
    SCOPED_TRACE(term);
    TmuxSession s(term);
    Start(s);
    s.SendKeys({"F4"});
    ASSERT_TRUE(RowHas(s, 25, "Select Char")) << s.Row(25);
    s.SendKeys({"Down", "Enter", "Escape", "Escape"});
    ASSERT_TRUE(ScreenHas(s, "Y to complete")) << Joined(s.Lines());
    s.SendKeys({"Y"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
    EXPECT_EQ(s.ExitStatus(), 0);
    EXPECT_TRUE(TmuxSession::WaitFor([&] {
      return Joined(s.Lines()).find_first_not_of('\n') == std::string::npos;
    })) << Joined(s.Lines());
  }
}

}  // namespace
}  // namespace tiva::e2e
