#include "draw/shapes_mode.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "console/console.hpp"
#include "console/scripted_terminal.hpp"
#include "draw/box_outline.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;

TEST(DrawBoxOutline, SmallBoxesShowTheLastWrittenCorners) {
  ScriptedTerminal term;
  console::Console con(term);
  struct Case {
    int left, top, right, bottom;
    core::LineStyle style;
    const char* text;  // columns 2-6, rows 2-4
  };
  for (auto [left, top, right, bottom, style, text] : {
           Case{2, 2, 6, 4, core::LineStyle::kSingle, "┌───┐\n│   │\n└───┘"},
           Case{2, 2, 6, 4, core::LineStyle::kDouble, "╔═══╗\n║   ║\n╚═══╝"},
           Case{2, 2, 4, 4, core::LineStyle::kDotted, "┌∙┐  \n∙ ∙  \n└∙┘  "},
           Case{3, 3, 3, 3, core::LineStyle::kSingle, "     \n ┘   \n     "},
           Case{2, 3, 3, 3, core::LineStyle::kSingle, "     \n└┘   \n     "},
           Case{2, 2, 2, 4, core::LineStyle::kSingle, "┐    \n│    \n┘    "},
           Case{2, 3, 6, 3, core::LineStyle::kSingle, "     \n└───┘\n     "},
       }) {
    con.ClearScreen();
    draw::DrawBoxOutline(con, left, top, right, bottom, style, 11);
    EXPECT_EQ(ScreenText(con.Video(), 2, 2, 6, 4), text)
        << left << "," << top << " " << static_cast<int>(style);
  }
  // Written straight into the buffer: the cursor stays, and the inside is left alone.
  con.ClearScreen();
  con.PutCell(11, 6, {'x', 7});
  draw::DrawBoxOutline(con, 10, 5, 12, 7, core::LineStyle::kDotted, 12);
  EXPECT_EQ(ScreenText(con.Video(), 10, 5, 12, 7), "┌∙┐\n∙x∙\n└∙┘");
  EXPECT_EQ(con.CellAt(10, 5).attr, 12);
  EXPECT_EQ(con.WhereCol(), 1);
}

TEST(ShapesMode, StatusLine) {
  Harness h;
  h.RunProgram("x <F2> <F2>");
  EXPECT_EQ(h.Row(25, 1, 79),
            "Sc 1/1   Pg 1 Draw Box  F2=∙∙ F3=Other Shapes F4=Char F5=Text F6=Erase ESC=Exit");
  EXPECT_EQ(h.Attrs(25, {15, 24, 28, 34}), (std::vector<int>{141, 12, 11, 11}));
}

TEST(ShapesMode, DoubleBoxesThatLinesJoinWithMixedTees) {
  for (const char* key : {"<S-F2>", "="}) {
    Harness h;
    h.RunProgram(std::string("x <F2> ") + key);
    EXPECT_EQ(h.Row(25, 24, 29), " F2=══") << key;
    h.Call("<F2> <Esc>", [&] { draw::ShapesMode(h.app); });
    EXPECT_EQ(h.Row(25, 24, 29), " F2=──") << key;
  }
  Harness h;
  h.RunProgram("x <F2> =" + test::KeysTo(10, 3) + "<Enter>" + test::KeysFrom(10, 3, 16, 7) +
               "<Enter> <Esc> <F3>" + test::PickKeys(4, 5, 10, 5) + test::PickKeys(13, 10, 13, 7) +
               test::PickKeys(16, 5, 22, 5));
  EXPECT_EQ(h.Screen(4, 3, 22, 10),
            "      ╔═════╗      \n"
            "      ║     ║      \n"
            "──────╢     ╟──────\n"
            "      ║     ║      \n"
            "      ╚══╤══╝      \n"
            "         │         \n"
            "         │         \n"
            "         │         ");
}

TEST(ShapesMode, KeyboardBoxes) {
  Harness h;
  // A one-cell box, one a row high, one a column wide, then one whose corner the keys cannot
  // move above or left of the cells next to the first corner.
  h.RunProgram("x <F2>" + test::KeysTo(2, 2) + "<Enter> <Enter>" + test::KeysTo(4, 2) +
               "<Enter> <Right> <Enter>" + test::KeysTo(7, 2) + "<Enter> <Down> <Enter>" +
               test::KeysTo(10, 2) + "<Enter> <Down> <Down> <Right>" +
               "<Right> <Up> <Up> <Left> <Left> <Left> <Home> <C-End> <Down> <Enter>");
  EXPECT_EQ(h.Screen(1, 1, 14, 5),
            "              \n"
            " ┘ └┘ ┐  ┌┐   \n"
            "      ┘  ││   \n"
            "         └┘   \n"
            "              ");
  EXPECT_EQ(h.Attr(10, 2), 11);
  EXPECT_EQ(h.SavedLines()[3].substr(9, 2), "\xC0\xD9");
  EXPECT_TRUE(h.AsksBeforeQuitting());
}

TEST(ShapesMode, KeyboardPreviewFollowsTheCorner) {
  Harness h;
  h.RunProgram("x <F2>" + test::KeysTo(10, 5) + "<Enter> <Right> <Right> <Down>");
  EXPECT_EQ(h.Screen(10, 5, 12, 6), "┌─┐\n└─┘");
  EXPECT_EQ(h.Attr(12, 6), 12);
  // The preview's corner marks the cursor: no text cursor over the box.
  EXPECT_EQ(h.Cursor(), std::pair(0, 0));
  // Any other key takes the preview away until the next move.
  Harness other;
  other.RunProgram("x <F2>" + test::KeysTo(10, 5) + "<Enter> <Right> <Down> a");
  EXPECT_EQ(other.Screen(10, 5, 11, 6), "  \n  ");
}

TEST(ShapesMode, EnterOnTheLastRowDoesNotFixACorner) {
  Harness h;
  h.RunProgram("x <F2>" + test::KeysTo(10, 24) + "<Enter> <Enter>");
  EXPECT_EQ(h.Row(24, 10, 10), " ");
  Harness bottom;
  bottom.RunProgram("x <F2>" + test::KeysTo(10, 23) + "<Enter> <Down> <Down> <Enter>");
  EXPECT_EQ(bottom.Screen(10, 23, 10, 24), "┐\n┘");
}

TEST(ShapesMode, MousePreviewFollowsThePointerAndTheSecondClickDraws) {
  const std::string moves[] = {"<Move 14,7>", "<Move 20,9>", "<Move 16,12>"};
  std::string script = "x <F2> <Click 10,5>";
  // The pointer starts confined next to the first corner.
  {
    Harness h(true);
    h.RunProgram(script);
    EXPECT_EQ(h.Screen(10, 5, 11, 6), "┌┐\n└┘");
    EXPECT_EQ(h.Attr(11, 6), 12);
  }
  for (const auto& move : moves) {
    script += move;
    Harness h(true);
    h.RunProgram(script);
    const int col = h.app.st.cursorCol;
    const int row = h.app.st.cursorRow;
    for (auto [c, r, ch] : {std::tuple{10, 5, 218},
                            {col, 5, 191},
                            {10, row, 192},
                            {col, row, 217},
                            {10, row - 1, 179},
                            {col - 1, row, 196}}) {
      EXPECT_EQ(h.At(c, r).ch, ch) << move << " " << c << "," << r;
      EXPECT_EQ(h.Attr(c, r), 12) << move << " " << c << "," << r;
    }
    // Nothing of an earlier preview is left outside this one.
    EXPECT_EQ(h.At(20, 9).ch, col == 20 ? 217 : ' ') << move;
  }

  Harness h(true);
  h.RunProgram(script + "<Click 16,12>");
  EXPECT_EQ(h.Screen(10, 5, 16, 12),
            "┌─────┐\n"
            "│     │\n"
            "│     │\n"
            "│     │\n"
            "│     │\n"
            "│     │\n"
            "│     │\n"
            "└─────┘");
  EXPECT_EQ(h.Attr(16, 12), 11);
  EXPECT_EQ(h.Attr(13, 5), 11);
  EXPECT_EQ(h.Row(9, 17, 20), "    ");
}

// Press on one corner, move with the button held, let go on the other: one box. A button held
// down no longer counts again at every poll.
TEST(ShapesMode, DragDrawsOneBox) {
  Harness h(true);
  h.RunProgram("x <F2> <Press 10,5> <Move 11,6> <Move 15,7> <Move 16,8> <Release 16,8>");
  EXPECT_EQ(h.Screen(1, 1, 80, 24),
            test::EditingAreaWith(
                {{10, 5, "┌─────┐"}, {10, 6, "│     │"}, {10, 7, "│     │"}, {10, 8, "└─────┘"}}));
  EXPECT_EQ(h.Attrs(8, {10, 16}), (std::vector<int>{11, 11}));
}

TEST(ShapesMode, MouseCannotStretchUpOrLeft) {
  Harness h(true);
  h.RunProgram("x <F2> <Click 10,5> <Move 3,2> <Click 3,2>");
  EXPECT_EQ(h.Screen(10, 5, 11, 6), "┌┐\n└┘");
  EXPECT_EQ(h.Attr(10, 5), 11);

  Harness edge(true);
  edge.RunProgram("x <F2> <Click 80,5> <Move 3,7> <Click 3,7>");
  EXPECT_EQ(edge.Screen(80, 5, 80, 7), "┐\n│\n┘");
}

TEST(ShapesMode, EscWhileStretchingLeavesNoTrace) {
  for (const char* leave : {"<Esc>", "<RClick 14,8>"}) {
    Harness h(true);
    h.RunProgram(std::string("x <F2> <Click 10,5> <Move 14,8>") + leave);
    EXPECT_EQ(h.Screen(1, 1, 80, 24), test::BlankEditingArea());
    EXPECT_EQ(h.Row(25, 15, 22), "F2=Shape");
    EXPECT_FALSE(h.AsksBeforeQuitting());
  }
}

TEST(ShapesMode, SwitchingToCharactersDropsTheBox) {
  Harness h;
  h.RunProgram("x <F2>" + test::KeysTo(10, 5) + "<Enter> <Right> <Down> <F4> <Enter> <Esc>");
  EXPECT_EQ(h.Row(25, 15, 22), "Draw Box");
  EXPECT_EQ(h.Screen(10, 5, 11, 6), "  \n ─");
}

}  // namespace
}  // namespace tiva
