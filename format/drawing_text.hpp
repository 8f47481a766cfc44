#pragma once
// A drawing as text for the world outside: UTF-8 and 7-bit ASCII out, UTF-8 in. Pure: lines of
// code page 437 bytes in and out, no files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell.hpp"

namespace tiva::format {

// The rows of the Document.
inline constexpr int kDocumentRows = 240;

// The 7-bit character of a code page 437 character in ASCII text: '+' for corners, tees and
// crosses, '-' and '=' for single and double lines along a row, '|' for both down a column, else
// the display's nearest ASCII.
char ExportAsciiOf(std::uint8_t ch);

// The lines without trailing blanks, and without the blank lines at the end.
std::vector<std::string> TrimmedLines(const std::vector<std::string>& lines);

// The drawing as UTF-8 text: trimmed, LF line ends, prefix before every line (a blank line gets
// the prefix without its trailing blanks).
std::string ExportUtf8(const std::vector<std::string>& lines, std::string_view prefix = {});

// The same drawing in 7-bit ASCII; the dotted-line character reads '.' in a horizontal run and
// ':' in a vertical one.
std::string ExportAscii(const std::vector<std::string>& lines, std::string_view prefix = {});

// What reading a drawing's text changed, one count per kind.
struct TextCounts {
  int replaced = 0;      // characters without a form a line can hold, now '?' ('??' if wide)
  int controls = 0;      // control characters and escape sequences dropped
  int cutLines = 0;      // lines that lost more than blanks past the last column
  int rowsPast = 0;      // lines past the last row, up to the last one that is not blank
  int invalidBytes = 0;  // bytes that are no UTF-8, each now '?'
  friend bool operator==(const TextCounts&, const TextCounts&) = default;
};

struct DrawingText {
  std::vector<std::string> lines;  // code page 437, at most maxCols bytes each, none 10, 13, 26
  bool utf8 = false;               // read as UTF-8 (else byte by byte as code page 437)
  TextCounts counts;
};

enum class TextSource {
  kFile,  // a PIC or CUT file, or UTF-8 text made elsewhere
  kUtf8,  // text that is UTF-8 whatever it holds: a paste, an import
};

// A drawing's text as lines of code page 437. A line ends at CR LF, CR or LF; only its first
// maxCols columns and the first maxLines lines are kept.
// A file ends at byte 26 and is code page 437 when it has the shape the editor writes (lines of
// one length, at most 80 bytes, each ended by CR LF, the last one perhaps not) and no byte-order
// mark; otherwise it is UTF-8 when it is valid UTF-8 holding more than ASCII, else code page 437
// all the same.
// As UTF-8: a character without a code page 437 form a line can hold becomes '?', as many as the
// columns it takes in a terminal (none for a combining mark); the arrow U+2192 becomes the
// arrowhead 16; a tab moves to the next multiple of 8; escape sequences and other controls are
// dropped; a byte-order mark at the start is skipped; in kUtf8 text a byte that is no UTF-8
// becomes '?'.
DrawingText ReadDrawingText(std::string_view bytes, TextSource source, int maxCols = kScreenCols,
                            int maxLines = kDocumentRows);

// The counts that are not 0, for the user: "3 characters became '?', 1 line cut"; empty when
// nothing happened. rowLimit is the maxLines the text was read with.
std::string CountsSummary(const TextCounts& counts, int rowLimit = kDocumentRows);

// The columns a character takes in a UTF-8 terminal, as wcwidth gives it there whatever the
// process locale: 0 for a combining mark, 2 for a wide character, -1 for one that is not printable.
int TerminalWidth(char32_t cp);

// The same from a table of the wide and combining ranges, for a system without a UTF-8 locale.
int TableWidth(char32_t cp);

}  // namespace tiva::format
