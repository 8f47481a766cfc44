#include "core/edit.hpp"

#include <algorithm>
#include <cstdint>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"

namespace tiva::core {
namespace {

// The view that shows rows first..last: the current one when it does, else the one that starts
// at the HalfScreen of the first row.
int ViewFor(const App& app, int first, int last) {
  const int v = app.st.viewPosition;
  if (first >= DocRow(v, 1) && last <= DocRow(v, kEditRows)) return v;
  return std::min((first - 1) / kHalfScreenRows + 1, app.doc.LastViewPosition());
}

bool Replay(App& app, bool forward) {
  auto& st = app.st;
  const auto applied = forward ? app.history.Redo(app.doc.grid) : app.history.Undo(app.doc.grid);
  if (!applied) return false;
  HidePointer(app);
  const int target = ViewFor(app, applied->firstRow, applied->lastRow);
  const bool paged = target != st.viewPosition;
  ShowViewAt(app, target);
  if (paged) DrawPositionLabel(app.con, ViewLabel(app));
  const int row = applied->cursor.row - DocRow(st.viewPosition, 0);
  if (row >= 1 && row <= kEditRows) {
    st.cursorCol = applied->cursor.col;
    st.cursorRow = row;
    if (st.mouseActive) SetMousePosition(app, st.cursorCol, st.cursorRow);
  }
  app.con.GotoCell(st.cursorCol, st.cursorRow);
  return true;
}

}  // namespace

bool Commit(App& app, const Edit& edit, Pos cursorBefore) {
  Grid& grid = app.doc.grid;
  Transaction change{{}, cursorBefore, CursorPos(app)};
  // The cells as they end up, each once, with what they held before the edit. A small edit finds
  // a cell named twice by looking; a large one by the cell's index, unless its cells come in grid
  // order (a load, a paste), where none can be named twice.
  constexpr std::size_t kLookAt = 64;
  const bool large = edit.size() > kLookAt;
  const bool inOrder = large && std::adjacent_find(edit.begin(), edit.end(),
                                                   [&](const CellEdit& a, const CellEdit& b) {
                                                     return grid.Index(b.at) <= grid.Index(a.at);
                                                   }) == edit.end();
  const Pos marker = DocPos(app, 1, kHalfScreenRows + 1);
  bool touchesMarker = false;
  bool charChanges = false;
  change.cells.reserve(edit.size());
  if (inOrder) {
    // Each cell once already: an unchanged one is left out at once, and a change is written
    // member by member (a sanitizer build makes a library call of every copy of a whole one, and a
    // load makes thousands).
    for (const CellEdit& e : edit) {
      if (!grid.Contains(e.at)) continue;
      const Cell before = grid.At(e.at);
      touchesMarker = touchesMarker || e.at == marker;
      if (e.cell == before) continue;
      charChanges = charChanges || e.cell.ch != before.ch;
      CellChange& c = change.cells.emplace_back();
      c.at = e.at;
      c.before = before;
      c.after = e.cell;
    }
  } else {
    std::vector<std::int32_t> slot;
    if (large) slot.assign(grid.Size(), -1);
    for (const CellEdit& e : edit) {
      if (!grid.Contains(e.at)) continue;
      CellChange* same = nullptr;
      if (!slot.empty()) {
        std::int32_t& at = slot[grid.Index(e.at)];
        if (at >= 0) same = &change.cells[static_cast<std::size_t>(at)];
        if (at < 0) at = static_cast<std::int32_t>(change.cells.size());
      } else {
        for (CellChange& c : change.cells) {
          if (c.at == e.at) same = &c;
        }
      }
      if (same != nullptr) {
        same->after = e.cell;
      } else {
        change.cells.push_back({e.at, grid.At(e.at), e.cell});
      }
    }
    std::erase_if(change.cells, [&](const CellChange& c) {
      touchesMarker = touchesMarker || c.at == marker;
      charChanges = charChanges || c.after.ch != c.before.ch;
      return c.after == c.before;
    });
  }
  // An edit that changes no character is no step: not even its colours are taken.
  if (!charChanges) return false;
  // Anything written where the page marker stands takes its place, as on paper.
  if (touchesMarker) app.st.markerShown = false;
  for (const CellChange& c : change.cells)
    grid.Put(c.at, c.after);
  if (!app.con.ScreenCovered()) ShowView(app);
  app.history.Record(grid, change);
  return true;
}

bool UndoStep(App& app) {
  return Replay(app, false);
}

bool RedoStep(App& app) {
  return Replay(app, true);
}

bool UndoIfNewest(App& app, std::uint64_t id) {
  return id != 0 && app.history.Newest() == id && UndoStep(app);
}

bool HandleHistoryKey(App& app, std::uint8_t key) {
  if (key != keys::kCtrlZ && key != keys::kCtrlY) return false;
  if (!(key == keys::kCtrlZ ? UndoStep(app) : RedoStep(app))) app.con.Bell();
  return true;
}

}  // namespace tiva::core
