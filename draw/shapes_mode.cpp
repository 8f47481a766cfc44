#include "draw/shapes_mode.hpp"

#include <algorithm>
#include <optional>

#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/cursor_jumps.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/modes.hpp"
#include "core/status_line.hpp"
#include "draw/box_outline.hpp"

namespace tiva::draw {
namespace {

constexpr core::ClickZone kShapesZones[] = {
    {25, 29, keys::kF2}, {31, 45, keys::kF3}, {47, 53, keys::kF4},
    {55, 61, keys::kF5}, {63, 70, keys::kF6},
};

constexpr std::uint8_t kPreviewAttr = 12;
constexpr std::uint8_t kBoxAttr = 11;

// The modes Shapes mode hands over to; leaving them comes back to a fresh pass.
constexpr core::ModeSwitch kShapesSwitches[] = {
    {keys::kF3, core::Mode::kOtherShapes},
    {keys::kF4, core::Mode::kCharacters},
    {keys::kF5, core::Mode::kText},
    {keys::kF6, core::Mode::kErase},
};

// The preview lies over the drawing until the screen is restored.
void DrawPreview(App& app) {
  const auto& st = app.st;
  DrawBoxOutline(app.con, st.startCol, st.startRow, st.cursorCol, st.cursorRow, st.boxStyle,
                 kPreviewAttr);
  app.con.CoverScreen();
}

// The box from the first corner to the cursor, as one change.
void DrawBox(App& app) {
  const auto& st = app.st;
  const core::GridView view = core::ViewOf(app);
  core::Edit edit;
  for (const OutlineCell& cell :
       PlanBoxOutline(st.startCol, st.startRow, st.cursorCol, st.cursorRow, st.boxStyle))
    edit.push_back({view.At(cell.col, cell.row), {cell.ch, kBoxAttr}});
  core::Commit(app, edit, view.At(st.startCol, st.startRow));
}

// Stretches the box from the first corner (the start point). True when it is drawn; otherwise
// next is the mode switched to, or nothing when the user left.
bool StretchBox(App& app, std::optional<core::Mode>& next) {
  auto& st = app.st;
  core::HidePointer(app);
  core::StoreView(app);
  st.startCol = st.cursorCol;
  st.startRow = st.cursorRow;
  if (st.mouseActive) {
    // The pointer can only reach cells right of and below the first corner (column 80 stays).
    const int left = std::min(st.startCol + 1, 80);
    core::SetMouseWindow(app, left, st.startRow + 1, 80, 24);
    st.cursorCol = std::max(st.cursorCol, left);
    st.cursorRow = std::max(st.cursorRow, st.startRow + 1);
    DrawPreview(app);
  }
  int shownCol = st.cursorCol;
  int shownRow = st.cursorRow;
  auto follow = [&] {
    if (st.cursorCol == shownCol && st.cursorRow == shownRow) return;
    shownCol = st.cursorCol;
    shownRow = st.cursorRow;
    core::RestoreScreen(app);
    DrawPreview(app);
  };
  for (;;) {
    // The preview marks the corner: no text cursor over it.
    const core::Input in = core::ReadInput(
        app, {{}, false, core::Changes::kBeep, false, follow, true, core::kHelpShapes});
    if (in.buttons == 0) core::RestoreScreen(app);  // a key takes the preview away
    if (in.CursorKey()) {
      core::HidePointer(app);
      const std::uint8_t scan = in.scan;
      const bool allowed = (scan == keys::kUp && st.cursorRow > st.startRow + 1) ||
                           (scan == keys::kLeft && st.cursorCol > st.startCol + 1) ||
                           scan == keys::kDown || scan == keys::kRight;
      if (allowed) {
        console::MoveCursor(scan, st.cursorCol, st.cursorRow);
      } else if (keys::IsJumpKey(scan) || keys::IsStepKey(scan)) {
        // They stop right of and below the first corner, as the pointer does.
        core::MoveBlockCorner(app, scan, std::min(st.startCol + 1, 80), st.startRow + 1);
      }
      core::HidePointer(app);
      DrawPreview(app);
      shownCol = st.cursorCol;
      shownRow = st.cursorRow;
    } else if ((next = core::SwitchFor(kShapesSwitches, in.scan))) {
      return false;
    } else if (in.Leave()) {
      core::RestoreScreen(app);
      core::LeaveMode(app);
      core::SetMouseWindow(app, 1, 1, 80, 24);
      return false;
    } else if (in.Select()) {
      st.endCol = st.cursorCol;
      st.endRow = st.cursorRow;
      core::HidePointer(app);
      core::RestoreScreen(app);
      DrawBox(app);
      core::SetMouseWindow(app, 1, 1, 80, 24);
      return true;
    }
  }
}

// One pass of Shapes mode: boxes until the user leaves or switches to another mode.
std::optional<core::Mode> RunPass(App& app) {
  auto& st = app.st;
  const core::ModeKeys shared{core::kHelpShapes, [&] { DrawShapesStatusLine(app); }};
  for (;;) {
    const core::Input in = core::ReadModeInput(app, kShapesZones);
    // The first corner cannot be fixed on the last row.
    core::SetMouseWindow(app, 1, 1, 80, 23);
    if (core::HandleModeKeys(app, in, shared)) {
      continue;
    } else if (const auto next = core::SwitchFor(kShapesSwitches, in.scan)) {
      return next;
    } else if (in.scan == keys::kF2) {
      st.boxStyle = st.boxStyle == core::LineStyle::kSingle ? core::LineStyle::kDotted
                                                            : core::LineStyle::kSingle;
      DrawShapesStatusLine(app);
    } else if (in.scan == keys::kShiftF2 || in.key == '=') {
      st.boxStyle = core::LineStyle::kDouble;
      DrawShapesStatusLine(app);
    }
    if (in.Leave()) {
      core::LeaveMode(app);
      return std::nullopt;
    }
    if (!in.Select() || st.cursorRow > 23) continue;
    std::optional<core::Mode> next;
    if (!StretchBox(app, next)) return next;
  }
}

}  // namespace

void DrawShapesStatusLine(App& app) {
  const core::StatusLine line{
      core::kModeTemplate,
      {{15, "Draw Box", 141},
       {24, " F2=   F3=             F4=     F5=     F6=      ESC=", core::kTemplateColour},
       {28, core::StyleLabel(app.st.boxStyle)},
       {34, "Other Shapes"},
       {50, "Char"},
       {58, "Text"},
       {66, "Erase"},
       {76, "Exit"}}};
  core::DrawStatusLine(app.con, line, core::ViewLabel(app));
}

void ShapesMode(App& app) {
  core::RunPasses(
      app, [&] { return RunPass(app); }, [&] { DrawShapesStatusLine(app); });
}

}  // namespace tiva::draw
