#include "blocks/erase.hpp"

#include <string>

#include "blocks/block_marking.hpp"
#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"

namespace tiva::blocks {
namespace {

constexpr core::ClickZone kEraseZones[] = {{62, 69, keys::kF9}};

// Blanks the block between the start and end point in the current colours, as one change.
bool EraseBlock(App& app) {
  const auto& st = app.st;
  const core::GridView view = core::ViewOf(app);
  const Cell blank{' ', app.con.Attr()};
  core::Edit edit;
  for (int row = st.startRow; row <= st.endRow; ++row) {
    for (int col = st.startCol; col <= st.endCol; ++col)
      edit.push_back({view.At(col, row), blank});
  }
  return core::Commit(app, edit, view.At(st.startCol, st.startRow));
}

}  // namespace

void DrawEraseStatusLine(console::Console& con, std::string_view label) {
  static const core::StatusLine line{core::kModeTemplate,
                                     {{16, "Erase Block", 10},
                                      {62, "F9=       ESC=", core::kTemplateColour},
                                      {65, "Undo"},
                                      {76, "Exit"}}};
  core::DrawStatusLine(con, line, label);
}

void EraseMode(App& app) {
  const core::ModeKeys shared{core::kHelpErase,
                              [&] { DrawEraseStatusLine(app.con, core::ViewLabel(app)); }};
  // The erasure F9 takes back, while it is still the newest change. Paging and help forget it.
  std::uint64_t undoable = 0;
  for (;;) {
    const core::Input in = core::ReadModeInput(app, kEraseZones);
    if (core::HandleModeKeys(app, in, shared)) {
      if (!in.CursorKey()) undoable = 0;
      continue;
    }
    if (in.scan == keys::kF9) {
      if (!core::UndoIfNewest(app, undoable)) app.con.Bell();
      undoable = 0;
    }
    if (in.Leave()) {
      core::LeaveMode(app);
      return;
    }
    if (!in.Select()) continue;
    if (!MarkSecondCorner(app, core::kHelpErase)) return;
    core::RestoreScreen(app);
    undoable = EraseBlock(app) ? app.history.Newest() : 0;
  }
}

}  // namespace tiva::blocks
