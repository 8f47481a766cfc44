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
        Move{kCtrlHome, 40, 20, 1, 1}, Move{kPgDn, 4, 4, 4, 4},
        // Shift-arrows step 8 columns or 4 rows, up to the edges.
        Move{kShiftRight, 10, 3, 18, 3}, Move{kShiftRight, 75, 3, 80, 3},
        Move{kShiftLeft, 10, 3, 2, 3}, Move{kShiftLeft, 5, 3, 1, 3}, Move{kShiftDown, 5, 3, 5, 7},
        Move{kShiftDown, 5, 22, 5, 24}, Move{kShiftUp, 5, 7, 5, 3}, Move{kShiftUp, 5, 2, 5, 1},
        // Jumps need the drawing: this rule leaves them.
        Move{kCtrlRight, 5, 3, 5, 3}}) {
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
        Move{kDown, 10, 21, 10, 22}, Move{kShiftDown, 10, 9, 10, 9},
        Move{kCtrlRight, 10, 9, 10, 9}}) {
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
        Move{kHome, 12, 6, 12, 6}, Move{kCtrlHome, 12, 6, 12, 6}, Move{kDown, 12, 24, 12, 24},
        Move{kShiftLeft, 14, 8, 10, 8}, Move{kShiftUp, 12, 7, 12, 5},
        Move{kShiftLeft, 30, 8, 22, 8}, Move{kShiftUp, 12, 20, 12, 16},
        Move{kShiftRight, 76, 8, 80, 8}, Move{kShiftDown, 12, 22, 12, 24},
        Move{kShiftUp, 12, 5, 12, 5}, Move{kShiftLeft, 10, 8, 10, 8}}) {
    int col = m.col, row = m.row;
    MoveBlockCorner(m.scan, col, row, 10, 5);
    EXPECT_EQ(col, m.wantCol) << int(m.scan);
    EXPECT_EQ(row, m.wantRow) << int(m.scan);
  }
}

}  // namespace
}  // namespace tiva::console
