#include <string>

#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/input.hpp"
#include "screens/images.hpp"
#include "screens/screen_image.hpp"
#include "symbols/other_shapes.hpp"
#include "symbols/symbol.hpp"

namespace tiva::symbols {
namespace {

void Select(App& app, Symbol symbol) {
  app.st.shapeName = std::string(SymbolName(symbol));
}

void ReadKey(App& app) {
  auto& st = app.st;
  st.lastKey = app.con.ReadKeyCode();
  if (st.lastKey != 0) return;
  st.lastScan = app.con.ReadKeyCode();
  if (keys::IsCursorKey(st.lastScan)) {
    core::HidePointer(app);
    st.mouseActive = false;
    core::ShowPointer(app);
    console::MoveTableCursor(st.lastScan, st.cursorCol, st.cursorRow);
  }
}

}  // namespace

void SelectShape(App& app) {
  auto& st = app.st;
  st.lastKey = 0;
  st.lastScan = 0;
  st.mouseButtons = 0;
  if (st.mousePresent) core::SetMouseWindow(app, 5, 7, 75, 22);
  core::StoreView(app);
  screens::ShowScreenImage(app.con, screens::ShapeListImage());
  core::ShowPointer(app);
  core::WaitForRelease(app);
  for (;;) {
    app.con.GotoCell(st.cursorCol, st.cursorRow);
    // Cleared on every pass: a button that selects nothing (the middle one) must not end the wait
    // before the mouse is polled again.
    st.mouseButtons = 0;
    core::WaitForInput(app);
    if (app.con.KeyReady()) ReadKey(app);
    if (core::LeaveRequested(app)) break;
    if (st.lastKey == 0) {
      if (auto symbol = SymbolForAltScan(st.lastScan)) {
        Select(app, *symbol);
        st.lastScan = 0;
        break;
      }
    }
    if (st.lastKey == keys::kEnter || st.mouseButtons == 1) {
      if (auto symbol = SymbolAtListCell(st.cursorCol, st.cursorRow)) Select(app, *symbol);
      break;
    }
  }
  core::WaitForRelease(app);
  st.lastKey = 0;
  st.mouseButtons = 0;
  core::HidePointer(app);
  if (st.mousePresent) {
    core::SetMouseWindow(app, 1, 1, 80, 24);
    st.mouseActive = true;
  }
  app.con.RestoreScreen();
}

}  // namespace tiva::symbols
