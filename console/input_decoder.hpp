#pragma once
// Turns the bytes a terminal sends into PC key codes and mouse reports. Pure: no terminal, no
// clock. The caller feeds whatever it read and, when nothing more came within the escape delay,
// flushes, so that a lone Esc (or an Alt-O) is told apart from the start of a sequence.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.hpp"

namespace tiva::console {

// One mouse report: the pointer's cell (1-based) and the button change it carries.
// Buttons: 1 left, 2 right, 4 middle.
struct MouseInput {
  int col = 1;
  int row = 1;
  int pressed = 0;   // the button this report presses
  int released = 0;  // the buttons it releases (all of them when the report cannot tell which)
  friend bool operator==(const MouseInput&, const MouseInput&) = default;
};

struct TermInput {
  enum class Kind { Key, Mouse, Paste } kind = Kind::Key;
  keys::PcKey key;
  MouseInput mouse;
  std::string text;  // of a paste: the bytes between the bracketed-paste marks
  friend bool operator==(const TermInput&, const TermInput&) = default;
};

class InputDecoder {
 public:
  // utf8: the terminal sends UTF-8; otherwise bytes above 127 are taken as Latin-1.
  explicit InputDecoder(bool utf8 = true) : utf8_(utf8) {}

  // Appends the events that the bytes complete; an unfinished sequence waits for more.
  void Feed(std::string_view bytes, std::vector<TermInput>& out);
  // No more bytes came in time: an unfinished sequence ends here.
  void Flush(std::vector<TermInput>& out);
  // Bytes are held back waiting for the rest of a sequence, or a paste waits for its end.
  bool Pending() const { return !pending_.empty() || inPaste_; }
  // A paste has begun and not ended: a flush would end it.
  bool InPaste() const { return inPaste_; }

 private:
  // Decodes one event at the start of pending_; returns the bytes it used, or 0 when the bytes
  // there may be the start of a longer sequence.
  std::size_t DecodeOne(std::string_view s, bool final, std::vector<TermInput>& out) const;
  std::size_t DecodeEscape(std::string_view s, bool final, std::vector<TermInput>& out) const;
  std::size_t DecodeCsi(std::string_view s, bool final, std::vector<TermInput>& out) const;
  std::size_t DecodeText(std::string_view s, bool final, std::vector<TermInput>& out) const;
  void Drain(bool final, std::vector<TermInput>& out);
  std::size_t DecodePaste(std::string_view s, bool final, std::vector<TermInput>& out);

  // A bracketed paste has begun and its end mark has not come yet.
  bool inPaste_ = false;
  std::string paste_;
  bool utf8_;
  std::string pending_;
};

// Decodes a whole byte string at once, flushing at the end (for tests and one-shot use).
std::vector<TermInput> DecodeAll(std::string_view bytes, bool utf8 = true);

}  // namespace tiva::console
