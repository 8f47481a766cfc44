#include "core/grid.hpp"

namespace tiva::core {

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
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i].ch != other.cells_[i].ch) return false;
  }
  return true;
}

}  // namespace tiva::core
