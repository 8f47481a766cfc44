#pragma once
// Box outlines in the styles of the box table: planned as cells, or written straight into the
// video buffer for previews and frames.

#include <array>
#include <cstdint>
#include <vector>

#include "console/cell.hpp"

namespace tiva::console {
class Console;
}

namespace tiva::draw {

// The rows of the box table.
enum BoxPiece { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kVerticalSide, kHorizontalSide };

inline constexpr int kBoxSingle = 0;
inline constexpr int kBoxDouble = 1;
inline constexpr int kBoxDotted = 2;
inline constexpr int kBoxStyles = 4;

// Six rows of four styles, stored row by row; style 3 is all zeros and never drawn.
inline constexpr std::array<std::uint8_t, 24> BoxStyleTable = {
    218, 201, 218, 0,  // ┌ ╔ ┌
    191, 187, 191, 0,  // ┐ ╗ ┐
    192, 200, 192, 0,  // └ ╚ └
    217, 188, 217, 0,  // ┘ ╝ ┘
    179, 186, 249, 0,  // │ ║ ∙
    196, 205, 249, 0,  // ─ ═ ∙
};

constexpr std::uint8_t BoxChar(BoxPiece piece, int style) {
  return BoxStyleTable[static_cast<std::size_t>(piece * kBoxStyles + style)];
}

// One cell of an outline, in the coordinates it was planned in.
struct OutlineCell {
  int col;
  int row;
  std::uint8_t ch;
};

// The cells of the outline of the box from (left, top) to (right, bottom), in writing order: the
// corners first, then the sides (a later cell for the same place wins).
std::vector<OutlineCell> PlanBoxOutline(int left, int top, int right, int bottom, int style);

// Writes the outline of the box from (left, top) to (right, bottom) with one attribute: the
// corners first, then the sides. The cursor does not move. The caller keeps left <= right,
// top <= bottom and every cell on the screen.
void DrawBoxOutline(console::Console& con, int left, int top, int right, int bottom, int style,
                    std::uint8_t attr);

}  // namespace tiva::draw
