#pragma once
// What a screen shows, for comparing with the screen of a test.

#include <initializer_list>
#include <string>
#include <vector>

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
// Text (UTF-8, one character a cell) at a cell of the editing area.
struct Drawn {
  int col;
  int row;
  std::string text;
};
// Rows 1-24 with only these texts drawn, as Harness::Screen(1, 1, 80, 24) shows them.
inline std::string EditingAreaWith(std::initializer_list<Drawn> texts) {
  std::vector<std::vector<std::string>> cells(24, std::vector<std::string>(80, " "));
  for (const Drawn& d : texts) {
    int col = d.col;
    for (std::size_t i = 0; i < d.text.size(); ++col) {
      std::size_t n = 1;
      while (i + n < d.text.size() && (static_cast<unsigned char>(d.text[i + n]) & 0xC0) == 0x80)
        ++n;
      cells[static_cast<std::size_t>(d.row - 1)][static_cast<std::size_t>(col - 1)] =
          d.text.substr(i, n);
      i += n;
    }
  }
  std::string area;
  for (std::size_t row = 0; row < cells.size(); ++row) {
    if (row > 0) area += '\n';
    for (const std::string& cell : cells[row])
      area += cell;
  }
  return area;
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
