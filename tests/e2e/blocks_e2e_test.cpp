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

// The first corner on the "a" of row 2 shows the marker, or the pointer over it.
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
  // The undo puts the cursor, which the pointer shows, back on the block's first corner.
  s.SendKeys({"F9"});
  ASSERT_TRUE(RowIs(s, 2, "  \u2191bc"));
  MoveAway(s, 61);
  ASSERT_TRUE(RowIs(s, 2, "  abc"));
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

}  // namespace
}  // namespace tiva::e2e
