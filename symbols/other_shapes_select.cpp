#include <string>

#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "screens/images.hpp"
#include "screens/screen_image.hpp"
#include "symbols/other_shapes.hpp"
#include "symbols/symbol.hpp"

namespace tiva::symbols {
namespace {

void Select(App& app, Symbol symbol) {
  app.st.symbol = symbol;
}

// Unlike a mode's input, a key typed while a button is down is read too, and both count.
core::Input ReadListInput(App& app) {
  auto& st = app.st;
  app.con.GotoCell(st.cursorCol, st.cursorRow);
  // Cleared on every pass: a button that selects nothing (the middle one) must not end the wait
  // before the mouse is polled again.
  st.mouseButtons = 0;
  core::WaitForInput(app);
  core::Input in{0, 0, st.mouseButtons, st.cursorCol, st.cursorRow};
  if (!app.con.KeyReady()) return in;
  const keys::PcKey key = app.con.ReadKey();
  in.key = key.code;
  in.scan = key.scan;
  // Nothing changes the drawing or a file while a shape is chosen.
  if (core::RefuseChange(app, key)) return {};
  if (key == keys::Extended(keys::kF1)) {
    core::ShowHelpOverDialog(app, core::kHelpOtherShapes);
    return {};
  }
  if (in.CursorKey()) {
    core::GiveCursorToKeyboard(app);
    console::MoveTableCursor(in.scan, st.cursorCol, st.cursorRow);
  }
  return in;
}

}  // namespace

void SelectShape(App& app) {
  auto& st = app.st;
  if (st.mousePresent) core::SetMouseWindow(app, 5, 7, 75, 22);
  core::StoreView(app);
  screens::ShowScreenImage(app.con, screens::ShapeListImage());
  core::ShowPointer(app);
  core::WaitForRelease(app);
  for (;;) {
    const core::Input in = ReadListInput(app);
    if (in.Leave()) break;
    if (auto symbol = SymbolForAltScan(in.scan)) {
      Select(app, *symbol);
      break;
    }
    if (in.Select()) {
      if (auto symbol = SymbolAtListCell(st.cursorCol, st.cursorRow)) Select(app, *symbol);
      break;
    }
  }
  core::WaitForRelease(app);
  core::HidePointer(app);
  if (st.mousePresent) {
    core::SetMouseWindow(app, 1, 1, 80, 24);
    st.mouseActive = true;
  }
  core::RestoreScreen(app);
}

}  // namespace tiva::symbols
