#pragma once
// A drawing as text for the world outside: UTF-8 and 7-bit ASCII out, UTF-8 in. Pure: lines of
// code page 437 bytes in and out, no files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiva::console {

// Strict UTF-8: nothing for overlong forms, surrogates, values past U+10FFFF or a cut sequence.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes);

// The lines as code page 437 when they are UTF-8 made elsewhere: valid, with at least one
// character outside ASCII, and every character with a code page 437 form. Nothing otherwise, and
// the bytes are taken as code page 437 as they are (C4 BF, "─┐", stays so although it is valid
// UTF-8 for a character that code page 437 lacks).
std::optional<std::vector<std::string>> Utf8DrawingLines(const std::vector<std::string>& lines);

// The 7-bit character of a code page 437 character in ASCII text: '+' for corners, tees and
// crosses, '-' and '|' for single and double lines, else the display's nearest ASCII.
char ExportAsciiOf(std::uint8_t ch);

// The lines without trailing blanks, and without the blank lines at the end.
std::vector<std::string> TrimmedLines(const std::vector<std::string>& lines);

// The drawing as UTF-8 text: trimmed, LF line ends, prefix before every line (a blank line gets
// the prefix without its trailing blanks).
std::string ExportUtf8(const std::vector<std::string>& lines, std::string_view prefix = {});

// The same drawing in 7-bit ASCII; the dotted-line character reads '.' in a horizontal run and
// ':' in a vertical one.
std::string ExportAscii(const std::vector<std::string>& lines, std::string_view prefix = {});

struct ImportedText {
  std::vector<std::string> lines;  // code page 437, at most maxCols bytes each
  int unmapped = 0;                // characters that became '?'
  int cutLines = 0;                // lines longer than maxCols
  int droppedLines = 0;            // lines past maxLines
};

// A UTF-8 (or ASCII) text drawing in: LF or CR LF line ends, tabs to the next multiple of 8, a
// byte-order mark skipped. A character without a code page 437 form that a file line can hold
// (CR, LF and 26 end lines or files) becomes '?', as does a byte that is not UTF-8.
ImportedText ImportUtf8(std::string_view text, int maxCols, int maxLines);

}  // namespace tiva::console
