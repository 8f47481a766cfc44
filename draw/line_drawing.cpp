#include "draw/line_drawing.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "core/app.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"

namespace tiva::draw {
namespace {

constexpr std::uint8_t kH = 1;  // stands for the new line's own horizontal character
constexpr std::uint8_t kV = 2;  // and its vertical one

struct Junction {
  std::uint8_t old;
  std::array<std::uint8_t, 4> bySide;  // right, left, up, down
};

// What an end cell becomes, by what it held and the side the new line touches.
constexpr Junction kJunctions[] = {
    {179, {195, 180, kV, kV}},    // │
    {196, {kH, kH, 193, 194}},    // ─
    {218, {218, 194, 195, 218}},  // ┌
    {191, {194, 191, 180, 191}},  // ┐
    {192, {192, 193, 192, 195}},  // └
    {217, {193, 217, 217, 180}},  // ┘
    {195, {195, 197, 195, 195}},  // ├
    {180, {197, 180, 180, 180}},  // ┤
    {194, {194, 194, 197, 194}},  // ┬
    {193, {193, 193, 193, 197}},  // ┴
    {197, {197, 197, 197, 197}},  // ┼
    {249, {249, 249, 249, 249}},  // ∙
};

constexpr std::array<std::uint8_t, 4> kOther = {kH, kH, kV, kV};

bool IsEmpty(std::uint8_t ch) {
  return ch == ' ' || ch == 0;
}

bool Rightward(LineShape s) {
  return s == LineShape::kRD || s == LineShape::kRU || s == LineShape::kRR;
}
bool Leftward(LineShape s) {
  return s == LineShape::kLD || s == LineShape::kLU || s == LineShape::kLL;
}
bool IsL(LineShape s) {
  return s == LineShape::kRD || s == LineShape::kLD || s == LineShape::kLU || s == LineShape::kRU;
}

// The side of the start cell the line leaves by, and the side of the end cell it arrives by.
Side StartSide(LineShape s) {
  if (Rightward(s)) return Side::kRight;
  if (Leftward(s)) return Side::kLeft;
  return s == LineShape::kUU ? Side::kUp : Side::kDown;
}
Side EndSide(LineShape s) {
  switch (s) {
    case LineShape::kRR:
      return Side::kLeft;
    case LineShape::kLL:
      return Side::kRight;
    case LineShape::kLU:
    case LineShape::kRU:
    case LineShape::kUU:
      return Side::kDown;
    default:
      return Side::kUp;
  }
}

std::uint8_t CornerOf(LineShape s) {
  switch (s) {
    case LineShape::kRD:
      return 191;  // ┐
    case LineShape::kLD:
      return 218;  // ┌
    case LineShape::kLU:
      return 192;  // └
    default:
      return 217;  // ┘
  }
}

// The cells strictly between the ends, from the start outwards along the row and then from the
// corner (itself included) towards the end along the column.
std::vector<Point> CellsBetween(Point a, Point b, LineShape shape) {
  std::vector<Point> cells;
  const int dc = b.col > a.col ? 1 : -1;
  const int dr = b.row > a.row ? 1 : -1;
  if (a.col != b.col) {
    for (int col = a.col + dc; col != b.col; col += dc)
      cells.push_back({col, a.row});
    if (IsL(shape)) cells.push_back({b.col, a.row});
  }
  if (a.row != b.row) {
    for (int row = a.row + dr; row != b.row; row += dr)
      cells.push_back({b.col, row});
  }
  return cells;
}

}  // namespace

LineShape ShapeOf(Point start, Point end) {
  const auto [c1, r1] = start;
  const auto [c2, r2] = end;
  if (c2 > c1 && r2 > r1) return LineShape::kRD;
  if (c2 < c1 && r2 > r1) return LineShape::kLD;
  if (c2 < c1 && r2 < r1) return LineShape::kLU;
  if (c2 > c1 && r2 < r1) return LineShape::kRU;
  if (c2 > c1) return LineShape::kRR;
  if (c2 < c1) return LineShape::kLL;
  if (r2 < r1) return LineShape::kUU;
  return LineShape::kDD;
}

std::uint8_t JoinChar(std::uint8_t old, Side side, std::uint8_t h) {
  const auto* row = &kOther;
  for (const auto& junction : kJunctions) {
    if (junction.old == old) row = &junction.bySide;
  }
  const std::uint8_t ch = (*row)[static_cast<std::size_t>(side)];
  if (ch == kH) return h;
  if (ch == kV) return VerticalOf(h);
  return ch;
}

std::optional<std::vector<LineCell>> PlanLine(core::GridView view, Point start, Point end,
                                              bool restricted, std::uint8_t h) {
  const LineShape shape = ShapeOf(start, end);
  const std::vector<Point> between = CellsBetween(start, end, shape);
  if (restricted && std::any_of(between.begin(), between.end(),
                                [&](Point p) { return !IsEmpty(view.Char(p.col, p.row)); })) {
    return std::nullopt;
  }

  const std::uint8_t s = view.Char(start.col, start.row);
  const bool straightAcross = shape == LineShape::kRR || shape == LineShape::kLL;
  const std::uint8_t startCh =
      straightAcross && s == kSingleLine ? kSingleLine : JoinChar(s, StartSide(shape), h);
  // A line from a cell to itself joins that cell twice: going down, then coming up.
  const bool oneCell = start.col == end.col && start.row == end.row;
  const std::uint8_t e = oneCell ? startCh : view.Char(end.col, end.row);

  // The row is written left to right, the start cell in its place; then the column.
  std::vector<LineCell> row;
  row.push_back({start.col, start.row, startCh});
  const std::uint8_t v = VerticalOf(h);
  for (Point p : between) {
    if (p.row != start.row) continue;
    const bool corner = IsL(shape) && p.col == end.col;
    row.push_back({p.col, p.row, corner ? CornerOf(shape) : h});
  }
  std::sort(row.begin(), row.end(),
            [](const LineCell& a, const LineCell& b) { return a.col < b.col; });
  std::vector<LineCell> cells = std::move(row);
  for (Point p : between) {
    if (p.row != start.row) cells.push_back({p.col, p.row, v});
  }
  cells.push_back({end.col, end.row, JoinChar(e, EndSide(shape), h)});
  return cells;
}

void DrawLine(App& app, Point start, Point end, bool restricted, std::uint8_t h) {
  const core::GridView view = core::ViewOf(app);
  const auto cells = PlanLine(view, start, end, restricted, h);
  if (!cells) {
    app.con.Bell();
    return;
  }
  core::Edit edit;
  for (const LineCell& cell : *cells)
    edit.push_back({view.At(cell.col, cell.row), {cell.ch, app.con.Attr()}});
  core::Commit(app, edit, view.At(start.col, start.row));
}

}  // namespace tiva::draw
