#include "blocks/copy_move.hpp"

#include <string>

#include "blocks/block_marking.hpp"
#include "blocks/following_lines.hpp"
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

using DrawStatus = void (*)(console::Console&, std::string_view);

struct BlockMode {
  DrawStatus drawStatus;
  int helpTopic;
};

constexpr BlockMode kCopy{DrawCopyStatusLine, core::kHelpCopy};
constexpr BlockMode kMove{DrawMoveStatusLine, core::kHelpMove};
constexpr BlockMode kMoveWithLines{DrawMoveWithLinesStatusLine, core::kHelpMove};

void DrawBlockStatusLine(console::Console& con, std::string_view label, std::string_view title) {
  core::StatusLine line{
      core::kModeTemplate,
      {{16, std::string(title), 10}, {72, "ESC=", core::kTemplateColour}, {76, "Exit"}}};
  core::DrawStatusLine(con, line, label);
}

// The block's characters as the Document holds them now: an undo may have changed them since it
// was marked.
void Reread(const App& app, MarkedBlock& block) {
  for (int i = 0; i < static_cast<int>(block.lines.size()); ++i)
    block.lines[static_cast<std::size_t>(i)] = app.doc.grid.Text(block.top + i, block.x1, block.x2);
}

// Waits for Enter or a left click at a cell, moving the cursor, paging the view and showing help
// on the way. False when Esc or the right button gave up.
bool ChooseCell(App& app, const BlockMode& mode, MarkedBlock* block = nullptr) {
  const core::ModeKeys shared{mode.helpTopic,
                              [&] { mode.drawStatus(app.con, core::ViewLabel(app)); }};
  // The mouse stays in the editing area: Copy and Move have no click zones.
  const core::Wait wait{.statusLine = false};
  for (;;) {
    const std::uint64_t newest = app.history.Newest();
    const core::Input in = core::ReadInput(app, wait);
    // An undo or redo may have changed what the block holds.
    if (block != nullptr && app.history.Newest() != newest) Reread(app, *block);
    if (core::HandleModeKeys(app, in, shared)) continue;
    if (in.Leave()) {
      core::LeaveMode(app);
      return false;
    }
    if (in.Select()) return true;
  }
}

// Marks the block and reads what it holds. False when the mode was left.
bool MarkBlock(App& app, const BlockMode& mode, MarkedBlock& block) {
  auto& st = app.st;
  core::ShowPointer(app);
  if (!ChooseCell(app, mode)) return false;
  if (!MarkSecondCorner(app, mode.helpTopic)) return false;
  core::RestoreScreen(app);
  block = {st.startCol,
           st.startRow,
           st.endCol,
           st.endRow,
           core::DocRow(st.viewPosition, st.startRow),
           core::ViewLines(app, st.startCol, st.startRow, st.endCol, st.endRow)};
  return true;
}

bool ChooseDestination(App& app, const BlockMode& mode, MarkedBlock& block) {
  core::ShowPointer(app);
  if (!ChooseCell(app, mode, &block)) return false;
  core::HidePointer(app);
  return true;
}

}  // namespace

void PlacePaste(const MarkedBlock& block, core::GridView view, int col, int row, std::uint8_t attr,
                core::Edit& edit) {
  for (int s = 0, d = row; s < static_cast<int>(block.lines.size()) && d <= core::kEditRows;
       ++s, ++d) {
    const std::string& line = block.lines[static_cast<std::size_t>(s)];
    for (int t = 0, e = col; t < static_cast<int>(line.size()) && e <= kScreenCols; ++t, ++e) {
      edit.push_back(
          {view.At(e, d), {static_cast<std::uint8_t>(line[static_cast<std::size_t>(t)]), attr}});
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
  while (ChooseDestination(app, kCopy, block)) {
    core::Edit edit;
    PlacePaste(block, core::ViewOf(app), app.st.cursorCol, app.st.cursorRow, app.con.Attr(), edit);
    core::Commit(app, edit, core::CursorPos(app));
  }
}

void DrawMoveWithLinesStatusLine(console::Console& con, std::string_view label) {
  DrawBlockStatusLine(con, label, "Move with Lines");
}

namespace {

// Move and Move with Lines: the block leaves its place and lands at the cursor, possibly in
// another view, as one change; with lines, the lines that crossed its border follow it.
void MoveBlock(App& app, const BlockMode& mode, bool withLines) {
  auto& st = app.st;
  MarkedBlock block{};
  if (!MarkBlock(app, mode, block)) return;
  const core::GridView source = core::ViewOf(app);
  const core::Pos corner = source.At(block.x1, block.y1);
  if (!ChooseDestination(app, mode, block)) return;
  const std::uint8_t attr = app.con.Attr();
  core::Edit edit;
  for (int row = block.y1; row <= block.y2; ++row) {
    for (int col = block.x1; col <= block.x2; ++col)
      edit.push_back({source.At(col, row), {' ', attr}});
  }
  const core::GridView destination = core::ViewOf(app);
  PlacePaste(block, destination, st.cursorCol, st.cursorRow, attr, edit);
  int stranded = 0;
  if (withLines) {
    const DocRect from{block.x1, block.top, block.x2, block.top + block.y2 - block.y1};
    stranded = PlanFollowingLines(app.doc.grid, from, destination.At(st.cursorCol, st.cursorRow),
                                  destination.top, st.linesRestricted, attr, edit);
  }
  core::Commit(app, edit, corner);
  if (stranded > 0) {
    std::string message(" ");
    message += std::to_string(stranded);
    message += stranded == 1 ? " line" : " lines";
    message += " could not follow the block";
    core::ShowRow25Message(app.con, {message}, ". Press any key", console::MakeAttr(15, 4));
  }
  if (st.mousePresent) st.mouseActive = true;
}

}  // namespace

void MoveMode(App& app) {
  MoveBlock(app, kMove, false);
}

void MoveWithLinesMode(App& app) {
  MoveBlock(app, kMoveWithLines, true);
}

}  // namespace tiva::blocks
