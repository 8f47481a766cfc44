#include "core/input.hpp"

#include <algorithm>
#include <array>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/cursor_jumps.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/help.hpp"

namespace tiva::core {

namespace {
constexpr int kPollMs = 150;
constexpr std::uint8_t kNoticeColours = 0x2F;  // white on green
}  // namespace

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
// happen. No step spins: with nothing pressed it blocks until input arrives, and a button held
// down counts once, when it goes down.
void WaitStep(App& app, bool dragEnd) {
  if (app.st.mouseActive) {
    app.st.mouseButtons = PollMouse(app);
    if (app.st.mouseButtons != 0 || app.con.KeyReady() || (dragEnd && app.mouse.DragEnded()))
      return;
    app.con.IdleWait(kPollMs, true);
    app.st.mouseButtons = PollMouse(app);
  } else {
    // Every caller has just found no key ready.
    app.con.AwaitInput();
  }
}

void WaitForInput(App& app) {
  app.mouse.ForgetDrag();
  while (!(app.st.mouseButtons != 0 || app.con.KeyReady()))
    WaitStep(app);
}

void WaitForRelease(App& app) {
  if (!app.st.mouseActive) return;
  // A key typed meanwhile ends the wait: the user has moved on, and waiting for the button with a
  // key ready would spin.
  PollMouse(app);
  while (app.mouse.Held() && !app.con.KeyReady()) {
    app.con.IdleWait(kPollMs, false);
    PollMouse(app);
  }
}

bool RefuseChange(App& app, keys::PcKey key) {
  const bool paste = key == keys::Extended(keys::kPaste);
  if (!paste && key != keys::Ordinary(keys::kCtrlZ) && key != keys::Ordinary(keys::kCtrlY) &&
      key != keys::Ordinary(keys::kCtrlS))
    return false;
  if (paste) app.con.TakePaste();
  app.con.Bell();
  return true;
}

void PostNotice(App& app, const Row25Message& message) {
  app.st.notice = FitRow25(message, "");
}

namespace {

// Ctrl-Z, Ctrl-Y, Ctrl-S and a paste: answered at a wait between operations, refused where
// something is pending. False for any other key.
bool AnswerChange(App& app, keys::PcKey key, Changes changes) {
  if (changes == Changes::kBeep) return RefuseChange(app, key);
  if (key == keys::Ordinary(keys::kCtrlZ) || key == keys::Ordinary(keys::kCtrlY)) {
    HandleHistoryKey(app, key.code);
  } else if (key == keys::Ordinary(keys::kCtrlS)) {
    if (app.quickSave) app.quickSave(app);
  } else if (key == keys::Extended(keys::kPaste)) {
    const std::string text = app.con.TakePaste();
    if (app.placePaste) app.placePaste(app, text);
  } else {
    return false;
  }
  return true;
}

// The mouse wheel pages where PgUp and PgDn do.
std::uint8_t PagingScan(std::uint8_t scan) {
  if (scan == keys::kWheelUp) return keys::kPgUp;
  if (scan == keys::kWheelDown) return keys::kPgDn;
  return scan;
}

// A posted notice over row 25 for the time of one wait.
class ShownNotice {
 public:
  explicit ShownNotice(App& app) : app_(app) {
    if (app.st.notice.empty()) return;
    constexpr int kRow = (kScreenRows - 1) * kRowBytes;
    app.con.CopyFromVideo(kRow, covered_.data(), kRowBytes);
    app.con.FastWrite(app.st.notice, 1, kScreenRows, kNoticeColours);
    app.con.CopyFromVideo(kRow, notice_.data(), kRowBytes);
    app.st.notice.clear();
    shown_ = true;
  }
  // Input arrived: row 25 comes back, unless something was drawn over the notice meanwhile.
  void TakeAway() {
    if (!shown_) return;
    shown_ = false;
    constexpr int kRow = (kScreenRows - 1) * kRowBytes;
    std::array<std::uint8_t, kRowBytes> now;
    app_.con.CopyFromVideo(kRow, now.data(), kRowBytes);
    if (now == notice_) app_.con.CopyToVideo(covered_.data(), kRow, kRowBytes);
  }

 private:
  App& app_;
  bool shown_ = false;
  std::array<std::uint8_t, kRowBytes> covered_{};
  std::array<std::uint8_t, kRowBytes> notice_{};
};

}  // namespace

Input ReadInput(App& app, const Wait& wait) {
  auto& st = app.st;
  if (!wait.secondPoint) app.mouse.ForgetDrag();
  for (;;) {
    ShownNotice notice(app);
    ShowPointer(app);
    if (!wait.textCursor) app.con.CursorOff();
    app.con.GotoCell(st.cursorCol, st.cursorRow);
    st.mouseButtons = 0;
    bool dragEnded = false;
    const auto ready = [&] {
      // The release may have come with the press that chose the first point, before this wait.
      dragEnded = dragEnded || (wait.secondPoint && st.mouseActive &&
                                app.mouse.TakeDragEnd(st.cursorCol, st.cursorRow));
      return dragEnded || st.mouseButtons != 0 || app.con.KeyReady();
    };
    if (wait.statusLine) {
      WaitUntil(app, [&] {
        if (wait.onPoll) wait.onPoll();
        return ready();
      });
    } else {
      while (!ready()) {
        WaitStep(app, wait.secondPoint);
        if (wait.onPoll) wait.onPoll();
      }
    }
    notice.TakeAway();
    Input in{0, 0, st.mouseButtons, st.cursorCol, st.cursorRow};
    if (dragEnded) {
      in.buttons = 1;
    } else if (st.mouseButtons == 1 && in.row == kScreenRows) {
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
      if (wait.help != 0 && key == keys::Extended(keys::kF1)) {
        ShowHelpOverDialog(app, wait.help);
        continue;
      }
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

Input ReadPendingInput(App& app, const std::function<void()>& onPoll, int help) {
  return ReadInput(app, {{}, false, Changes::kBeep, true, onPoll, false, help});
}

Input ReadSecondPoint(App& app, const std::function<void()>& onPoll, int help) {
  return ReadInput(app, {{}, false, Changes::kBeep, true, onPoll, true, help});
}

Input ReadMenuInput(App& app, std::span<const ClickZone> zones, bool rightLeaves, Changes changes) {
  auto& st = app.st;
  app.mouse.ForgetDrag();
  for (;;) {
    ShownNotice notice(app);
    if (st.mouseActive) ShowPointer(app);
    st.mouseButtons = 0;
    WaitUntil(app, [&] {
      return app.con.KeyReady() || (rightLeaves && st.mouseButtons == 2) ||
             (st.mouseButtons == 1 && st.cursorRow == kScreenRows);
    });
    notice.TakeAway();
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
