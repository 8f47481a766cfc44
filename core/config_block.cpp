#include "core/config_block.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/write_all.hpp"

namespace tiva::core {
namespace {

inline constexpr int kMarkerSize = 16;

struct EmbeddedBlock {
  char marker[kMarkerSize];
  std::uint8_t dataPath[kFieldSize];
  std::uint8_t formfeedMode[kFieldSize];
  std::uint8_t reserved[kFieldSize];
};
static_assert(sizeof(EmbeddedBlock) == kMarkerSize + kConfigBlockSize);

// The one piece of state that lives outside App: it is initialised data of the executable, which
// Install rewrites in the file. Volatile so that no read of it is folded into a constant.
[[gnu::used]] volatile EmbeddedBlock gEmbedded = {"TIVA settings:\x01", {0}, {1, '1'}, {0}};

const volatile std::uint8_t* EmbeddedBytes() {
  return reinterpret_cast<const volatile std::uint8_t*>(&gEmbedded);
}

std::array<std::uint8_t, kMarkerSize> Marker() {
  std::array<std::uint8_t, kMarkerSize> marker{};
  for (int i = 0; i < kMarkerSize; ++i)
    marker[static_cast<std::size_t>(i)] = EmbeddedBytes()[i];
  return marker;
}

std::string Reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

bool ReadWhole(const std::string& path, struct stat& info, std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fstat(fd, &info) == 0;
  if (ok && !S_ISREG(info.st_mode)) {
    errno = EISDIR;
    ok = false;
  }
  if (ok) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;  // the file shrank under us
        ok = false;
      } else {
        done += static_cast<std::size_t>(n);
      }
    }
  }
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return ok;
}

}  // namespace

std::string ConfigBlock::Field(int at) const {
  const auto* field = bytes.data() + at;
  return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

void ConfigBlock::SetField(int at, std::string_view text) {
  const auto length = std::min<std::size_t>(text.size(), kFieldSize - 1);
  auto* field = bytes.data() + at;
  field[0] = static_cast<std::uint8_t>(length);
  std::memcpy(field + 1, text.data(), length);
}

ConfigBlock EmbeddedConfig() {
  ConfigBlock block;
  for (int i = 0; i < kConfigBlockSize; ++i) {
    block.bytes[static_cast<std::size_t>(i)] = EmbeddedBytes()[kMarkerSize + i];
  }
  return block;
}

long FindConfigBlock(std::span<const std::uint8_t> file) {
  const auto marker = Marker();
  auto hit = std::search(file.begin(), file.end(), marker.begin(), marker.end());
  if (hit == file.end()) return -1;
  // A second copy would make the place ambiguous: better to write nothing.
  if (std::search(hit + 1, file.end(), marker.begin(), marker.end()) != file.end()) return -1;
  const long at = (hit - file.begin()) + kMarkerSize;
  if (file.size() - static_cast<std::size_t>(at) < kConfigBlockSize) return -1;
  return at;
}

std::string RewriteConfigBlock(const std::string& exePath, const ConfigBlock& block) {
  if (exePath.empty()) return "cannot find the program file";
  struct stat info {};
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(exePath, info, bytes)) return Reason(exePath.c_str());
  // The file is replaced by renaming, which only the directory's permissions govern: a user who
  // may not write the file itself must not get round that.
  if (::faccessat(AT_FDCWD, exePath.c_str(), W_OK, AT_EACCESS) != 0)
    return Reason("cannot write the program file");
  const long at = FindConfigBlock(bytes);
  if (at < 0) return "no settings block in " + exePath;
  std::copy(block.bytes.begin(), block.bytes.end(), bytes.begin() + at);

  std::string temp = exePath + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Reason("cannot write beside the program file");
  bool ok = ::fchmod(fd, info.st_mode & 07777) == 0 && WriteAll(fd, bytes.data(), bytes.size()) &&
            ::fsync(fd) == 0;
  std::string reason = ok ? "" : Reason("cannot write the program file");
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = Reason("cannot write the program file");
  }
  if (ok && ::rename(temp.c_str(), exePath.c_str()) != 0) {
    ok = false;
    reason = Reason("cannot replace the program file");
  }
  if (!ok) ::unlink(temp.c_str());
  return reason;
}

std::string OwnExecutablePath() {
  // The file the program was started from: asked once, as an Install replaces it on disk.
  static const std::string own = [] {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return std::string();
    path.resize(static_cast<std::size_t>(n));
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
    return path;
  }();
  return own;
}

}  // namespace tiva::core
