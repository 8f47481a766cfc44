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

  // Buttons of the last report (1 left, 2 right, 4 middle); writes the pointer's cell.
  int Poll(int& col, int& row);
  // A button was still down at the last poll.
  bool Held() const { return held_ != 0; }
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
};

}  // namespace tiva::console
