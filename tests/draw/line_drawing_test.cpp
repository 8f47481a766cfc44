#include "draw/line_drawing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/scripted_terminal.hpp"
#include "core/document.hpp"
#include "support/harness.hpp"
#include "support/screen_fixtures.hpp"

namespace tiva::draw {
namespace {

std::uint8_t Cp(const char* utf8) {
  return static_cast<std::uint8_t>(cp437::FromUtf8(utf8)[0]);
}

// The junction table, with "H" and "V" for the new line's own characters.
TEST(JoinChar, EveryOldCharacterSideAndStyle) {
  struct Row {
    const char* old;
    const char* bySide[4];  // right, left, up, down
  };
  const Row table[] = {
      {"│", {"├", "┤", "V", "V"}}, {"─", {"H", "H", "┴", "┬"}}, {"┌", {"┌", "┬", "├", "┌"}},
      {"┐", {"┬", "┐", "┤", "┐"}}, {"└", {"└", "┴", "└", "├"}}, {"┘", {"┴", "┘", "┘", "┤"}},
      {"├", {"├", "┼", "├", "├"}}, {"┤", {"┼", "┤", "┤", "┤"}}, {"┬", {"┬", "┬", "┼", "┬"}},
      {"┴", {"┴", "┴", "┴", "┼"}}, {"┼", {"┼", "┼", "┼", "┼"}}, {"∙", {"∙", "∙", "∙", "∙"}},
      {" ", {"H", "H", "V", "V"}}, {"A", {"H", "H", "V", "V"}}, {"═", {"H", "H", "V", "V"}},
      {"║", {"H", "H", "V", "V"}}, {"╔", {"H", "H", "V", "V"}}, {"»", {"H", "H", "V", "V"}},
  };
  const Side sides[] = {Side::kRight, Side::kLeft, Side::kUp, Side::kDown};
  for (LineStyle style : {LineStyle::kSingle, LineStyle::kDotted}) {
    const std::uint8_t h = style == LineStyle::kSingle ? 196 : 249;
    const std::uint8_t v = style == LineStyle::kSingle ? 179 : 249;
    for (const Row& row : table) {
      for (int i = 0; i < 4; ++i) {
        const std::string want = row.bySide[i];
        const std::uint8_t expected = want == "H" ? h : want == "V" ? v : Cp(want.c_str());
        EXPECT_EQ(JoinChar(Cp(row.old), sides[i], style), expected)
            << "old " << row.old << " side " << i << " line " << int{h};
      }
    }
  }
  // A NUL cell counts as empty, like a blank.
  EXPECT_EQ(JoinChar(0, Side::kUp, LineStyle::kDotted), 249);
}

TEST(ShapeOf, FirstMatchingTestInOrder) {
  struct Case {
    Point start, end;
    LineShape shape;
  };
  for (auto [start, end, shape] : {
           Case{{10, 5}, {20, 9}, LineShape::kRD},
           Case{{10, 5}, {5, 9}, LineShape::kLD},
           Case{{10, 5}, {5, 1}, LineShape::kLU},
           Case{{10, 5}, {20, 1}, LineShape::kRU},
           Case{{10, 5}, {20, 5}, LineShape::kRR},
           Case{{10, 5}, {5, 5}, LineShape::kLL},
           Case{{10, 5}, {10, 1}, LineShape::kUU},
           Case{{10, 5}, {10, 9}, LineShape::kDD},
           Case{{10, 5}, {10, 5}, LineShape::kDD},
       }) {
    EXPECT_EQ(ShapeOf(start, end), shape) << start.col << "," << start.row;
  }
}

class DrawLineTest : public ::testing::Test {
 protected:
  DrawLineTest() {
    harness.Boot();
    Clear();
  }
  // A blank drawing.
  void Clear() {
    harness.app.doc = core::Document{};
    core::ShowView(harness.app);
    con.SetForeground(11);
    con.SetBackground(0);
  }
  void Put(int col, int row, const char* utf8) { harness.Draw(col, row, cp437::FromUtf8(utf8)); }
  std::string Row(int row, int left, int right) const { return harness.Row(row, left, right); }
  std::string Text(int left, int top, int right, int bottom) const {
    return harness.Screen(left, top, right, bottom);
  }
  void Draw(Point a, Point b, bool restricted = false, LineStyle ch = LineStyle::kSingle) {
    DrawLine(harness.app, a, b, restricted, ch);
  }

  test::Harness harness;
  console::Console& con = harness.app.con;
  ScriptedTerminal& term = harness.term;
};

TEST_F(DrawLineTest, LOnAnEmptyScreen) {
  Draw({10, 5}, {20, 9}, true);
  EXPECT_EQ(Text(9, 4, 21, 10), test::kLineTo20x9);
  EXPECT_EQ(con.CellAt(10, 5).attr, 11);
  EXPECT_EQ(con.CellAt(20, 9).attr, 11);
  EXPECT_EQ(term.BellCount(), 0);
}

TEST_F(DrawLineTest, EveryLShapeGetsItsCorner) {
  struct Case {
    Point start, end;
    LineStyle h;
    const char* text;  // columns 4-8, rows 2-4
  };
  for (auto [start, end, h, text] : {
           Case{{4, 2}, {8, 4}, LineStyle::kSingle, "────┐\n    │\n    │"},
           Case{{8, 2}, {4, 4}, LineStyle::kSingle, "┌────\n│    \n│    "},
           Case{{8, 4}, {4, 2}, LineStyle::kSingle, "│    \n│    \n└────"},
           Case{{4, 4}, {8, 2}, LineStyle::kSingle, "    │\n    │\n────┘"},
           Case{{4, 2}, {8, 4}, LineStyle::kDotted, "∙∙∙∙┐\n    ∙\n    ∙"},
           Case{{8, 4}, {4, 2}, LineStyle::kDotted, "∙    \n∙    \n└∙∙∙∙"},
       }) {
    Clear();
    Draw(start, end, true, h);
    EXPECT_EQ(Text(4, 2, 8, 4), text) << start.col << "," << start.row;
  }
}

TEST_F(DrawLineTest, EndsJoinWhatIsThere) {
  // A box's left side and a line already running across the end column.
  Put(10, 3, "│");
  Put(18, 9, "─────");
  Draw({10, 3}, {4, 3});  // leftwards from the box side
  EXPECT_EQ(Row(3, 4, 10), "──────┤");
  Draw({15, 5}, {20, 9});
  EXPECT_EQ(con.CellAt(20, 9).ch, 193);  // ┴
  Draw({30, 7}, {35, 7});                // ends on nothing special
  Put(40, 7, "┐");
  Put(50, 7, "┌");
  Draw({37, 7}, {40, 7});
  Draw({46, 7}, {50, 7});
  EXPECT_EQ(Row(7, 37, 50), "───┐     ────┬");
}

TEST_F(DrawLineTest, CellsBetweenTheEndsAreOverwritten) {
  Put(15, 4, "│");
  Put(15, 6, "═");
  Draw({10, 4}, {20, 4});
  EXPECT_EQ(Row(4, 10, 20), "───────────");
  Draw({10, 6}, {20, 6}, false, LineStyle::kDotted);
  EXPECT_EQ(Row(6, 10, 20), "∙∙∙∙∙∙∙∙∙∙∙");
}

TEST_F(DrawLineTest, StraightHorizontalStartKeepsASingleLine) {
  Put(10, 2, "─");
  Draw({10, 2}, {14, 2}, true, LineStyle::kDotted);
  Put(10, 3, "─");
  Draw({14, 3}, {10, 3}, true, LineStyle::kDotted);
  Put(20, 4, "─");
  Draw({20, 4}, {14, 4}, true, LineStyle::kDotted);
  Put(10, 5, "─");
  Draw({10, 5}, {14, 7}, true, LineStyle::kDotted);
  EXPECT_EQ(Row(2, 10, 14), "─∙∙∙∙");
  EXPECT_EQ(Row(3, 10, 14), "∙∙∙∙∙");
  EXPECT_EQ(Row(4, 14, 20), "∙∙∙∙∙∙─");
  EXPECT_EQ(Row(5, 10, 14), "∙∙∙∙┐");
}

TEST_F(DrawLineTest, OneCellLineJoinsTwice) {
  struct Case {
    const char* old;
    LineStyle h;
    const char* result;
  };
  for (auto [old, h, result] :
       {Case{" ", LineStyle::kSingle, "│"}, Case{" ", LineStyle::kDotted, "∙"},
        Case{"─", LineStyle::kSingle, "┼"}, Case{"─", LineStyle::kDotted, "┼"},
        Case{"│", LineStyle::kSingle, "│"}, Case{"│", LineStyle::kDotted, "∙"}}) {
    Put(30, 10, old);
    Draw({30, 10}, {30, 10}, true, h);
    EXPECT_EQ(Row(10, 29, 31), std::string(" ") + result + " ")
        << old << " " << static_cast<int>(h);
  }
}

TEST_F(DrawLineTest, VerticalLinesJoinTopAndBottom) {
  Put(5, 2, "─────");
  Put(5, 8, "─────");
  Draw({7, 2}, {7, 8});
  EXPECT_EQ(Text(7, 2, 7, 8), "┬\n│\n│\n│\n│\n│\n┴");
  Draw({9, 8}, {9, 2}, false, LineStyle::kDotted);
  EXPECT_EQ(Text(9, 2, 9, 8), "┬\n∙\n∙\n∙\n∙\n∙\n┴");
}

TEST_F(DrawLineTest, NeighboursWriteOnlyTheirEnds) {
  Put(11, 3, "x");
  Draw({10, 3}, {11, 3}, true);
  EXPECT_EQ(Row(3, 9, 12), " ── ");
}

TEST_F(DrawLineTest, RestrictedLineBlockedAnywhereBetweenIsRefused) {
  struct Case {
    Point start, end, obstacle;
  };
  for (auto [start, end, obstacle] : {
           Case{{10, 5}, {20, 9}, {20, 5}},  // its own corner only
           Case{{10, 5}, {20, 9}, {15, 5}},  // on the row
           Case{{10, 5}, {20, 9}, {20, 8}},  // on the column
           Case{{20, 9}, {10, 5}, {10, 9}},  // corner of an LU
           Case{{10, 5}, {10, 1}, {10, 2}},  // straight up
       }) {
    Clear();
    term.ClearSounds();
    Put(obstacle.col, obstacle.row, "#");
    const ScreenBytes before = con.Video();
    Draw(start, end, true);
    EXPECT_EQ(term.BellCount(), 1) << obstacle.col << "," << obstacle.row;
    EXPECT_EQ(con.Video(), before) << obstacle.col << "," << obstacle.row;
    Draw(start, end, false);
    EXPECT_NE(con.CellAt(obstacle.col, obstacle.row).ch, '#');
  }
}

TEST_F(DrawLineTest, RestrictedLineBetweenTwoBoxesJoinsBoth) {
  Put(10, 4, "│");
  Put(20, 4, "│");
  Put(10, 6, "x");  // not on the line's way
  Draw({10, 4}, {20, 4}, true);
  EXPECT_EQ(Row(4, 10, 20), "├─────────┤");
  EXPECT_EQ(term.BellCount(), 0);
}

}  // namespace
}  // namespace tiva::draw
