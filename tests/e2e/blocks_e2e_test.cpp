#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

void Click(const TmuxSession& s, int col, int row) {
  const std::string at = std::to_string(col) + ";" + std::to_string(row);
  s.SendRaw("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
}

// Takes the pointer, which the terminal shows over a cell, away from the drawing (to a cell of
// row 20 it was not on last).
void MoveAway(const TmuxSession& s, int col = 60) {
  s.SendRaw("\x1b[<35;" + std::to_string(col) + ";20M");
}

// The first corner on the "a" of row 2 shows the marker there.
bool Marked(const TmuxSession& s) {
  return TmuxSession::WaitFor([&] {
    const std::string row = s.Row(2);
    return row.find("abc") == std::string::npos && row.find("bc") != std::string::npos;
  });
}

// Text typed in the real program, centred, erased and brought back, then moved a row down.
TEST(BlocksE2e, TypeCentreEraseUndoAndMove) {
  TmuxSession s;
  ASSERT_TRUE(TmuxSession::WaitFor(
      [&] { return Joined(s.Lines()).find_first_not_of("\n ") != std::string::npos; }));
  s.SendKeys({"x"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More"));

  s.SendKeys({"F5"});
  ASSERT_TRUE(RowHas(s, 25, "Bound OFF"));
  s.SendKeys({"Down", "Right", "Right"});
  s.SendRaw("abc");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowIs(s, 2, "  abc"));
  s.SendKeys({"F4"});
  ASSERT_TRUE(RowHas(s, 25, "Whole Line"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowIs(s, 2, std::string(38, ' ') + "abc"));
  s.SendKeys({"F9"});
  ASSERT_TRUE(RowIs(s, 2, "  abc"));
  s.SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F6=Erase"));

  s.SendKeys({"F6"});
  ASSERT_TRUE(RowHas(s, 25, "Erase Block"));
  // The mouse drives the cursor again after Text mode: click the two corners.
  Click(s, 3, 2);
  ASSERT_TRUE(Marked(s)) << Joined(s.Lines());
  Click(s, 4, 2);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(2).find("bc") == std::string::npos; }));
  MoveAway(s);
  ASSERT_TRUE(RowIs(s, 2, "    c")) << Joined(s.Lines());
  // The undo puts the cursor, which the pointer shows, back on the block's first corner: the "a"
  // in the pointer's colours (light cyan ANDed with 76h, green).
  s.SendKeys({"F9"});
  ASSERT_TRUE(RowIs(s, 2, "  abc"));
  EXPECT_TRUE(TmuxSession::WaitFor([&] { return CellAt(s, 3, 2).fg == 2; }));
  MoveAway(s, 61);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return CellAt(s, 3, 2).fg == 14; }));
  EXPECT_EQ(s.Row(2), "  abc");
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More"));

  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F6=Move"));
  s.SendKeys({"F6"});
  ASSERT_TRUE(RowHas(s, 25, "Move Block"));
  Click(s, 3, 2);
  ASSERT_TRUE(Marked(s)) << Joined(s.Lines());
  Click(s, 5, 2);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(2).find("ab") != std::string::npos; }));
  MoveAway(s);
  ASSERT_TRUE(RowIs(s, 2, "  abc"));
  Click(s, 3, 3);
  ASSERT_TRUE(RowHas(s, 25, "F6=Move"));
  MoveAway(s);
  ASSERT_TRUE(RowIs(s, 3, "  abc"));
  EXPECT_TRUE(RowIs(s, 2, ""));
  ASSERT_TRUE(RowHas(s, 25, "F6=Move"));
}

// A drag with the left button from one cell to another.
void Drag(const TmuxSession& s, int fromCol, int fromRow, int toCol, int toRow) {
  const std::string to = std::to_string(toCol) + ";" + std::to_string(toRow);
  s.SendRaw("\x1b[<0;" + std::to_string(fromCol) + ";" + std::to_string(fromRow) + "M");
  s.SendRaw("\x1b[<32;" + to + "M\x1b[<0;" + to + "m");
}

// Two boxes joined by a line, drawn by dragging; the right one moved with F7 ten columns right and
// three rows down takes its line along.
TEST(BlocksE2e, MoveWithLinesKeepsTheBoxesJoined) {
  TmuxSession s;
  Start(s);
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 25, "Draw Box"));
  Drag(s, 5, 5, 15, 9);
  ASSERT_TRUE(RowHas(s, 9, "\u2514")) << Joined(s.Lines());
  Drag(s, 30, 5, 40, 9);
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    return s.Row(9).find("\u2518", 20) != std::string::npos;
  })) << Joined(s.Lines());
  s.SendKeys({"Escape", "F3"});
  ASSERT_TRUE(RowHas(s, 25, "Restr. Lines"));
  Drag(s, 15, 7, 30, 7);
  ASSERT_TRUE(RowHas(s, 7, "\u251c\u2500")) << Joined(s.Lines());
  s.SendKeys({"Escape", "F10", "F7"});
  ASSERT_TRUE(RowHas(s, 25, "Move with Lines"));
  Drag(s, 30, 5, 40, 9);
  Click(s, 40, 8);
  ASSERT_TRUE(RowHas(s, 25, "F8=Install")) << Joined(s.Lines());
  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 25, "Save Document"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 6, "Files:  0")) << Joined(s.Lines());
  s.SendKeys({"Escape"});  // no file to choose: the name dialog follows
  ASSERT_TRUE(ScreenHas(s, "SAVE DOCUMENT TO FILE")) << Joined(s.Lines());
  s.SendKeys({"moved", "Enter"});
  ASSERT_TRUE(RowHas(s, 25, "Saved MOVED.pic")) << Joined(s.Lines());
  EXPECT_EQ(CommandOutput(std::string(TIVA_BINARY) + " --export=utf8 " + s.Dir() + "/MOVED.pic"),
            ReadFile(std::string(TIVA_TEST_DATA) + "/move_with_lines.txt"));
}

}  // namespace
}  // namespace tiva::e2e
