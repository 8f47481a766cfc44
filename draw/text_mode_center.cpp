#include <algorithm>
#include <string>

#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "draw/text_mode.hpp"

namespace tiva::draw {
namespace {

// Waits for Enter or a left click at a corner, moving the cursor as in Lines mode. False when
// Esc or the right button gave up.
bool ChooseCorner(App& app) {
  for (;;) {
    const core::Input in = core::ReadModeInputInWindow(app);
    console::MoveCursor(in.scan, app.st.cursorCol, app.st.cursorRow);
    if (in.Leave()) return false;
    if (in.Select()) return true;
  }
}

}  // namespace

void CenterWindowRow(App& app, int row) {
  auto& con = app.con;
  const int width = con.WindowWidth();
  const int col = con.WhereCol();
  const int cursorRow = con.WhereRow();
  const bool cursorShown = con.CursorShown();
  con.CursorOff();
  std::string text;
  for (int c = 1; c <= width; ++c) {
    con.GotoCell(c, row);
    text += static_cast<char>(con.CharAtCursor());
  }
  con.GotoCell(col, cursorRow);
  if (cursorShown) con.CursorOn();
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size()
                                                                 : text.find_first_not_of(' '));
  con.GotoCell(1, row);
  con.ClearToEndOfLine();
  con.GotoCell((width - static_cast<int>(text.size())) / 2 + 1, row);
  con.WriteLiteral(text);
}

void CenterTextMode(App& app) {
  auto& st = app.st;
  st.textBound = false;
  DrawCenterTextStatusLine(app.con, st.positionLabel);
  for (;;) {
    const core::Input in = core::ReadModeInputInWindow(app);
    if (in.Leave()) {
      core::LeaveMode(app);
      return;
    }
    console::MoveCursor(in.scan, st.cursorCol, st.cursorRow);
    switch (in.scan) {
      case keys::kF2:
        core::HidePointer(app);
        CenterWindowRow(app, st.cursorRow);
        st.modified = true;
        app.con.CursorOff();
        core::ShowPointer(app);
        break;
      case keys::kF3:
        CenterMarkedArea(app);
        DrawCenterTextStatusLine(app.con, st.positionLabel);
        break;
      case keys::kF9:
        app.con.RestoreScreen();
        DrawCenterTextStatusLine(app.con, st.positionLabel);
        break;
      case keys::kF1:
        core::ShowHelp(app, core::kHelpTextCenter);
        break;
      default:
        break;
    }
  }
}

void CenterMarkedArea(App& app) {
  auto& st = app.st;
  auto& con = app.con;
  DrawMarkedAreaStatusLine(con, st.positionLabel);
  core::ShowPointer(app);
  if (!ChooseCorner(app)) return core::LeaveMode(app);
  const int c1 = st.cursorCol;
  const int r1 = st.cursorRow;
  core::ShowStartMarker(app, c1, r1);
  if (!ChooseCorner(app)) {
    core::HidePointer(app);
    con.RestoreScreen();
    return core::LeaveMode(app);
  }
  const int c2 = st.cursorCol;
  const int r2 = st.cursorRow;
  core::HidePointer(app);
  con.RestoreScreen();
  if (r2 < r1 - 1 || c2 < c1) {
    con.Bell();
    return;
  }
  // A second corner one row above the first centres the first corner's row alone. The window
  // always keeps a spare row below the centred ones, so that a full-width row moves the cursor
  // there instead of scrolling the window.
  const int lastRow = std::max(r1, r2);
  con.SetWindow(c1, r1, c2, lastRow + 1);
  for (int row = 1; row <= lastRow - r1 + 1; ++row)
    CenterWindowRow(app, row);
  st.modified = true;
  con.CursorOff();
  con.SetWindow(1, 1, 80, 25);
}

}  // namespace tiva::draw
