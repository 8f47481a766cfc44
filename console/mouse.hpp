#pragma once
// The mouse driver, emulated over the terminal's mouse reports: a pointer position confined to a
// window, a settable position, and a pointer drawn by the display as an overlay.

#include <cstdint>

#include "console/console.hpp"
#include "console/terminal.hpp"

namespace tiva::console {

class Mouse {
 public:
  Mouse(Terminal& terminal, Console& console) : terminal_(terminal), console_(console) {}

  // True when there is a mouse; run once at start.
  bool Reset();
  bool Present() const { return present_; }

  void Show();
  void Hide();

  // The buttons pressed since the last poll (1 left, 2 right, 4 middle), each seen once however
  // long it is held; writes the pointer's cell, or where the left button went down when it did.
  int Poll(int& col, int& row);
  // A button was still down at the last poll.
  bool Held() const { return held_ != 0; }

  // The gesture of the left button: down on one cell, moved with the button held, up on another.
  // A press and release on the same cell is a click and ends nothing.
  //
  // The left button went down at a poll and has not come up since.
  bool Dragging() const { return dragging_; }
  // A drag has ended and is not taken yet.
  bool DragEnded() const { return dragEnded_; }
  // True once when the left button came up on another cell than the one it went down on; writes
  // that cell, kept in the window in force now.
  bool TakeDragEnd(int& col, int& row);
  // What was pressed before is no gesture for what comes next.
  void ForgetDrag() {
    dragging_ = false;
    dragEnded_ = false;
  }
  void SetPosition(int col, int row);
  void SetWindow(int left, int top, int right, int bottom);

 private:
  void Clamp();
  void UpdateOverlay();

  Terminal& terminal_;
  Console& console_;
  bool present_ = false;
  bool shown_ = false;
  int col_ = 1, row_ = 1;
  // Where the terminal last put the pointer. The position follows it, clamped to the window in
  // force, until the program sets a position of its own: a window that widens again gives back a
  // report that only an earlier, narrower window had clamped.
  int reportCol_ = 1, reportRow_ = 1;
  bool followsReport_ = false;
  // The program set the position since the last poll.
  bool positionSet_ = false;
  int left_ = 1, top_ = 1, right_ = kScreenCols, bottom_ = kScreenRows;
  std::uint32_t seenMotions_ = 0;
  int held_ = 0;
  bool dragging_ = false;
  bool dragEnded_ = false;
  // Where the terminal reported the left button going down and coming up, unclamped: the same cell
  // is a click even where the window keeps the pointer elsewhere.
  int pressCol_ = 1, pressRow_ = 1;
  int releaseCol_ = 1, releaseRow_ = 1;
};

}  // namespace tiva::console
