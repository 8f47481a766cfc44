#pragma once
// The state of the real terminal, shared by its input side (curses_terminal.cpp) and its display
// side (curses_display.cpp).

#include <termios.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "console/curses_terminal.hpp"
#include "console/display_style.hpp"
#include "console/input_decoder.hpp"

struct screen;

namespace tiva {

struct CursesTerminal::Impl {
  screen* term = nullptr;
  int inFd = 0;
  int outFd = 1;
  termios original{};
  bool utf8 = true;
  console::ColourMode colours = console::ColourMode::Sixteen;
  bool mouse = false;
  bool restored = false;
  bool gone = false;  // hung up: nothing may be written to it any more
  std::function<bool()> mayQuitWhileSmall;

  // Input.
  console::InputDecoder decoder;
  std::deque<keys::PcKey> keys;
  // The texts of the pastes whose keys are queued or were read and not yet taken.
  std::deque<std::string> pastes;
  MouseReports mouseReports;
  std::int64_t pendingSince = -1;
  // When the terminal's input was last looked at (microseconds, monotonic).
  std::int64_t lastReadUs = -1'000'000;
  int escapeDelayMs = 0;
  std::int64_t lastToneBell = -1'000'000;

  // Display: the last frame the program presented, and what the terminal shows of it.
  ScreenBytes video{};
  Overlay overlay;
  bool presented = false;
  std::array<console::ShownCell, kScreenCols * kScreenRows> shown{};
  // The frame and pointer cell the terminal was last drawn from (-1: no pointer).
  ScreenBytes drawn{};
  int drawnPointer = -1;
  bool repaint = true;
  int cursorState = -1;

  // Input side.
  void Pump(int timeoutMs, bool readInput);
  void ReadBytes();
  void Take(const std::vector<console::TermInput>& events);
  void HandleSignals();
  void Suspend();
  void TakeModesBack();
  void TakeTermination();
  void TakeSize();
  void Resize();
  void WaitUntilBigEnough();
  void TakeWhileSmall(const std::vector<console::TermInput>& events);
  bool MayQuitWhileSmall() const { return mayQuitWhileSmall && mayQuitWhileSmall(); }
  bool TerminalGone() const;
  void WriteAll(const std::string& bytes) const;

  // Display side.
  void InitColours();
  bool TooSmall() const;
  void Draw();
  void DrawCell(int col, int row, console::ShownCell look);
  void DrawNotice();
  void SetCursor(bool visible);
};

}  // namespace tiva
