#include "console/cursor_moves.hpp"

#include <algorithm>

#include "console/keys.hpp"

namespace tiva::console {

void MoveCursor(std::uint8_t scan, int& col, int& row) {
  switch (scan) {
    case keys::kUp:
      if (row > 1) --row;
      break;
    case keys::kDown:
      if (row < 24) ++row;
      break;
    case keys::kLeft:
      if (col > 1) --col;
      break;
    case keys::kRight:
      if (col < 80) ++col;
      break;
    case keys::kHome:
      col = 1;
      break;
    case keys::kEnd:
      col = 80;
      break;
    case keys::kCtrlHome:
      col = 1;
      row = 1;
      break;
    case keys::kCtrlEnd:
      col = 80;
      row = 24;
      break;
    case keys::kShiftUp:
      row = std::max(row - kStepRows, 1);
      break;
    case keys::kShiftDown:
      row = std::min(row + kStepRows, 24);
      break;
    case keys::kShiftLeft:
      col = std::max(col - kStepCols, 1);
      break;
    case keys::kShiftRight:
      col = std::min(col + kStepCols, 80);
      break;
    default:
      break;
  }
}

void MoveTableCursor(std::uint8_t scan, int& col, int& row) {
  switch (scan) {
    case keys::kUp:
      if (row > 6) --row;
      break;
    case keys::kDown:
      if (row < 22) ++row;
      break;
    case keys::kLeft:
      if (col > 5) --col;
      break;
    case keys::kRight:
      if (col < 75) ++col;
      break;
    default:
      break;
  }
}

void MoveBlockCorner(std::uint8_t scan, int& col2, int& row2, int col1, int row1) {
  switch (scan) {
    case keys::kUp:
      if (row2 > 1 && row2 > row1) --row2;
      break;
    case keys::kDown:
      if (row2 < 24) ++row2;
      break;
    case keys::kLeft:
      if (col2 > 1 && col2 > col1) --col2;
      break;
    case keys::kRight:
      if (col2 < 80) ++col2;
      break;
    case keys::kEnd:
      col2 = 80;
      break;
    case keys::kCtrlEnd:
      col2 = 80;
      row2 = 24;
      break;
    case keys::kShiftUp:
      if (row2 > row1) row2 = std::max({row2 - kStepRows, row1, 1});
      break;
    case keys::kShiftLeft:
      if (col2 > col1) col2 = std::max({col2 - kStepCols, col1, 1});
      break;
    case keys::kShiftDown:
    case keys::kShiftRight:
      MoveCursor(scan, col2, row2);
      break;
    default:
      break;
  }
}

}  // namespace tiva::console
