#include "core/cursor_jumps.hpp"

#include <algorithm>

#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"

namespace tiva::core {

Pos JumpTarget(GridView view, std::uint8_t scan, Pos from) {
  int dCol = 0;
  int dRow = 0;
  switch (scan) {
    case keys::kCtrlLeft:
      dCol = -1;
      break;
    case keys::kCtrlRight:
      dCol = 1;
      break;
    case keys::kCtrlUp:
      dRow = -1;
      break;
    case keys::kCtrlDown:
      dRow = 1;
      break;
    default:
      return from;
  }
  const auto inside = [](Pos p) {
    return p.col >= 1 && p.col <= kScreenCols && p.row >= 1 && p.row <= kEditRows;
  };
  const auto drawn = [&](Pos p) { return view.Char(p.col, p.row) != ' '; };
  const auto next = [&](Pos p) { return Pos{p.col + dCol, p.row + dRow}; };
  if (!inside(next(from))) return from;
  Pos at = next(from);
  if (drawn(from) && drawn(at)) {
    while (inside(next(at)) && drawn(next(at)))
      at = next(at);
    return at;
  }
  while (inside(next(at)) && !drawn(at))
    at = next(at);
  return at;
}

void MoveCursor(App& app, std::uint8_t scan) {
  auto& st = app.st;
  if (keys::IsJumpKey(scan)) {
    const Pos to = JumpTarget(ViewOf(app), scan, {st.cursorCol, st.cursorRow});
    st.cursorCol = to.col;
    st.cursorRow = to.row;
  } else {
    console::MoveCursor(scan, st.cursorCol, st.cursorRow);
  }
}

void MoveBlockCorner(App& app, std::uint8_t scan, int col1, int row1) {
  auto& st = app.st;
  if (keys::IsJumpKey(scan)) {
    const Pos to = JumpTarget(ViewOf(app), scan, {st.cursorCol, st.cursorRow});
    // A jump up or left stops at the first corner, and from there on goes nowhere.
    st.cursorCol = to.col > st.cursorCol ? to.col : std::min(st.cursorCol, std::max(to.col, col1));
    st.cursorRow = to.row > st.cursorRow ? to.row : std::min(st.cursorRow, std::max(to.row, row1));
  } else {
    console::MoveBlockCorner(scan, st.cursorCol, st.cursorRow, col1, row1);
  }
}

}  // namespace tiva::core
