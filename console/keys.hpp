#pragma once
// PC key codes: an ordinary key is its character; an extended key is 0 and then its scan code.

#include <cstdint>

namespace tiva::keys {

inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
// Quick save, undo and redo.
inline constexpr std::uint8_t kCtrlS = 19;
inline constexpr std::uint8_t kCtrlY = 25;
inline constexpr std::uint8_t kCtrlZ = 26;

// Scan codes.
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF3 = 61;
inline constexpr std::uint8_t kF4 = 62;
inline constexpr std::uint8_t kF5 = 63;
inline constexpr std::uint8_t kF6 = 64;
inline constexpr std::uint8_t kF7 = 65;
inline constexpr std::uint8_t kF8 = 66;
inline constexpr std::uint8_t kF9 = 67;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kShiftF2 = 85;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kCtrlUp = 141;
inline constexpr std::uint8_t kCtrlDown = 145;
// A PC had no codes of their own for these; nothing else uses 200-205.
inline constexpr std::uint8_t kShiftUp = 200;
inline constexpr std::uint8_t kShiftDown = 201;
inline constexpr std::uint8_t kShiftLeft = 202;
inline constexpr std::uint8_t kShiftRight = 203;
// A notch of the mouse wheel. The mouse report it comes with still moves the pointer.
inline constexpr std::uint8_t kWheelUp = 204;
inline constexpr std::uint8_t kWheelDown = 205;
// A character typed as text whose code page 437 byte is a control code (← is 27, Esc's code):
// it is text, never a command, and nothing in the editor places it.
inline constexpr std::uint8_t kTypedControl = 254;
// Not a key: text pasted into the terminal, read as one extended key. The console holds the text
// (Console::TakePaste).
inline constexpr std::uint8_t kPaste = 255;

// Alt-letters: 0 and the letter key's scan code.
inline constexpr std::uint8_t kAltE = 18;
inline constexpr std::uint8_t kAltR = 19;
inline constexpr std::uint8_t kAltT = 20;
inline constexpr std::uint8_t kAltY = 21;
inline constexpr std::uint8_t kAltU = 22;
inline constexpr std::uint8_t kAltI = 23;
inline constexpr std::uint8_t kAltO = 24;
inline constexpr std::uint8_t kAltP = 25;
inline constexpr std::uint8_t kAltS = 31;
inline constexpr std::uint8_t kAltD = 32;
inline constexpr std::uint8_t kAltL = 38;
inline constexpr std::uint8_t kAltC = 46;
inline constexpr std::uint8_t kAltN = 49;

// Scan code of the Alt combination of a letter (a-z, either case), or 0.
std::uint8_t AltScanOf(char letter);

// Ctrl-arrows: jumps to the next edge of what is drawn.
constexpr bool IsJumpKey(std::uint8_t scan) {
  return scan == kCtrlLeft || scan == kCtrlRight || scan == kCtrlUp || scan == kCtrlDown;
}

// Shift-arrows: steps of 8 columns or 4 rows.
constexpr bool IsStepKey(std::uint8_t scan) {
  return scan >= kShiftUp && scan <= kShiftRight;
}

// The keys a movement rule looks at.
constexpr bool IsCursorKey(std::uint8_t scan) {
  return scan == kHome || scan == kUp || scan == kLeft || scan == kRight || scan == kEnd ||
         scan == kDown || scan == kCtrlEnd || scan == kCtrlHome || IsJumpKey(scan) ||
         IsStepKey(scan);
}

// One key as the terminal delivers it: code 0 means an extended key with its scan code.
struct PcKey {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;
  friend bool operator==(const PcKey&, const PcKey&) = default;
};

constexpr PcKey Ordinary(std::uint8_t code) {
  return {code, 0};
}
constexpr PcKey Extended(std::uint8_t scan) {
  return {0, scan};
}

}  // namespace tiva::keys
