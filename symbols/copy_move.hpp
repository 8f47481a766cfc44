#pragma once
// Copy and Move: a marked block carried from a snapshot of the screen to a destination, possibly
// in another part of the Document.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"

namespace tiva {
struct App;
}

namespace tiva::symbols {

// A marked block: its corners and its characters, read from the snapshot when it was marked.
struct MarkedBlock {
  int x1, y1, x2, y2;
  std::vector<std::string> lines;
};

// Writes the block with its top-left corner at (col, row) in the current
// attribute; what falls right of column 80 or below row 24 is dropped.
void PasteBlock(App& app, const MarkedBlock& block, int col, int row);

// Both run until Esc or the right button (Move also ends after its one paste); the caller has
// drawn the mode's status line.
void CopyMode(App& app);
void MoveMode(App& app);
void DrawCopyStatusLine(console::Console& con, std::string_view label);
void DrawMoveStatusLine(console::Console& con, std::string_view label);

}  // namespace tiva::symbols
