#pragma once
// The one editor for typed values: a single-line field edited in place on the screen, and the
// loop that one- and two-field dialogs drive it with.

#include <bitset>
#include <functional>
#include <span>
#include <string>

#include "console/console.hpp"

namespace tiva {
struct App;
}

namespace tiva::widgets {

using CharSet = std::bitset<256>;

namespace detail {
inline CharSet MakeSet(std::string_view members) {
  CharSet set;
  for (char ch : members)
    set.set(static_cast<unsigned char>(ch));
  return set;
}
inline constexpr std::string_view kFileNameMembers =
    "#$%-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
}  // namespace detail

// File names for saving and printing.
inline const CharSet kFileNameChars = detail::MakeSet(detail::kFileNameMembers);
// The data directory: file-name characters, the drive colon, "/" as the separator and "." for
// names such as ../drawings.
inline const CharSet kPathChars = kFileNameChars | detail::MakeSet(":/.");
// A line of text: the printable characters except & ' ^ ` | ~.
inline const CharSet kTextChars = [] {
  CharSet set = detail::MakeSet(" !\"#$%_{}");
  for (int ch = '('; ch <= ']'; ++ch)
    set.set(ch);
  for (int ch = 'a'; ch <= 'z'; ++ch)
    set.set(ch);
  return set;
}();
// The form-feed value of Install.
inline const CharSet kDigits1To4 = detail::MakeSet("1234");

// How a field was left.
enum class FieldEnd {
  Next,   // Enter or Tab
  Back,   // Shift-Tab
  Help,   // F1
  Abort,  // Esc
};

// Where a field lies and what it accepts.
struct FieldPlace {
  int column;
  int row;
  int maxLength;
  // A required field cannot be left forward while it is empty.
  bool required = false;
  bool upperCase = false;
  const CharSet* allowed = &kTextChars;
};

// Edits text in place at the field's place until it is left. The caller has drawn the text and
// set the colours. The cursor starts at position (no further right than the end of the text);
// the position where it stood is handed back, so that a field left for help can be resumed.
// When given, widest grows to the most characters the text held meanwhile: the cells from the
// field's column up to there are what the editing wrote on the screen.
FieldEnd EditField(console::Console& con, std::string& text, int& position, const FieldPlace& place,
                   int* widest = nullptr);

struct FormField {
  std::string* text;
  FieldPlace place;
  // Asked before the field is left forward; false keeps the field open.
  std::function<bool()> accept = {};
};

// Runs a form, every field starting with its cursor at startPos. Shift-Tab goes back to the first
// field; F1 shows the help page helpTopic (none when 0) over the form and resumes the field where
// it was. False when Esc abandoned the form.
bool RunForm(App& app, std::span<const FormField> fields, int startPos = 0, int helpTopic = 0);

}  // namespace tiva::widgets
