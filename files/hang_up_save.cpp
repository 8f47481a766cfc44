#include "files/hang_up_save.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// What SaveOnCrash reads, made ready before any crash: a signal handler may not allocate.
constexpr std::size_t kPathSize = 4096;
constexpr int kMaxCrashPlaces = 4;
char gCrashPlaces[kMaxCrashPlaces][kPathSize];
int gCrashPlaceCount = 0;
std::atomic<const App*> gCrashApp{nullptr};
static_assert(std::atomic<const App*>::is_always_lock_free);

// A path put together in a fixed buffer, for the crash handler.
struct FixedPath {
  char bytes[kPathSize + 16] = {};
  std::size_t length = 0;

  bool Append(const char* text, std::size_t n) {
    if (length + n >= sizeof bytes) return false;
    std::memcpy(bytes + length, text, n);
    length += n;
    bytes[length] = '\0';
    return true;
  }
};

// RescueFileName(n) without allocating.
void RescueFileNameInto(int n, char (&name)[13]) {
  std::memcpy(name, "TIVASAVE.pic", sizeof name);
  for (int at = 7; n > 0 && at >= 0; --at, n /= 10)
    name[at] = static_cast<char>('0' + n % 10);
}

bool WriteWhole(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The PIC lines of the grid (as PicLines and StorableLines give them), each from a buffer on the
// stack.
bool WriteGridLines(int fd, const core::Grid& grid, int rows) {
  char line[256];
  const auto cols = static_cast<std::size_t>(grid.Cols());
  if (cols + 2 > sizeof line) return false;
  const std::uint8_t* cells = grid.Bytes();
  for (int row = 0; row < rows; ++row) {
    const std::uint8_t* cell = cells + 2 * cols * static_cast<std::size_t>(row);
    for (std::size_t col = 0; col < cols; ++col) {
      const auto ch = static_cast<char>(cell[2 * col]);
      line[col] = ch == '\n' || ch == '\r' || ch == 26 ? '?' : ch;
    }
    line[cols] = '\r';
    line[cols + 1] = '\n';
    if (!WriteWhole(fd, line, cols + 2)) return false;
  }
  return true;
}

// The rows a rescue file of the Document holds, 0 when there is nothing to keep: the drawing
// has no unsaved changes or is blank.
int RowsToRescue(const core::Document& doc) {
  const core::Grid& grid = doc.grid;
  const core::Grid& baseline = doc.baseline;
  if (grid.Size() != baseline.Size()) return 0;
  const std::uint8_t* now = grid.Bytes();
  const std::uint8_t* saved = baseline.Bytes();
  bool modified = false;
  int last = 0;
  for (std::size_t i = 0; i < grid.Size(); ++i) {
    modified = modified || now[2 * i] != saved[2 * i];
    if (now[2 * i] != ' ') last = grid.PosOf(i).row;
  }
  if (!modified || last == 0) return 0;
  const int rows =
      (last + core::kHalfScreenRows - 1) / core::kHalfScreenRows * core::kHalfScreenRows;
  return std::min(rows, grid.Rows());
}

// The drawing under the first free rescue name in the directory (never replacing a file), as
// WriteRescueFile does it.
bool WriteRescueFileOnCrash(const char* directory, std::size_t length, const core::Grid& grid,
                            int rows, mode_t mode, FixedPath& path) {
  for (int n = 0; n < kMaxRescueFiles; ++n) {
    char name[13];
    RescueFileNameInto(n, name);
    path.length = 0;
    if (!path.Append(directory, length) || !path.Append(name, sizeof name - 1)) return false;
    const int fd = ::open(path.bytes, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written = WriteGridLines(fd, grid, rows) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    ::unlink(path.bytes);
    return false;
  }
  return false;
}

// MakeDirectories without allocating.
void MakeDirectoriesOnCrash(const char* directory) {
  FixedPath prefix;
  for (std::size_t i = 0; directory[i] != '\0'; ++i) {
    if (directory[i] == '/' && i > 0) ::mkdir(prefix.bytes, 0700);
    if (!prefix.Append(directory + i, 1)) return;
  }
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

void PrepareCrashRescue(const App* app) {
  gCrashApp = nullptr;
  gCrashPlaceCount = 0;
  if (app == nullptr) return;
  const auto places = RescuePlaces(app->config.DataPath());
  for (std::size_t i = 1; i < places.size() && gCrashPlaceCount < kMaxCrashPlaces; ++i) {
    // A place whose path would not fit is left out rather than cut.
    if (places[i].size() >= kPathSize) continue;
    std::memcpy(gCrashPlaces[gCrashPlaceCount], places[i].c_str(), places[i].size() + 1);
    ++gCrashPlaceCount;
  }
  gCrashApp = app;
}

bool SaveOnCrash(char* path, std::size_t size) {
  const App* app = gCrashApp.load();
  if (app == nullptr || size == 0) return false;
  const int rows = RowsToRescue(app->doc);
  if (rows == 0) return false;
  FixedPath written;
  // The data directory as the settings hold it now (Install may have changed it).
  const std::string_view data = app->config.DataPathInPlace();
  bool saved = WriteRescueFileOnCrash(data.data(), data.size(), app->doc.grid, rows, 0666, written);
  for (int i = 0; !saved && i < gCrashPlaceCount; ++i) {
    MakeDirectoriesOnCrash(gCrashPlaces[i]);
    saved = WriteRescueFileOnCrash(gCrashPlaces[i], std::strlen(gCrashPlaces[i]), app->doc.grid,
                                   rows, 0600, written);
  }
  if (!saved) return false;
  const std::size_t n = std::min(written.length, size - 1);
  std::memcpy(path, written.bytes, n);
  path[n] = '\0';
  return true;
}

}  // namespace tiva::files
