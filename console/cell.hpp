#pragma once
// The PC text screen as the editor sees it: 80 x 25 Cells of (character, attribute).

#include <array>
#include <cstdint>

namespace tiva {

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenBytes = kScreenCols * kScreenRows * 2;  // 4000
inline constexpr int kRowBytes = kScreenCols * 2;                   // 160

using ScreenBytes = std::array<std::uint8_t, kScreenBytes>;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 15;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Byte offset of the Cell at (column, row), both 1-based, in a screen-sized copy.
constexpr int CellOffset(int col, int row) {
  return ((row - 1) * kScreenCols + (col - 1)) * 2;
}

}  // namespace tiva
