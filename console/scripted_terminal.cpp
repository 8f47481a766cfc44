#include "console/scripted_terminal.hpp"

#include <stdexcept>

#include "console/cp437.hpp"

namespace tiva {

void ScriptedTerminal::Push(std::string_view notation) {
  for (const auto& event : ParseKeys(notation))
    script_.push_back(event);
}

int ScriptedTerminal::BellCount() const {
  int n = 0;
  for (const auto& s : sounds_)
    n += s.kind == SoundKind::Bell ? 1 : 0;
  return n;
}

void ScriptedTerminal::Present(const ScreenBytes& /*video*/, const Overlay& overlay) {
  ++presents_;
  overlay_ = overlay;
}

// A loop that asks again and again without taking input or letting time pass would spin forever
// on a real terminal.
void ScriptedTerminal::NoProgress() {
  if (++idleChecks_ > 1'000'000) throw std::logic_error("input loop polls without waiting");
}

bool ScriptedTerminal::KeyAvailable() {
  NoProgress();
  return !script_.empty() && script_.front().kind == InputEvent::Kind::Key;
}

keys::PcKey ScriptedTerminal::ReadKey() {
  idleChecks_ = 0;
  while (!script_.empty() && script_.front().kind == InputEvent::Kind::Mouse) {
    ApplyMouse(script_.front());
    Take();
  }
  if (script_.empty()) End();
  keys::PcKey key = script_.front().key;
  Take();
  if (key == keys::Extended(keys::kPaste) && !pastes_.empty()) {
    paste_ = std::move(pastes_.front());
    pastes_.pop_front();
  }
  lastKey_ = key;
  ++keysRead_;
  mouseReports_.ForgetButtons();
  return key;
}

void ScriptedTerminal::WaitInput(int ms) {
  if (ms > 0) nowMs_ += ms;
  if (script_.empty()) End();
  // With a key waiting, a real wait returns at once: only taking the key is progress.
  if (script_.front().kind == InputEvent::Kind::Key) {
    NoProgress();
    return;
  }
  idleChecks_ = 0;
  if (script_.front().kind == InputEvent::Kind::Mouse) {
    ApplyMouse(script_.front());
    Take();
  }
}

MouseReport ScriptedTerminal::ReadMouse() {
  NoProgress();
  return mouseReports_.Read();
}

// A script gives the buttons held after each event; the terminal reports what changed.
void ScriptedTerminal::ApplyMouse(const InputEvent& event) {
  const int held = event.motion ? held_ : event.buttons;
  mouseReports_.Take(event.col, event.row, held & ~held_, held_ & ~held);
  held_ = held;
}

void ScriptedTerminal::Take() {
  if (beforeEvent) beforeEvent();
  script_.pop_front();
}

void ScriptedTerminal::End() {
  throw ScriptEnded{};
}

std::string RowText(const ScreenBytes& video, int row, int left, int right) {
  std::string line;
  for (int col = left; col <= right; ++col) {
    cp437::AppendUtf8(line, cp437::ToUnicode(video[CellOffset(col, row)]));
  }
  return line;
}

std::string ScreenText(const ScreenBytes& video, int left, int top, int right, int bottom) {
  std::string text;
  for (int row = top; row <= bottom; ++row) {
    if (row > top) text += '\n';
    text += RowText(video, row, left, right);
  }
  return text;
}

}  // namespace tiva
