#pragma once
// The cursor keys over the drawing: the movement rules of console/cursor_moves, and Ctrl-arrows,
// which jump as a spreadsheet does, so that a box's corners and a line's ends are one key away.

#include <cstdint>

#include "core/grid.hpp"

namespace tiva {
struct App;
}

namespace tiva::core {

// Where a Ctrl-arrow takes the cursor from a cell of the editing area: from a drawn cell whose
// neighbour that way is drawn too, to the last drawn cell of that run; otherwise to the first
// drawn cell after the blanks; to the edge of the editing area when nothing drawn lies that way.
Pos JumpTarget(GridView view, std::uint8_t scan, Pos from);

// Moves the cursor by a cursor key; a key no rule knows leaves it.
void MoveCursor(App& app, std::uint8_t scan);
// Moves the second corner of a block, the cursor, which never goes above or left of the first
// corner (col1, row1).
void MoveBlockCorner(App& app, std::uint8_t scan, int col1, int row1);

}  // namespace tiva::core
