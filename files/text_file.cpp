#include "files/text_file.hpp"

#include <algorithm>
#include <array>

#include "core/app.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"
#include "files/dos_error.hpp"
#include "files/shown_name.hpp"
#include "format/drawing_text.hpp"

namespace tiva::files {
namespace {

// A drawing is a few kilobytes; a huge file is read no further than this.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
constexpr char kEndOfFile = 26;
constexpr std::uint8_t kReportColours = 15 + 16 * 4;  // white on red, as the rescue notice
constexpr std::string_view kPrompt = ". Press any key";

bool Fail(App& app, int code, FileAction action = FileAction::Writing) {
  ShowDosError(app, code, ErrorVariant::Saving, action);
  return false;
}

}  // namespace

std::vector<std::string> TextLines(std::string_view bytes, int maxLines) {
  return format::ReadDrawingText(bytes, format::TextSource::kFile, kMaxLineLength, maxLines).lines;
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
  core::PostNotice(app, {" Saved ", NameCharacters(path)});
  return true;
}

int ReadTextFile(App& app, const std::string& path, int maxLines, format::DrawingText& text) {
  auto& fs = app.Fs();
  text = {};
  int handle = -1;
  if (int code = fs.Open(path, handle); code != 0) return code;
  std::string bytes;
  std::array<std::uint8_t, 4096> buffer;
  int code = 0;
  bool ended = false;
  while (!ended && bytes.size() < kMaxFileBytes) {
    std::size_t got = 0;
    code = fs.Read(handle, buffer, got);
    if (code != 0 || got == 0) break;
    const std::string_view block(reinterpret_cast<const char*>(buffer.data()), got);
    // Byte 26 ends the file: what follows it is never needed.
    ended = block.find(kEndOfFile) != std::string_view::npos;
    bytes += block;
  }
  fs.Close(handle);
  if (code == 0) {
    text = format::ReadDrawingText(bytes, format::TextSource::kFile, kMaxLineLength, maxLines);
  }
  return code;
}

int ReadTextFile(App& app, const std::string& path, int maxLines, std::vector<std::string>& lines) {
  format::DrawingText text;
  const int code = ReadTextFile(app, path, maxLines, text);
  lines = std::move(text.lines);
  return code;
}

bool ReadTextFileOrReport(App& app, const std::string& path, int maxLines,
                          format::DrawingText& text) {
  if (int code = ReadTextFile(app, path, maxLines, text); code != 0) {
    return Fail(app, code, FileAction::Reading);
  }
  return true;
}

void ReportReading(App& app, const format::DrawingText& text) {
  const std::string summary = format::CountsSummary(text.counts);
  if (summary.empty()) return;
  const std::string message = (text.utf8 ? " Loaded as UTF-8: " : " Loaded: ") + summary;
  // The counts matter more than the prompt.
  const std::string_view prompt = message.size() + kPrompt.size() <= kScreenCols ? kPrompt : "";
  core::ShowRow25Message(app.con, {message}, prompt, kReportColours);
}

}  // namespace tiva::files
