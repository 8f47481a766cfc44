#pragma once
// What shows the video buffer and delivers input. The console owns the screen; a Terminal only
// shows it and feeds keys and mouse reports (the real one on ncursesw, a scripted one for tests).

#include <cstdint>
#include <string>
#include <string_view>

#include "console/cell.hpp"
#include "console/keys.hpp"

namespace tiva {

// What the display shows on top of the video buffer.
struct Overlay {
  bool cursorVisible = false;
  int cursorCol = 1;  // screen coordinates
  int cursorRow = 1;
  bool pointerVisible = false;
  int pointerCol = 1;
  int pointerRow = 1;
  friend bool operator==(const Overlay&, const Overlay&) = default;
};

// The pointer as the terminal last reported it. Buttons: 1 left, 2 right, 4 middle.
struct MouseReport {
  int col = 1;
  int row = 1;
  int buttons = 0;            // pressed since the last report, even if let go meanwhile
  int held = 0;               // held now
  std::uint32_t motions = 0;  // grows whenever the real pointer moves
  // Where the left button last went down, and whether it came up since the last report after
  // that press, and where: a drag from one cell to another.
  int pressCol = 1;
  int pressRow = 1;
  bool leftReleased = false;
  int releaseCol = 1;
  int releaseRow = 1;
};

// What a backend keeps of the terminal's mouse reports until the program reads them: a press
// or a release is seen once, whenever the program looks.
class MouseReports {
 public:
  // A report of the pointer at (col, row) that presses and releases these buttons. Beyond the
  // 80 x 25 screen there is nothing to point at: only the releases count, where the pointer was.
  void Take(int col, int row, int pressed, int released);
  // Buttons let go while nothing may be acted on (the window too small): not held afterwards.
  void Release(int released) { held_ &= ~released; }
  // A press or release made while the program read keys is stale once a key is read.
  void ForgetButtons() {
    latched_ = 0;
    leftReleased_ = false;
  }
  // Everything but the pointer's place, for a program that starts again.
  void Drop() {
    held_ = 0;
    ForgetButtons();
  }
  MouseReport Read();
  // Grows with every report on the screen: a wait for input ends when it does.
  std::uint64_t Count() const { return count_; }

 private:
  MouseReport pointer_;
  int held_ = 0;
  int latched_ = 0;
  bool leftReleased_ = false;
  std::uint64_t count_ = 0;
};

enum class SoundKind { Bell, ToneOn, ToneOff, Pause };

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the buffer. Called whenever the program is about to wait.
  virtual void Present(const ScreenBytes& video, const Overlay& overlay) = 0;

  // True when a key can be read without waiting.
  virtual bool KeyAvailable() = 0;
  // Waits for a key.
  virtual keys::PcKey ReadKey() = 0;

  // Waits until input arrives (a key or a mouse report) or, with ms >= 0, that long at most.
  virtual void WaitInput(int ms) = 0;
  // A plain pause that input does not cut short.
  virtual void Sleep(int ms) = 0;

  // Mouse reporting is available.
  virtual bool HasMouse() = 0;
  // The display shows no colours: the editor draws as for the monochrome adapter.
  virtual bool Monochrome() { return false; }
  // The last known pointer cell; a press seen since the last read is reported once even if the
  // button went up meanwhile.
  virtual MouseReport ReadMouse() = 0;

  // The speaker. Tones are kept for their record; a real terminal can only ring its bell.
  virtual void Sound(SoundKind kind, int value) = 0;

  // The text of the paste whose key (keys::kPaste) was read last, as UTF-8; taken once.
  virtual std::string TakePaste() { return {}; }
  // Puts UTF-8 text on the system clipboard, where the terminal passes it on.
  virtual void CopyToClipboard(std::string_view /*utf8*/) {}
};

// Thrown at a wait point when a script has no more input: the test's end of the run.
struct ScriptEnded {};

// Thrown at a wait point when the user quits while the window is too small to show the editor
// and nothing would be lost.
struct QuitRequest {};

// Thrown at a wait point when the program is asked to end from outside (a signal that ends a
// program, such as SIGTERM or SIGQUIT, or the terminal went away), so that main can wind up in
// one place.
struct TerminationRequest {
  int signal = 0;
  bool terminalGone = false;
};

}  // namespace tiva
