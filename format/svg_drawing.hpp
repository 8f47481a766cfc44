#pragma once
// A drawing as an SVG picture: the line characters as strokes that meet at the cell centres,
// arrowheads as filled triangles, shading as filled rectangles, anything else as text.

#include <string>
#include <vector>

namespace tiva::format {

inline constexpr int kSvgCellWidth = 8;
inline constexpr int kSvgCellHeight = 16;

// lines: code page 437 bytes, one string per row. The picture is cropped to the cells in use and
// has a white background. Each run of one line style is one element of class "single", "double"
// or "dotted" (a double run also gets a white "gap" stroke down its middle).
std::string DrawingToSvg(const std::vector<std::string>& lines);

}  // namespace tiva::format
