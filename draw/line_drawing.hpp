#pragma once
// Lines between two cells of the editing area, straight or L-shaped, joined at their ends to the
// lines and boxes already there.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/geometry.hpp"
#include "core/grid.hpp"

namespace tiva {
struct App;
}

namespace tiva::draw {

using core::LineStyle;
using core::Side;

// The two legs of a line: first along the start row, then along the end column.
enum class LineShape { kRD, kLD, kLU, kRU, kRR, kLL, kUU, kDD };

struct Point {
  int col;
  int row;
};

struct LineCell {
  int col;
  int row;
  std::uint8_t ch;
  friend bool operator==(const LineCell&, const LineCell&) = default;
};

LineShape ShapeOf(Point start, Point end);

// The character an end cell holding `old` gets when a line of the style touches it through `side`:
// a line character gains the new arm (a straight line along the new line's own axis becomes the
// new line's character); anything else gives way to the new line.
std::uint8_t JoinChar(std::uint8_t old, Side side, LineStyle style);

// The cells a line writes, in writing order, in the coordinates of the editing area; nothing when
// the line is restricted and a cell between its ends is not empty.
std::optional<std::vector<LineCell>> PlanLine(core::GridView view, Point start, Point end,
                                              bool restricted, LineStyle style);

// Draws the line in the view as one change, or rings the Bell and changes nothing when a
// restricted line is blocked.
void DrawLine(App& app, Point start, Point end, bool restricted, LineStyle style);

}  // namespace tiva::draw
