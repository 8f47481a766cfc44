#include "console/key_notation.hpp"

#include <cctype>
#include <map>
#include <stdexcept>

#include "console/cp437.hpp"

namespace tiva {
namespace {

const std::map<std::string, keys::PcKey>& NamedKeys() {
  using namespace keys;
  static const std::map<std::string, PcKey> named = {
      {"F1", Extended(kF1)},
      {"F2", Extended(kF2)},
      {"F3", Extended(kF3)},
      {"F4", Extended(kF4)},
      {"F5", Extended(kF5)},
      {"F6", Extended(kF6)},
      {"F7", Extended(kF7)},
      {"F8", Extended(kF8)},
      {"F9", Extended(kF9)},
      {"F10", Extended(kF10)},
      {"S-F2", Extended(kShiftF2)},
      {"Esc", Ordinary(kEsc)},
      {"Enter", Ordinary(kEnter)},
      {"Tab", Ordinary(kTab)},
      {"S-Tab", Extended(kShiftTab)},
      {"BS", Ordinary(kBackspace)},
      {"Up", Extended(kUp)},
      {"Down", Extended(kDown)},
      {"Left", Extended(kLeft)},
      {"Right", Extended(kRight)},
      {"Home", Extended(kHome)},
      {"End", Extended(kEnd)},
      {"PgUp", Extended(kPgUp)},
      {"PgDn", Extended(kPgDn)},
      {"Ins", Extended(kIns)},
      {"Del", Extended(kDel)},
      {"C-Home", Extended(kCtrlHome)},
      {"C-End", Extended(kCtrlEnd)},
      {"Space", Ordinary(' ')},
      {"Lt", Ordinary('<')},
      {"C-Z", Ordinary(kCtrlZ)},
      {"C-Y", Ordinary(kCtrlY)},
      {"C-S", Ordinary(kCtrlS)},
      {"C-Left", Extended(kCtrlLeft)},
      {"C-Right", Extended(kCtrlRight)},
      {"C-Up", Extended(kCtrlUp)},
      {"C-Down", Extended(kCtrlDown)},
      {"S-Left", Extended(kShiftLeft)},
      {"S-Right", Extended(kShiftRight)},
      {"S-Up", Extended(kShiftUp)},
      {"S-Down", Extended(kShiftDown)},
      {"WheelUp", Extended(kWheelUp)},
      {"WheelDown", Extended(kWheelDown)},
      {"Typed", Extended(kTypedControl)},
  };
  return named;
}

InputEvent MouseEvent(int col, int row, int buttons) {
  InputEvent e;
  e.kind = InputEvent::Kind::Mouse;
  e.col = col;
  e.row = row;
  e.buttons = buttons;
  return e;
}

void ParseToken(const std::string& token, std::vector<InputEvent>& out) {
  if (auto it = NamedKeys().find(token); it != NamedKeys().end()) {
    out.push_back({InputEvent::Kind::Key, it->second});
    return;
  }
  if (token.size() == 3 && token.rfind("A-", 0) == 0) {
    std::uint8_t scan = keys::AltScanOf(token[2]);
    if (scan != 0) {
      out.push_back({InputEvent::Kind::Key, keys::Extended(scan)});
      return;
    }
  }
  if (auto space = token.find(' '); space != std::string::npos) {
    std::string verb = token.substr(0, space);
    int col = 0, row = 0;
    char comma = 0;
    std::string args = token.substr(space + 1);
    if (std::sscanf(args.c_str(), "%d%c%d", &col, &comma, &row) == 3 && comma == ',') {
      if (verb == "Click") {
        out.push_back(MouseEvent(col, row, 1));
        out.push_back(MouseEvent(col, row, 0));
        return;
      }
      if (verb == "RClick") {
        out.push_back(MouseEvent(col, row, 2));
        out.push_back(MouseEvent(col, row, 0));
        return;
      }
      if (verb == "Both") {
        out.push_back(MouseEvent(col, row, 3));
        out.push_back(MouseEvent(col, row, 0));
        return;
      }
      if (verb == "Move") {
        InputEvent motion = MouseEvent(col, row, 0);
        motion.motion = true;
        out.push_back(motion);
        return;
      }
      const std::map<std::string, int> held = {{"Press", 1}, {"Release", 0}, {"RPress", 2}};
      if (auto it = held.find(verb); it != held.end()) {
        out.push_back(MouseEvent(col, row, it->second));
        return;
      }
    }
  }
  throw std::invalid_argument("unknown key token <" + token + ">");
}

}  // namespace

std::vector<InputEvent> ParseKeys(std::string_view notation) {
  std::vector<InputEvent> out;
  for (std::size_t i = 0; i < notation.size();) {
    const char c = notation[i];
    if (c == '<') {
      auto close = notation.find('>', i);
      if (close == std::string::npos) throw std::invalid_argument("unclosed < in key script");
      ParseToken(cp437::FromUtf8(notation.substr(i + 1, close - i - 1)), out);
      i = close + 1;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    // One character as the terminal would deliver it typed: its code page 437 byte, and a
    // character beyond ASCII whose byte is a control code as text, never as that control key.
    std::size_t length = 1;
    while (i + length < notation.size() && (notation[i + length] & 0xC0) == 0x80)
      ++length;
    const auto ch = static_cast<std::uint8_t>(cp437::FromUtf8(notation.substr(i, length))[0]);
    const bool typedControl = length > 1 && (ch < 32 || ch == 127);
    out.push_back({InputEvent::Kind::Key,
                   typedControl ? keys::Extended(keys::kTypedControl) : keys::Ordinary(ch)});
    i += length;
  }
  return out;
}

std::string KeyToNotation(const keys::PcKey& key) {
  for (const auto& [name, k] : NamedKeys()) {
    if (k == key) return "<" + name + ">";
  }
  if (key.code == 0) {
    for (char c = 'a'; c <= 'z'; ++c) {
      if (keys::AltScanOf(c) == key.scan) return std::string("<A-") + c + ">";
    }
    return "<scan " + std::to_string(key.scan) + ">";
  }
  return cp437::ToUtf8(std::string(1, static_cast<char>(key.code)));
}

namespace keys {
std::uint8_t AltScanOf(char letter) {
  // Scan codes of the letter keys, by row of the keyboard.
  static const std::map<char, std::uint8_t> scans = {
      {'q', 16}, {'w', 17}, {'e', 18}, {'r', 19}, {'t', 20}, {'y', 21}, {'u', 22},
      {'i', 23}, {'o', 24}, {'p', 25}, {'a', 30}, {'s', 31}, {'d', 32}, {'f', 33},
      {'g', 34}, {'h', 35}, {'j', 36}, {'k', 37}, {'l', 38}, {'z', 44}, {'x', 45},
      {'c', 46}, {'v', 47}, {'b', 48}, {'n', 49}, {'m', 50}};
  auto it = scans.find(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
  return it == scans.end() ? 0 : it->second;
}
}  // namespace keys

}  // namespace tiva
