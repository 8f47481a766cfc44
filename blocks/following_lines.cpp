#include "blocks/following_lines.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/document.hpp"
#include "core/geometry.hpp"
#include "draw/line_drawing.hpp"

namespace tiva::blocks {
namespace {

using core::LineStyle;
using core::Pos;
using core::Side;

Pos Step(Pos p, Side side) {
  switch (side) {
    case Side::kUp:
      return {p.col, p.row - 1};
    case Side::kRight:
      return {p.col + 1, p.row};
    case Side::kDown:
      return {p.col, p.row + 1};
    default:
      return {p.col - 1, p.row};
  }
}

// A line through the block's border: the border cell, the side it leaves by, and its style.
struct Crossing {
  Pos border;
  Side side;
  LineStyle style;
};

// A line leaves the border cell through this side when the cell and its neighbour there reach out
// to each other. A dot reaches every way: a dotted line has no junctions of its own.
std::optional<LineStyle> CrossingStyle(const core::Grid& grid, Pos border, Side side) {
  const Pos out = Step(border, side);
  if (!grid.Contains(out)) return std::nullopt;
  const std::uint8_t inside = grid.Char(border);
  const std::uint8_t outside = grid.Char(out);
  const std::uint8_t arm = core::ArmsOf(outside)[core::Opposite(side)];
  const bool reachesOut = inside == core::kDotChar || core::ArmsOf(inside)[side] != core::kNoArm;
  const bool reachesBack = outside == core::kDotChar || arm != core::kNoArm;
  if (!reachesOut || !reachesBack) return std::nullopt;
  if (outside == core::kDotChar) return LineStyle::kDotted;
  return arm == core::kDoubleArm ? LineStyle::kDouble : LineStyle::kSingle;
}

// The line at the block's new place already reaches the border cell: the block was moved along
// it, onto it.
bool StillMeets(const core::Grid& moved, Pos border, Side side) {
  return CrossingStyle(moved, border, side).has_value();
}

std::vector<Crossing> CrossingsOf(const core::Grid& grid, const DocRect& r) {
  std::vector<Crossing> crossings;
  auto look = [&](Pos border, Side side) {
    if (const auto style = CrossingStyle(grid, border, side))
      crossings.push_back({border, side, *style});
  };
  for (int col = r.left; col <= r.right; ++col)
    look({col, r.top}, Side::kUp);
  for (int col = r.left; col <= r.right; ++col)
    look({col, r.bottom}, Side::kDown);
  for (int row = r.top; row <= r.bottom; ++row)
    look({r.left, row}, Side::kLeft);
  for (int row = r.top; row <= r.bottom; ++row)
    look({r.right, row}, Side::kRight);
  return crossings;
}

// The side of `outer` through which the route to `border` leaves or arrives there.
Side RouteSide(Pos outer, Pos border, bool alongRowFirst) {
  if (alongRowFirst ? outer.col != border.col : outer.row == border.row) {
    return border.col > outer.col ? Side::kRight : Side::kLeft;
  }
  return border.row > outer.row ? Side::kDown : Side::kUp;
}

// The line's cell outside the block with the arm it had into the old place dropped, unless the
// route leaves that way or something there reaches back.
std::uint8_t WithoutStub(const core::Grid& moved, Pos outer, std::uint8_t ch, Side stub,
                         Side route) {
  core::LineArms arms = core::ArmsOf(ch);
  if (route == stub || arms[stub] == core::kNoArm) return ch;
  const Pos next = Step(outer, stub);
  if (moved.Contains(next) && core::ArmsOf(moved.Char(next))[core::Opposite(stub)] != 0) return ch;
  arms[stub] = core::kNoArm;
  const std::uint8_t without = core::CharOf(arms);
  return without != 0 ? without : ch;
}

}  // namespace

int PlanFollowingLines(const core::Grid& before, const DocRect& from, Pos to, int viewTop,
                       bool restricted, std::uint8_t attr, core::Edit& move) {
  core::Grid moved = before;
  for (const core::CellEdit& e : move)
    moved.Put(e.at, e.cell);
  const int dCol = to.col - from.left;
  const int dRow = to.row - from.top;
  const DocRect landed{to.col, to.row, std::min(from.right + dCol, kScreenCols),
                       std::min(from.bottom + dRow, viewTop + core::kEditRows)};
  const core::GridView view{moved, viewTop};
  const auto onView = [&](Pos p) { return p.row > viewTop && p.row <= viewTop + core::kEditRows; };

  int refused = 0;
  for (const Crossing& c : CrossingsOf(before, from)) {
    const Pos outer = Step(c.border, c.side);
    const Pos border{c.border.col + dCol, c.border.row + dRow};
    if (!landed.Contains(border)) {
      ++refused;
      continue;
    }
    if (StillMeets(moved, border, c.side)) continue;
    if (landed.Contains(outer) || !onView(outer)) {
      ++refused;
      continue;
    }
    // The leg at the border cell runs across the border, away from the block.
    const bool acrossRow = core::Horizontal(c.side);
    const draw::Point o{outer.col, outer.row - viewTop};
    const draw::Point b{border.col, border.row - viewTop};
    const auto cells = acrossRow ? draw::PlanLine(view, b, o, restricted, c.style)
                                 : draw::PlanLine(view, o, b, restricted, c.style);
    const auto crossesBlock = [&](const draw::LineCell& cell) {
      const Pos at{cell.col, cell.row + viewTop};
      return at != border && landed.Contains(at);
    };
    if (!cells || std::any_of(cells->begin(), cells->end(), crossesBlock)) {
      ++refused;
      continue;
    }
    const Side route = RouteSide(outer, border, !acrossRow);
    core::Edit routeEdit;
    for (const draw::LineCell& cell : *cells) {
      const Pos at{cell.col, cell.row + viewTop};
      // The border cell reaches out already; its character stays the block's.
      if (at == border) continue;
      const std::uint8_t ch =
          at == outer ? WithoutStub(moved, outer, cell.ch, core::Opposite(c.side), route) : cell.ch;
      routeEdit.push_back({at, {ch, attr}});
    }
    for (const core::CellEdit& e : routeEdit) {
      moved.Put(e.at, e.cell);
      move.push_back(e);
    }
  }
  return refused;
}

}  // namespace tiva::blocks
