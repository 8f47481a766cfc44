#pragma once
// The second corner of a block, shared by Erase, Copy, Move and saving a partial screen: the
// first corner is the cursor cell, marked by » until the second corner is fixed or the marking
// is given up.

namespace tiva {
struct App;
}

namespace tiva::blocks {

// Stores the view (the save area then holds the screen without the marker), marks the first
// corner and lets the cursor stretch the block right and down; F1 shows the help page given. True
// with the corners in the start and end point; false after Esc or the right button, with the
// screen restored and the mouse given back.
bool MarkSecondCorner(App& app, int help);

}  // namespace tiva::blocks
