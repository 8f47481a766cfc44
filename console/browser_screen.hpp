#pragma once
// The video buffer as xterm's escape sequences: what a terminal shows is remembered, and each new
// frame costs only the sequences for the cells that changed and the cursor. Pure: the bytes are
// returned, not written.

#include <array>
#include <string>

#include "console/display_style.hpp"
#include "console/terminal.hpp"

namespace tiva::console {

// Turns the terminal into the editor's screen: no scrolling at the last cell, the cursor hidden,
// the screen cleared.
std::string ScreenSetUp();

// The palette entry xterm shows a blinking foreground in: the plain colour's own entry plus this,
// so that the page can make exactly those cells blink.
inline constexpr int kBlinkPaletteBase = 16;

class BrowserScreen {
 public:
  // The sequences that bring the terminal from what it shows to the video buffer under the
  // overlay; empty when nothing changed.
  std::string Update(const ScreenBytes& video, const Overlay& overlay);
  // The terminal's contents are unknown (cleared, resized): the next update draws every cell.
  void Invalidate() {
    valid_ = false;
    cursorVisible_ = -1;
  }

 private:
  std::array<ShownCell, kScreenCols * kScreenRows> shown_{};
  bool valid_ = false;
  int cursorVisible_ = -1;  // unknown
  int cursorCol_ = 0;
  int cursorRow_ = 0;
};

}  // namespace tiva::console
