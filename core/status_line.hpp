#pragma once
// Row 25: the one layout every status line follows, and the lines of the two menus.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"

namespace tiva::core {

inline constexpr int kTemplateColour = 12;
inline constexpr int kLabelColour = 14;
inline constexpr int kKeyNameColour = 11;

// The template of the modes' status lines: "Sc" and blanks up to column 71; the keys go over it.
inline constexpr std::string_view kModeTemplate =
    "Sc                                                                     ";
static_assert(kModeTemplate.size() == 71);
struct StatusText {
  int col;
  std::string text;  // code page 437
  int colour = kKeyNameColour;
  // A text on a background of its own; the background goes back to black after it.
  int background = -1;
};

struct StatusLine {
  // Written first at column 1 in light red: "Sc", the key prefixes, and spaces over the rest.
  std::string_view templ;
  std::vector<StatusText> texts;
  // Text mode writes its 71-character title line in light green first, then "Sc" over it.
  std::string titleLine = {};
};

// Draws a status line with the position label; leaves the foreground at light cyan.
void DrawStatusLine(console::Console& con, const StatusLine& line, std::string_view label);

// Rewrites only the position label of the status line on screen, after the view moved.
void DrawPositionLabel(console::Console& con, std::string_view label);

// A message for row 25: words, a path (code page 437 characters), and words after it.
struct Row25Message {
  std::string before;
  std::string path = {};
  std::string after = {};
};

// The message and the prompt that ends it, as the 80 characters to show. Where the row is short,
// the path alone gives way: it keeps its end, from a "/" where one fits (".../drawings/x.pic"),
// as the end names the file. Words are never cut, unless they alone do not fit the row.
std::string FitRow25(const Row25Message& message, std::string_view prompt);

// Shows FitRow25 in the colours given until a key is pressed (an extended key is read whole), then
// puts back what row 25 showed.
void ShowRow25Message(console::Console& con, const Row25Message& message, std::string_view prompt,
                      std::uint8_t attr);

void DrawMainStatusLine(console::Console& con, std::string_view label);
void DrawMoreStatusLine(console::Console& con, std::string_view label);

}  // namespace tiva::core
