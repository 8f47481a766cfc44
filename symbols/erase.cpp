#include "symbols/erase.hpp"

#include <string>

#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"
#include "draw/box_outline.hpp"
#include "symbols/block_marking.hpp"

namespace tiva::symbols {
namespace {

constexpr core::ClickZone kEraseZones[] = {{62, 69, keys::kF9}};

constexpr int kFrameAttr = 12;

// Frames the block between the start and end point, then blanks it in the current colours.
void EraseBlock(App& app) {
  const auto& st = app.st;
  draw::DrawBoxOutline(app.con, st.startCol, st.startRow, st.endCol, st.endRow, draw::kBoxDouble,
                       kFrameAttr);
  const std::string blanks(static_cast<std::size_t>(st.endCol - st.startCol + 1), ' ');
  for (int row = st.startRow; row <= st.endRow; ++row) {
    app.con.GotoCell(st.startCol, row);
    app.con.WriteText(blanks);
  }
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
  core::StoreView(app);
  // True while the save area holds the screen from just before the last erasure.
  bool undoable = false;
  for (;;) {
    const core::Input in = core::ReadModeInput(app, kEraseZones);
    switch (in.scan) {
      case keys::kPgDn:
      case keys::kPgUp:
        core::PageInMode(app, in.scan, [&] { DrawEraseStatusLine(app.con, st.positionLabel); });
        undoable = false;
        break;
      case keys::kF1:
        core::ShowHelp(app, core::kHelpErase);
        undoable = false;
        break;
      case keys::kF9:
        if (undoable) {
          app.con.RestoreScreen();
          undoable = false;
        } else {
          app.con.Bell();
        }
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
    EraseBlock(app);
    // The save area keeps the screen before the erasure for F9, but the screen shows the drawing
    // again: undo and the hang-up rescue read it from there.
    app.con.SetScreenCovered(false);
    st.modified = true;
    undoable = true;
  }
}

}  // namespace tiva::symbols
