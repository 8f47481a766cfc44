#include "format/svg_drawing.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "console/cp437.hpp"
#include "core/geometry.hpp"

namespace tiva::format {
namespace {

using core::ArmsOf;
using core::kDotChar;
using core::kDoubleArm;
using core::kNoArm;
using core::kSingleArm;
using core::LineArms;
using core::Side;

constexpr int kW = kSvgCellWidth;
constexpr int kH = kSvgCellHeight;
constexpr std::uint8_t kDotted = 3;  // the arm style of the dotted line

enum Shade { kNoShade, kLight, kMedium, kDark, kFull, kLower, kLeft, kRight, kUpper };

Shade ShadeOf(std::uint8_t ch) {
  switch (ch) {
    case 176:
      return kLight;
    case 177:
      return kMedium;
    case 178:
      return kDark;
    case 219:
      return kFull;
    case 220:
      return kLower;
    case 221:
      return kLeft;
    case 222:
      return kRight;
    case 223:
      return kUpper;
    default:
      return kNoShade;
  }
}

bool IsBlank(std::uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 255;
}

class Grid {
 public:
  explicit Grid(const std::vector<std::string>& lines) : lines_(lines) {
    rows_ = static_cast<int>(lines.size());
    for (const auto& line : lines)
      cols_ = std::max(cols_, static_cast<int>(line.size()));
  }
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  std::uint8_t At(int col, int row) const {
    if (row < 0 || row >= rows_ || col < 0) return ' ';
    const auto& line = lines_[static_cast<std::size_t>(row)];
    return col < static_cast<int>(line.size()) ? static_cast<std::uint8_t>(line[col]) : ' ';
  }
  // The arms of a cell; a dotted cell reaches toward every neighbour that reaches back, is dotted
  // too, or is an arrowhead that ends it.
  LineArms Arms(int col, int row) const {
    const std::uint8_t ch = At(col, row);
    if (ch != kDotChar) return ArmsOf(ch);
    LineArms a;
    for (Side side : {Side::kUp, Side::kRight, Side::kDown, Side::kLeft}) {
      const int dc = side == Side::kRight ? 1 : side == Side::kLeft ? -1 : 0;
      const int dr = side == Side::kDown ? 1 : side == Side::kUp ? -1 : 0;
      const std::uint8_t n = At(col + dc, row + dr);
      if (n == kDotChar || ArmsOf(n)[core::Opposite(side)] != kNoArm ||
          (core::IsArrowhead(n) && core::ArrowheadSide(n) == side)) {
        a[side] = kDotted;
      }
    }
    return a;
  }

 private:
  const std::vector<std::string>& lines_;
  int rows_ = 0;
  int cols_ = 0;
};

// A piece of one stroke along a row (at y = across, from x = a to b) or a column.
struct Stroke {
  bool horizontal;
  int across, a, b;
  std::uint8_t style;
};

// Where the strokes of a double line lie, either side of the cell's centre line.
constexpr int kGap = 2;

// The strokes of one arm of a cell, from the cell's edge in toward its centre. Where a double
// stroke ends follows the line characters' glyphs: at the stroke of a double arm beside it (the
// inner stroke of a corner, tee or cross), through the centre when the opposite arm is double,
// across to the far stroke of a double arm on the other side (the outer stroke of a corner), else
// at the centre. A single stroke runs through when there is an opposite arm, stops at the near
// stroke of a double line that passes across, and reaches the far stroke of one that turns.
void ArmStrokes(const LineArms& arms, Side side, int col, int row, std::vector<Stroke>& out) {
  const bool horizontal = core::Horizontal(side);
  const int sign = side == Side::kRight || side == Side::kDown ? 1 : -1;
  const int centre = horizontal ? col * kW + kW / 2 : row * kH + kH / 2;
  const int across = horizontal ? row * kH + kH / 2 : col * kW + kW / 2;
  const int edge = centre + sign * (horizontal ? kW / 2 : kH / 2);
  const Side before = horizontal ? Side::kUp : Side::kLeft;  // the side of the lower coordinate
  const Side after = core::Opposite(before);
  const bool oppositeArm = arms[core::Opposite(side)] != kNoArm;
  auto isDouble = [&](Side s) { return arms[s] == kDoubleArm; };
  auto add = [&](int offset, int reach, std::uint8_t style) {
    const int inner = centre + sign * reach;
    out.push_back(
        {horizontal, across + offset, std::min(inner, edge), std::max(inner, edge), style});
  };
  const std::uint8_t w = arms[side];
  if (w != kDoubleArm) {
    int reach = 0;
    if (!oppositeArm && isDouble(before) && isDouble(after)) {
      reach = kGap;
    } else if (!oppositeArm && (isDouble(before) || isDouble(after))) {
      reach = -kGap;
    }
    add(0, reach, w);
    return;
  }
  for (const auto& [near, far, offset] :
       {std::tuple{before, after, -kGap}, std::tuple{after, before, kGap}}) {
    int reach = 0;
    if (isDouble(near)) {
      reach = kGap;
    } else if (isDouble(core::Opposite(side))) {
      reach = 0;
    } else if (isDouble(far)) {
      reach = -kGap;
    }
    add(offset, reach, kDoubleArm);
  }
}

// Strokes end to end on one line and of one style become one run.
std::vector<Stroke> Runs(std::vector<Stroke> strokes) {
  std::sort(strokes.begin(), strokes.end(), [](const Stroke& x, const Stroke& y) {
    return std::tuple(x.style, !x.horizontal, x.across, x.a) <
           std::tuple(y.style, !y.horizontal, y.across, y.a);
  });
  std::vector<Stroke> runs;
  for (const Stroke& s : strokes) {
    Stroke* last = runs.empty() ? nullptr : &runs.back();
    if (last && last->style == s.style && last->horizontal == s.horizontal &&
        last->across == s.across && s.a <= last->b) {
      last->b = std::max(last->b, s.b);
    } else {
      runs.push_back(s);
    }
  }
  return runs;
}

void AppendEscaped(std::string& out, char32_t cp) {
  switch (cp) {
    case U'&':
      out += "&amp;";
      return;
    case U'<':
      out += "&lt;";
      return;
    case U'>':
      out += "&gt;";
      return;
    default:
      cp437::AppendUtf8(out, cp);
  }
}

std::string Num(int v) {
  return std::to_string(v);
}

void Line(std::string& out, const Stroke& r, std::string_view cls) {
  const int x1 = r.horizontal ? r.a : r.across, y1 = r.horizontal ? r.across : r.a;
  const int x2 = r.horizontal ? r.b : r.across, y2 = r.horizontal ? r.across : r.b;
  out += "<line class=\"";
  out += cls;
  out += "\" x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) +
         "\"/>\n";
}

// How far an arrowhead's tip goes past the edge of its cell: to the stroke of a line that crosses
// its way in the next cell, so that an arrow drawn up to a box touches the box.
int TipReach(const Grid& grid, int col, int row, Side pointing) {
  const bool horizontal = core::Horizontal(pointing);
  const int step = pointing == Side::kRight || pointing == Side::kDown ? 1 : -1;
  const LineArms next = horizontal ? grid.Arms(col + step, row) : grid.Arms(col, row + step);
  const Side side = horizontal ? Side::kUp : Side::kLeft;
  const std::uint8_t a = next[side], b = next[core::Opposite(side)];
  if (a == kNoArm && b == kNoArm) return 0;
  const int half = horizontal ? kW / 2 : kH / 2;
  return a == kDoubleArm || b == kDoubleArm ? half - kGap : half;
}

// The arrowhead fills its cell from the back edge to the front one, moved forward by reach; the
// line behind it then runs on to its base.
void Arrowhead(const Grid& grid, int col, int row, std::string& out, std::vector<Stroke>& strokes) {
  const Side pointing = core::ArrowheadSide(grid.At(col, row));
  const int reach = TipReach(grid, col, row, pointing);
  const int x = col * kW, y = row * kH;
  const int mx = x + kW / 2, my = y + kH / 2;
  const int r = kW / 2;
  int p[6];
  switch (pointing) {
    case Side::kRight:
      p[0] = x + reach, p[1] = my - r, p[2] = x + kW + reach, p[3] = my, p[4] = x + reach,
      p[5] = my + r;
      break;
    case Side::kLeft:
      p[0] = x + kW - reach, p[1] = my - r, p[2] = x - reach, p[3] = my, p[4] = x + kW - reach,
      p[5] = my + r;
      break;
    case Side::kUp:
      p[0] = mx - r, p[1] = y + kH - reach, p[2] = mx, p[3] = y - reach, p[4] = mx + r,
      p[5] = y + kH - reach;
      break;
    default:
      p[0] = mx - r, p[1] = y + reach, p[2] = mx, p[3] = y + kH + reach, p[4] = mx + r,
      p[5] = y + reach;
      break;
  }
  out += "<polygon class=\"arrow\" points=\"";
  for (int i = 0; i < 6; i += 2) {
    if (i > 0) out += ' ';
    out += Num(p[i]) + "," + Num(p[i + 1]);
  }
  out += "\"/>\n";

  if (reach == 0) return;
  const bool horizontal = core::Horizontal(pointing);
  const int step = pointing == Side::kRight || pointing == Side::kDown ? 1 : -1;
  const std::uint8_t behind =
      (horizontal ? grid.Arms(col - step, row) : grid.Arms(col, row - step))[pointing];
  if (behind == kNoArm) return;
  const int back = horizontal ? (step > 0 ? x : x + kW) : (step > 0 ? y : y + kH);
  const int front = back + step * reach;
  const int across = horizontal ? my : mx;
  for (int offset : behind == kDoubleArm ? std::vector{-kGap, kGap} : std::vector{0}) {
    strokes.push_back(
        {horizontal, across + offset, std::min(back, front), std::max(back, front), behind});
  }
}

void ShadeRect(std::string& out, Shade shade, int x, int y, int cells) {
  int w = kW * cells;
  int h = kH;
  const char* opacity = "1";
  switch (shade) {
    case kLight:
      opacity = "0.25";
      break;
    case kMedium:
      opacity = "0.5";
      break;
    case kDark:
      opacity = "0.75";
      break;
    case kLower:
      y += kH / 2;
      h = kH / 2;
      break;
    case kUpper:
      h = kH / 2;
      break;
    case kLeft:
      w = kW / 2;
      break;
    case kRight:
      x += kW / 2;
      w = kW / 2;
      break;
    default:
      break;
  }
  out += "<rect class=\"shade\" x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) +
         "\" height=\"" + Num(h) + "\" fill-opacity=\"" + opacity + "\"/>\n";
}

}  // namespace

std::string DrawingToSvg(const std::vector<std::string>& lines) {
  const Grid grid(lines);
  int left = grid.Cols(), top = grid.Rows(), right = -1, bottom = -1;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int col = 0; col < grid.Cols(); ++col) {
      if (IsBlank(grid.At(col, row))) continue;
      left = std::min(left, col);
      right = std::max(right, col);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  if (right < 0) left = top = right = bottom = 0;
  const int vx = left * kW, vy = top * kH;
  const int vw = (right - left + 1) * kW, vh = (bottom - top + 1) * kH;

  std::vector<Stroke> strokes;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int col = 0; col < grid.Cols(); ++col) {
      const LineArms a = grid.Arms(col, row);
      for (Side side : {Side::kUp, Side::kRight, Side::kDown, Side::kLeft}) {
        if (a[side] != kNoArm) ArmStrokes(a, side, col, row, strokes);
      }
    }
  }
  std::string arrowheads;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int col = 0; col < grid.Cols(); ++col) {
      if (core::IsArrowhead(grid.At(col, row))) Arrowhead(grid, col, row, arrowheads, strokes);
    }
  }
  const std::vector<Stroke> runs = Runs(std::move(strokes));

  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + Num(vx) + " " + Num(vy) + " " +
         Num(vw) + " " + Num(vh) + "\" width=\"" + Num(vw) + "\" height=\"" + Num(vh) + "\">\n";
  out += "<rect x=\"" + Num(vx) + "\" y=\"" + Num(vy) + "\" width=\"" + Num(vw) + "\" height=\"" +
         Num(vh) + "\" fill=\"white\"/>\n";

  // Shading lies under the strokes; each run of one shade in a row is one rectangle.
  out += "<g fill=\"black\">\n";
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int col = 0; col < grid.Cols();) {
      const Shade shade = ShadeOf(grid.At(col, row));
      int end = col + 1;
      if (shade == kLight || shade == kMedium || shade == kDark || shade == kFull) {
        while (ShadeOf(grid.At(end, row)) == shade)
          ++end;
      }
      if (shade != kNoShade) ShadeRect(out, shade, col * kW, row * kH, end - col);
      col = end;
    }
  }
  out += "</g>\n";

  // A double line is two strokes, as its characters draw it.
  out += "<g stroke=\"black\" stroke-width=\"1.5\" stroke-linecap=\"square\" fill=\"none\">\n";
  for (const Stroke& r : runs) {
    if (r.style == kSingleArm) Line(out, r, "single");
  }
  for (const Stroke& r : runs) {
    if (r.style == kDoubleArm) Line(out, r, "double");
  }
  out += "</g>\n<g stroke=\"black\" stroke-width=\"1.5\" stroke-dasharray=\"2 2\" fill=\"none\">\n";
  for (const Stroke& r : runs) {
    if (r.style == kDotted) Line(out, r, "dotted");
  }
  out += "</g>\n";

  out += "<g fill=\"black\">\n" + arrowheads + "</g>\n";

  // Any other character is text, centred in its cell. One element per character: renderers
  // differ in how they anchor a run whose glyphs are placed one by one.
  out += "<g font-family=\"monospace\" font-size=\"" + Num(kH * 13 / 16) +
         "\" text-anchor=\"middle\" fill=\"black\">\n";
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int col = 0; col < grid.Cols(); ++col) {
      const std::uint8_t ch = grid.At(col, row);
      if (IsBlank(ch) || grid.Arms(col, row).Any() || ShadeOf(ch) != kNoShade ||
          core::IsArrowhead(ch)) {
        continue;
      }
      std::string text;
      AppendEscaped(text, cp437::ToUnicode(ch));
      out += "<text x=\"" + Num(col * kW + kW / 2) + "\" y=\"" + Num(row * kH + kH * 3 / 4) +
             "\">" + text + "</text>\n";
    }
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace tiva::format
