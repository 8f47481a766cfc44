#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/more_menu.hpp"
#include "blocks/copy_move.hpp"
#include "blocks/following_lines.hpp"
#include "console/cp437.hpp"
#include "core/document.hpp"
#include "support/harness.hpp"

namespace tiva::blocks {
namespace {

using test::Harness;

// A picture of the top of the Document: UTF-8 lines from column 1, row 1.
core::Grid GridOf(const std::vector<std::string>& picture) {
  core::Grid grid(80, 240);
  for (std::size_t row = 0; row < picture.size(); ++row) {
    const std::string line = cp437::FromUtf8(picture[row]);
    for (std::size_t col = 0; col < line.size(); ++col) {
      grid.Put({static_cast<int>(col) + 1, static_cast<int>(row) + 1},
               {static_cast<std::uint8_t>(line[col]), 11});
    }
  }
  return grid;
}

// The first rows of a grid, trailing blanks removed.
std::vector<std::string> PictureOf(const core::Grid& grid, int rows) {
  std::vector<std::string> picture;
  for (int row = 1; row <= rows; ++row) {
    std::string line;
    const std::string text = grid.Text(row, 1, 80);
    for (char ch : text.substr(0, text.find_last_not_of(' ') + 1))
      cp437::AppendUtf8(line, cp437::ToUnicode(static_cast<std::uint8_t>(ch)));
    picture.push_back(line);
  }
  return picture;
}

struct Moved {
  std::vector<std::string> picture;
  int stranded;
};

// Moves the block to `to` as Move does, with its lines following, in the view whose first row is
// Document row viewTop + 1.
Moved MoveWithLines(const std::vector<std::string>& before, DocRect from, core::Pos to,
                    bool restricted = true, int viewTop = 0) {
  core::Grid grid = GridOf(before);
  core::Edit edit;
  MarkedBlock block{from.left, from.top - viewTop, from.right, from.bottom - viewTop, from.top, {}};
  for (int row = from.top; row <= from.bottom; ++row) {
    block.lines.push_back(grid.Text(row, from.left, from.right));
    for (int col = from.left; col <= from.right; ++col)
      edit.push_back({{col, row}, {' ', 11}});
  }
  PlacePaste(block, {grid, viewTop}, to.col, to.row - viewTop, 11, edit);
  const int stranded = PlanFollowingLines(grid, from, to, viewTop, restricted, 11, edit);
  for (const core::CellEdit& e : edit)
    grid.Put(e.at, e.cell);
  return {PictureOf(grid, static_cast<int>(before.size()) + 4), stranded};
}

const std::vector<std::string> kTwoBoxes = {
    "┌──┐    ┌──┐",
    "│  ├────┤  │",
    "└──┘    └──┘",
};

TEST(MoveWithLines, TheLineFollowsStraightOrWithACorner) {
  const Moved right = MoveWithLines(kTwoBoxes, {9, 1, 12, 3}, {14, 1});
  EXPECT_EQ(right.picture, (std::vector<std::string>{"┌──┐         ┌──┐", "│  ├─────────┤  │",
                                                     "└──┘         └──┘", "", "", "", ""}));
  EXPECT_EQ(right.stranded, 0);

  // The leg at the box leaves it across its side; the old end of the line turns the corner.
  const Moved down = MoveWithLines(kTwoBoxes, {9, 1, 12, 3}, {13, 4});
  EXPECT_EQ(down.picture,
            (std::vector<std::string>{"┌──┐", "│  ├───┐", "└──┘   │", "       │    ┌──┐",
                                      "       └────┤  │", "            └──┘", ""}));

  // Lines through the top and bottom leave the block upwards and downwards.
  const Moved column = MoveWithLines(
      {
          "  │",
          "┌─┴─┐",
          "│   │",
          "└─┬─┘",
          "  │",
      },
      {1, 2, 5, 4}, {8, 2});
  // The one-cell stubs left outside lead nowhere (to the Document's edge, or to where the block
  // was): their cells keep only the new line.
  EXPECT_EQ(column.picture,
            (std::vector<std::string>{"  ───────┐", "       ┌─┴─┐", "       │   │", "       └─┬─┘",
                                      "  ───────┘", "", "", "", ""}));
  EXPECT_EQ(column.stranded, 0);
}

TEST(MoveWithLines, DottedAndDoubleLinesFollowInTheirStyle) {
  const Moved dotted = MoveWithLines({"    ┌─┐", "∙∙∙∙┤ │", "    └─┘"}, {5, 1, 7, 3}, {8, 1});
  EXPECT_EQ(dotted.picture[1], "∙∙∙∙∙∙∙┤ │");
  const Moved doubled = MoveWithLines({"══╡x"}, {3, 1, 4, 1}, {6, 1});
  EXPECT_EQ(doubled.picture[0], "═════╡x");
}

// Where a line cannot follow, the block moves all the same and the count says how many did not.
TEST(MoveWithLines, LinesThatCannotFollowAreCounted) {
  // Something in the way of a restricted route, not of an unrestricted one.
  const std::vector<std::string> blocked = {
      "┌──┐    ┌──┐",
      "│  ├────┤  │",
      "└──┘   x└──┘",
  };
  const Moved refused = MoveWithLines(blocked, {9, 1, 12, 3}, {9, 4});
  EXPECT_EQ(refused.stranded, 1);
  EXPECT_EQ(refused.picture,
            (std::vector<std::string>{"┌──┐", "│  ├────", "└──┘   x", "        ┌──┐",
                                      "        ┤  │", "        └──┘", ""}));
  const Moved through = MoveWithLines(blocked, {9, 1, 12, 3}, {9, 4}, false);
  EXPECT_EQ(through.stranded, 0);
  EXPECT_EQ(through.picture[2], "└──┘   │");
  EXPECT_EQ(through.picture[4], "       └┤  │");

  // The box's far side lands past column 80; its line's other end is out of the view.
  EXPECT_EQ(MoveWithLines({"┌─┐", "│ ├──", "└─┘"}, {1, 1, 3, 3}, {79, 1}).stranded, 1);
  EXPECT_EQ(MoveWithLines({"┌─┐", "│ │", "└┬┘", " │"}, {1, 1, 3, 3}, {1, 30}, true, 24).stranded,
            1);

  // A route that would cut through the moved block.
  EXPECT_EQ(MoveWithLines({"  ┌─┐", "──┤ │", "  └─┘"}, {3, 1, 5, 3}, {1, 3}).stranded, 1);

  // Moved along its line, onto it: the line meets the block where it lands.
  const Moved along = MoveWithLines({"┌─┐", "│ ├──────", "└─┘"}, {1, 1, 3, 3}, {4, 1});
  EXPECT_EQ(along.stranded, 0);
  EXPECT_EQ(along.picture[1], "   │ ├───");
}

// In the editor: F7 in the More menu, one undo step, and row 25 on lines left behind.
TEST(MoveWithLines, FromTheMoreMenuAsOneStep) {
  Harness h;
  h.Boot();
  for (int row = 0; row < 3; ++row)
    h.Draw(1, row + 1, cp437::FromUtf8(kTwoBoxes[static_cast<std::size_t>(row)]));
  const std::string before = h.Screen(1, 1, 80, 24);
  // Mark the box on the right, then put it four columns right and three rows down.
  h.PlaceCursor(9, 1);
  const std::string moveKeys = "<F7> <Enter> " + test::KeysFrom(9, 1, 12, 3) + "<Enter> " +
                               test::KeysFrom(12, 3, 13, 4) + "<Enter>";
  ASSERT_FALSE(h.Call(moveKeys, [&] { app::MoreMenu(h.app); }));
  EXPECT_EQ(h.Screen(1, 1, 80, 24), test::EditingAreaWith({{1, 1, "┌──┐"},
                                                           {1, 2, "│  ├───┐"},
                                                           {1, 3, "└──┘   │"},
                                                           {8, 4, "│    ┌──┐"},
                                                           {8, 5, "└────┤  │"},
                                                           {13, 6, "└──┘"}}));
  EXPECT_EQ(h.Row(25, 16, 22), "F2=Load");
  ASSERT_FALSE(h.Call("<C-Z>", [&] { app::MoreMenu(h.app); }));
  EXPECT_EQ(h.Screen(1, 1, 80, 24), before);

  // Something in the way: the box moves, its line stays, and row 25 says so until a key.
  h.Draw(8, 3, "x");
  h.PlaceCursor(9, 1);
  ASSERT_FALSE(h.Call(moveKeys, [&] { app::MoreMenu(h.app); }));
  EXPECT_EQ(h.Row(25), " 1 line could not follow the block. Press any key" + test::Blank(31));
  EXPECT_EQ(h.Row(5, 13, 16), "┤  │");
  ASSERT_FALSE(h.Call("<Space>", [&] { app::MoreMenu(h.app); }));
  EXPECT_EQ(h.Row(25, 16, 22), "F2=Load");
}

}  // namespace
}  // namespace tiva::blocks
