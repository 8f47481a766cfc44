#include "widgets/field_editor.hpp"

#include <algorithm>
#include <cctype>

#include "console/cp437.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/help.hpp"
#include "format/drawing_text.hpp"

namespace tiva::widgets {
namespace {

constexpr std::string_view kMustBeEntered = "Field Must be Entered";
constexpr int kMessageWidth = 70;

bool AcceptedExtended(std::uint8_t scan) {
  switch (scan) {
    case keys::kShiftTab:
    case keys::kF1:
    case keys::kHome:
    case keys::kUp:
    case keys::kLeft:
    case keys::kRight:
    case keys::kEnd:
    case keys::kDown:
    case keys::kIns:
    case keys::kDel:
    case keys::kCtrlEnd:
      return true;
    default:
      return false;
  }
}

// The printable characters of pasted UTF-8 text, in code page 437; line ends and characters
// without a code page 437 form are left out.
std::string PastedCharacters(std::string_view utf8) {
  std::string out;
  const auto text = cp437::DecodeUtf8(utf8);
  if (!text) return out;
  for (char32_t cp : *text) {
    const int ch = cp < 0x80 ? static_cast<int>(cp) : cp437::FromUnicode(cp);
    if (ch >= 32) out += static_cast<char>(ch);
  }
  return out;
}

bool AcceptedOrdinary(std::uint8_t code, const CharSet& allowed) {
  return allowed.test(code) || code == keys::kBackspace || code == keys::kTab ||
         code == keys::kEnter || code == keys::kEsc;
}

}  // namespace

FieldEnd EditField(console::Console& con, std::string& text, int& position, const FieldPlace& place,
                   int* widest) {
  const auto [column, row, maxLength, required, upperCase, allowed] = place;
  const CharSet accepted = *allowed;
  const auto length = [&] { return static_cast<int>(text.size()); };
  // clang 14 cannot capture a structured binding in a lambda.
  const bool mustFill = required;
  const auto mustBeEntered = [&] { return text.empty() && mustFill; };
  // A form hands every call the same start position, even after the text got shorter.
  int p = std::clamp(position, 0, length());
  const auto end = [&](FieldEnd how) {
    position = p;
    return how;
  };
  bool messageShown = false;
  std::string pasted;  // characters of a paste still to be typed
  for (;;) {
    if (widest != nullptr) *widest = std::max(*widest, length());
    con.GotoCell(column + p, row);
    std::uint8_t code = 0;
    std::uint8_t scan = 0;
    for (;;) {
      const bool fromPaste = !pasted.empty();
      if (fromPaste) {
        code = static_cast<std::uint8_t>(pasted.front());
        scan = 0;
        pasted.erase(0, 1);
      } else {
        const keys::PcKey key = con.ReadKey();
        code = key.code;
        scan = key.scan;
      }
      if (code == 0 && scan == keys::kPaste) {
        pasted = PastedCharacters(con.TakePaste());
        continue;
      }
      if (code != 0 && upperCase && code >= 'a' && code <= 'z') code -= 'a' - 'A';
      if (code == 0 ? AcceptedExtended(scan) : AcceptedOrdinary(code, accepted)) break;
      // A pasted character the field does not take is left out quietly.
      if (!fromPaste) con.Beep(2);
    }
    const bool done = code == keys::kEnter || code == keys::kTab;
    if (code == keys::kEsc) return end(FieldEnd::Abort);
    if (scan == keys::kF1) return end(FieldEnd::Help);
    if (scan == keys::kShiftTab) return end(FieldEnd::Back);
    if (messageShown) {
      con.GotoCell(1, 25);
      con.WriteText(std::string(kMessageWidth, ' '));
      con.GotoCell(column + p, row);
      messageShown = false;
    }
    if (code >= 32 && code <= 126) {
      if (p < maxLength) {
        if (length() >= maxLength) text.resize(maxLength - 1);
        text.insert(text.begin() + p, static_cast<char>(code));
        con.WriteText(std::string_view(text).substr(p));
        ++p;
      } else {
        con.Beep(4);
        pasted.clear();  // one bell for the rest of a paste that does not fit
      }
    } else if (code == keys::kBackspace) {
      if (p > 0) {
        --p;
        text.erase(p, 1);
        con.GotoCell(column + p, row);
        con.WriteText(std::string_view(text).substr(p));
        con.WriteChar(' ');
      } else {
        con.Beep(2);
      }
    } else if (scan == keys::kLeft) {
      if (p > 0) {
        --p;
      } else {
        con.Beep(2);
      }
    } else if (scan == keys::kRight) {
      if (p < length()) {
        ++p;
      } else {
        con.Beep(2);
      }
    } else if (scan == keys::kHome) {
      p = 0;
    } else if (scan == keys::kEnd) {
      p = length();
    } else if (scan == keys::kDel) {
      if (p < length()) {
        text.erase(p, 1);
        con.WriteText(std::string_view(text).substr(p));
        con.WriteChar(' ');
      }
    } else if (scan == keys::kCtrlEnd) {
      if (p < length()) {
        con.WriteText(std::string(length() - p, ' '));
        text.resize(p);
      }
    } else {  // Enter, Tab, Up, Down, Ins
      if (!done || mustBeEntered()) con.Beep(2);
      if (mustBeEntered()) {
        con.GotoCell(1, 25);
        con.WriteText(kMustBeEntered);
        messageShown = true;
      }
    }
    if (done && !mustBeEntered()) return end(FieldEnd::Next);
  }
}

bool RunForm(App& app, std::span<const FormField> fields, int startPos, int helpTopic) {
  std::size_t number = 0;
  int position = startPos;
  while (number < fields.size()) {
    const FormField& field = fields[number];
    switch (EditField(app.con, *field.text, position, field.place)) {
      case FieldEnd::Abort:
        return false;
      case FieldEnd::Help:
        if (helpTopic != 0) core::ShowHelpOverDialog(app, helpTopic);
        continue;  // the same field, where its cursor was
      case FieldEnd::Back:
        number = 0;
        break;
      case FieldEnd::Next:
        if (!field.accept || field.accept()) ++number;
        break;
    }
    position = startPos;
  }
  return true;
}

}  // namespace tiva::widgets
