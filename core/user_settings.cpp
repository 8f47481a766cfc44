#include "core/user_settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/write_all.hpp"

namespace tiva::core {
namespace {

constexpr std::string_view kDataPathKey = "data-path=";
constexpr std::string_view kFormfeedKey = "formfeed=";

std::string Reason(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// A directory and every missing parent. Directories made here are the user's alone.
bool MakeDirectories(const std::string& directory) {
  struct stat info {};
  if (::stat(directory.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  if (errno != ENOENT) return false;
  const auto slash = directory.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(directory.substr(0, slash)))
    return false;
  return ::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

bool ValidDataPath(std::string_view value) {
  return value.size() < kFieldSize && (value.empty() || value.back() == '/');
}

bool ValidFormfeed(std::string_view value) {
  return value.size() == 1 && value[0] >= '1' && value[0] <= '4';
}

}  // namespace

std::string UserSettingsPath() {
  // A relative XDG_CONFIG_HOME is to be ignored: it would depend on the current directory.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/tiva/settings";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/tiva/settings";
  return {};
}

bool ReadUserSettings(const std::string& path, ConfigBlock& block) {
  if (path.empty()) return false;
  // Opened without blocking, and read only when it is a plain file: a FIFO in its place must not
  // hang the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const bool plain = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size < 65536;
  std::string text;
  if (plain) {
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!plain) return false;
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.starts_with(kDataPathKey)) {
      line.remove_prefix(kDataPathKey.size());
      if (ValidDataPath(line)) block.SetDataPath(line);
    } else if (line.starts_with(kFormfeedKey)) {
      line.remove_prefix(kFormfeedKey.size());
      if (ValidFormfeed(line)) block.SetFormfeedMode(line);
    }
  }
  return true;
}

std::string WriteUserSettings(const std::string& path, const ConfigBlock& block) {
  if (path.empty()) return "no home directory for a settings file";
  std::string target = path;
  // A settings file kept elsewhere and linked here stays a link.
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return Reason(ShownPath(path));
    target = resolved;
  }
  const auto slash = target.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash);
  if (!MakeDirectories(directory)) return Reason(ShownPath(directory));

  const std::string text = "# TIVA settings, written by Install (F10, F8)\n" +
                           std::string(kDataPathKey) + block.DataPath() + "\n" +
                           std::string(kFormfeedKey) + block.FormfeedMode() + "\n";
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Reason(ShownPath(directory));
  bool ok = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  std::string reason = ok ? "" : Reason(ShownPath(target));
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = Reason(ShownPath(target));
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    reason = Reason(ShownPath(target));
  }
  if (!ok) ::unlink(temp.c_str());
  return reason;
}

std::string ShownPath(const std::string& path) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return path;
  std::string_view prefix = home;
  while (prefix.size() > 1 && prefix.back() == '/')
    prefix.remove_suffix(1);
  if (prefix == "/") return path;
  if (path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/')) {
    std::string shown = "~";
    shown.append(path, prefix.size());
    return shown;
  }
  return path;
}

}  // namespace tiva::core
