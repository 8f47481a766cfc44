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

// The sides of a cell whose neighbour reaches back into it: a line character with an arm toward
// the cell, a dotted line, or an arrowhead pointing away. An arm toward any other side leads
// nowhere.
struct Reach {
  bool up = true, right = true, down = true, left = true;
  constexpr bool operator[](Side side) const {
    return side == Side::kUp      ? up
           : side == Side::kRight ? right
           : side == Side::kDown  ? down
                                  : left;
  }
  constexpr bool& operator[](Side side) {
    return side == Side::kUp      ? up
           : side == Side::kRight ? right
           : side == Side::kDown  ? down
                                  : left;
  }
};

// Which neighbours of a cell of the view reach back into it; beyond the drawing's edge none does.
Reach ReachAt(core::GridView view, Point cell);

// The character an end cell holding `old` gets when a line of the style touches it through `side`:
// a line character keeps the arms that lead somewhere (to a neighbour in `reach`) and gains the
// new arm; where code page 437 has no character for single and double arms on one axis, the new
// line's weight takes that axis. A straight line along the new line's own axis, or an arm left
// alone, becomes the new line's character; so does anything that is no line character. A dotted
// cell stays as it is.
std::uint8_t JoinChar(std::uint8_t old, Side side, LineStyle style, Reach reach = {});

// The cells a line writes, in writing order, in the coordinates of the editing area; nothing when
// the line is restricted and a cell between its ends is not empty. With arrowhead, a line longer
// than one cell ends in the arrowhead that points along its last leg.
std::optional<std::vector<LineCell>> PlanLine(core::GridView view, Point start, Point end,
                                              bool restricted, LineStyle style,
                                              bool arrowhead = false);

// Draws the line in the view as one change, or rings the Bell and changes nothing when a
// restricted line is blocked.
void DrawLine(App& app, Point start, Point end, bool restricted, LineStyle style,
              bool arrowhead = false);

}  // namespace tiva::draw
