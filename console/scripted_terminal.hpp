#pragma once
// A terminal driven by a script of key and mouse events, with virtual time and a record of every
// sound. When the script runs out while the program waits, ScriptEnded is thrown.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key_notation.hpp"
#include "console/terminal.hpp"

namespace tiva {

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(bool mouse = false) : mouse_(mouse) {}

  // Shows no colours, as the monochrome adapter; set before the App is made.
  bool monochrome = false;

  // Appends events in key notation.
  void Push(std::string_view notation);
  void Push(const InputEvent& event) { script_.push_back(event); }
  // Appends a bracketed paste of UTF-8 text.
  void PushPaste(std::string utf8) {
    Push(InputEvent{InputEvent::Kind::Key, keys::Extended(keys::kPaste)});
    pastes_.push_back(std::move(utf8));
  }
  // What the program put on the clipboard, oldest first.
  std::vector<std::string> clipboard;
  bool ScriptEmpty() const { return script_.empty(); }

  struct SoundEvent {
    SoundKind kind;
    int value;
    friend bool operator==(const SoundEvent&, const SoundEvent&) = default;
  };
  const std::vector<SoundEvent>& Sounds() const { return sounds_; }
  int BellCount() const;
  void ClearSounds() { sounds_.clear(); }
  std::int64_t NowMs() const { return nowMs_; }
  int PresentCount() const { return presents_; }
  const Overlay& LastOverlay() const { return overlay_; }
  // The last key the program read.
  keys::PcKey LastKey() const { return lastKey_; }
  int KeysRead() const { return keysRead_; }
  // Called before each event of the script is taken, to check the program between events.
  std::function<void()> beforeEvent;

  void Present(const ScreenBytes& video, const Overlay& overlay) override;
  bool KeyAvailable() override;
  keys::PcKey ReadKey() override;
  void WaitInput(int ms) override;
  void Sleep(int ms) override {
    nowMs_ += ms;
    idleChecks_ = 0;
  }
  bool HasMouse() override { return mouse_; }
  bool Monochrome() override { return monochrome; }
  MouseReport ReadMouse() override;
  void Sound(SoundKind kind, int value) override { sounds_.push_back({kind, value}); }
  std::string TakePaste() override { return std::exchange(paste_, {}); }
  void CopyToClipboard(std::string_view utf8) override { clipboard.emplace_back(utf8); }

 private:
  void ApplyMouse(const InputEvent& event);
  void Take();
  void NoProgress();
  [[noreturn]] void End();

  bool mouse_;
  std::deque<InputEvent> script_;
  MouseReports mouseReports_;
  int held_ = 0;
  std::vector<SoundEvent> sounds_;
  std::int64_t nowMs_ = 0;
  int presents_ = 0;
  Overlay overlay_;
  long idleChecks_ = 0;
  keys::PcKey lastKey_;
  int keysRead_ = 0;
  std::deque<std::string> pastes_;
  std::string paste_;
};

// The screen as UTF-8 text: the rows top..bottom, columns left..right, one line each, joined by
// newlines. Trailing spaces are kept so that rectangles compare exactly.
std::string ScreenText(const ScreenBytes& video, int left = 1, int top = 1, int right = 80,
                       int bottom = 25);
std::string RowText(const ScreenBytes& video, int row, int left = 1, int right = 80);

}  // namespace tiva
