#pragma once
// Box outlines in the styles of the box table: planned as cells, or written straight into the
// video buffer for previews and frames.

#include <cstdint>
#include <vector>

#include "console/cell.hpp"
#include "core/geometry.hpp"

namespace tiva::console {
class Console;
}

namespace tiva::draw {

// The rows of the box table.
enum BoxPiece { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kVerticalSide, kHorizontalSide };

// The character of a piece of a box's outline: the sides in the style's own characters, the
// corners joining them (single corners for a dotted box, which has no corner of its own).
constexpr std::uint8_t BoxChar(BoxPiece piece, core::LineStyle style) {
  if (piece == kVerticalSide) return core::VerticalChar(style);
  if (piece == kHorizontalSide) return core::HorizontalChar(style);
  const std::uint8_t weight = core::WeightOf(style);
  core::LineArms arms;
  arms[piece == kTopLeft || piece == kTopRight ? core::Side::kDown : core::Side::kUp] = weight;
  arms[piece == kTopLeft || piece == kBottomLeft ? core::Side::kRight : core::Side::kLeft] = weight;
  return core::CharOf(arms);
}

// One cell of an outline, in the coordinates it was planned in.
struct OutlineCell {
  int col;
  int row;
  std::uint8_t ch;
};

// The cells of the outline of the box from (left, top) to (right, bottom), in writing order: the
// corners first, then the sides (a later cell for the same place wins).
std::vector<OutlineCell> PlanBoxOutline(int left, int top, int right, int bottom,
                                        core::LineStyle style);

// Writes the outline of the box from (left, top) to (right, bottom) with one attribute: the
// corners first, then the sides. The cursor does not move. The caller keeps left <= right,
// top <= bottom and every cell on the screen.
void DrawBoxOutline(console::Console& con, int left, int top, int right, int bottom,
                    core::LineStyle style, std::uint8_t attr);

}  // namespace tiva::draw
