#pragma once
// Lines between two cells of the editing area, straight or L-shaped, joined at their ends to the
// lines and boxes already on the screen.

#include <cstdint>
#include <optional>
#include <vector>

#include "console/cell.hpp"
#include "core/grid.hpp"

namespace tiva {
struct App;
}

namespace tiva::draw {

inline constexpr std::uint8_t kSingleLine = 196;  // ─
inline constexpr std::uint8_t kDottedLine = 249;  // ∙

// The side of a cell through which a new line leaves or enters it.
enum class Side { kRight, kLeft, kUp, kDown };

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

// The vertical character that goes with a horizontal line character.
constexpr std::uint8_t VerticalOf(std::uint8_t h) {
  return h == kDottedLine ? kDottedLine : 179;
}

LineShape ShapeOf(Point start, Point end);

// The character an end cell holding `old` gets when a line with horizontal character `h` touches
// it through `side`.
std::uint8_t JoinChar(std::uint8_t old, Side side, std::uint8_t h);

// The cells a line writes, in writing order, in the coordinates of the editing area; nothing when
// the line is restricted and a cell between its ends is not empty.
std::optional<std::vector<LineCell>> PlanLine(core::GridView view, Point start, Point end,
                                              bool restricted, std::uint8_t h);

// Draws the line in the view as one change, or rings the Bell and changes nothing when a
// restricted line is blocked.
void DrawLine(App& app, Point start, Point end, bool restricted, std::uint8_t h);

}  // namespace tiva::draw
