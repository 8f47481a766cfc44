#include "blocks/block_marking.hpp"

#include "core/app.hpp"
#include "core/cursor_jumps.hpp"
#include "core/document.hpp"
#include "core/input.hpp"

namespace tiva::blocks {

bool MarkSecondCorner(App& app, int help) {
  auto& st = app.st;
  st.startCol = st.cursorCol;
  st.startRow = st.cursorRow;
  core::ShowStartMarker(app, st.startCol, st.startRow);
  core::SetMouseWindow(app, st.startCol, st.startRow, 80, 24);
  for (;;) {
    const core::Input in = core::ReadSecondPoint(app, {}, help);
    core::MoveBlockCorner(app, in.scan, st.startCol, st.startRow);
    if (in.Leave()) {
      core::RestoreScreen(app);
      core::SetMouseWindow(app, 1, 1, 80, 24);
      core::LeaveMode(app);
      return false;
    }
    if (in.Select()) {
      core::SetMouseWindow(app, 1, 1, 80, 24);
      st.endCol = st.cursorCol;
      st.endRow = st.cursorRow;
      core::HidePointer(app);
      return true;
    }
  }
}

}  // namespace tiva::blocks
