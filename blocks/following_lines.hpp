#pragma once
// Lines that follow a moved block: every line that crossed the block's border is drawn again
// from its first cell outside the old place to the matching border cell at the new place.

#include <cstdint>

#include "core/edit.hpp"
#include "core/grid.hpp"

namespace tiva::blocks {

// A rectangle of the Document, corners included.
struct DocRect {
  int left, top, right, bottom;
  bool Contains(core::Pos p) const {
    return p.col >= left && p.col <= right && p.row >= top && p.row <= bottom;
  }
};

// Adds to a move (the edit that blanks the block at `from` and pastes it with its top-left corner
// at `to`, both in the Document) the routes that re-join the lines that crossed the block's
// border, in the view whose screen row 1 is Document row viewTop + 1: for each, Lines' straight or
// L-shaped route from the line's first cell outside the old place, with the arm it had into the
// block dropped, to the border cell at the new place, leaving it perpendicular to that border.
// Returns how many lines could not follow: the route would be refused as a restricted line, runs
// off the view, or crosses the moved block, or the border cell was cut off by the edge.
int PlanFollowingLines(const core::Grid& before, const DocRect& from, core::Pos to, int viewTop,
                       bool restricted, std::uint8_t attr, core::Edit& move);

}  // namespace tiva::blocks
