#include "files/hang_up_save.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "core/app.hpp"
#include "core/document.hpp"
#include "core/status_line.hpp"
#include "files/document_file.hpp"
#include "files/text_file.hpp"

namespace tiva::files {
namespace {

constexpr int kMaxRescueFiles = 1000;

// Brings the blocks in view up to date with the drawing. In a mode the screen is the working
// copy; while something covers it, the save area holds the drawing as it was when it was covered.
void TakeViewIntoDocument(App& app) {
  const auto& source = app.con.ScreenCovered() ? app.con.SaveArea() : app.con.Video();
  const int v = app.st.viewPosition;
  for (int half = 0; half < 2; ++half) {
    auto& block = app.doc.Block(v + half);
    const auto* from = source.data() + half * core::kHalfScreenBytes;
    std::copy(from, from + core::kHalfScreenBytes, block.begin());
  }
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string RescueFileName(int n) {
  std::string stem = "TIVASAVE";
  if (n > 0) {
    const std::string number = std::to_string(n);
    stem = stem.substr(0, stem.size() - number.size()) + number;
  }
  return stem + ".pic";
}

bool IsRescueFileName(const std::string& name) {
  if (name.size() != 12 || !name.starts_with("TIVAS") || !name.ends_with(".pic")) return false;
  const std::string stem = name.substr(0, 8);
  const auto digits = stem.find_first_of("0123456789");
  if (digits == std::string::npos) return stem == "TIVASAVE";
  if (stem.find_first_not_of("0123456789", digits) != std::string::npos || stem[digits] == '0')
    return false;
  return RescueFileName(std::stoi(stem.substr(digits))) == name;
}

void ReportRescueFiles(App& app) {
  const std::string directory = app.config.DataPath();
  std::string first;
  int count = 0;
  app.Fs().List(directory + "TIVAS*.pic", false, [&](const std::string& name) {
    if (!IsRescueFileName(name)) return true;
    if (first.empty() || name < first) first = name;
    ++count;
    return true;
  });
  if (count == 0) return;
  std::string where = directory.empty() ? app.Fs().CurrentDirectory() : directory;
  if (where.size() > 1 && where.back() == '/') where.pop_back();
  for (char& ch : where) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = '?';
  }
  const std::string files = count == 1 ? first
                                       : first + " and " + std::to_string(count - 1) +
                                             (count == 2 ? " other" : " others");
  core::ShowRow25Message(app.con,
                         (count == 1 ? " Rescue file " : " Rescue files ") + files + " in " + where,
                         ". Press any key", console::MakeAttr(15, 4));
}

std::string SaveOnTermination(App& app) {
  if (!app.st.modified) return {};
  TakeViewIntoDocument(app);
  const auto lines = DocumentLines(app);
  if (lines.empty()) return {};
  std::string bytes;
  bytes.reserve(lines.size() * (kMaxLineLength + 2));
  for (const auto& line : lines)
    bytes += line + "\r\n";

  for (int n = 0; n < kMaxRescueFiles; ++n) {
    const std::string path = app.config.DataPath() + RescueFileName(n);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    const bool written = WriteAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (written && closed) return path;
    // A cut-short file would pass for a complete drawing.
    ::unlink(path.c_str());
    return {};
  }
  return {};
}

}  // namespace tiva::files
