#include "draw/box_outline.hpp"

#include <string>

#include "console/console.hpp"

namespace tiva::draw {

std::vector<OutlineCell> PlanBoxOutline(int left, int top, int right, int bottom,
                                        core::LineStyle style) {
  std::vector<OutlineCell> cells;
  auto put = [&](BoxPiece piece, int col, int row) {
    cells.push_back({col, row, BoxChar(piece, style)});
  };
  // This order decides what a box one cell wide or high shows.
  put(kTopLeft, left, top);
  put(kTopRight, right, top);
  put(kBottomLeft, left, bottom);
  put(kBottomRight, right, bottom);
  for (int row = top + 1; row < bottom; ++row) {
    put(kVerticalSide, left, row);
    put(kVerticalSide, right, row);
  }
  for (int col = left + 1; col < right; ++col) {
    put(kHorizontalSide, col, top);
    put(kHorizontalSide, col, bottom);
  }
  return cells;
}

void DrawBoxOutline(console::Console& con, int left, int top, int right, int bottom,
                    core::LineStyle style, std::uint8_t attr) {
  for (const OutlineCell& cell : PlanBoxOutline(left, top, right, bottom, style))
    con.FastWrite(std::string(1, static_cast<char>(cell.ch)), cell.col, cell.row, attr);
}

}  // namespace tiva::draw
