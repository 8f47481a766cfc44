#include "core/file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace tiva::core {
namespace {

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool DirectoryExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.empty() ? "." : path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ParentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A wildcard can never be part of a name the editor writes; the picker's overflow entry is one.
bool HasWildcard(const std::string& path) {
  auto name = path.substr(path.find_last_of('/') + 1);
  return name.find_first_of("*?") != std::string::npos;
}

}  // namespace

int DosCode(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return 0;
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kAccessDenied;
    case EBADF:
      return kInvalidHandle;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return kDiskFull;
    case EIO:
    case ENXIO:
    case ENODEV:
      return kDriveNotReady;
    default:
      break;
  }
  switch (errnoValue) {
    case kFileNotFound:
    case kPathNotFound:
    case kTooManyFiles:
    case kAccessDenied:
    case kInvalidHandle:
    case kDiskFull:
    case kDriveNotReady:
      return kOtherError;
    default:
      return errnoValue;
  }
}

bool MatchesPattern(std::string_view pattern, std::string_view name) {
  // Iterative glob with one backtrack point: linear enough for file names.
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

SplitPattern SplitAtDirectory(std::string_view pattern) {
  auto slash = pattern.find_last_of('/');
  if (slash == std::string_view::npos) return {"", std::string(pattern)};
  return {std::string(pattern.substr(0, slash + 1)), std::string(pattern.substr(slash + 1))};
}

int PosixFileSystem::List(std::string_view pattern, bool withDots,
                          const std::function<bool(const std::string&)>& visit) {
  auto [directory, wildcard] = SplitAtDirectory(pattern);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.empty() ? "." : directory.c_str()),
                                          ::closedir);
  if (!dir) return errno == ENOENT ? kPathNotFound : DosCode(errno);
  while (dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (!withDots && (name == "." || name == "..")) continue;
    if (MatchesPattern(wildcard, name) && !visit(name)) break;
  }
  return 0;
}

int PosixFileSystem::Create(const std::string& path, int& handle) {
  handle = -1;
  if (HasWildcard(path)) return kFileNotFound;
  handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (handle >= 0) return 0;
  return errno == ENOENT ? kPathNotFound : DosCode(errno);
}

int PosixFileSystem::Open(const std::string& path, int& handle) {
  handle = -1;
  // A pipe or a device could block the open or the reads for ever, or never end: only a plain
  // file is opened, and then without waiting, as the name may change between the two looks.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT && !DirectoryExists(ParentOf(path))) return kPathNotFound;
    return DosCode(errno);
  }
  if (!S_ISREG(info.st_mode)) return kNotAFile;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return DosCode(errno);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return kNotAFile;
  }
  handle = fd;
  return 0;
}

int PosixFileSystem::Read(int handle, std::span<std::uint8_t> buffer, std::size_t& got) {
  got = 0;
  for (;;) {
    ssize_t n = ::read(handle, buffer.data(), buffer.size());
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return DosCode(errno);
  }
}

int PosixFileSystem::Write(int handle, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DosCode(errno);
    if (n == 0) return kDiskFull;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int PosixFileSystem::Close(int handle) {
  if (::close(handle) == 0 || errno == EINTR) return 0;
  return DosCode(errno);
}

int PosixFileSystem::Replace(const std::string& from, const std::string& to) {
  struct stat old {};
  if (::stat(to.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::chmod(from.c_str(), old.st_mode & 07777);
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return 0;
  return DosCode(errno);
}

int PosixFileSystem::Remove(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return 0;
  return DosCode(errno);
}

std::string PosixFileSystem::CurrentDirectory() {
  std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
  return cwd ? std::string(cwd.get()) : std::string();
}

}  // namespace tiva::core
