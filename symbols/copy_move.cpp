#include "symbols/copy_move.hpp"

#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/history.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"
#include "symbols/block_marking.hpp"

namespace tiva::symbols {
namespace {

using DrawStatus = void (*)(console::Console&, std::string_view);

struct BlockMode {
  DrawStatus drawStatus;
  int helpTopic;
};

constexpr BlockMode kCopy{DrawCopyStatusLine, core::kHelpCopy};
constexpr BlockMode kMove{DrawMoveStatusLine, core::kHelpMove};

void DrawBlockStatusLine(console::Console& con, std::string_view label, std::string_view title) {
  core::StatusLine line{
      core::kModeTemplate,
      {{16, std::string(title), 10}, {72, "ESC=", core::kTemplateColour}, {76, "Exit"}}};
  core::DrawStatusLine(con, line, label);
}

// Waits for Enter or a left click at a cell, moving the cursor and paging the view on the way.
// F1 shows help when the mode gives a topic. False when Esc or the right button gave up.
bool ChooseCell(App& app, const BlockMode& mode, bool withHelp) {
  auto& st = app.st;
  for (;;) {
    // Between pastes: each paste is one step, and Ctrl-Z or Ctrl-Y act here.
    core::RecordStep(app);
    const core::Input in = core::ReadModeInputInWindow(app);
    if (core::HandleHistoryKey(app)) continue;
    switch (in.scan) {
      case keys::kPgDn:
      case keys::kPgUp:
        core::PageInMode(app, in.scan, [&] { mode.drawStatus(app.con, st.positionLabel); });
        break;
      case keys::kF1:
        if (withHelp) core::ShowHelp(app, mode.helpTopic);
        break;
      default:
        console::MoveCursor(in.scan, st.cursorCol, st.cursorRow);
        break;
    }
    if (in.Leave()) {
      core::LeaveMode(app);
      return false;
    }
    if (in.Select()) return true;
  }
}

// Marks the block and takes the snapshot it is pasted from. False when the mode was left.
bool MarkBlock(App& app, const BlockMode& mode, MarkedBlock& block) {
  auto& st = app.st;
  core::ShowPointer(app);
  if (!ChooseCell(app, mode, true)) return false;
  if (!MarkSecondCorner(app)) return false;
  app.con.RestoreScreen();
  core::SnapshotScreen(app);
  block = {st.startCol, st.startRow, st.endCol, st.endRow,
           core::ScreenLines(app, app.snapshot, st.startCol, st.startRow, st.endCol, st.endRow)};
  return true;
}

bool ChooseDestination(App& app, const BlockMode& mode) {
  core::ShowPointer(app);
  if (!ChooseCell(app, mode, false)) return false;
  core::HidePointer(app);
  return true;
}

}  // namespace

void PasteBlock(App& app, const MarkedBlock& block, int col, int row) {
  for (std::size_t s = 0, d = static_cast<std::size_t>(row); s < block.lines.size() && d <= 24;
       ++s, ++d) {
    const std::string& line = block.lines[s];
    for (std::size_t t = 0, e = static_cast<std::size_t>(col); t < line.size() && e <= 80;
         ++t, ++e) {
      app.con.GotoCell(static_cast<int>(e), static_cast<int>(d));
      app.con.WriteLiteral(std::string(1, line[t]));
    }
  }
}

void DrawCopyStatusLine(console::Console& con, std::string_view label) {
  DrawBlockStatusLine(con, label, "Copy Block");
}

void DrawMoveStatusLine(console::Console& con, std::string_view label) {
  DrawBlockStatusLine(con, label, "Move Block");
}

void CopyMode(App& app) {
  MarkedBlock block{};
  if (!MarkBlock(app, kCopy, block)) return;
  while (ChooseDestination(app, kCopy)) {
    app.st.modified = true;
    PasteBlock(app, block, app.st.cursorCol, app.st.cursorRow);
    core::StoreView(app);
  }
}

void MoveMode(App& app) {
  auto& st = app.st;
  MarkedBlock block{};
  if (!MarkBlock(app, kMove, block)) return;
  const int sourceView = st.viewPosition;
  if (!ChooseDestination(app, kMove)) return;
  const int destinationView = st.viewPosition;
  core::PageTo(app, sourceView);
  for (int row = block.y1; row <= block.y2; ++row) {
    for (int col = block.x1; col <= block.x2; ++col) {
      app.con.GotoCell(col, row);
      app.con.WriteChar(' ');
    }
  }
  core::StoreView(app);
  core::PageTo(app, destinationView);
  if (sourceView != destinationView) DrawMoveStatusLine(app.con, st.positionLabel);
  PasteBlock(app, block, st.cursorCol, st.cursorRow);
  st.modified = true;
  core::StoreView(app);
  if (st.mousePresent) st.mouseActive = true;
}

}  // namespace tiva::symbols
