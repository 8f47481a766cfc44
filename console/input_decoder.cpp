#include "console/input_decoder.hpp"

#include <algorithm>
#include <utility>

#include "console/cp437.hpp"

namespace tiva::console {
namespace {

using keys::Extended;
using keys::Ordinary;
using keys::PcKey;

constexpr char kEscChar = '\x1b';
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr int kAllButtons = 7;
// xterm's modifier parameter: 1 + 1 for Shift, + 4 for Ctrl.
constexpr int kShiftModifier = 2;
constexpr int kCtrlModifier = 5;
constexpr int kWheelUpCode = 64;
constexpr int kWheelDownCode = 65;

TermInput Key(PcKey key) {
  return TermInput{TermInput::Kind::Key, key, {}, {}};
}

// The button bit of a report's low two bits (0 left, 1 middle, 2 right, 3 none).
int ButtonBit(int code) {
  switch (code & 3) {
    case 0:
      return 1;
    case 1:
      return 4;
    case 2:
      return 2;
    default:
      return 0;
  }
}

// Both report formats code the button the same way; only the release differs. A wheel notch is
// a key as well, after the report that moves the pointer to where it was turned.
void Mouse(int code, int x, int y, bool sgrRelease, std::vector<TermInput>& out) {
  MouseInput m;
  m.col = std::max(x, 1);
  m.row = std::max(y, 1);
  const bool wheel = (code & 64) != 0;
  const bool extra = (code & 128) != 0;  // buttons 8-11 (back, forward and the like)
  const bool motion = (code & 32) != 0;
  const int bit = ButtonBit(code);
  if (wheel || extra) {
    // A wheel notch or an extra button moves nothing but reports where the pointer is.
  } else if (sgrRelease) {
    m.released = bit != 0 ? bit : kAllButtons;
  } else if (bit == 0) {
    m.released = kAllButtons;  // X10 release, or motion with no button held
  } else if (!motion) {
    m.pressed = bit;
  }
  out.push_back(TermInput{TermInput::Kind::Mouse, {}, m, {}});
  if (!sgrRelease && code == kWheelUpCode) out.push_back(Key(Extended(keys::kWheelUp)));
  if (!sgrRelease && code == kWheelDownCode) out.push_back(Key(Extended(keys::kWheelDown)));
}

// Keys of "ESC [ n ~" by n.
PcKey TildeKey(int n) {
  using namespace keys;
  switch (n) {
    case 1:
    case 7:
      return Extended(kHome);
    case 2:
      return Extended(kIns);
    case 3:
      return Extended(kDel);
    case 4:
    case 8:
      return Extended(kEnd);
    case 5:
      return Extended(kPgUp);
    case 6:
      return Extended(kPgDn);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Extended(static_cast<std::uint8_t>(kF1 + n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Extended(static_cast<std::uint8_t>(kF6 + n - 17));
    case 24:  // rxvt and the Linux console send Shift-F2 as F12 (which xterm sends alike)
      return Extended(kShiftF2);
    default:
      return {};
  }
}

// Keys of "ESC [ final" and "ESC O final".
PcKey LetterKey(char final) {
  using namespace keys;
  switch (final) {
    case 'A':
      return Extended(kUp);
    case 'B':
      return Extended(kDown);
    case 'C':
      return Extended(kRight);
    case 'D':
      return Extended(kLeft);
    case 'H':
      return Extended(kHome);
    case 'F':
      return Extended(kEnd);
    case 'P':
      return Extended(kF1);
    case 'Q':
      return Extended(kF2);
    case 'R':
      return Extended(kF3);
    case 'S':
      return Extended(kF4);
    case 'Z':
      return Extended(kShiftTab);
    default:
      return {};
  }
}

bool IsExtended(PcKey key) {
  return key.code == 0 && key.scan != 0;
}

// rxvt's Ctrl-arrows ("ESC O a") and Shift-arrows ("ESC [ a"), by final byte.
PcKey RxvtArrow(char final, bool ctrl) {
  using namespace keys;
  switch (final) {
    case 'a':
      return Extended(ctrl ? kCtrlUp : kShiftUp);
    case 'b':
      return Extended(ctrl ? kCtrlDown : kShiftDown);
    case 'c':
      return Extended(ctrl ? kCtrlRight : kShiftRight);
    case 'd':
      return Extended(ctrl ? kCtrlLeft : kShiftLeft);
    default:
      return {};
  }
}

// The modified keys the editor knows; the others are dropped rather than taken for their plain
// form.
PcKey WithModifier(PcKey key, int modifier) {
  using namespace keys;
  if (modifier <= 1) return key;
  struct Modified {
    int modifier;
    std::uint8_t plain;
    std::uint8_t scan;
  };
  static constexpr Modified kModified[] = {
      {kCtrlModifier, kHome, kCtrlHome},   {kCtrlModifier, kEnd, kCtrlEnd},
      {kCtrlModifier, kUp, kCtrlUp},       {kCtrlModifier, kDown, kCtrlDown},
      {kCtrlModifier, kLeft, kCtrlLeft},   {kCtrlModifier, kRight, kCtrlRight},
      {kShiftModifier, kUp, kShiftUp},     {kShiftModifier, kDown, kShiftDown},
      {kShiftModifier, kLeft, kShiftLeft}, {kShiftModifier, kRight, kShiftRight},
      {kShiftModifier, kF2, kShiftF2},
  };
  for (const Modified& m : kModified) {
    if (m.modifier == modifier && key == Extended(m.plain)) return Extended(m.scan);
  }
  return {};
}

std::vector<int> Params(std::string_view s) {
  std::vector<int> params(1, 0);
  for (char c : s) {
    if (c == ';') {
      params.push_back(0);
    } else if (c >= '0' && c <= '9') {
      params.back() = std::min(params.back() * 10 + (c - '0'), 100000);
    }
  }
  return params;
}

// A character that came as text, by its code page 437 byte (-1: it has none). One whose byte is a
// control code stays text: typing "←" must not act as Esc.
void EmitText(int byte, std::vector<TermInput>& out) {
  if (byte <= 0) return;
  if (byte < 32 || byte == 127) {
    out.push_back(Key(Extended(keys::kTypedControl)));
  } else {
    out.push_back(Key(Ordinary(static_cast<std::uint8_t>(byte))));
  }
}

}  // namespace

void InputDecoder::Feed(std::string_view bytes, std::vector<TermInput>& out) {
  pending_.append(bytes);
  Drain(false, out);
}

void InputDecoder::Flush(std::vector<TermInput>& out) {
  Drain(true, out);
  if (inPaste_) DecodePaste({}, true, out);
}

std::size_t InputDecoder::DecodePaste(std::string_view s, bool final, std::vector<TermInput>& out) {
  std::size_t used = 0;
  bool ended = final;
  if (const std::size_t end = s.find(kPasteEnd); end != std::string_view::npos) {
    paste_ += s.substr(0, end);
    used = end + kPasteEnd.size();
    ended = true;
  } else if (final) {
    // The end mark is late: what came is the paste, rather than have every later key taken for
    // pasted text.
    paste_ += s;
    used = s.size();
  } else {
    // Held back only what may be the start of the end mark.
    std::size_t keep = std::min(s.size(), kPasteEnd.size() - 1);
    while (keep > 0 && !kPasteEnd.starts_with(s.substr(s.size() - keep)))
      --keep;
    used = s.size() - keep;
    paste_.append(s.substr(0, used));
  }
  if (ended) {
    inPaste_ = false;
    // Terminals paste UTF-8 whatever the locale (over ssh the far side may have none): only a
    // paste that is not UTF-8 is taken as the locale's Latin-1.
    if (!utf8_ && !cp437::DecodeUtf8(paste_)) {
      std::string latin1 = std::exchange(paste_, {});
      for (char c : latin1)
        cp437::AppendUtf8(paste_, static_cast<unsigned char>(c));
    }
    out.push_back(TermInput{
        TermInput::Kind::Paste, keys::Extended(keys::kPaste), {}, std::exchange(paste_, {})});
  }
  return used;
}

void InputDecoder::Drain(bool final, std::vector<TermInput>& out) {
  std::size_t at = 0;
  while (at < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(at);
    std::size_t used = 0;
    if (inPaste_) {
      used = DecodePaste(rest, final, out);
    } else if (rest.starts_with(kPasteStart)) {
      inPaste_ = true;
      used = kPasteStart.size();
    } else {
      used = DecodeOne(rest, final, out);
    }
    if (used == 0) break;
    at += used;
  }
  pending_.erase(0, at);
}

std::size_t InputDecoder::DecodeOne(std::string_view s, bool final,
                                    std::vector<TermInput>& out) const {
  const auto c = static_cast<unsigned char>(s[0]);
  if (c == 0x1b) return DecodeEscape(s, final, out);
  if (c >= 0x80) return DecodeText(s, final, out);
  if (c == 127) {
    out.push_back(Key(Ordinary(keys::kBackspace)));
  } else if (c != 0) {  // a NUL would read as the first half of an extended key
    out.push_back(Key(Ordinary(c)));
  }
  return 1;
}

std::size_t InputDecoder::DecodeEscape(std::string_view s, bool final,
                                       std::vector<TermInput>& out) const {
  if (s.size() == 1) {
    if (!final) return 0;
    out.push_back(Key(Ordinary(keys::kEsc)));
    return 1;
  }
  const char next = s[1];
  if (next == '[') return DecodeCsi(s, final, out);
  if (next == 'O') {
    if (s.size() == 2) {
      if (!final) return 0;
      out.push_back(Key(Extended(keys::kAltO)));
      return 2;
    }
    // Older xterms and konsole put a modifier between: "ESC O 2 Q" is Shift-F2. A modified key
    // the editor does not know is dropped, as after CSI.
    if (s[2] >= '2' && s[2] <= '8') {
      if (s.size() == 3 && !final) return 0;
      if (s.size() > 3 && s[3] >= 'A' && s[3] <= 'Z') {
        const PcKey modified = WithModifier(LetterKey(s[3]), s[2] - '0');
        if (IsExtended(modified)) out.push_back(Key(modified));
        return 4;
      }
    }
    PcKey key = s[2] == 'M' ? Ordinary(keys::kEnter) : LetterKey(s[2]);
    if (key == PcKey{}) key = RxvtArrow(s[2], true);
    if (key != PcKey{} && s[2] != 'Z') {
      out.push_back(Key(key));
      return 3;
    }
    out.push_back(Key(Extended(keys::kAltO)));  // Alt-O typed just before another key
    return 2;
  }
  if (next == kEscChar) {
    out.push_back(Key(Ordinary(keys::kEsc)));
    return 1;
  }
  if (static_cast<unsigned char>(next) >= 0x80) return 1;  // Alt with a non-ASCII key: the key
  // Alt-1 ... Alt-9 and Alt-0 stand for F1 ... F10, which desktop terminals often keep for
  // themselves.
  if (next >= '1' && next <= '9') {
    out.push_back(Key(Extended(static_cast<std::uint8_t>(keys::kF1 + (next - '1')))));
    return 2;
  }
  if (next == '0') {
    out.push_back(Key(Extended(keys::kF10)));
    return 2;
  }
  if (std::uint8_t scan = keys::AltScanOf(next); scan != 0) out.push_back(Key(Extended(scan)));
  return 2;
}

std::size_t InputDecoder::DecodeCsi(std::string_view s, bool final,
                                    std::vector<TermInput>& out) const {
  if (s.size() < 3) return final ? s.size() : 0;
  if (s[2] == 'M') {  // X10 mouse report: three bytes, each offset by 32
    if (s.size() < 6) return final ? s.size() : 0;
    auto byte = [&](int i) { return static_cast<unsigned char>(s[i]) - 32; };
    Mouse(byte(3), byte(4), byte(5), false, out);
    return 6;
  }
  if (s[2] == '[') {  // the Linux console's F1-F5
    if (s.size() < 4) return final ? s.size() : 0;
    if (s[3] >= 'A' && s[3] <= 'E') out.push_back(Key(Extended(keys::kF1 + (s[3] - 'A'))));
    return 4;
  }
  // Parameter bytes, intermediate bytes, one final byte.
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3f)
    ++i;
  const std::size_t paramsEnd = i;
  // rxvt ends its shifted keys with '$', which would otherwise be an intermediate byte.
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2f && s[i] != '$')
    ++i;
  if (i == s.size()) return final ? s.size() : 0;
  const char fin = s[i];
  if ((fin < 0x40 || fin > 0x7e) && fin != '$') return i;  // broken off: the byte there starts anew
  const std::size_t used = i + 1;
  const std::string_view params = s.substr(2, paramsEnd - 2);
  if (paramsEnd != i) return used;  // intermediates: nothing the editor knows

  if (!params.empty() && params[0] == '<') {
    if (fin != 'M' && fin != 'm') return used;
    std::vector<int> p = Params(params.substr(1));
    if (p.size() == 3) Mouse(p[0], p[1], p[2], fin == 'm', out);
    return used;
  }
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) return used;  // private replies

  const std::vector<int> p = Params(params);
  const int modifier = p.size() > 1 ? p[1] : 0;
  PcKey key;
  if (fin == '~') {
    key = WithModifier(TildeKey(p[0]), modifier);
  } else if (fin == '^' && p.size() == 1) {  // rxvt's Ctrl-Home and Ctrl-End
    if (p[0] == 7) key = Extended(keys::kCtrlHome);
    if (p[0] == 8) key = Extended(keys::kCtrlEnd);
  } else if (params.empty()) {
    key = LetterKey(fin);
    if (key == PcKey{}) key = RxvtArrow(fin, false);
  } else if (p[0] <= 1) {
    key = WithModifier(LetterKey(fin), modifier);
  } else if (p.size() == 1) {
    // xterm with modifyCursorKeys 0 sends the modifier as the only parameter: "ESC [ 5 C".
    key = WithModifier(LetterKey(fin), p[0]);
  }
  if (IsExtended(key)) out.push_back(Key(key));
  return used;
}

std::size_t InputDecoder::DecodeText(std::string_view s, bool final,
                                     std::vector<TermInput>& out) const {
  const auto lead = static_cast<unsigned char>(s[0]);
  if (!utf8_) {
    EmitText(cp437::FromUnicode(lead), out);
    return 1;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  if ((lead & 0xe0) == 0xc0) {
    length = 2;
    cp = lead & 0x1f;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3;
    cp = lead & 0x0f;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return 1;  // a stray continuation byte or an invalid lead
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return final ? i : 0;
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xc0) != 0x80) return i;  // cut short: the byte there starts anew
    cp = (cp << 6) | (c & 0x3f);
  }
  EmitText(cp437::FromUnicode(cp), out);
  return length;
}

std::vector<TermInput> DecodeAll(std::string_view bytes, bool utf8) {
  InputDecoder decoder(utf8);
  std::vector<TermInput> out;
  decoder.Feed(bytes, out);
  decoder.Flush(out);
  return out;
}

}  // namespace tiva::console
