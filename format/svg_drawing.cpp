#include "format/svg_drawing.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "console/cp437.hpp"
#include "core/geometry.hpp"

namespace tiva::format {
namespace {

using core::ArmsOf;
using core::kDotChar;
using core::LineArms;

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

bool IsArrowhead(std::uint8_t ch) {
  return ch == 16 || ch == 17 || ch == 30 || ch == 31;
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
  // The arms of a cell; a dotted cell reaches toward every neighbour that reaches back or is
  // dotted too.
  LineArms Arms(int col, int row) const {
    const std::uint8_t ch = At(col, row);
    if (ch != kDotChar) return ArmsOf(ch);
    auto joins = [&](int c, int r, std::uint8_t LineArms::*back) {
      const std::uint8_t n = At(c, r);
      return n == kDotChar || ArmsOf(n).*back != 0;
    };
    LineArms a;
    if (joins(col, row - 1, &LineArms::down)) a.up = kDotted;
    if (joins(col + 1, row, &LineArms::left)) a.right = kDotted;
    if (joins(col, row + 1, &LineArms::up)) a.down = kDotted;
    if (joins(col - 1, row, &LineArms::right)) a.left = kDotted;
    return a;
  }

 private:
  const std::vector<std::string>& lines_;
  int rows_ = 0;
  int cols_ = 0;
};

struct Run {
  int x1, y1, x2, y2;
  std::uint8_t style;
};

// Half-cell pieces along one row or column, joined into runs of one style.
class RunBuilder {
 public:
  explicit RunBuilder(std::vector<Run>& runs) : runs_(runs) {}
  // A piece from a to b (a < b) on the line at `across`.
  void Piece(bool horizontal, int across, int a, int b, std::uint8_t style) {
    if (open_ && style == style_ && a == end_ && horizontal == horizontal_ && across == across_) {
      end_ = b;
      return;
    }
    Flush();
    open_ = true;
    horizontal_ = horizontal;
    across_ = across;
    start_ = a;
    end_ = b;
    style_ = style;
  }
  void Flush() {
    if (!open_) return;
    open_ = false;
    if (horizontal_) {
      runs_.push_back({start_, across_, end_, across_, style_});
    } else {
      runs_.push_back({across_, start_, across_, end_, style_});
    }
  }

 private:
  std::vector<Run>& runs_;
  bool open_ = false;
  bool horizontal_ = true;
  int across_ = 0, start_ = 0, end_ = 0;
  std::uint8_t style_ = 0;
};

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

void Line(std::string& out, const Run& r, std::string_view cls) {
  out += "<line class=\"";
  out += cls;
  out += "\" x1=\"" + Num(r.x1) + "\" y1=\"" + Num(r.y1) + "\" x2=\"" + Num(r.x2) + "\" y2=\"" +
         Num(r.y2) + "\"/>\n";
}

void Triangle(std::string& out, std::uint8_t ch, int x, int y) {
  const int mx = x + kW / 2;
  const int my = y + kH / 2;
  const int r = kW / 2;
  int p[6];
  switch (ch) {
    case 16:  // ►
      p[0] = x, p[1] = my - r, p[2] = x + kW, p[3] = my, p[4] = x, p[5] = my + r;
      break;
    case 17:  // ◄
      p[0] = x + kW, p[1] = my - r, p[2] = x, p[3] = my, p[4] = x + kW, p[5] = my + r;
      break;
    case 30:  // ▲
      p[0] = mx - r, p[1] = y + kH, p[2] = mx, p[3] = y, p[4] = mx + r, p[5] = y + kH;
      break;
    default:  // ▼
      p[0] = mx - r, p[1] = y, p[2] = mx, p[3] = y + kH, p[4] = mx + r, p[5] = y;
      break;
  }
  out += "<polygon class=\"arrow\" points=\"";
  for (int i = 0; i < 6; i += 2) {
    if (i > 0) out += ' ';
    out += Num(p[i]) + "," + Num(p[i + 1]);
  }
  out += "\"/>\n";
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

  std::vector<Run> runs;
  RunBuilder builder(runs);
  for (int row = 0; row < grid.Rows(); ++row) {
    const int y = row * kH + kH / 2;
    for (int col = 0; col < grid.Cols(); ++col) {
      const LineArms a = grid.Arms(col, row);
      const int x = col * kW;
      if (a.left) builder.Piece(true, y, x, x + kW / 2, a.left);
      if (a.right) builder.Piece(true, y, x + kW / 2, x + kW, a.right);
    }
    builder.Flush();
  }
  for (int col = 0; col < grid.Cols(); ++col) {
    const int x = col * kW + kW / 2;
    for (int row = 0; row < grid.Rows(); ++row) {
      const LineArms a = grid.Arms(col, row);
      const int y = row * kH;
      if (a.up) builder.Piece(false, x, y, y + kH / 2, a.up);
      if (a.down) builder.Piece(false, x, y + kH / 2, y + kH, a.down);
    }
    builder.Flush();
  }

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

  // Double lines are a wide black stroke with a white gap down the middle: where they meet, the
  // gaps join as the strokes of a double corner, tee or cross do.
  out += "<g stroke=\"black\" stroke-width=\"1.5\" stroke-linecap=\"square\" fill=\"none\">\n";
  for (const Run& r : runs) {
    if (r.style == 1) Line(out, r, "single");
  }
  out += "</g>\n<g stroke=\"black\" stroke-width=\"1.5\" stroke-dasharray=\"2 2\" fill=\"none\">\n";
  for (const Run& r : runs) {
    if (r.style == kDotted) Line(out, r, "dotted");
  }
  out +=
      "</g>\n<g stroke=\"black\" stroke-width=\"4.5\" stroke-linecap=\"square\" fill=\"none\">\n";
  for (const Run& r : runs) {
    if (r.style == 2) Line(out, r, "double");
  }
  out +=
      "</g>\n<g stroke=\"white\" stroke-width=\"1.5\" stroke-linecap=\"square\" fill=\"none\">\n";
  for (const Run& r : runs) {
    if (r.style == 2) Line(out, r, "gap");
  }
  out += "</g>\n";

  out += "<g fill=\"black\">\n";
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int col = 0; col < grid.Cols(); ++col) {
      if (IsArrowhead(grid.At(col, row))) Triangle(out, grid.At(col, row), col * kW, row * kH);
    }
  }
  out += "</g>\n";

  // Any other character is text, centred in its cell. One element per character: renderers
  // differ in how they anchor a run whose glyphs are placed one by one.
  out += "<g font-family=\"monospace\" font-size=\"" + Num(kH * 13 / 16) +
         "\" text-anchor=\"middle\" fill=\"black\">\n";
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int col = 0; col < grid.Cols(); ++col) {
      const std::uint8_t ch = grid.At(col, row);
      if (IsBlank(ch) || grid.Arms(col, row).Any() || ShadeOf(ch) != kNoShade || IsArrowhead(ch)) {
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
