#include "console/drawing_text.hpp"

#include "console/cp437.hpp"
#include "console/display_style.hpp"
#include "console/line_arms.hpp"

namespace tiva::console {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kByteOrderMark = 0xFEFF;

// Decodes one character at bytes[i]; returns its length, 0 when the bytes there are not UTF-8.
std::size_t DecodeOne(std::string_view bytes, std::size_t i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(bytes[i]);
  std::size_t len = 0;
  char32_t min = 0;
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2, cp = b & 0x1Fu, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3, cp = b & 0x0Fu, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, cp = b & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > bytes.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(bytes[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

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

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const std::size_t len = DecodeOne(bytes, i, cp);
    if (len == 0) return std::nullopt;
    out += cp;
    i += len;
  }
  return out;
}

std::optional<std::vector<std::string>> Utf8DrawingLines(const std::vector<std::string>& lines) {
  bool beyondAscii = false;
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const auto& line : lines) {
    auto text = DecodeUtf8(line);
    if (!text) return std::nullopt;
    std::string bytes;
    bytes.reserve(text->size());
    for (char32_t cp : *text) {
      if (cp < 0x80) {
        bytes += static_cast<char>(cp);
        continue;
      }
      beyondAscii = true;
      const int ch = cp437::FromUnicode(cp);
      if (ch < 0) return std::nullopt;
      bytes += static_cast<char>(ch);
    }
    out.push_back(std::move(bytes));
  }
  if (!beyondAscii) return std::nullopt;
  return out;
}

char ExportAsciiOf(std::uint8_t ch) {
  const LineArms a = ArmsOf(ch);
  if (!a.Any()) return AsciiOf(ch);
  if (!a.left && !a.right) return '|';
  if (!a.up && !a.down) return '-';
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

ImportedText ImportUtf8(std::string_view text, int maxCols, int maxLines) {
  ImportedText result;
  const auto cols = static_cast<std::size_t>(maxCols);
  std::string line;
  std::size_t width = 0;  // characters in the line, also those past maxCols
  bool open = false;
  auto endLine = [&] {
    if (width > cols) ++result.cutLines;
    if (static_cast<int>(result.lines.size()) < maxLines) {
      result.lines.push_back(line);
    } else {
      ++result.droppedLines;
    }
    line.clear();
    width = 0;
    open = false;
  };
  auto put = [&](char c) {
    if (width++ < cols) line += c;
  };
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    std::size_t len = DecodeOne(text, i, cp);
    if (len == 0) {
      cp = kReplacement;
      len = 1;
    }
    i += len;
    if (cp == kByteOrderMark && i == len) continue;
    open = true;
    if (cp == '\n' || cp == '\r') {
      if (cp == '\r' && i < text.size() && text[i] == '\n') ++i;
      endLine();
    } else if (cp == '\t') {
      do
        put(' ');
      while (width % 8 != 0);
    } else {
      const int ch = cp < 0x80 ? static_cast<int>(cp) : cp437::FromUnicode(cp);
      if (ch < 0 || ch == 10 || ch == 13 || ch == 26) {
        ++result.unmapped;
        put('?');
      } else {
        put(static_cast<char>(ch));
      }
    }
  }
  if (open) endLine();
  return result;
}

}  // namespace tiva::console
