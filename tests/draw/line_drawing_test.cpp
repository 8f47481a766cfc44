#include "draw/line_drawing.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
      {"│", {"├", "┤", "V", "V"}},
      {"─", {"H", "H", "┴", "┬"}},
      {"┌", {"┌", "┬", "├", "┌"}},
      {"┐", {"┬", "┐", "┤", "┐"}},
      {"└", {"└", "┴", "└", "├"}},
      {"┘", {"┴", "┘", "┘", "┤"}},
      {"├", {"├", "┼", "├", "├"}},
      {"┤", {"┼", "┤", "┤", "┤"}},
      {"┬", {"┬", "┬", "┼", "┬"}},
      {"┴", {"┴", "┴", "┴", "┼"}},
      {"┼", {"┼", "┼", "┼", "┼"}},
      {"∙", {"∙", "∙", "∙", "∙"}},
      {" ", {"H", "H", "V", "V"}},
      {"A", {"H", "H", "V", "V"}},
      {"»", {"H", "H", "V", "V"}},
      // A single line meets a double one with the mixed junction; where code page 437 has none,
      // its own weight runs through along its axis.
      {"═", {"H", "H", "╧", "╤"}},
      {"║", {"╟", "╢", "V", "V"}},
      {"╔", {"╓", "╥", "╞", "╒"}},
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

// The whole junction table, compared with tests/draw/junction_table.txt: every character an end
// can meet (each line character, the dot, a blank, any other) x the side the new line arrives by x
// its style x which of the cell's other neighbours reach back into it. After a deliberate change,
// write the file anew and read its diff before committing it:
//   TIVA_WRITE_JUNCTION_TABLE=1 build/tests/tiva_tests --gtest_filter=JoinChar.CommittedTable
std::string JunctionTable() {
  std::string text =
      "# The character an end cell gets when a line arrives: the old character, the new line's\n"
      "# style, the side it arrives by, then one result for each set of the cell's other three\n"
      "# neighbours that reach back into it. The other sides are taken clockwise from the side\n"
      "# the line arrives by (for right: down, left, up); x marks one that reaches back.\n"
      "#\n"
      "# old   style  side   xxx xx- x-x x-- -xx -x- --x ---\n";
  std::vector<std::pair<std::string, std::uint8_t>> olds;
  for (int ch = 179; ch <= 218; ++ch)
    olds.push_back({cp437::ToUtf8(std::string(1, static_cast<char>(ch))), ch});
  olds.push_back({"∙", 249});
  olds.push_back({"blank", ' '});
  olds.push_back({"A", 'A'});
  const std::pair<const char*, LineStyle> styles[] = {{"single", LineStyle::kSingle},
                                                      {"dotted", LineStyle::kDotted},
                                                      {"double", LineStyle::kDouble}};
  const std::pair<const char*, Side> sides[] = {
      {"right", Side::kRight}, {"left", Side::kLeft}, {"up", Side::kUp}, {"down", Side::kDown}};
  auto pad = [](std::string s, std::size_t width, std::size_t shown) {
    return s + std::string(width > shown ? width - shown : 0, ' ');
  };
  for (const auto& [name, old] : olds) {
    for (const auto& [styleName, style] : styles) {
      for (const auto& [sideName, side] : sides) {
        std::string line = pad(name, 8, old == ' ' ? 5 : 1) + pad(styleName, 7, 6) +
                           pad(sideName, 7, std::string(sideName).size());
        for (int mask = 7; mask >= 0; --mask) {
          Reach reach;
          for (int i = 0; i < 3; ++i)
            reach[static_cast<Side>((static_cast<int>(side) + 1 + i) % 4)] = (mask & (4 >> i)) != 0;
          const std::uint8_t got = JoinChar(old, side, style, reach);
          line += cp437::ToUtf8(std::string(1, static_cast<char>(got))) + (mask > 0 ? "   " : "");
        }
        text += line + "\n";
      }
    }
  }
  return text;
}

TEST(JoinChar, CommittedTable) {
  const std::string table = JunctionTable();
  if (std::getenv("TIVA_WRITE_JUNCTION_TABLE") != nullptr) {
    std::ofstream(TIVA_JUNCTION_TABLE, std::ios::binary) << table;
    GTEST_SKIP() << "wrote " << TIVA_JUNCTION_TABLE;
  }
  std::ifstream file(TIVA_JUNCTION_TABLE, std::ios::binary);
  ASSERT_TRUE(file) << TIVA_JUNCTION_TABLE;
  const std::string committed((std::istreambuf_iterator<char>(file)), {});
  // The first line that differs, for a readable failure.
  std::istringstream want(committed), got(table);
  for (int n = 1; want || got; ++n) {
    std::string wantLine, gotLine;
    std::getline(want, wantLine);
    std::getline(got, gotLine);
    ASSERT_EQ(gotLine, wantLine) << "line " << n << " of " << TIVA_JUNCTION_TABLE;
  }
}

// Clean ends: an old arm that no neighbour reaches back into is dropped where a line joins.
TEST(JoinChar, ArmsThatLeadNowhereAreDropped) {
  const Reach none{false, false, false, false};
  const Reach leftOnly{false, false, false, true};
  struct Case {
    const char* old;
    Side side;
    LineStyle style;
    Reach reach;
    const char* result;
  };
  for (auto [old, side, style, reach, result] : {
           Case{"─", Side::kDown, LineStyle::kSingle, leftOnly, "┐"},
           Case{"─", Side::kDown, LineStyle::kSingle, {true, true, false, false}, "┌"},
           Case{"─", Side::kUp, LineStyle::kSingle, Reach{}, "┴"},
           Case{"─", Side::kUp, LineStyle::kSingle, none, "│"},
           Case{"│", Side::kRight, LineStyle::kDouble, {false, false, true, false}, "╒"},
           Case{"═", Side::kDown, LineStyle::kSingle, leftOnly, "╕"},
           Case{"╬", Side::kUp, LineStyle::kSingle, {false, true, true, false}, "╞"},
           Case{"┼", Side::kLeft, LineStyle::kDotted, none, "∙"},
           Case{"∙", Side::kLeft, LineStyle::kSingle, none, "∙"},
       }) {
    EXPECT_EQ(
        cp437::ToUtf8(std::string(1, static_cast<char>(JoinChar(Cp(old), side, style, reach)))),
        result)
        << old << " side " << static_cast<int>(side) << " style " << static_cast<int>(style);
  }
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
           Case{{4, 2}, {8, 4}, LineStyle::kDouble, "════╗\n    ║\n    ║"},
           Case{{8, 4}, {4, 2}, LineStyle::kDouble, "║    \n║    \n╚════"},
       }) {
    Clear();
    Draw(start, end, true, h);
    EXPECT_EQ(Text(4, 2, 8, 4), text) << start.col << "," << start.row;
  }
}

TEST_F(DrawLineTest, EndsJoinWhatIsThere) {
  // A box's left side and a line already running across the end column.
  for (int row = 2; row <= 4; ++row)
    Put(10, row, "│");
  Put(18, 9, "─────");
  Draw({10, 3}, {4, 3});  // leftwards from the box side
  EXPECT_EQ(Row(3, 4, 10), "──────┤");
  Draw({15, 5}, {20, 9});
  EXPECT_EQ(con.CellAt(20, 9).ch, 193);  // ┴
  Draw({30, 7}, {35, 7});                // ends on nothing special
  Put(40, 7, "┐");
  Put(50, 7, "┌─");
  Put(40, 8, "│");
  Put(50, 8, "│");
  Draw({37, 7}, {40, 7});
  Draw({46, 7}, {50, 7});
  EXPECT_EQ(Row(7, 37, 50), "───┐     ────┬");
}

TEST_F(DrawLineTest, ALineFromTheEndOfAnotherTurnsThere) {
  struct Case {
    LineStyle across, down;
    const char* row;  // columns 10-20 of row 5
  };
  for (auto [across, down, row] : {
           Case{LineStyle::kSingle, LineStyle::kSingle, "┌────┬────┐"},
           Case{LineStyle::kDouble, LineStyle::kDouble, "╔════╦════╗"},
           Case{LineStyle::kSingle, LineStyle::kDouble, "╓────╥────╖"},
           Case{LineStyle::kDouble, LineStyle::kSingle, "╒════╤════╕"},
           Case{LineStyle::kSingle, LineStyle::kDotted, "┌────┬────┐"},
       }) {
    Clear();
    Draw({10, 5}, {20, 5}, false, across);
    Draw({10, 5}, {10, 9}, false, down);  // starting on its left end
    Draw({20, 9}, {20, 5}, false, down);  // ending on its right end
    Draw({15, 5}, {15, 9}, false, down);
    EXPECT_EQ(Row(5, 10, 20), row) << static_cast<int>(across) << static_cast<int>(down);
  }
}

TEST_F(DrawLineTest, AnArrowheadPointingAwayLeadsOnAndAnyOtherCharacterDoesNot) {
  Put(10, 5, "────►");
  Put(10, 8, "───x");
  Put(10, 11, "───◄");
  Draw({13, 5}, {13, 3});
  Draw({12, 8}, {12, 7}, false, LineStyle::kDouble);
  Draw({12, 11}, {12, 13});
  EXPECT_EQ(Row(5, 10, 14), "───┴►");
  EXPECT_EQ(Row(8, 10, 13), "──╜x");
  EXPECT_EQ(Row(11, 10, 13), "──┐◄");
}

TEST_F(DrawLineTest, DoubleLinesMeetSingleOnesWithMixedJunctions) {
  // A single box; double lines end on its sides and cross its middle from both sides.
  Put(10, 3, "┌─────┐");
  for (int row = 4; row <= 8; ++row)
    Put(10, row, "│     │");
  Put(10, 9, "└─────┘");
  Draw({4, 5}, {10, 5}, true, LineStyle::kDouble);
  Draw({16, 5}, {22, 5}, true, LineStyle::kDouble);
  Draw({13, 1}, {13, 3}, true, LineStyle::kDouble);
  Draw({13, 9}, {13, 12}, true, LineStyle::kDouble);
  EXPECT_EQ(Text(4, 1, 22, 12),
            "         ║         \n"
            "         ║         \n"
            "      ┌──╨──┐      \n"
            "      │     │      \n"
            "══════╡     ╞══════\n"
            "      │     │      \n"
            "      │     │      \n"
            "      │     │      \n"
            "      └──╥──┘      \n"
            "         ║         \n"
            "         ║         \n"
            "         ║         ");
  // Lines meeting from both sides make the cross.
  Put(30, 3, "│");
  Put(30, 4, "│");
  Put(30, 5, "│");
  Draw({26, 4}, {30, 4}, false, LineStyle::kDouble);
  Draw({30, 4}, {34, 4}, false, LineStyle::kDouble);
  for (int row = 3; row <= 5; ++row)
    Put(41, row, "║");
  Draw({37, 4}, {41, 4});
  Draw({41, 4}, {45, 4});
  EXPECT_EQ(Row(4, 26, 45), "════╪════  ────╫────");
}

TEST_F(DrawLineTest, ArrowheadsEndTheLastLeg) {
  struct Case {
    Point start, end, tip;
    const char* arrowhead;
  };
  for (auto [start, end, tip, arrowhead] : {
           Case{{10, 5}, {20, 9}, {20, 9}, "▼"}, Case{{20, 9}, {10, 5}, {10, 5}, "▲"},
           Case{{10, 5}, {20, 5}, {20, 5}, "►"}, Case{{20, 5}, {19, 5}, {19, 5}, "◄"},
           Case{{10, 9}, {10, 8}, {10, 8}, "▲"},
           Case{{10, 5}, {10, 5}, {10, 5}, "║"},  // a line of one cell has none
       }) {
    Clear();
    const auto cells = PlanLine(core::ViewOf(harness.app), start, end, true, LineStyle::kDouble,
                                /*arrowhead=*/true);
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->back(), (LineCell{tip.col, tip.row, Cp(arrowhead)}))
        << start.col << "," << start.row << " " << end.col << "," << end.row;
  }
  // Its line ends on a box side: the arrowhead takes the place of the tee.
  Put(30, 4, "│");
  Put(30, 5, "│");
  Put(30, 6, "│");
  DrawLine(harness.app, {25, 5}, {30, 5}, true, LineStyle::kSingle, true);
  EXPECT_EQ(Text(25, 4, 30, 6), "     │\n─────►\n     │");
  EXPECT_EQ(con.CellAt(30, 5).attr, 11);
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
  // Columns 29-31, the line drawn at 30.
  for (auto [old, h, result] :
       {Case{"   ", LineStyle::kSingle, " │ "}, Case{"   ", LineStyle::kDotted, " ∙ "},
        Case{"───", LineStyle::kSingle, "─┼─"}, Case{"───", LineStyle::kDotted, "─┼─"},
        Case{" ──", LineStyle::kSingle, " ├─"}, Case{" ─ ", LineStyle::kDouble, " ║ "},
        Case{" │ ", LineStyle::kSingle, " │ "}, Case{" │ ", LineStyle::kDotted, " ∙ "}}) {
    Put(29, 10, old);
    Draw({30, 10}, {30, 10}, true, h);
    EXPECT_EQ(Row(10, 29, 31), result) << old << " " << static_cast<int>(h);
  }
}

TEST_F(DrawLineTest, VerticalLinesJoinTopAndBottom) {
  Put(5, 2, "─────");
  Put(5, 8, "─────");
  Draw({7, 2}, {7, 8});
  EXPECT_EQ(Text(7, 2, 7, 8), "┬\n│\n│\n│\n│\n│\n┴");
  // At the lines' ends, no stub is left leading nowhere.
  Draw({9, 8}, {9, 2}, false, LineStyle::kDotted);
  EXPECT_EQ(Text(9, 2, 9, 8), "┐\n∙\n∙\n∙\n∙\n∙\n┘");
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
  for (int row = 3; row <= 5; ++row) {
    Put(10, row, "│");
    Put(20, row, "│");
  }
  Put(10, 6, "x");  // not on the line's way
  Draw({10, 4}, {20, 4}, true);
  EXPECT_EQ(Row(4, 10, 20), "├─────────┤");
  EXPECT_EQ(term.BellCount(), 0);
}

}  // namespace
}  // namespace tiva::draw
