#pragma once
// The pointer, the input waits and the input pattern that every menu and mode shares.

#include <cstdint>
#include <functional>
#include <span>

#include "console/keys.hpp"

namespace tiva {
struct App;
}

namespace tiva::core {

// One read of the keyboard or the mouse, with the pointer's cell when it ended. A click on the
// status line arrives as the key of its zone; a key typed with the pointer resting there keeps row
// 25 here, while the cursor it acts at stays on row 24.
struct Input {
  std::uint8_t key = 0;   // an ordinary key, else 0
  std::uint8_t scan = 0;  // an extended key or the zone clicked, else 0
  int buttons = 0;        // the buttons down in the editing area: 1 left, 2 right, 4 middle
  int col = 1;
  int row = 1;

  // Esc or the right button: the user leaves.
  bool Leave() const { return key == keys::kEsc || buttons == 2; }
  // Enter, or the left button in the editing area: act at the cursor.
  bool Select() const { return key == keys::kEnter || (buttons == 1 && row <= 24); }
  // The same, except that Enter typed while the pointer rested on the status line does not count
  // (for the modes that draw at the cursor: there it would draw on row 24, away from the pointer).
  bool SelectOffStatusLine() const { return Select() && row <= 24; }
  bool CursorKey() const { return keys::IsCursorKey(scan); }
};

// A column range of the status line that a left click turns into a function key.
struct ClickZone {
  int first;
  int last;
  std::uint8_t scan;
};

// The scan code a click at this column of row 25 stands for, or 0.
std::uint8_t ScanForColumn(std::span<const ClickZone> zones, int col);

// The pointer, or the text cursor when the keyboard drives the cursor.
void ShowPointer(App& app);
void HidePointer(App& app);

// Mouse driver calls; they do nothing without a mouse.
int PollMouse(App& app);  // into cursorCol, cursorRow; returns the buttons
void SetMouseWindow(App& app, int left, int top, int right, int bottom);
void SetMousePosition(App& app, int col, int row);

// Waits until a mouse button is down or a key is ready. Callers clear mouseButtons first.
void WaitForInput(App& app);

// Waits until no mouse button is held (at once when the keyboard drives the cursor), so that the
// click that opens or closes a screen does not act a second time behind it.
void WaitForRelease(App& app);

// Waits for input the way the menus and modes do: the mouse may reach row 25 while waiting and is
// confined to rows 1-24 afterwards. `stop` is asked after every mouse poll and key arrival.
template <class Stop>
void WaitUntil(App& app, Stop stop);

// One pass of the mode input pattern: show the pointer, wait, and read one input (a left click on
// row 25 becomes the key of its zone). lastKey, lastScan and mouseButtons hold it too. A cursor key
// switches the mouse off for the rest of the mode; the caller then applies its movement rule.
Input ReadModeInput(App& app, std::span<const ClickZone> zones);
// The same, calling onPoll after every mouse poll and key arrival of the wait, so that a preview
// can follow the pointer.
Input ReadModeInput(App& app, std::span<const ClickZone> zones,
                    const std::function<void()>& onPoll);
// The same while the mouse stays in the window the caller set and cannot reach the status line
// (marking a block's second corner, or a mode whose status line has nothing to click). onPoll, when
// given, runs after every step of the wait, so that a preview can follow the pointer.
Input ReadModeInputInWindow(App& app, const std::function<void()>& onPoll = {});

// Marks the first point of a two-point operation (a line, a block, a marked area) with » in the
// current colour. The view is stored first, so the save area holds the screen without the marker
// and RestoreScreen takes it away. The pointer is shown again afterwards.
void ShowStartMarker(App& app, int col, int row);

// How a menu's wait ended.
enum class MenuWait {
  kKey,    // a key is ready to be read
  kClick,  // the left button on the status line: lastKey is 0, lastScan the key of the zone (or 0)
  kLeave,  // the right button
};
// Waits in a menu until a key is ready, the left button is pressed on the status line or, when
// rightLeaves, the right button is pressed; clicks in the editing area are not taken. The pointer
// is shown while waiting and hidden afterwards.
MenuWait WaitForMenuInput(App& app, std::span<const ClickZone> zones, bool rightLeaves);
// The same, reading the key (into lastKey and lastScan too); the right button reads as Esc.
Input ReadMenuInput(App& app, std::span<const ClickZone> zones, bool rightLeaves);

// PgDn or PgUp inside a mode: the pointer is hidden while the view moves (paging copies the
// screen), the mode's status line shows the new label, and the pointer comes back.
void PageInMode(App& app, std::uint8_t scan, const std::function<void()>& drawStatus);

// A cursor key takes the cursor from the mouse for the rest of the mode: the pointer goes and the
// text cursor shows.
void GiveCursorToKeyboard(App& app);
// Leaving a mode: hide the pointer, give the cursor back to the mouse, and use up the key or
// button that left.
void LeaveMode(App& app);

void WaitStep(App& app);

template <class Stop>
void WaitUntil(App& app, Stop stop) {
  SetMouseWindow(app, 1, 1, 80, 25);
  while (!stop())
    WaitStep(app);
  SetMouseWindow(app, 1, 1, 80, 24);
}

}  // namespace tiva::core
