#pragma once
// The one editor for typed values: a single-line field edited in place on the screen, and the
// loop that one- and two-field dialogs drive it with.

#include <bitset>
#include <span>
#include <string>

#include "console/console.hpp"
#include "core/field_form.hpp"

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

inline constexpr char kRequired = 'Y';
inline constexpr char kOptional = 'N';

// Edits text in place at (column, row) until Enter or Tab (forward), Shift-Tab (back), F1 (help)
// or Esc. The caller has drawn the text and set the colours. A required ('Y') field cannot be
// left forward while empty.
void EditField(console::Console& con, std::string& text, int& position, bool& escaped, bool& help,
               bool& back, int column, int row, int maxLength, char required, bool upperCase,
               const CharSet& allowed);

// Where a field of a form lies and what it accepts.
struct FieldPlace {
  int column;
  int row;
  int maxLength;
  char required = kOptional;
  bool upperCase = false;
  const CharSet* allowed = &kTextChars;
};

// Resets the form before its first field; every field starts with its cursor at startPos.
void StartForm(core::FieldForm& form, int fieldCount, int startPos = 0);
// Edits the current field with the form's position and flags.
void EditFormField(console::Console& con, core::FieldForm& form, std::string& text,
                   const FieldPlace& place);
// After a field: Shift-Tab goes back to field 1, anything else on to the next field.
void StepForm(core::FieldForm& form);
bool FormRunning(const core::FieldForm& form);

struct FormField {
  std::string* text;
  FieldPlace place;
};
// Runs a whole form (one field per entry of fields, each starting with its cursor at startPos);
// returns false when Esc abandoned it.
bool RunForm(console::Console& con, core::FieldForm& form, std::span<const FormField> fields,
             int startPos = 0);

}  // namespace tiva::widgets
