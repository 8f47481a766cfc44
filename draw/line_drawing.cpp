#include "draw/line_drawing.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "core/app.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"

namespace tiva::draw {
namespace {

using core::AxisChar;
using core::CharOf;
using core::LineArms;
using core::Opposite;

// Exactly the two arms along the axis of a side.
bool StraightAlong(LineArms arms, Side side) {
  const bool across = arms.left && arms.right;
  const bool along = arms.up && arms.down;
  return core::Horizontal(side) ? across && !arms.up && !arms.down
                                : along && !arms.left && !arms.right;
}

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

// The corner of an L: it joins the leg along the start row to the leg down or up the end column,
// in the style's strokes (a dotted line turns with a single corner).
std::uint8_t CornerOf(LineShape s, LineStyle style) {
  const std::uint8_t weight = core::WeightOf(style);
  LineArms arms;
  arms[s == LineShape::kRD || s == LineShape::kRU ? Side::kLeft : Side::kRight] = weight;
  arms[s == LineShape::kRD || s == LineShape::kLD ? Side::kDown : Side::kUp] = weight;
  return CharOf(arms);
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

Reach ReachAt(core::GridView view, Point cell) {
  auto reaches = [&](int dc, int dr, Side back) {
    const core::Pos p = view.At(cell.col + dc, cell.row + dr);
    if (!view.grid.Contains(p)) return false;
    // An arrowhead that points away ends a line that comes from this cell.
    const std::uint8_t ch = view.grid.Char(p);
    return ch == core::kDotChar || core::ArmsOf(ch)[back] != core::kNoArm ||
           (core::IsArrowhead(ch) && core::ArrowheadSide(ch) == Opposite(back));
  };
  return {reaches(0, -1, Side::kDown), reaches(1, 0, Side::kLeft), reaches(0, 1, Side::kUp),
          reaches(-1, 0, Side::kRight)};
}

std::uint8_t JoinChar(std::uint8_t old, Side side, LineStyle style, Reach reach) {
  // A dotted line has no junctions: a cell of one stays as it is.
  if (old == core::kDotChar) return old;
  LineArms arms = core::ArmsOf(old);
  for (Side other : {Side::kUp, Side::kRight, Side::kDown, Side::kLeft}) {
    if (other != side && !reach[other]) arms[other] = core::kNoArm;
  }
  arms[side] = core::kNoArm;
  if (!arms.Any()) return AxisChar(style, side);  // nothing of the old line leads on
  const std::uint8_t weight = core::WeightOf(style);
  arms[side] = weight;
  if (StraightAlong(arms, side)) return AxisChar(style, side);
  if (const std::uint8_t ch = CharOf(arms); ch != 0) return ch;
  // Single and double strokes meet on the new line's axis: its own weight runs through.
  const Side onward = Opposite(side);
  if (arms[onward] != core::kNoArm) arms[onward] = weight;
  return CharOf(arms);
}

std::optional<std::vector<LineCell>> PlanLine(core::GridView view, Point start, Point end,
                                              bool restricted, LineStyle style, bool arrowhead) {
  const LineShape shape = ShapeOf(start, end);
  const std::vector<Point> between = CellsBetween(start, end, shape);
  if (restricted && std::any_of(between.begin(), between.end(),
                                [&](Point p) { return !IsEmpty(view.Char(p.col, p.row)); })) {
    return std::nullopt;
  }

  const std::uint8_t s = view.Char(start.col, start.row);
  const Reach startReach = ReachAt(view, start);
  const bool straightAcross = shape == LineShape::kRR || shape == LineShape::kLL;
  // A straight line along a row that starts on a solid one keeps that one's character there.
  constexpr std::uint8_t kSolid = core::HorizontalChar(LineStyle::kSingle);
  const std::uint8_t startCh =
      straightAcross && s == kSolid ? kSolid : JoinChar(s, StartSide(shape), style, startReach);
  // A line from a cell to itself joins that cell twice: going down, then coming up, where the arm
  // it made going down stays.
  const bool oneCell = start.col == end.col && start.row == end.row;
  const std::uint8_t e = oneCell ? startCh : view.Char(end.col, end.row);
  Reach endReach = oneCell ? startReach : ReachAt(view, end);
  if (oneCell) endReach.down = true;

  // The row is written left to right, the start cell in its place; then the column.
  std::vector<LineCell> row;
  row.push_back({start.col, start.row, startCh});
  const std::uint8_t h = core::HorizontalChar(style);
  const std::uint8_t v = core::VerticalChar(style);
  for (Point p : between) {
    if (p.row != start.row) continue;
    const bool corner = IsL(shape) && p.col == end.col;
    row.push_back({p.col, p.row, corner ? CornerOf(shape, style) : h});
  }
  std::sort(row.begin(), row.end(),
            [](const LineCell& a, const LineCell& b) { return a.col < b.col; });
  std::vector<LineCell> cells = std::move(row);
  for (Point p : between) {
    if (p.row != start.row) cells.push_back({p.col, p.row, v});
  }
  const Side endSide = EndSide(shape);
  const std::uint8_t endCh = arrowhead && !oneCell ? core::ArrowheadChar(Opposite(endSide))
                                                   : JoinChar(e, endSide, style, endReach);
  cells.push_back({end.col, end.row, endCh});
  return cells;
}

void DrawLine(App& app, Point start, Point end, bool restricted, LineStyle style, bool arrowhead) {
  const core::GridView view = core::ViewOf(app);
  const auto cells = PlanLine(view, start, end, restricted, style, arrowhead);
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
