#pragma once
// ScreenImage: a rectangle of Cells compressed as a character stream with runs of blanks and
// line characters and an attribute stream of runs, decoded straight into the video buffer.
//
// Header (16-bit fields little-endian): 0 start offset in the video buffer, 2 row length in
// bytes, 4 rows, 6 total bytes, 8 "WS", 10 left, 11 top, 12 right, 13 bottom (1-based), 14 the
// distance from offset 14 to the attribute stream; the character stream starts at 16.

#include <cstdint>
#include <span>
#include <vector>

#include "console/cell.hpp"
#include "console/console.hpp"

namespace tiva::screens {

inline constexpr std::uint8_t kTransparentChar = 176;
inline constexpr std::uint8_t kTransparentAttr = 0x65;

// A rectangle of Cells, row by row.
struct CellRect {
  int left = 1, top = 1, right = 80, bottom = 25;
  std::vector<Cell> cells;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  Cell& At(int col, int row) {
    return cells[static_cast<std::size_t>((row - top) * Width() + col - left)];
  }
  const Cell& At(int col, int row) const {
    return cells[static_cast<std::size_t>((row - top) * Width() + col - left)];
  }
};

std::vector<std::uint8_t> EncodeScreenImage(const CellRect& rect);

// Decodes an image into a screen buffer. A malformed image is decoded as far as its bytes go;
// nothing outside the buffer is ever written.
void DecodeScreenImage(std::span<const std::uint8_t> image, ScreenBytes& video);
// Shows an image over the screen; it covers the drawing until the save area is restored.
void ShowScreenImage(console::Console& con, std::span<const std::uint8_t> image);

}  // namespace tiva::screens
