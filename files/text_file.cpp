#include "files/text_file.hpp"

#include <array>

#include "core/app.hpp"
#include "files/dos_error.hpp"

namespace tiva::files {
namespace {

constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kLf = 10;
constexpr std::uint8_t kEndOfFile = 26;

bool Fail(App& app, int code) {
  app.ioResult = code;
  ShowDosError(app, ErrorVariant::Saving);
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
    if (line_.size() < kMaxLineLength) line_.push_back(static_cast<char>(byte));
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
    lines_.push_back(std::move(line_));
    line_.clear();
    open_ = false;
  }

  int maxLines_;
  std::vector<std::string>& lines_;
  std::string line_;
  bool open_ = false;
  bool skipLf_ = false;
};

}  // namespace

bool WriteTextFile(App& app, const std::string& path, const std::vector<std::string>& lines) {
  // The lines go to a new file beside the old one, which is replaced only once they are all
  // written: a full disk or a failed write never costs the file saved before.
  auto& fs = app.Fs();
  const std::string temp = path + ".tiva-new";
  int handle = -1;
  if (int code = fs.Create(temp, handle); code != 0) return Fail(app, code);
  auto abandon = [&](int code) {
    fs.Remove(temp);
    return Fail(app, code);
  };
  std::string bytes;
  for (const auto& line : lines) {
    bytes.assign(line);
    bytes += "\r\n";
    if (int code =
            fs.Write(handle, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        code != 0) {
      fs.Close(handle);
      return abandon(code);
    }
  }
  // Some file systems report a failed write only when the file is closed.
  if (int code = fs.Close(handle); code != 0) return abandon(code);
  if (int code = fs.Replace(temp, path); code != 0) return abandon(code);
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
  return code;
}

bool ReadTextFileOrReport(App& app, const std::string& path, int maxLines,
                          std::vector<std::string>& lines) {
  if (int code = ReadTextFile(app, path, maxLines, lines); code != 0) return Fail(app, code);
  return true;
}

}  // namespace tiva::files
