#include "symbols/erase.hpp"

#include <string>

#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"
#include "symbols/block_marking.hpp"

namespace tiva::symbols {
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
  auto& st = app.st;
  // The erasure F9 takes back, while it is still the newest change.
  std::uint64_t undoable = 0;
  for (;;) {
    const core::Input in = core::ReadModeInput(app, kEraseZones);
    switch (in.scan) {
      case keys::kPgDn:
      case keys::kPgUp:
        core::PageInMode(app, in.scan, [&] { DrawEraseStatusLine(app.con, core::ViewLabel(app)); });
        undoable = 0;
        break;
      case keys::kF1:
        core::ShowHelp(app, core::kHelpErase);
        undoable = 0;
        break;
      case keys::kF9:
        if (!core::UndoIfNewest(app, undoable)) app.con.Bell();
        undoable = 0;
        break;
      default:
        console::MoveCursor(in.scan, st.cursorCol, st.cursorRow);
        break;
    }
    if (in.Leave()) {
      core::LeaveMode(app);
      return;
    }
    if (!in.Select()) continue;
    if (!MarkSecondCorner(app)) return;
    core::RestoreScreen(app);
    undoable = EraseBlock(app) ? app.history.Newest() : 0;
  }
}

}  // namespace tiva::symbols
