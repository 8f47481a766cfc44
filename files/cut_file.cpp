#include "files/cut_file.hpp"

#include "blocks/block_marking.hpp"
#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "files/document_file.hpp"
#include "files/file_status_lines.hpp"
#include "files/text_file.hpp"
#include "format/pic.hpp"

namespace tiva::files {
namespace {

// Asks for the first corner; false when the user left.
bool FirstCorner(App& app, void (*drawStatus)(App&)) {
  const core::ModeKeys shared{core::kHelpSave, [&] { drawStatus(app); }};
  for (;;) {
    const core::Input in = core::ReadModeInput(app, {});
    if (core::HandleModeKeys(app, in, shared)) continue;
    if (in.Leave()) {
      core::LeaveMode(app);
      return false;
    }
    if (in.Select()) return true;
  }
}

}  // namespace

void MarkRectangle(App& app, void (*drawStatus)(App&),
                   const std::function<void(const Rectangle&)>& act) {
  auto& st = app.st;
  core::ShowPointer(app);
  if (!FirstCorner(app, drawStatus)) return;

  if (blocks::MarkSecondCorner(app, core::kHelpSave)) {
    core::RestoreScreen(app);
    act({st.startCol, st.startRow, st.endCol, st.endRow});
  }
  if (st.mousePresent) st.mouseActive = true;
}

void MarkAndWriteCutFile(App& app, const std::string& path) {
  MarkRectangle(app, DrawMarkCutStatusLine, [&](const Rectangle& r) {
    WriteTextFile(app, path,
                  format::StorableLines(core::ViewLines(app, r.left, r.top, r.right, r.bottom)));
  });
}

void PlaceCutFile(App& app, const std::string& path) {
  auto& st = app.st;
  const core::ModeKeys shared{core::kHelpLoad, [&] {
                                DrawPlaceCutStatusLine(app);
                                // The Load menu restores the save area when it is left: it must
                                // hold the paged view's status line.
                                app.con.SaveScreen();
                              }};
  for (;;) {
    DrawPlaceCutStatusLine(app);
    const core::Input in = core::ReadModeInput(app, {});
    if (core::HandleModeKeys(app, in, shared)) continue;
    if (in.Leave()) {
      core::LeaveMode(app);
      return;
    }
    if (!in.Select()) continue;
    core::HidePointer(app);
    format::DrawingText text;
    if (!ReadTextFileOrReport(app, path, kMaxDocumentLines, text)) {
      if (st.mousePresent) st.mouseActive = true;
      return;
    }
    app.con.SetForeground(11);
    app.con.SetBackground(0);
    core::Edit edit;
    PlaceLines(core::ViewOf(app), text.lines, st.cursorCol, st.cursorRow, edit);
    core::Commit(app, edit, core::CursorPos(app));
    // The Load menu restores the save area when it is left: row 25 there is this line.
    app.con.SaveScreen();
    ReportReading(app, text);
  }
}

}  // namespace tiva::files
