#pragma once
// What a screen shows, for comparing with the screen of a test.

#include <string>

#include "console/cell.hpp"

namespace tiva::test {

// n blanks.
inline std::string Blank(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}
// Rows 1-24 with nothing drawn, as Harness::Screen(1, 1, 80, 24) shows them.
inline std::string BlankEditingArea() {
  std::string blank;
  for (int row = 1; row <= 24; ++row)
    blank += (row > 1 ? "\n" : "") + Blank(80);
  return blank;
}
inline Cell CellOf(const ScreenBytes& video, int col, int row) {
  const auto at = static_cast<std::size_t>(CellOffset(col, row));
  return Cell{video[at], video[at + 1]};
}

// The line from (10,5) to (20,9) on a blank screen, columns 9-21 of rows 4-10.
inline constexpr const char* kLineTo20x9 =
    "             \n"
    " ──────────┐ \n"
    "           │ \n"
    "           │ \n"
    "           │ \n"
    "           │ \n"
    "             ";

}  // namespace tiva::test
