#pragma once
// The three cursor-movement rules. Each looks at a scan code and changes only the positions it is
// given; a code it does not know leaves them as they are.

#include <cstdint>

namespace tiva::console {

// Shift-arrows step this far; the editing area's edges stop them.
inline constexpr int kStepCols = 8;
inline constexpr int kStepRows = 4;

// The editing area: columns 1-80, rows 1-24.
void MoveCursor(std::uint8_t scan, int& col, int& row);
// The character table and the shape list: columns 5-75, rows 6-22.
void MoveTableCursor(std::uint8_t scan, int& col, int& row);
// The lower right corner of a block whose upper left corner (col1, row1) is fixed.
void MoveBlockCorner(std::uint8_t scan, int& col2, int& row2, int col1, int row1);

}  // namespace tiva::console
