#include "format/pic.hpp"

#include <algorithm>

namespace tiva::format {
namespace {

constexpr int kHalfScreenRows = 12;

bool EndsLine(char ch) {
  return ch == '\n' || ch == '\r' || ch == 26;
}

}  // namespace

std::vector<std::string> PicLines(const core::Grid& grid) {
  int last = grid.Rows();
  while (last >= 1 && grid.RowBlank(last))
    --last;
  const int rows = (last + kHalfScreenRows - 1) / kHalfScreenRows * kHalfScreenRows;
  std::vector<std::string> lines;
  for (int row = 1; row <= rows; ++row)
    lines.push_back(grid.Text(row, 1, grid.Cols()));
  return lines;
}

std::vector<std::string> StorableLines(std::vector<std::string> lines) {
  for (auto& line : lines)
    std::replace_if(line.begin(), line.end(), EndsLine, '?');
  return lines;
}

std::string FileBytes(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += line;
    bytes += lineEnd;
  }
  return bytes;
}

}  // namespace tiva::format
