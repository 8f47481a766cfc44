#include "core/grid.hpp"

#include <algorithm>
#include <cstring>

namespace tiva::core {

Grid::Grid(int cols, int rows, Cell fill)
    : cols_(cols), rows_(rows), bytes_(2 * static_cast<std::size_t>(cols * rows)) {
  Fill(fill);
}

void Grid::Fill(Cell cell) {
  if (bytes_.empty()) return;
  bytes_[0] = cell.ch;
  bytes_[1] = cell.attr;
  // The filled part doubles with each copy.
  for (std::size_t done = 2; done < bytes_.size(); done *= 2)
    std::memcpy(bytes_.data() + done, bytes_.data(), std::min(done, bytes_.size() - done));
}

std::string Grid::Text(int row, int left, int right) const {
  std::string text;
  for (int col = left; col <= right; ++col)
    text.push_back(static_cast<char>(Char({col, row})));
  return text;
}

bool Grid::RowBlank(int row) const {
  for (int col = 1; col <= cols_; ++col) {
    if (Char({col, row}) != ' ') return false;
  }
  return true;
}

bool Grid::SameChars(const Grid& other) const {
  if (cols_ != other.cols_ || rows_ != other.rows_) return false;
  if (std::memcmp(bytes_.data(), other.bytes_.data(), bytes_.size()) == 0) return true;
  for (std::size_t i = 0; i < bytes_.size(); i += 2) {
    if (bytes_[i] != other.bytes_[i]) return false;
  }
  return true;
}

}  // namespace tiva::core
