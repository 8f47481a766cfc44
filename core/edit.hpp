#pragma once
// The one door through which the drawing changes. A mode plans a change as the cells it wants
// (a pure function of the grid and the mode's settings) and commits it here as one step of the
// undo history; undo and redo replay steps backwards and forwards.

#include <cstdint>
#include <vector>

#include "core/grid.hpp"

namespace tiva {
struct App;
}

namespace tiva::core {

// A cell of the Document as a planned change wants it.
struct CellEdit {
  Pos at;
  Cell cell;
};
// The cells of a change in the order they are written: a later one for the same cell wins.
using Edit = std::vector<CellEdit>;

// Writes the edit into the grid as one step, or nothing at all when it changes no character. The
// view shows the result unless something lies over it. cursorBefore is where undoing the step
// puts the cursor back. Returns whether anything changed.
bool Commit(App& app, const Edit& edit, Pos cursorBefore);

// Takes back or brings back one step: the view pages to the change when it lies out of sight,
// and the cursor goes where it was before (or after) the change. False when there is none.
bool UndoStep(App& app);
bool RedoStep(App& app);
// Takes back the newest step when it is `id` (History::Newest at the time it was made).
bool UndoIfNewest(App& app, std::uint64_t id);

// Ctrl-Z and Ctrl-Y at a wait where changes can be undone: undo or redo one step, ringing the bell
// when there is none. False for any other key.
bool HandleHistoryKey(App& app, std::uint8_t key);

}  // namespace tiva::core
