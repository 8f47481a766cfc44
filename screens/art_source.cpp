#include "screens/art_source.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "console/cp437.hpp"

namespace tiva::screens {
namespace {

class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  // The next line without its end, or nothing at the end of the text.
  std::optional<std::string_view> Next() {
    if (pos_ >= text_.size()) return std::nullopt;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  // Skips blank and comment lines; returns the next other line.
  std::optional<std::string_view> NextStatement() {
    while (auto line = Next()) {
      if (line->find_first_not_of(" \t") == std::string_view::npos) continue;
      if (line->front() == '#') continue;
      return line;
    }
    return std::nullopt;
  }
  int Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
      ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

int Number(std::string_view word, int line, int base = 10) {
  int value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  if (ec != std::errc() || end != word.data() + word.size()) {
    throw ArtError(line, "not a number: " + std::string(word));
  }
  return value;
}

// Code points of a UTF-8 line; a malformed sequence is an error.
std::vector<char32_t> DecodeUtf8(std::string_view s, int line) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
      throw ArtError(line, "malformed UTF-8");
    }
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) throw ArtError(line, "malformed UTF-8");
      cp = (cp << 6) | (cont & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string Hex(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

std::string WidthError(std::size_t cells, int width) {
  std::ostringstream os;
  os << "row is " << cells << " cells wide, the image " << width;
  return os.str();
}

}  // namespace

CellRect ParseArt(std::string_view text) {
  Lines lines(text);
  std::optional<CellRect> rect;
  std::array<int, 128> keys;
  keys.fill(-1);
  int ground = -1;

  // Directives up to "art".
  for (;;) {
    auto line = lines.NextStatement();
    if (!line) throw ArtError(lines.Number(), "no art section");
    auto words = Words(*line);
    const int at = lines.Number();
    if (words[0] == "area") {
      if (words.size() != 5) throw ArtError(at, "area wants: left top right bottom");
      CellRect r{Number(words[1], at),
                 Number(words[2], at),
                 Number(words[3], at),
                 Number(words[4], at),
                 {}};
      if (r.left < 1 || r.right > kScreenCols || r.top < 1 || r.bottom > kScreenRows ||
          r.left > r.right || r.top > r.bottom) {
        throw ArtError(at, "area outside the screen");
      }
      rect = r;
    } else if (words[0] == "colour") {
      if (words.size() < 3 || words[1].size() != 1 || words[2].size() != 2) {
        throw ArtError(at, "colour wants: key hex-attribute [note]");
      }
      const auto key = static_cast<unsigned char>(words[1][0]);
      if (key <= ' ' || key >= 127)
        throw ArtError(at, "a colour key is one printable ASCII letter");
      if (keys[key] >= 0) throw ArtError(at, "colour key given twice");
      keys[key] = Number(words[2], at, 16);
      if (ground < 0) ground = keys[key];
    } else if (words[0] == "art" && words.size() == 1) {
      break;
    } else {
      throw ArtError(at, "unknown line: " + std::string(*line));
    }
  }
  if (!rect) throw ArtError(lines.Number(), "no area before the art");
  if (ground < 0) throw ArtError(lines.Number(), "no colour before the art");

  const int width = rect->Width();
  rect->cells.assign(static_cast<std::size_t>(width * rect->Height()),
                     Cell{' ', static_cast<std::uint8_t>(ground)});

  for (int row = rect->top; row <= rect->bottom; ++row) {
    auto line = lines.Next();
    if (!line) throw ArtError(lines.Number(), "art ends before the bottom row");
    auto cps = DecodeUtf8(*line, lines.Number());
    if (cps.size() > static_cast<std::size_t>(width)) {
      throw ArtError(lines.Number(), WidthError(cps.size(), width));
    }
    for (std::size_t i = 0; i < cps.size(); ++i) {
      const int ch = cps[i] == U'\t' ? -1 : cp437::FromUnicode(cps[i]);
      if (ch <= 0) throw ArtError(lines.Number(), "no code page 437 character for " + Hex(cps[i]));
      rect->At(rect->left + static_cast<int>(i), row).ch = static_cast<std::uint8_t>(ch);
    }
  }

  auto heading = lines.NextStatement();
  if (!heading || Words(*heading) != std::vector<std::string_view>{"colours"}) {
    throw ArtError(lines.Number(), "the colours section must follow the art");
  }
  for (int row = rect->top; row <= rect->bottom; ++row) {
    auto line = lines.Next();
    if (!line) throw ArtError(lines.Number(), "colours end before the bottom row");
    if (line->size() > static_cast<std::size_t>(width)) {
      throw ArtError(lines.Number(), WidthError(line->size(), width));
    }
    for (std::size_t i = 0; i < line->size(); ++i) {
      const auto key = static_cast<unsigned char>((*line)[i]);
      if (key == ' ') continue;
      if (key >= 128 || keys[key] < 0) {
        throw ArtError(lines.Number(), std::string("unknown colour key '") + (*line)[i] + "'");
      }
      rect->At(rect->left + static_cast<int>(i), row).attr = static_cast<std::uint8_t>(keys[key]);
    }
  }
  if (auto rest = lines.NextStatement()) throw ArtError(lines.Number(), "text after the colours");
  return *rect;
}

}  // namespace tiva::screens
