#pragma once
// A drawing's cells: every row of it, at all times. What the screen shows of the drawing is
// rendered from here; nothing reads the drawing back from the screen.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/cell.hpp"

namespace tiva::core {

// A cell of a grid: column and row, both counted from 1.
struct Pos {
  int col = 1;
  int row = 1;
  friend bool operator==(const Pos&, const Pos&) = default;
};

inline constexpr Cell kBlankCell{' ', 15};

class Grid {
 public:
  Grid() = default;
  Grid(int cols, int rows, Cell fill = kBlankCell);

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  std::size_t Size() const { return static_cast<std::size_t>(cols_ * rows_); }
  bool Contains(Pos p) const {
    return p.col >= 1 && p.col <= cols_ && p.row >= 1 && p.row <= rows_;
  }

  Cell At(Pos p) const { return (*this)[Index(p)]; }
  std::uint8_t Char(Pos p) const { return bytes_[2 * Index(p)]; }
  void Put(Pos p, Cell cell) { Set(Index(p), cell); }
  void Fill(Cell cell);

  // The characters of columns left..right of a row.
  std::string Text(int row, int left, int right) const;
  // Every character of the row a space.
  bool RowBlank(int row) const;
  bool SameChars(const Grid& other) const;

  // The cells row by row, as the video buffer holds them: a character byte, then an attribute.
  const std::uint8_t* Bytes() const { return bytes_.data(); }
  std::size_t Index(Pos p) const {
    return static_cast<std::size_t>((p.row - 1) * cols_ + (p.col - 1));
  }
  Pos PosOf(std::size_t index) const {
    return {static_cast<int>(index % static_cast<std::size_t>(cols_)) + 1,
            static_cast<int>(index / static_cast<std::size_t>(cols_)) + 1};
  }
  Cell operator[](std::size_t index) const { return {bytes_[2 * index], bytes_[2 * index + 1]}; }
  void Set(std::size_t index, Cell cell) {
    bytes_[2 * index] = cell.ch;
    bytes_[2 * index + 1] = cell.attr;
  }

  friend bool operator==(const Grid&, const Grid&) = default;

 private:
  int cols_ = 0;
  int rows_ = 0;
  // Kept as bytes, so that whole grids are filled, copied and compared as blocks of memory.
  std::vector<std::uint8_t> bytes_;
};

// The rows of a grid that the editing area shows, in the editing area's coordinates: screen row r
// is grid row top + r.
struct GridView {
  const Grid& grid;
  int top = 0;
  std::uint8_t Char(int col, int row) const { return grid.Char({col, top + row}); }
  Pos At(int col, int row) const { return {col, top + row}; }
};

}  // namespace tiva::core
