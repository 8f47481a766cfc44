#include "symbols/other_shapes.hpp"

#include <string>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/cursor_jumps.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/modes.hpp"
#include "core/status_line.hpp"
#include "symbols/symbol.hpp"

namespace tiva::symbols {
namespace {

constexpr core::ClickZone kZones[] = {{28, 42, keys::kF2}, {59, 66, keys::kF6}};

constexpr int kPreviewColour = 12;
constexpr int kPlacedColour = 11;

// How a run of the mode ends: left with Esc, or handed to Erase mode with F6.
enum class RunEnd { kLeft, kErase };

void DrawStatus(App& app) {
  DrawOtherShapesStatusLine(app.con, core::ViewLabel(app), app.st.symbol);
}

// The preview lies over the drawing: restoring the screen first keeps exactly one preview on
// screen and never damages what is drawn.
void ShowPreview(App& app) {
  core::RestoreScreen(app);
  DrawSymbol(app.con, app.st.symbol, app.st.cursorCol, app.st.cursorRow, kPreviewColour);
  app.con.CoverScreen();
}

void PlaceSelected(App& app) {
  const core::GridView view = core::ViewOf(app);
  const auto attr = static_cast<std::uint8_t>(kPlacedColour);
  core::Edit edit;
  for (const FigureCell& cell : PlanSymbol(app.st.symbol, app.st.cursorCol, app.st.cursorRow))
    edit.push_back({view.At(cell.col, cell.row), {cell.ch, attr}});
  core::Commit(app, edit, core::CursorPos(app));
}

// Acts on a function, cursor, paging, help or Alt key; the preview has already been taken away.
// True for F6, which ends the run.
bool Act(App& app, std::uint8_t scan) {
  auto& st = app.st;
  if (keys::IsCursorKey(scan)) {
    core::MoveCursor(app, scan);
    ShowPreview(app);
    return false;
  }
  if (auto symbol = SymbolForAltScan(scan)) {
    st.symbol = *symbol;
    DrawStatus(app);
    core::HidePointer(app);
    core::StoreView(app);
    return false;
  }
  switch (scan) {
    case keys::kF2: {
      core::HidePointer(app);
      const int col = st.cursorCol;
      const int row = st.cursorRow;
      SelectShape(app);
      st.cursorCol = col;
      st.cursorRow = row;
      core::SetMousePosition(app, col, row);
      DrawStatus(app);
      core::StoreView(app);
      break;
    }
    case keys::kF6:
      return true;
    case keys::kF1:
      core::ShowHelp(app, core::kHelpOtherShapes);
      break;
    case keys::kPgDn:
      core::HidePointer(app);
      core::StoreView(app);
      core::PageDown(app);
      DrawStatus(app);
      core::StoreView(app);
      break;
    case keys::kPgUp:
      core::HidePointer(app);
      core::PageUp(app);
      DrawStatus(app);
      core::StoreView(app);
      break;
    default:
      break;
  }
  return false;
}

RunEnd RunOnce(App& app) {
  auto& st = app.st;
  bool store = true;
  for (;;) {
    if (store) {
      core::HidePointer(app);
      core::StoreView(app);
      store = false;
    }
    int seenCol = st.cursorCol;
    int seenRow = st.cursorRow;
    const core::Input in = core::ReadModeInput(app, kZones, [&] {
      if (!st.mouseActive || (st.cursorCol == seenCol && st.cursorRow == seenRow)) return;
      seenCol = st.cursorCol;
      seenRow = st.cursorRow;
      if (st.cursorRow == kScreenRows) return;
      core::HidePointer(app);
      ShowPreview(app);
      core::ShowPointer(app);
    });
    core::HidePointer(app);
    // A key or a click on the status line takes the preview away before it acts.
    if (in.buttons == 0) core::RestoreScreen(app);
    // What the selection screen read (its Esc included) never reaches the checks below.
    if (Act(app, in.scan)) return RunEnd::kErase;
    if (in.Leave()) {
      core::RestoreScreen(app);
      core::LeaveMode(app);
      return RunEnd::kLeft;
    }
    if (in.SelectOffStatusLine()) {
      core::RestoreScreen(app);
      PlaceSelected(app);
      store = true;
    }
  }
}

}  // namespace

void DrawOtherShapesStatusLine(console::Console& con, std::string_view label, core::Symbol symbol) {
  const core::StatusLine line{
      core::kModeTemplate,
      {{15, std::string(SymbolName(symbol)), 141},
       {27, " F2=                            F6=Erase     ESC=", core::kTemplateColour},
       {31, "Select Shape"},
       {62, "Erase"},
       {76, "Exit"}}};
  core::DrawStatusLine(con, line, label);
}

void OtherShapesMode(App& app) {
  // After Erase mode a fresh run starts, and its end is the end of the mode.
  while (RunOnce(app) == RunEnd::kErase) {
    core::RunMode(app, core::Mode::kErase);
    DrawStatus(app);
  }
}

}  // namespace tiva::symbols
