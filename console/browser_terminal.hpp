#pragma once
// The terminal of the web page: xterm.js shows the video buffer and sends the keys, mouse reports
// and pastes of a real xterm. The page itself is reached through a narrow host, so that the same
// code runs against a recording host in tests.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "console/browser_screen.hpp"
#include "console/input_decoder.hpp"
#include "console/terminal.hpp"

namespace tiva {

// What the page offers the terminal.
class BrowserHost {
 public:
  virtual ~BrowserHost() = default;
  // Hands bytes to xterm.js.
  virtual void Write(std::string_view bytes) = 0;
  // The bytes xterm.js sent since the last call, as it sent them.
  virtual std::string TakeInput() = 0;
  // Sleeps until input arrives or the terminal changes size or, with ms >= 0, that long at most.
  // Returns at once when input is already waiting.
  virtual void Wait(int ms) = 0;
  // Milliseconds on a clock that only goes forward.
  virtual std::int64_t NowMs() = 0;
  // The cells the page shows.
  virtual int Columns() = 0;
  virtual int Rows() = 0;
};

class BrowserTerminal : public Terminal {
 public:
  // Turns the terminal into the editor's screen: xterm's mouse and paste modes on, as the curses
  // terminal has them.
  explicit BrowserTerminal(BrowserHost& host);

  // Called each time before the program waits for input, after the screen is shown.
  void SetBeforeWait(std::function<void()> hook) { beforeWait_ = std::move(hook); }
  // Forgets keys, pastes and buttons not yet read, for a program that starts again.
  void DropInput();

  void Present(const ScreenBytes& video, const Overlay& overlay) override;
  bool KeyAvailable() override;
  keys::PcKey ReadKey() override;
  void WaitInput(int ms) override;
  void Sleep(int ms) override;
  bool HasMouse() override { return true; }
  MouseReport ReadMouse() override;
  void Sound(SoundKind kind, int value) override;
  std::string TakePaste() override;
  void CopyToClipboard(std::string_view utf8) override;

 private:
  // Takes what the page received, waiting up to timeoutMs for it (not at all with 0).
  void Pump(int timeoutMs);
  void Take(const std::vector<console::TermInput>& events);
  void TakeWhileSmall(const std::vector<console::TermInput>& events);
  void NotePending();
  bool TooSmall();
  // Follows a change of the page's size: the notice while it is too small, then the whole screen.
  void CheckSize();
  void WaitUntilBigEnough();
  void DrawNotice();
  void Draw();

  BrowserHost& host_;
  std::function<void()> beforeWait_;
  console::InputDecoder decoder_;
  std::int64_t pendingSince_ = -1;
  std::deque<keys::PcKey> keys_;
  // The texts of the pastes whose keys are queued or were read and not yet taken.
  std::deque<std::string> pastes_;
  MouseReports mouseReports_;
  std::int64_t lastToneBell_ = -1'000'000;

  console::BrowserScreen screen_;
  ScreenBytes video_{};
  Overlay overlay_;
  bool presented_ = false;
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace tiva
