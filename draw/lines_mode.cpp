#include "draw/lines_mode.hpp"

#include <optional>
#include <string>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/cursor_jumps.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/modes.hpp"
#include "core/status_line.hpp"
#include "draw/line_drawing.hpp"

namespace tiva::draw {
namespace {

constexpr core::ClickZone kLinesZones[] = {
    {30, 34, keys::kF2}, {36, 45, keys::kF3}, {47, 53, keys::kF4},
    {55, 61, keys::kF5}, {63, 70, keys::kF6},
};

// The modes Lines mode hands over to; leaving them comes back to a fresh pass.
constexpr core::ModeSwitch kLinesSwitches[] = {
    {keys::kF4, core::Mode::kCharacters},
    {keys::kF5, core::Mode::kText},
    {keys::kF6, core::Mode::kErase},
};

constexpr std::uint8_t kPreviewAttr = 12;

// The line from the start point to the cursor in the preview colour, over the drawing until the
// screen is restored; the start marker alone where the line would be refused.
void ShowLinePreview(App& app) {
  const auto& st = app.st;
  const auto cells = PlanLine(core::ViewOf(app), {st.startCol, st.startRow},
                              {st.cursorCol, st.cursorRow}, st.linesRestricted, st.lineStyle);
  if (!cells) {
    core::ShowStartMarker(app, st.startCol, st.startRow);
    return;
  }
  for (const LineCell& cell : *cells)
    app.con.FastWrite(std::string(1, static_cast<char>(cell.ch)), cell.col, cell.row, kPreviewAttr);
  app.con.CoverScreen();
}

// Waits for the second point with the start marker shown. True when the end point is chosen;
// otherwise next is the mode switched to, or nothing when the user left.
bool ChooseEndPoint(App& app, std::optional<core::Mode>& next) {
  auto& st = app.st;
  core::ShowStartMarker(app, st.startCol, st.startRow);
  // While the button that chose the start point is held, the line follows the pointer.
  bool preview = false;
  int shownCol = 0;
  int shownRow = 0;
  auto follow = [&] {
    const bool dragging = st.mouseActive && app.mouse.Dragging();
    if (dragging && preview && st.cursorCol == shownCol && st.cursorRow == shownRow) return;
    if (!dragging && !preview) return;
    core::RestoreScreen(app);
    if (dragging) {
      ShowLinePreview(app);
    } else {
      core::ShowStartMarker(app, st.startCol, st.startRow);
    }
    preview = dragging;
    shownCol = st.cursorCol;
    shownRow = st.cursorRow;
  };
  for (;;) {
    const core::Input in = core::ReadSecondPoint(app, follow, core::kHelpLines);
    if (in.CursorKey()) {
      core::MoveCursor(app, in.scan);
      follow();  // the keyboard has the cursor now: the marker again
    } else if ((next = core::SwitchFor(kLinesSwitches, in.scan))) {
      core::RestoreScreen(app);
      return false;
    } else if (in.Leave()) {
      core::RestoreScreen(app);
      core::LeaveMode(app);
      return false;
    } else if (in.Select()) {
      st.endCol = st.cursorCol;
      st.endRow = st.cursorRow;
      return true;
    }
  }
}

// One pass of Lines mode: lines until the user leaves or switches to another mode.
std::optional<core::Mode> RunPass(App& app) {
  auto& st = app.st;
  const core::ModeKeys shared{core::kHelpLines, [&] { DrawLinesStatusLine(app); }};
  for (;;) {
    const core::Input in = core::ReadModeInput(app, kLinesZones);
    if (core::HandleModeKeys(app, in, shared)) {
      continue;
    } else if (in.scan == keys::kF2) {
      st.lineStyle = st.lineStyle == LineStyle::kSingle ? LineStyle::kDotted : LineStyle::kSingle;
      DrawLinesStatusLine(app);
    } else if (in.scan == keys::kShiftF2 || in.key == '=') {
      st.lineStyle = LineStyle::kDouble;
      DrawLinesStatusLine(app);
    } else if (in.key == '>') {
      st.lineArrowheads = !st.lineArrowheads;
      DrawLinesStatusLine(app);
    } else if (in.scan == keys::kF3) {
      st.linesRestricted = !st.linesRestricted;
      DrawLinesStatusLine(app);
    } else if (const auto next = core::SwitchFor(kLinesSwitches, in.scan)) {
      return next;
    }
    if (in.Leave()) {
      core::LeaveMode(app);
      return std::nullopt;
    }
    if (!in.SelectOffStatusLine()) continue;
    st.startCol = st.cursorCol;
    st.startRow = st.cursorRow;
    std::optional<core::Mode> next;
    if (!ChooseEndPoint(app, next)) return next;
    core::HidePointer(app);
    core::RestoreScreen(app);
    DrawLine(app, {st.startCol, st.startRow}, {st.endCol, st.endRow}, st.linesRestricted,
             st.lineStyle, st.lineArrowheads);
  }
}

}  // namespace

void DrawLinesStatusLine(App& app) {
  const auto& st = app.st;
  const core::StatusLine line{
      core::kModeTemplate,
      {{15, st.linesRestricted ? "Restr. Lines  " : "UnRestr. Lines", 10},
       {30, "F2=   F3=        F4=     F5=     F6=      ESC=", core::kTemplateColour},
       {33, core::StyleLabel(st.lineStyle, st.lineArrowheads)},
       {39, "Rstr/Un"},
       {50, "Char"},
       {58, "Text"},
       {66, "Erase"},
       {76, "Exit"}}};
  core::DrawStatusLine(app.con, line, core::ViewLabel(app));
}

void LinesMode(App& app) {
  core::RunPasses(
      app, [&] { return RunPass(app); }, [&] { DrawLinesStatusLine(app); });
}

}  // namespace tiva::draw
