#pragma once
// The one way the menus and modes read input: a wait that shows the pointer and returns one input
// value, with the keys that act alike everywhere (undo, redo, quick save, a paste; cursor keys,
// paging, help) answered in one place.

#include <cstdint>
#include <functional>
#include <span>

#include "console/keys.hpp"
#include "core/status_line.hpp"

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
  // The buttons pressed in the editing area: 1 left, 2 right, 4 middle. The end of a drag, the
  // left button let go on a second point, is 1 too.
  int buttons = 0;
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
  bool Paging() const { return scan == keys::kPgDn || scan == keys::kPgUp; }
};

// A column range of the status line that a left click turns into a function key.
struct ClickZone {
  int first;
  int last;
  std::uint8_t scan;
};

// The scan code a click at this column of row 25 stands for, or 0.
std::uint8_t ScanForColumn(std::span<const ClickZone> zones, int col);

// What Ctrl-Z, Ctrl-Y, Ctrl-S and a paste do at a wait.
enum class Changes {
  kAct,   // a wait between the user's operations: undo, redo, save or place the paste
  kBeep,  // a point, corner or choice is pending: they ring and change nothing
};

// Ctrl-Z, Ctrl-Y, Ctrl-S or a paste where nothing may change: rings (a paste's text is dropped).
// False for any other key.
bool RefuseChange(App& app, keys::PcKey key);

// How a mode or menu waits.
struct Wait {
  // The status line's click zones; with statusLine the mouse may reach row 25 while waiting.
  std::span<const ClickZone> zones = {};
  bool statusLine = true;
  Changes changes = Changes::kAct;
  // Without the mouse, the text cursor marks the cursor cell while waiting; a preview that shows
  // the cursor cell itself does without it.
  bool textCursor = true;
  // Called after every mouse poll and key arrival of the wait, so that a preview can follow the
  // pointer.
  std::function<void()> onPoll = {};
  // The wait for the second point of a line, box or block: when the left button that chose the
  // first point is let go on another cell, that cell is chosen (a drag). Every other wait forgets
  // the press, so that its release chooses nothing.
  bool secondPoint = false;
  // F1 shows this help page over whatever is pending (a marker or a preview stays as it was) and
  // the wait goes on; 0: F1 is returned like any key.
  int help = 0;
};

// Shows the pointer (or the text cursor), waits and reads one input; a cursor key gives the cursor
// to the keyboard for the rest of the mode. Undo, redo, quick save and pastes are answered here as
// the wait says, and the wait goes on. A notice posted for row 25 shows until input arrives. The
// mouse wheel pages as PgUp and PgDn do.
Input ReadInput(App& app, const Wait& wait);
// A mode's wait between operations.
Input ReadModeInput(App& app, std::span<const ClickZone> zones,
                    const std::function<void()>& onPoll = {});
// A wait while something is pending (a second point or corner, a choice in a picker): the mouse
// stays in the window the caller set, and undo, redo, quick save and pastes ring. F1 shows the
// help page given.
Input ReadPendingInput(App& app, const std::function<void()>& onPoll = {}, int help = 0);
// The same for the second point of a two-point operation, which the end of a drag chooses too.
Input ReadSecondPoint(App& app, const std::function<void()>& onPoll = {}, int help = 0);
// A menu's wait: a key, a left click on the status line or, when rightLeaves, the right button
// (which reads as Esc); clicks in the editing area are not taken. The pointer is hidden afterwards.
Input ReadMenuInput(App& app, std::span<const ClickZone> zones, bool rightLeaves,
                    Changes changes = Changes::kAct);

// Says something on row 25 from the next wait until input arrives, which then acts as usual with
// the status line back (a save names its file so).
void PostNotice(App& app, const Row25Message& message);

// The keys a mode shares with every other mode: how it answers them.
struct ModeKeys {
  // F1 shows this help page; 0: F1 does nothing here.
  int help = 0;
  // Redraws the mode's status line after PgUp or PgDn moved the view; empty: no paging here.
  std::function<void()> drawStatus = {};
  // Cursor keys move the cursor freely over the editing area.
  bool moveCursor = true;
};
// Acts on a cursor key, PgUp, PgDn or F1 as the mode answers them. True when the input was one
// of those it takes.
bool HandleModeKeys(App& app, const Input& in, const ModeKeys& mode);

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

// Marks the first point of a two-point operation (a line, a block, a marked area) with » in the
// current colour, over the drawing until the screen is restored. The pointer is shown again
// afterwards.
void ShowStartMarker(App& app, int col, int row);

// PgDn or PgUp inside a mode: the pointer is hidden while the view moves, the mode's status line
// shows the new label, and the pointer comes back.
void PageInMode(App& app, std::uint8_t scan, const std::function<void()>& drawStatus);

// A cursor key takes the cursor from the mouse for the rest of the mode: the pointer goes and the
// text cursor shows.
void GiveCursorToKeyboard(App& app);
// Leaving a mode: hide the pointer, give the cursor back to the mouse, and use up the button that
// left.
void LeaveMode(App& app);

// One poll and wait of the loops above; with dragEnd, a drag that ended also ends the step.
void WaitStep(App& app, bool dragEnd = false);

template <class Stop>
void WaitUntil(App& app, Stop stop) {
  SetMouseWindow(app, 1, 1, 80, 25);
  while (!stop())
    WaitStep(app);
  SetMouseWindow(app, 1, 1, 80, 24);
}

}  // namespace tiva::core
