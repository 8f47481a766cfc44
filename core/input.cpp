#include "core/input.hpp"

#include <algorithm>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/paste.hpp"

namespace tiva::core {

namespace {
constexpr int kPollMs = 150;
}

std::uint8_t ScanForColumn(std::span<const ClickZone> zones, int col) {
  for (const auto& zone : zones) {
    if (col >= zone.first && col <= zone.last) return zone.scan;
  }
  return 0;
}

void ShowPointer(App& app) {
  if (app.st.mouseActive) {
    if (!app.st.pointerShown) app.mouse.Show();
    app.st.pointerShown = true;
  } else {
    app.con.CursorOn();
  }
}

void HidePointer(App& app) {
  if (app.st.mouseActive) {
    if (app.st.pointerShown) app.mouse.Hide();
    app.st.pointerShown = false;
  } else {
    app.con.CursorOff();
  }
}

int PollMouse(App& app) {
  if (!app.st.mousePresent) return 0;
  return app.mouse.Poll(app.st.cursorCol, app.st.cursorRow);
}

void SetMouseWindow(App& app, int left, int top, int right, int bottom) {
  if (app.st.mousePresent) app.mouse.SetWindow(left, top, right, bottom);
}

void SetMousePosition(App& app, int col, int row) {
  if (app.st.mousePresent) app.mouse.SetPosition(col, row);
}

// One step of a wait: poll the mouse when it drives the cursor, then wait for something to
// happen. No step spins: with nothing held it blocks until input arrives, and a button held
// down counts again only at the polling rate.
void WaitStep(App& app) {
  if (app.st.mouseActive) {
    app.st.mouseButtons = PollMouse(app);
    if (app.st.mouseButtons != 0 || app.con.KeyReady()) {
      if (app.mouse.Held()) app.con.IdleWait(kPollMs, false);
      return;
    }
    app.con.IdleWait(kPollMs, true);
    app.st.mouseButtons = PollMouse(app);
    // The press just seen must not count again at once while the button is still down: the
    // next wait (a second corner, say) would take it as a new click.
    if (app.st.mouseButtons != 0 && app.mouse.Held()) app.con.IdleWait(kPollMs, false);
  } else {
    app.con.WaitKey();
  }
}

void WaitForInput(App& app) {
  while (!(app.st.mouseButtons != 0 || app.con.KeyReady()))
    WaitStep(app);
}

void WaitForRelease(App& app) {
  if (!app.st.mouseActive) return;
  // A key typed meanwhile ends the wait: the user has moved on, and waiting for the button with a
  // key ready would spin.
  while (PollMouse(app) != 0 && !app.con.KeyReady()) {
    app.con.IdleWait(kPollMs, false);
  }
}

namespace {

Input ReadInput(App& app, std::span<const ClickZone> zones, const std::function<void()>& onPoll,
                bool reachStatusLine) {
  auto& st = app.st;
  ShowPointer(app);
  app.con.GotoCell(st.cursorCol, st.cursorRow);
  st.lastKey = 0;
  st.lastScan = 0;
  st.mouseButtons = 0;
  if (reachStatusLine) {
    WaitUntil(app, [&] {
      if (onPoll) onPoll();
      return st.mouseButtons != 0 || app.con.KeyReady();
    });
  } else {
    while (st.mouseButtons == 0 && !app.con.KeyReady()) {
      WaitStep(app);
      if (onPoll) onPoll();
    }
  }
  const int pointerRow = st.cursorRow;
  if (st.mouseButtons == 1 && pointerRow == 25) {
    st.lastScan = ScanForColumn(zones, st.cursorCol);
    st.mouseButtons = 0;
  } else if (st.mouseButtons == 0) {
    st.lastKey = app.con.ReadKeyCode();
    if (st.lastKey == 0) st.lastScan = app.con.ReadKeyCode();
    // A key acts at the cursor, which stays in the editing area even when the pointer rested on
    // the status line (a mark or a character there would land on row 25, or scroll the screen).
    st.cursorRow = std::min(st.cursorRow, 24);
    // These waits lie between the user's operations: Ctrl-Z, Ctrl-Y and a paste are answered here
    // without the mode seeing them.
    if (reachStatusLine && (HandleHistoryKey(app, st.lastKey) || HandlePasteKey(app))) {
      return ReadInput(app, zones, onPoll, reachStatusLine);
    }
  }
  if (keys::IsCursorKey(st.lastScan) && st.mouseActive) GiveCursorToKeyboard(app);
  return {st.lastKey, st.lastScan, st.mouseButtons, st.cursorCol, pointerRow};
}

}  // namespace

Input ReadModeInput(App& app, std::span<const ClickZone> zones) {
  return ReadInput(app, zones, {}, true);
}

Input ReadModeInput(App& app, std::span<const ClickZone> zones,
                    const std::function<void()>& onPoll) {
  return ReadInput(app, zones, onPoll, true);
}

Input ReadModeInputInWindow(App& app, const std::function<void()>& onPoll) {
  return ReadInput(app, {}, onPoll, false);
}

void ShowStartMarker(App& app, int col, int row) {
  constexpr std::uint8_t kStartMarker = 175;  // »
  HidePointer(app);
  StoreView(app);
  app.con.GotoCell(col, row);
  app.con.WriteChar(kStartMarker);
  app.con.CoverScreen();
  ShowPointer(app);
}

MenuWait WaitForMenuInput(App& app, std::span<const ClickZone> zones, bool rightLeaves) {
  auto& st = app.st;
  if (st.mouseActive) ShowPointer(app);
  st.mouseButtons = 0;
  WaitUntil(app, [&] {
    return app.con.KeyReady() || (rightLeaves && st.mouseButtons == 2) ||
           (st.mouseButtons == 1 && st.cursorRow == 25);
  });
  HidePointer(app);
  if (app.con.KeyReady()) return MenuWait::kKey;
  const bool right = st.mouseButtons == 2;
  st.mouseButtons = 0;
  if (right) return MenuWait::kLeave;
  st.lastKey = 0;
  st.lastScan = ScanForColumn(zones, st.cursorCol);
  return MenuWait::kClick;
}

Input ReadMenuInput(App& app, std::span<const ClickZone> zones, bool rightLeaves) {
  auto& st = app.st;
  st.lastKey = 0;
  st.lastScan = 0;
  switch (WaitForMenuInput(app, zones, rightLeaves)) {
    case MenuWait::kKey:
      st.lastKey = app.con.ReadKeyCode();
      if (st.lastKey == 0) st.lastScan = app.con.ReadKeyCode();
      break;
    case MenuWait::kLeave:
      st.lastKey = keys::kEsc;
      break;
    case MenuWait::kClick:
      break;
  }
  return {st.lastKey, st.lastScan, 0, st.cursorCol, st.cursorRow};
}

void PageInMode(App& app, std::uint8_t scan, const std::function<void()>& drawStatus) {
  HidePointer(app);
  if (scan == keys::kPgDn) {
    PageDown(app);
  } else {
    PageUp(app);
  }
  drawStatus();
  ShowPointer(app);
}

void GiveCursorToKeyboard(App& app) {
  HidePointer(app);
  app.st.mouseActive = false;
  ShowPointer(app);
}

void LeaveMode(App& app) {
  HidePointer(app);
  if (app.st.mousePresent) app.st.mouseActive = true;
  app.st.lastKey = 0;
  app.st.mouseButtons = 0;
}

}  // namespace tiva::core
