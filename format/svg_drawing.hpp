#pragma once
// A drawing as an SVG picture: the line characters as strokes that meet at the cell centres,
// arrowheads as filled triangles, shading as filled rectangles, anything else as text.

#include <string>
#include <vector>

namespace tiva::format {

inline constexpr int kSvgCellWidth = 8;
inline constexpr int kSvgCellHeight = 16;

// lines: code page 437 bytes, one string per row. The picture is cropped to the cells in use and
// has a white background. Each run of one line style is one element of class "single" or
// "dotted"; a double line is two runs of class "double", which meet at corners, tees and crosses
// as the strokes of their characters do. An arrowhead's tip reaches the line it points at in the
// next cell.
std::string DrawingToSvg(const std::vector<std::string>& lines);

}  // namespace tiva::format
