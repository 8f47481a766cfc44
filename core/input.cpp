#include "core/input.hpp"

#include <algorithm>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/cursor_jumps.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/help.hpp"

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
    // Every caller has just found no key ready.
    app.con.AwaitInput();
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

// Ctrl-Z, Ctrl-Y and a paste: answered at a wait between operations, refused where something is
// pending. False for any other key.
bool AnswerChange(App& app, keys::PcKey key, Changes changes) {
  const bool history = key == keys::Ordinary(keys::kCtrlZ) || key == keys::Ordinary(keys::kCtrlY);
  const bool paste = key == keys::Extended(keys::kPaste);
  if (!history && !paste) return false;
  if (changes == Changes::kBeep) {
    if (paste) app.con.TakePaste();
    app.con.Bell();
  } else if (history) {
    HandleHistoryKey(app, key.code);
  } else {
    const std::string text = app.con.TakePaste();
    if (app.placePaste) app.placePaste(app, text);
  }
  return true;
}

// The mouse wheel pages where PgUp and PgDn do.
std::uint8_t PagingScan(std::uint8_t scan) {
  if (scan == keys::kWheelUp) return keys::kPgUp;
  if (scan == keys::kWheelDown) return keys::kPgDn;
  return scan;
}

}  // namespace

Input ReadInput(App& app, const Wait& wait) {
  auto& st = app.st;
  for (;;) {
    ShowPointer(app);
    if (!wait.textCursor) app.con.CursorOff();
    app.con.GotoCell(st.cursorCol, st.cursorRow);
    st.mouseButtons = 0;
    if (wait.statusLine) {
      WaitUntil(app, [&] {
        if (wait.onPoll) wait.onPoll();
        return st.mouseButtons != 0 || app.con.KeyReady();
      });
    } else {
      while (st.mouseButtons == 0 && !app.con.KeyReady()) {
        WaitStep(app);
        if (wait.onPoll) wait.onPoll();
      }
    }
    Input in{0, 0, st.mouseButtons, st.cursorCol, st.cursorRow};
    if (st.mouseButtons == 1 && in.row == kScreenRows) {
      in.scan = ScanForColumn(wait.zones, st.cursorCol);
      in.buttons = 0;
      st.mouseButtons = 0;
    } else if (st.mouseButtons == 0) {
      const keys::PcKey key = app.con.ReadKey();
      in.key = key.code;
      in.scan = PagingScan(key.scan);
      // A key acts at the cursor, which stays in the editing area even when the pointer rested on
      // the status line (a mark or a character there would land on row 25, or scroll the screen).
      st.cursorRow = std::min(st.cursorRow, kEditRows);
      if (AnswerChange(app, key, wait.changes)) continue;
    }
    if (in.CursorKey() && st.mouseActive) GiveCursorToKeyboard(app);
    in.col = st.cursorCol;
    return in;
  }
}

Input ReadModeInput(App& app, std::span<const ClickZone> zones,
                    const std::function<void()>& onPoll) {
  return ReadInput(app, {zones, true, Changes::kAct, true, onPoll});
}

Input ReadPendingInput(App& app, const std::function<void()>& onPoll) {
  return ReadInput(app, {{}, false, Changes::kBeep, true, onPoll});
}

Input ReadMenuInput(App& app, std::span<const ClickZone> zones, bool rightLeaves, Changes changes) {
  auto& st = app.st;
  for (;;) {
    if (st.mouseActive) ShowPointer(app);
    st.mouseButtons = 0;
    WaitUntil(app, [&] {
      return app.con.KeyReady() || (rightLeaves && st.mouseButtons == 2) ||
             (st.mouseButtons == 1 && st.cursorRow == kScreenRows);
    });
    HidePointer(app);
    Input in{0, 0, 0, st.cursorCol, st.cursorRow};
    if (app.con.KeyReady()) {
      const keys::PcKey key = app.con.ReadKey();
      if (AnswerChange(app, key, changes)) continue;
      in.key = key.code;
      in.scan = PagingScan(key.scan);
    } else if (st.mouseButtons == 2) {
      in.key = keys::kEsc;
    } else {
      in.scan = ScanForColumn(zones, st.cursorCol);
    }
    st.mouseButtons = 0;
    return in;
  }
}

bool HandleModeKeys(App& app, const Input& in, const ModeKeys& mode) {
  if (in.CursorKey()) {
    if (!mode.moveCursor) return false;
    MoveCursor(app, in.scan);
    return true;
  }
  if (in.Paging()) {
    if (!mode.drawStatus) return false;
    PageInMode(app, in.scan, mode.drawStatus);
    return true;
  }
  if (in.scan == keys::kF1 && mode.help != 0) {
    ShowHelp(app, mode.help);
    return true;
  }
  return false;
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
  app.st.mouseButtons = 0;
}

}  // namespace tiva::core
