#include "files/text_file.hpp"

#include <algorithm>
#include <array>

#include "console/drawing_text.hpp"
#include "core/app.hpp"
#include "files/dos_error.hpp"

namespace tiva::files {
namespace {

constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kLf = 10;
constexpr std::uint8_t kEndOfFile = 26;
// Enough bytes of a line for 80 characters of UTF-8.
constexpr std::size_t kMaxLineBytes = 4 * kMaxLineLength;

// A byte that ends a line or the file where a PIC or CUT file is read.
bool EndsLine(char ch) {
  const auto byte = static_cast<std::uint8_t>(ch);
  return byte == kLf || byte == kCr || byte == kEndOfFile;
}

bool Fail(App& app, int code, FileAction action = FileAction::Writing) {
  app.ioResult = code;
  ShowDosError(app, ErrorVariant::Saving, action);
  return false;
}

// The reading rules as a byte-at-a-time machine, so a file is read in blocks of any size.
class LineParser {
 public:
  LineParser(int maxLines, std::vector<std::string>& lines) : maxLines_(maxLines), lines_(lines) {}

  // Returns false once the file has ended or enough lines are read.
  bool Feed(std::uint8_t byte) {
    if (skipLf_) {
      skipLf_ = false;
      if (byte == kLf) return true;
    }
    if (byte == kEndOfFile) {
      Finish();
      return false;
    }
    if (byte == kCr || byte == kLf) {
      skipLf_ = byte == kCr;
      EndLine();
      return Wanted();
    }
    if (line_.size() < kMaxLineBytes) {
      line_.push_back(static_cast<char>(byte));
    } else {
      cut_ = true;
    }
    open_ = true;
    return true;
  }
  // The physical end: a last line without its line end still counts.
  void Finish() {
    if (open_ && Wanted()) EndLine();
  }
  bool Wanted() const { return static_cast<int>(lines_.size()) < maxLines_; }

 private:
  void EndLine() {
    if (cut_) DropCutCharacter();
    lines_.push_back(std::move(line_));
    line_.clear();
    open_ = false;
    cut_ = false;
  }
  // A line cut in the middle of a UTF-8 sequence must not read as broken UTF-8.
  void DropCutCharacter() {
    std::size_t start = line_.size();
    while (start > 0 && line_.size() - start < 4 &&
           (static_cast<std::uint8_t>(line_[start - 1]) & 0xC0) == 0x80)
      --start;
    if (start == 0) return;
    const auto lead = static_cast<std::uint8_t>(line_[start - 1]);
    const std::size_t want = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (line_.size() - (start - 1) < want) line_.resize(start - 1);
  }

  int maxLines_;
  std::vector<std::string>& lines_;
  std::string line_;
  bool open_ = false;
  bool cut_ = false;
  bool skipLf_ = false;
};

// Lines made elsewhere in UTF-8 become their code page 437 characters; then only the first 80
// characters of a line count.
void SettleLines(std::vector<std::string>& lines) {
  if (auto converted = console::Utf8DrawingLines(lines)) lines = std::move(*converted);
  for (auto& line : lines) {
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
  }
}

}  // namespace

std::vector<std::string> TextLines(std::string_view bytes, int maxLines) {
  std::vector<std::string> lines;
  LineParser parser(maxLines, lines);
  bool more = parser.Wanted();
  for (std::size_t i = 0; i < bytes.size() && more; ++i)
    more = parser.Feed(static_cast<std::uint8_t>(bytes[i]));
  if (more) parser.Finish();
  SettleLines(lines);
  return lines;
}

std::vector<std::string> StorableLines(std::vector<std::string> lines) {
  for (auto& line : lines)
    std::replace_if(line.begin(), line.end(), EndsLine, '?');
  return lines;
}

bool WriteTextFile(App& app, const std::string& path, const std::vector<std::string>& lines,
                   std::string_view lineEnd) {
  // The file changes only once every line is written (the file system puts the content in
  // place whole): a full disk or a failed write never costs the file saved before.
  auto& fs = app.Fs();
  int handle = -1;
  if (int code = fs.Create(path, handle); code != 0) return Fail(app, code);
  std::string bytes;
  for (const auto& line : lines) {
    bytes.assign(line);
    bytes += lineEnd;
    if (int code =
            fs.Write(handle, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        code != 0) {
      fs.Discard(handle);
      return Fail(app, code);
    }
  }
  if (int code = fs.Close(handle); code != 0) return Fail(app, code);
  return true;
}

int ReadTextFile(App& app, const std::string& path, int maxLines, std::vector<std::string>& lines) {
  auto& fs = app.Fs();
  lines.clear();
  int handle = -1;
  if (int code = fs.Open(path, handle); code != 0) return code;
  LineParser parser(maxLines, lines);
  std::array<std::uint8_t, 4096> buffer;
  int code = 0;
  bool more = parser.Wanted();
  while (more) {
    std::size_t got = 0;
    code = fs.Read(handle, buffer, got);
    if (code != 0) break;
    if (got == 0) {
      parser.Finish();
      break;
    }
    for (std::size_t i = 0; i < got && more; ++i)
      more = parser.Feed(buffer[i]);
  }
  fs.Close(handle);
  SettleLines(lines);
  return code;
}

bool ReadTextFileOrReport(App& app, const std::string& path, int maxLines,
                          std::vector<std::string>& lines) {
  if (int code = ReadTextFile(app, path, maxLines, lines); code != 0) {
    return Fail(app, code, FileAction::Reading);
  }
  return true;
}

}  // namespace tiva::files
