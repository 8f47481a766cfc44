// The keys of everyday work on a real terminal: quick save, cursor jumps, the mouse wheel, help on
// the shape list, and the pointer over the drawing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

std::string PicLine(const std::string& text) {
  return text + std::string(80 - text.size(), ' ') + "\r\n";
}

// Where the terminal's cursor stands, 1-based, as "column,row".
std::string CursorAt(const TmuxSession& s) {
  const std::string at = s.Display("#{cursor_x},#{cursor_y}");
  const auto comma = at.find(',');
  if (comma == std::string::npos) return at;
  return std::to_string(std::stoi(at.substr(0, comma)) + 1) + "," +
         std::to_string(std::stoi(at.substr(comma + 1)) + 1);
}

bool CursorIs(const TmuxSession& s, const std::string& at) {
  return TmuxSession::WaitFor([&] { return CursorAt(s) == at; });
}

TEST(EverydayE2E, CtrlSSavesTheLoadedFileAndEscThenEndsWithoutTheQuestion) {
  char pattern[] = "/tmp/tiva-everyday-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string path = dir + "/A.pic";
  WriteFile(path, PicLine("loaded"));
  {
    TmuxSession s("xterm-256color", TIVA_BINARY, {path});
    Start(s);
    ASSERT_TRUE(RowIs(s, 1, "loaded")) << Joined(s.Lines());
    s.SendKeys({"F5"});
    ASSERT_TRUE(RowHas(s, 25, "Text Bound")) << Joined(s.Lines());
    s.SendKeys({"Down", "changed", "Enter", "Escape"});
    ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
    ASSERT_TRUE(RowIs(s, 2, "changed")) << Joined(s.Lines());

    s.SendKeys({"C-s"});
    ASSERT_TRUE(RowHas(s, 25, "Saved " + path)) << Joined(s.Lines());
    const std::string saved = ReadFile(path);
    EXPECT_EQ(saved.substr(0, 2 * 82), PicLine("loaded") + PicLine("changed"));

    s.SendKeys({"Escape"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
    EXPECT_EQ(s.ExitStatus(), 0);
  }
  std::filesystem::remove_all(dir);
}

// One session: a box drawn by a drag, the pointer over its top edge, Ctrl- and Shift-Right along
// that edge in Lines mode, a wheel notch in the main menu, and F1 on the shape list.
TEST(EverydayE2E, JumpsWheelShapeListHelpAndThePointerOverTheDrawing) {
  TmuxSession s;
  Start(s);
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 25, "Draw Box"));
  s.SendRaw("\x1b[<0;10;3M\x1b[<32;15;5M\x1b[<32;20;6M\x1b[<0;20;6m");
  std::string line;
  for (int i = 0; i < 9; ++i)
    line += "\u2500";
  const std::string edge = "\u250c" + line + "\u2510";
  ASSERT_TRUE(RowIs(s, 6, std::string(9, ' ') + "\u2514" + line + "\u2518")) << Joined(s.Lines());

  // The pointer over a drawn ─ shows the ─, in the pointer's colours (green).
  s.SendRaw("\x1b[<35;15;3M");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return CellAt(s, 15, 3).fg == 2; })) << Joined(s.Lines());
  EXPECT_EQ(s.Row(3), std::string(9, ' ') + edge);
  EXPECT_EQ(CellAt(s, 15, 3).ch, "\u2500");
  EXPECT_EQ(CellAt(s, 14, 3).fg, 14);

  s.SendKeys({"Escape", "F3"});
  ASSERT_TRUE(RowHas(s, 25, "Restr. Lines"));
  s.SendRaw("\x1b[<35;1;3M");  // the cursor to column 1 of the edge's row
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return CellAt(s, 1, 3).reverse; }));
  s.SendKeys({"C-Right"});
  EXPECT_TRUE(CursorIs(s, "10,3")) << CursorAt(s);
  s.SendKeys({"C-Right"});
  EXPECT_TRUE(CursorIs(s, "20,3")) << CursorAt(s);
  s.SendKeys({"S-Right"});
  EXPECT_TRUE(CursorIs(s, "28,3")) << CursorAt(s);
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More"));

  // A notch of the wheel pages half a screen down, as PgDn does, and one up pages back.
  ASSERT_TRUE(RowHas(s, 25, "Sc 1/1")) << s.Row(25);
  s.SendRaw("\x1b[<65;10;10M");
  ASSERT_TRUE(RowHas(s, 25, "Sc 1/2")) << s.Row(25);
  EXPECT_EQ(s.Row(25), ExpectedScreen("x <PgDn>")[24]);
  EXPECT_TRUE(RowIs(s, 3, "")) << Joined(s.Lines());
  s.SendRaw("\x1b[<64;10;10M");
  ASSERT_TRUE(RowHas(s, 25, "Sc 1/1")) << s.Row(25);
  EXPECT_TRUE(RowIs(s, 3, std::string(9, ' ') + edge)) << Joined(s.Lines());

  // F1 on the shape list shows a help page; Esc comes back to the list as it was.
  s.SendKeys({"F2", "F3"});
  ASSERT_TRUE(RowHas(s, 25, "Process"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25).find("Process") == std::string::npos; }));
  ASSERT_TRUE(ScreenHas(s, "Connector")) << Joined(s.Lines());
  const std::vector<std::string> list = s.Lines();
  s.SendKeys({"F1"});
  ASSERT_TRUE(ScreenHas(s, "OTHER SHAPES HELP")) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForScreen(list)) << Joined(s.Lines()) << "expected\n" << Joined(list);
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "Process")) << Joined(s.Lines());
}

// Where the terminal has no colours the pointer shows the cell it rests on in reverse video.
TEST(EverydayE2E, WithoutColoursThePointerReversesItsCell) {
  TmuxSession s("xterm-256color", "env", {"NO_COLOR=1", TIVA_BINARY});
  Start(s);
  s.SendKeys({"F4"});
  ASSERT_TRUE(RowHas(s, 25, "Select Char")) << s.Row(25);
  s.SendRaw("\x1b[<0;10;7M\x1b[<0;10;7m");  // places a ─ under the pointer
  ASSERT_TRUE(RowIs(s, 7, std::string(9, ' ') + "\u2500")) << Joined(s.Lines());
  EXPECT_TRUE(TmuxSession::WaitFor([&] { return CellAt(s, 10, 7).reverse; }));
  EXPECT_EQ(CellAt(s, 10, 7).fg, -1);
  s.SendRaw("\x1b[<35;40;20M");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return CellAt(s, 40, 20).reverse; }));
  EXPECT_FALSE(CellAt(s, 10, 7).reverse);
  EXPECT_TRUE(CellAt(s, 10, 7).bold);  // light cyan: bright
  EXPECT_EQ(s.Row(7), std::string(9, ' ') + "\u2500");
}

}  // namespace
}  // namespace tiva::e2e
