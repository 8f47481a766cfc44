#include "console/cursor_moves.hpp"

#include <gtest/gtest.h>

#include "console/keys.hpp"

namespace tiva::console {
namespace {

struct Move {
  std::uint8_t scan;
  int col, row;
  int wantCol, wantRow;
};

TEST(CursorMoves, EditingArea) {
  using namespace keys;
  for (const Move& m :
       {Move{kDown, 5, 24, 5, 24}, Move{kUp, 5, 1, 5, 1}, Move{kUp, 5, 2, 5, 1},
        Move{kRight, 80, 3, 80, 3}, Move{kLeft, 1, 3, 1, 3}, Move{kLeft, 2, 3, 1, 3},
        Move{kHome, 40, 3, 1, 3}, Move{kEnd, 40, 3, 80, 3}, Move{kCtrlEnd, 4, 4, 80, 24},
        Move{kCtrlHome, 40, 20, 1, 1}, Move{kPgDn, 4, 4, 4, 4}}) {
    int col = m.col, row = m.row;
    MoveCursor(m.scan, col, row);
    EXPECT_EQ(col, m.wantCol) << int(m.scan);
    EXPECT_EQ(row, m.wantRow) << int(m.scan);
  }
}

TEST(CursorMoves, PickScreens) {
  using namespace keys;
  for (const Move& m :
       {Move{kUp, 10, 6, 10, 6}, Move{kDown, 10, 22, 10, 22}, Move{kLeft, 5, 9, 5, 9},
        Move{kRight, 75, 9, 75, 9}, Move{kHome, 30, 9, 30, 9}, Move{kCtrlEnd, 30, 9, 30, 9},
        Move{kDown, 10, 21, 10, 22}}) {
    int col = m.col, row = m.row;
    MoveTableCursor(m.scan, col, row);
    EXPECT_EQ(col, m.wantCol) << int(m.scan);
    EXPECT_EQ(row, m.wantRow) << int(m.scan);
  }
}

TEST(CursorMoves, BlockCornerNeverPassesTheFirstCorner) {
  using namespace keys;
  // First corner at (10, 5).
  for (const Move& m :
       {Move{kLeft, 10, 8, 10, 8}, Move{kUp, 12, 5, 12, 5}, Move{kLeft, 11, 8, 10, 8},
        Move{kUp, 12, 6, 12, 5}, Move{kEnd, 12, 6, 80, 6}, Move{kCtrlEnd, 12, 6, 80, 24},
        Move{kHome, 12, 6, 12, 6}, Move{kCtrlHome, 12, 6, 12, 6}, Move{kDown, 12, 24, 12, 24}}) {
    int col = m.col, row = m.row;
    MoveBlockCorner(m.scan, col, row, 10, 5);
    EXPECT_EQ(col, m.wantCol) << int(m.scan);
    EXPECT_EQ(row, m.wantRow) << int(m.scan);
  }
}

}  // namespace
}  // namespace tiva::console
