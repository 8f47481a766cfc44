// Input as real terminals send it: mouse reports, keys, window sizes and terminal types.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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
  // On "F" of "F2=".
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
  ASSERT_TRUE(RowHas(s, 25, "ESC=Exit")) << s.Row(25);  // drawn to its end
  const std::string status = s.Row(25);
  // As left and right buttons they would open the picker, draw on row 5 and leave the mode.
  s.SendRaw("\x1b[<128;30;25M\x1b[<128;30;25m\x1b[<128;10;5M\x1b[<128;10;5m");
  s.SendRaw("\x1b[<130;20;5M\x1b[<130;20;5m\x1b[<0;10;7M\x1b[<0;10;7m");
  // The click placed a ─, which the pointer over it shows in its colours (green).
  ASSERT_TRUE(RowIs(s, 7, std::string(9, ' ') + "\u2500")) << Joined(s.Lines());
  EXPECT_EQ(CellAt(s, 10, 7).fg, 2);
  EXPECT_EQ(s.Row(5), "");
  EXPECT_EQ(s.Row(25), status);
}

// Typed, ← ♪ ◘ ○ are characters, although their code page 437 bytes are those
// of Esc, Enter, Backspace and Tab.
TEST(InputE2E, TypedCharactersWhoseBytesAreControlCodesAreNoCommands) {
  TmuxSession s;
  Start(s);
  s.SendRaw("\u2190");  // as Esc it would end the program
  s.SendRaw("\x1b[<35;10;5M");
  s.SendKeys({"F5"});
  ASSERT_TRUE(RowHas(s, 25, "Text Bound")) << Joined(s.Lines());
  // In an entry they are refused: nothing erased, the entry neither ended nor left.
  s.SendKeys({"a"});
  s.SendRaw("\u2190\u266a\u25d8\u25cb");
  s.SendKeys({"b", "Enter"});
  s.SendRaw("\x1b[<35;30;10M");  // the pointer off the entry
  ASSERT_TRUE(RowIs(s, 5, "         ab")) << Joined(s.Lines());
  EXPECT_TRUE(RowHas(s, 25, "Text Bound")) << Joined(s.Lines());
  EXPECT_EQ(s.ExitStatus(), -1);
}

// Over a slow link the rest of a sequence comes late: ESC, then "[B" 60 ms later, is still Down.
// ESCDELAY lengthens the wait.
TEST(InputE2E, AnEscapeSequenceSplitInTimeIsOneKey) {
  struct Case {
    std::vector<std::string> env;
    const char* gap;
  };
  for (const Case& c : {Case{{}, "0.06"}, Case{{"ESCDELAY=1000"}, "0.3"}}) {
    SCOPED_TRACE(c.gap);
    std::vector<std::string> args = c.env;
    args.push_back(TIVA_BINARY);
    TmuxSession s("xterm-256color", "env", args);
    Start(s);
    s.SendKeys({"F3"});
    ASSERT_TRUE(s.WaitForRow(25, kLinesLine)) << Joined(s.Lines());
    // One command list: the server itself waits between the two writes.
    s.Tmux({"send-keys", "-t", "e2e", "Escape", ";", "run-shell", std::string("sleep ") + c.gap,
            ";", "send-keys", "-t", "e2e", "-l", "[B"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Display("#{cursor_flag}") == "1"; }));
    EXPECT_EQ(s.Display("#{cursor_x},#{cursor_y}"), "0,1");
    EXPECT_EQ(s.Row(25), kLinesLine);
  }
}

// Terminals paste UTF-8 whatever the locale: over ssh the far side may be in the C locale.
TEST(InputE2E, APasteInTheCLocaleIsTakenAsUtf8) {
  TmuxSession s("xterm-256color", "env", {"LANG=C", "LC_ALL=C", TIVA_BINARY});
  Start(s);
  s.SendRaw("\x1b[<35;10;5M");
  s.Tmux({"set-buffer", "-b", "box", "\u250c\u2500\u2510"});
  s.Tmux({"paste-buffer", "-p", "-b", "box", "-t", "e2e"});
  s.SendRaw("\x1b[<35;30;10M");  // the pointer off the paste
  // Outside UTF-8 the line characters are the terminal's line graphics, which tmux captures as
  // the letters that select them.
  ASSERT_TRUE(RowIs(s, 5, "         lqk")) << Joined(s.Lines());
}

// A type of a family that speaks xterm's sequences, and that this machine lacks.
std::string MissingXtermLikeType() {
  for (std::string name : {"alacritty", "foot", "ghostty", "wezterm"}) {
    if (std::system(("infocmp " + name + " >/dev/null 2>&1").c_str()) != 0) return name;
  }
  return "xterm-tiva-e2e";
}

// Its description missing, such a terminal runs as xterm-256color, and the user is told when the
// program ends (the screen is taken at once). TERM is shown with its control bytes made harmless.
TEST(InputE2E, AMissingTypeThatSpeaksXtermRunsAsXterm) {
  for (const std::string& term : {MissingXtermLikeType(), std::string("xterm-\x1b[31m")}) {
    SCOPED_TRACE(term);
    TmuxSession s(term);
    Start(s);
    s.SendKeys({"F3"});
    ASSERT_TRUE(s.WaitForRow(25, kLinesLine)) << Joined(s.Lines());
    s.SendKeys({"Escape"});
    ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
    QuitFromMainMenu(s);
    std::string shown = term;
    if (shown.find('\x1b') != std::string::npos) shown = "xterm-?[31m";
    EXPECT_TRUE(
        RowIs(s, 1, "tiva: unknown terminal type '" + shown + "'; ran as xterm-256color instead"))
        << Joined(s.Lines());
  }
}

TEST(InputE2E, TerminalTypesThatCannotShowTheEditorAreNamed) {
  struct Case {
    const char* term;
    const char* message;
  };
  const std::string howTo =
      "; start TIVA with TERM set to a type this system knows, such as TERM=xterm-256color";
  for (const Case& c :
       {Case{"tiva-no-such-terminal", "tiva: unknown terminal type 'tiva-no-such-terminal'"},
        Case{"dumb", "tiva: the terminal type 'dumb' cannot place the cursor"}}) {
    SCOPED_TRACE(c.term);
    TmuxSession s(c.term, TIVA_BINARY, {}, 200, 25);  // wide enough for the message on one row
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
    EXPECT_EQ(s.ExitStatus(), 1);
    EXPECT_EQ(s.Row(1), c.message + howTo) << Joined(s.Lines());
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

const std::string kNotice = "Make the window at least 80 \u00d7 25 \u2014 Esc quits";

// Most terminal windows open at 80 x 24: the program asks once for 80 x 25, says what to do, and
// Esc, q or Ctrl-C quit while nothing would be lost.
TEST(InputE2E, TooSmallAtStartAsksForTheSizeAndQuits) {
  for (const char* key : {"Escape", "q", "C-c"}) {
    SCOPED_TRACE(key);
    TmuxSession s("xterm-256color", TIVA_BINARY, {}, 80, 24);
    ASSERT_TRUE(s.WaitForRow(1, kNotice)) << Joined(s.Lines());
    EXPECT_EQ(s.Row(2), "This window: 80 \u00d7 24");
    s.SendKeys({"x", "F3"});  // not acted on
    s.SendKeys({key});
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
    EXPECT_EQ(s.ExitStatus(), 0);
    const std::string output = s.Output();
    const std::string request = "\x1b[8;25;80t";
    const auto at = output.find(request);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(output.find(request, at + 1), std::string::npos) << "asked more than once";
    EXPECT_EQ(s.Display("#{mouse_any_flag}#{alternate_on}"), "00");
  }
}

// With a changed drawing the quit keys wait for the window to be big enough; the notice is drawn
// clean at every size, and the drawing comes back whole.
TEST(InputE2E, TooSmallWithAChangedDrawingKeepsItAndRedrawsTheNoticeClean) {
  TmuxSession s;
  Start(s);
  s.SendKeys({"F4"});
  ASSERT_TRUE(RowHas(s, 25, "Select Char")) << s.Row(25);
  s.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(RowIs(s, 2, "\u2500")) << Joined(s.Lines());
  const auto drawn = s.Lines();
  for (auto [cols, rows] : {std::pair{70, 20}, std::pair{30, 10}, std::pair{79, 30}}) {
    s.Resize(cols, rows);
    const std::string size =
        "This window: " + std::to_string(cols) + " \u00d7 " + std::to_string(rows);
    ASSERT_TRUE(ScreenHas(s, size)) << Joined(s.Lines());
    // Nothing but the notice, however the window wrapped it (spaces at a wrap are not kept).
    const auto withoutSpaces = [](std::string text) {
      std::erase(text, ' ');
      return text;
    };
    std::string text;
    for (const auto& line : s.Lines())
      text += line;
    EXPECT_EQ(withoutSpaces(text), withoutSpaces("Make the window at least 80 \u00d7 25" + size))
        << Joined(s.Lines());
    s.SendKeys({"Escape", "q", "C-c"});
  }
  s.Resize(80, 25);
  ASSERT_TRUE(s.WaitForScreen(drawn)) << Joined(s.Lines()) << "expected\n" << Joined(drawn);
  EXPECT_EQ(s.ExitStatus(), -1);
  s.SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(ScreenHas(s, "Y to complete")) << Joined(s.Lines());
}

// In a larger window the editor keeps to the top-left 80 x 25: a click beyond it does nothing.
TEST(InputE2E, ClicksOutsideTheEditorInALargerWindowDoNothing) {
  TmuxSession s;
  Start(s);
  s.Resize(120, 40);
  ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
  s.SendRaw("\x1b[<0;72;30M\x1b[<0;72;30m");  // below "F10=More"
  s.SendKeys({"F4"});
  ASSERT_TRUE(RowHas(s, 25, "Select Char")) << Joined(s.Lines());
  s.SendRaw("\x1b[<0;100;10M\x1b[<0;100;10m\x1b[<2;100;10M\x1b[<2;100;10m");
  s.SendRaw("\x1b[<0;10;5M\x1b[<0;10;5m");
  ASSERT_TRUE(RowIs(s, 5, std::string(9, ' ') + "\u2500")) << Joined(s.Lines());
  EXPECT_EQ(s.Row(10), "");
  EXPECT_NE(s.Row(25).find("Select Char"), std::string::npos) << s.Row(25);
}

}  // namespace
}  // namespace tiva::e2e
