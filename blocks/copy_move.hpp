#pragma once
// Copy and Move: a marked block carried from where it was marked to a destination, possibly in
// another part of the Document.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "core/edit.hpp"

namespace tiva {
struct App;
}

namespace tiva::blocks {

// A marked block: its corners and its characters as they were when it was marked.
struct MarkedBlock {
  int x1, y1, x2, y2;  // in the view it was marked in
  int top;             // the Document row of its first line
  std::vector<std::string> lines;
};

// Adds to an edit the block with its top-left corner at (col, row) of the view; what falls right
// of column 80 or below row 24 is dropped.
void PlacePaste(const MarkedBlock& block, core::GridView view, int col, int row, std::uint8_t attr,
                core::Edit& edit);

// They run until Esc or the right button (the moves also end after their one paste); the caller
// has drawn the mode's status line.
void CopyMode(App& app);
void MoveMode(App& app);
// Move, and then every line that crossed the block's border is drawn again to the block's new
// place, in the same change; row 25 says how many could not follow.
void MoveWithLinesMode(App& app);
void DrawCopyStatusLine(console::Console& con, std::string_view label);
void DrawMoveStatusLine(console::Console& con, std::string_view label);
void DrawMoveWithLinesStatusLine(console::Console& con, std::string_view label);

}  // namespace tiva::blocks
