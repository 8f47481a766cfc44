#include "files/hang_up_save.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/app.hpp"
#include "core/document.hpp"
#include "core/status_line.hpp"
#include "core/user_settings.hpp"
#include "files/document_file.hpp"
#include "files/shown_name.hpp"
#include "files/text_file.hpp"
#include "format/pic.hpp"

namespace tiva::files {
namespace {

constexpr int kMaxRescueFiles = 1000;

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

// Creates the directories of a path that do not exist yet, for the user alone.
void MakeDirectories(const std::string& path) {
  for (auto slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
}

// The drawing under the first free rescue name in the directory (never replacing a file); its
// path, or empty when the directory takes no new file.
std::string WriteRescueFile(const std::string& directory, const std::string& bytes, mode_t mode) {
  for (int n = 0; n < kMaxRescueFiles; ++n) {
    const std::string path = directory + RescueFileName(n);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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
  const auto places = RescuePlaces(app.config.DataPath());
  std::vector<std::pair<dev_t, ino_t>> seen;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::string& directory = places[i];
    struct stat info {};
    // One directory can be several places (the data directory may be the home directory).
    if (::stat(directory.empty() ? "." : directory.c_str(), &info) != 0) continue;
    if (std::find(seen.begin(), seen.end(), std::pair(info.st_dev, info.st_ino)) != seen.end())
      continue;
    seen.emplace_back(info.st_dev, info.st_ino);
    // The data directory is shared as the user set it up; in the other places, the temporary
    // directory above all, only the user's own files are the user's rescue files.
    const bool own = i > 0;
    std::string first;
    int count = 0;
    app.Fs().List(directory + "TIVAS*.pic", false, [&](const std::string& name) {
      struct stat file {};
      if (!IsRescueFileName(name) ||
          (own && (::lstat((directory + name).c_str(), &file) != 0 || file.st_uid != ::geteuid())))
        return true;
      if (first.empty() || name < first) first = name;
      ++count;
      return true;
    });
    if (count == 0) continue;
    std::string where = directory.empty() ? app.Fs().CurrentDirectory() : directory;
    if (where.size() > 1 && where.back() == '/') where.pop_back();
    const std::string files = count == 1 ? first
                                         : first + " and " + std::to_string(count - 1) +
                                               (count == 2 ? " other" : " others");
    core::ShowRow25Message(app.con,
                           {(count == 1 ? " Rescue file " : " Rescue files ") + files + " in ",
                            NameCharacters(core::ShownPath(where))},
                           ". Press any key", console::MakeAttr(15, 4));
  }
}

std::vector<std::string> RescuePlaces(const std::string& dataPath) {
  std::vector<std::string> places{dataPath};
  const auto absolute = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) + "/" : std::string();
  };
  const std::string state = absolute("XDG_STATE_HOME");
  const std::string home = absolute("HOME");
  if (!state.empty()) {
    places.push_back(state + "tiva/");
  } else if (!home.empty()) {
    places.push_back(home + ".local/state/tiva/");
  }
  if (!home.empty()) places.push_back(home);
  const std::string temp = absolute("TMPDIR");
  places.push_back(temp.empty() ? "/tmp/" : temp);
  return places;
}

bool HasUnsavedDrawing(const App& app) {
  return app.doc.Modified() && !DocumentLines(app).empty();
}

std::string SaveOnTermination(const App& app) {
  if (!HasUnsavedDrawing(app)) return {};
  const std::string bytes = format::FileBytes(format::StorableLines(DocumentLines(app)));

  const auto places = RescuePlaces(app.config.DataPath());
  for (std::size_t i = 0; i < places.size(); ++i) {
    // The data directory is shared as the user set it up; the other places are the user's own.
    const bool own = i > 0;
    if (own) MakeDirectories(places[i]);
    if (auto path = WriteRescueFile(places[i], bytes, own ? 0600 : 0666); !path.empty()) {
      return path;
    }
  }
  return {};
}

}  // namespace tiva::files
