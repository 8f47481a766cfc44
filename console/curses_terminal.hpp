#pragma once
// The real terminal, on ncursesw: shows the video buffer as Unicode (or ACS/ASCII outside UTF-8
// locales) in the 16 PC colours, decodes keys into PC codes and mouse reports into cells, waits in
// the kernel, and restores the terminal on every way out.

#include <functional>
#include <memory>
#include <string>

#include "console/terminal.hpp"

namespace tiva {

class CursesTerminal : public Terminal {
 public:
  // Takes over the terminal on standard input and output. Null when they are not a terminal, or
  // the terminal type is unknown or cannot place the cursor; refusal then says why.
  static std::unique_ptr<CursesTerminal> Open(std::string* refusal = nullptr);
  ~CursesTerminal() override;

  // Gives the terminal back: cooked mode, mouse reporting off, cursor shown, main screen. Writes
  // nothing to a terminal that went away. Safe to call twice.
  void Restore();
  // Sets up the handlers for every signal that ends a program from outside (a TerminationRequest
  // at the next wait; only the first counts), SIGWINCH, SIGTSTP and SIGCONT (the terminal given
  // back on suspend and taken again on continue) and the crash signals (restore, then the default
  // action; see signals::SetCrashHook).
  void InstallSignalHandlers();
  // Asked while the window is too small: true when the quit keys may end the program there (a
  // QuitRequest), false when they are ignored until the window is big enough again.
  void SetQuitWhileSmall(std::function<bool()> mayQuit);
  // A line for the user once the terminal is given back (the terminal type used in TERM's place),
  // or empty.
  const std::string& Notice() const { return notice_; }

  void Present(const ScreenBytes& video, const Overlay& overlay) override;
  bool KeyAvailable() override;
  keys::PcKey ReadKey() override;
  void WaitInput(int ms) override;
  void Sleep(int ms) override;
  bool HasMouse() override;
  bool Monochrome() override;
  MouseReport ReadMouse() override;
  void Sound(SoundKind kind, int value) override;
  std::string TakePaste() override;
  void CopyToClipboard(std::string_view utf8) override;

  struct Impl;

 private:
  CursesTerminal();
  std::unique_ptr<Impl> impl_;
  std::string notice_;
};

}  // namespace tiva
