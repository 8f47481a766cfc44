#include "format/drawing_text.hpp"

#include <locale.h>
#include <wchar.h>

#include <algorithm>
#include <iterator>

#include "console/cp437.hpp"
#include "console/display_style.hpp"
#include "core/geometry.hpp"

namespace tiva::format {
namespace {

using core::ArmsOf;
using core::kDotChar;
using core::LineArms;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Past Unicode: stands for a byte that is no UTF-8.
constexpr char32_t kInvalidByte = 0x110000;
constexpr char32_t kEscape = 0x1B;
// Byte 26 ends a file; drawings mean the arrowhead by the arrow.
constexpr int kArrow = 26;
constexpr int kArrowhead = 16;

bool Blank(char c) {
  return c == ' ' || c == '\0';
}

void AppendLine(std::string& out, std::string_view prefix, std::string_view line) {
  if (line.empty()) {
    while (!prefix.empty() && prefix.back() == ' ')
      prefix.remove_suffix(1);
  }
  out += prefix;
  out += line;
  out += '\n';
}

std::uint8_t At(const std::vector<std::string>& lines, std::size_t row, std::size_t col) {
  if (row >= lines.size() || col >= lines[row].size()) return ' ';
  return static_cast<std::uint8_t>(lines[row][col]);
}

// A dotted cell reads as vertical when it joins something above or below and nothing beside.
bool DotRunsVertically(const std::vector<std::string>& lines, std::size_t row, std::size_t col) {
  auto joins = [](std::uint8_t ch, bool vertical, bool towardLow) {
    if (ch == kDotChar) return true;
    const LineArms a = ArmsOf(ch);
    return vertical ? (towardLow ? a.down : a.up) != 0 : (towardLow ? a.right : a.left) != 0;
  };
  const bool beside = (col > 0 && joins(At(lines, row, col - 1), false, true)) ||
                      joins(At(lines, row, col + 1), false, false);
  const bool aboveBelow = (row > 0 && joins(At(lines, row - 1, col), true, true)) ||
                          joins(At(lines, row + 1, col), true, false);
  return aboveBelow && !beside;
}

bool ValidUtf8(std::string_view bytes) {
  char32_t cp = 0;
  for (std::size_t i = 0, len = 0; i < bytes.size(); i += len) {
    len = cp437::DecodeUtf8One(bytes, i, cp);
    if (len == 0) return false;
  }
  return true;
}

bool BeyondAscii(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Every byte that is no UTF-8 becomes kInvalidByte.
std::u32string DecodeLeniently(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    std::size_t len = cp437::DecodeUtf8One(bytes, i, cp);
    if (len == 0) {
      cp = kInvalidByte;
      len = 1;
    }
    out += cp;
    i += len;
  }
  return out;
}

struct RawLine {
  std::string_view bytes;  // without its line end
  bool crLf;               // ended by CR LF
};

// A line ends at CR LF, a CR or a LF; a last line without one still counts.
std::vector<RawLine> SplitLines(std::string_view text) {
  std::vector<RawLine> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    const bool crLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    lines.push_back({text.substr(start, i - start), crLf});
    if (crLf) ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back({text.substr(start), false});
  return lines;
}

// The shape of the files the editor writes: lines of one length, at most a screen wide, each
// ended by CR LF, the last one perhaps not. Such a file is code page 437 even when its bytes
// happen to be valid UTF-8 (C3 B4 is "\u251C\u2524").
bool EditorShape(const std::vector<RawLine>& lines) {
  if (lines.empty() || !lines.front().crLf) return false;
  const std::size_t width = lines.front().bytes.size();
  if (width > static_cast<std::size_t>(kScreenCols)) return false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].bytes.size() != width) return false;
    if (!lines[i].crLf && i + 1 != lines.size()) return false;
  }
  return true;
}

bool Within(char32_t cp, char32_t low, char32_t high) {
  return cp >= low && cp <= high;
}

// Where the escape sequence that starts with the ESC at text[i] ends: a CSI runs through its
// final byte, a string (OSC, DCS, SOS, PM, APC) to BEL or ST, any other through its
// intermediates and final byte. A sequence cut short ends where it stops making sense.
std::size_t EscapeEnd(std::u32string_view text, std::size_t i) {
  std::size_t j = i + 1;
  if (j == text.size()) return j;
  const char32_t kind = text[j];
  if (kind == '[') {
    ++j;
    while (j < text.size() && Within(text[j], 0x20, 0x3F))
      ++j;
    return j < text.size() && Within(text[j], 0x40, 0x7E) ? j + 1 : j;
  }
  if (kind == ']' || kind == 'P' || kind == 'X' || kind == '^' || kind == '_') {
    for (++j; j < text.size(); ++j) {
      if (text[j] == 0x07 || text[j] == 0x9C) return j + 1;
      if (text[j] == kEscape) return j + 1 < text.size() && text[j + 1] == '\\' ? j + 2 : j;
    }
    return j;
  }
  while (j < text.size() && Within(text[j], 0x20, 0x2F))
    ++j;
  return j < text.size() && Within(text[j], 0x30, 0x7E) ? j + 1 : j;
}

// The code page 437 cells of a line, at most maxCols of them; cut tells whether more than blanks
// went past maxCols.
class LineBuilder {
 public:
  explicit LineBuilder(std::size_t maxCols) : maxCols_(maxCols) {}
  void Put(char ch, std::size_t count = 1) {
    for (; count > 0; --count, ++col_) {
      if (col_ < maxCols_) {
        line_ += ch;
      } else if (!Blank(ch)) {
        cut_ = true;
      }
    }
  }
  void Tab() { Put(' ', 8 - col_ % 8); }
  bool Cut() const { return cut_; }
  std::string Take() { return std::move(line_); }

 private:
  std::size_t maxCols_;
  std::size_t col_ = 0;  // columns so far, also those past maxCols
  std::string line_;
  bool cut_ = false;
};

void Utf8Line(std::u32string_view text, LineBuilder& out, TextCounts& counts) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = text[i];
    if (cp == kEscape) {
      i = EscapeEnd(text, i);
      ++counts.controls;
      continue;
    }
    ++i;
    if (cp == kInvalidByte) {
      ++counts.invalidBytes;
      out.Put('?');
    } else if (cp == '\t') {
      out.Tab();
    } else if (cp < 0x20 || Within(cp, 0x7F, 0x9F)) {
      ++counts.controls;
    } else if (cp < 0x80) {
      out.Put(static_cast<char>(cp));
    } else if (int ch = cp437::FromUnicode(cp); ch > 0 && ch != '\n' && ch != '\r') {
      out.Put(static_cast<char>(ch == kArrow ? kArrowhead : ch));
    } else if (const int width = TerminalWidth(cp); width != 0) {
      // As many as it takes columns in a terminal, so that what stands right of it stays there.
      ++counts.replaced;
      out.Put('?', width < 0 ? 1 : static_cast<std::size_t>(width));
    }
  }
}

void Cp437Line(std::string_view bytes, LineBuilder& out) {
  for (char ch : bytes)
    out.Put(ch);
}

}  // namespace

char ExportAsciiOf(std::uint8_t ch) {
  const LineArms a = ArmsOf(ch);
  if (!a.Any()) return console::AsciiOf(ch);
  if (!a.left && !a.right) return '|';
  if (!a.up && !a.down) return a.left == core::kDoubleArm ? '=' : '-';
  return '+';
}

std::vector<std::string> TrimmedLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const auto& line : lines) {
    std::size_t end = line.size();
    while (end > 0 && Blank(line[end - 1]))
      --end;
    out.emplace_back(line, 0, end);
  }
  while (!out.empty() && out.back().empty())
    out.pop_back();
  return out;
}

std::string ExportUtf8(const std::vector<std::string>& lines, std::string_view prefix) {
  std::string out;
  for (const auto& line : TrimmedLines(lines))
    AppendLine(out, prefix, cp437::ToUtf8(line));
  return out;
}

std::string ExportAscii(const std::vector<std::string>& lines, std::string_view prefix) {
  const auto trimmed = TrimmedLines(lines);
  std::string out;
  for (std::size_t row = 0; row < trimmed.size(); ++row) {
    std::string text;
    for (std::size_t col = 0; col < trimmed[row].size(); ++col) {
      const auto ch = static_cast<std::uint8_t>(trimmed[row][col]);
      text +=
          ch == kDotChar ? (DotRunsVertically(trimmed, row, col) ? ':' : '.') : ExportAsciiOf(ch);
    }
    AppendLine(out, prefix, text);
  }
  return out;
}

DrawingText ReadDrawingText(std::string_view bytes, TextSource source, int maxCols, int maxLines) {
  DrawingText result;
  if (source == TextSource::kFile) bytes = bytes.substr(0, bytes.find('\x1A'));
  auto raw = SplitLines(bytes);
  // A byte-order mark says UTF-8 even on a file of the editor's shape.
  result.utf8 =
      source == TextSource::kUtf8 || ((bytes.starts_with(kByteOrderMark) || !EditorShape(raw)) &&
                                      BeyondAscii(bytes) && ValidUtf8(bytes));
  if (result.utf8 && !raw.empty() && raw.front().bytes.starts_with(kByteOrderMark)) {
    raw.front().bytes.remove_prefix(kByteOrderMark.size());
  }
  const auto kept = static_cast<std::size_t>(std::max(maxLines, 0));
  TextCounts leftOut;  // what happens in the lines left out is not told
  for (std::size_t n = 0; n < raw.size(); ++n) {
    LineBuilder line(static_cast<std::size_t>(std::max(maxCols, 0)));
    TextCounts& counts = n < kept ? result.counts : leftOut;
    if (result.utf8) {
      Utf8Line(DecodeLeniently(raw[n].bytes), line, counts);
    } else {
      Cp437Line(raw[n].bytes, line);
    }
    if (n < kept) {
      if (line.Cut()) ++counts.cutLines;
      result.lines.push_back(line.Take());
    } else if (const std::string rest = line.Take();
               line.Cut() || !std::all_of(rest.begin(), rest.end(), Blank)) {
      result.counts.rowsPast = static_cast<int>(n + 1 - kept);
    }
  }
  return result;
}

std::string CountsSummary(const TextCounts& counts, int rowLimit) {
  std::string out;
  auto add = [&](int n, std::string_view one, std::string_view many, const std::string& what) {
    if (n == 0) return;
    if (!out.empty()) out += ", ";
    out += std::to_string(n);
    out += n == 1 ? one : many;
    out += what;
  };
  add(counts.replaced, " character", " characters", " became '?'");
  add(counts.controls, " control", " controls", " dropped");
  add(counts.cutLines, " line", " lines", " cut");
  add(counts.rowsPast, " row", " rows", " past " + std::to_string(rowLimit) + " left out");
  add(counts.invalidBytes, " invalid byte", " invalid bytes", " became '?'");
  return out;
}

int TerminalWidth(char32_t cp) {
  // Widths come from the C library's tables of a UTF-8 locale of its own, whatever locale the
  // program runs in; C.UTF-8 comes with every current C library.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (utf8 == locale_t{}) return TableWidth(cp);
  const locale_t before = uselocale(utf8);
  const int width = wcwidth(static_cast<wchar_t>(cp));
  uselocale(before);
  return width;
}

int TableWidth(char32_t cp) {
  struct Range {
    char32_t low, high;
  };
  static constexpr Range kCombining[] = {
      {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A},   {0x064B, 0x065F},
      {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x2060, 0x2064},   {0x20D0, 0x20FF},
      {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
  };
  static constexpr Range kWide[] = {
      {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
      {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
      {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
      {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF},
      {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
  };
  auto in = [cp](const auto& ranges) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [cp](const Range& r) { return Within(cp, r.low, r.high); });
  };
  if (in(kCombining)) return 0;
  return in(kWide) ? 2 : 1;
}

}  // namespace tiva::format
