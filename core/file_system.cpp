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

// The kernel follows a link in a sticky directory that everyone may write (/tmp) only when the
// link belongs to the user or to the directory's owner: anyone could have planted it there to
// make a save overwrite a file of the user's. Links resolved here escape that rule, so it is
// applied here too. False with errno set when the link must not be followed.
bool MayFollow(const std::string& link, const struct stat& linkInfo) {
  struct stat directory {};
  if (::stat(ParentOf(link).c_str(), &directory) != 0) return false;
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  if ((directory.st_mode & kShared) != kShared || linkInfo.st_uid == ::geteuid() ||
      linkInfo.st_uid == directory.st_uid) {
    return true;
  }
  errno = EACCES;
  return false;
}

// The file a name finally stands for: each symbolic link along the way is replaced by what it
// points to, read relative to the link's own directory. False with errno set when the chain
// is too long, a link cannot be read or may not be followed.
bool FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    if (!MayFollow(target, info)) return false;
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) == link.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    link.resize(static_cast<std::size_t>(n));
    const auto slash = target.find_last_of('/');
    target = link.front() == '/' || slash == std::string::npos ? link
                                                               : target.substr(0, slash + 1) + link;
  }
  errno = ELOOP;
  return false;
}

// A new file of a name no one can have prepared, in the directory of `target`; -1 with errno.
int CreateBeside(const std::string& target, std::string& temp) {
  const auto slash = target.find_last_of('/');
  temp =
      (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".tiva-XXXXXX";
  return ::mkostemp(temp.data(), O_CLOEXEC);
}

int WriteAt(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DosCode(errno);
    if (n == 0) return kDiskFull;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Writes the content over the file's own bytes, for a file that must stay the same file. The
// room is taken first, so a full disk is found before anything changes; should writing fail all
// the same, the old content is put back.
int RewriteInPlace(int fd, const std::vector<std::uint8_t>& content) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return DosCode(errno);
  // Nothing is written before the old content is in hand to be put back.
  std::vector<std::uint8_t> old(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  while (got < old.size()) {
    const ssize_t n = ::pread(fd, old.data() + got, old.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DosCode(errno);
    if (n == 0) break;  // shorter by now: what is there is all there is to put back
    got += static_cast<std::size_t>(n);
  }
  old.resize(got);
  const auto size = static_cast<off_t>(content.size());
  if (size > info.st_size && ::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP) {
    const int code = DosCode(errno);
    [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(old.size()));
    return code;
  }
  int code = WriteAt(fd, content);
  if (code == 0 && ::ftruncate(fd, size) != 0) code = DosCode(errno);
  if (code == 0 && ::fsync(fd) != 0 && errno != EINVAL) code = DosCode(errno);
  if (code != 0 && WriteAt(fd, old) == 0) {
    [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(old.size()));
  }
  return code;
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
  std::string target;
  if (!FollowLinks(path, target)) return errno == ENOENT ? kPathNotFound : DosCode(errno);
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) {
    if (errno != ENOENT) return DosCode(errno);
    // A new file.
    std::string temp;
    const int fd = CreateBeside(target, temp);
    if (fd < 0) return errno == ENOENT ? kPathNotFound : DosCode(errno);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    outputs_[fd] = Output{target, temp, {}};
    handle = fd;
    return 0;
  }
  if (!S_ISREG(info.st_mode)) return kNotAFile;
  // Whether the user may write the file itself: replacing it through the directory would
  // otherwise overwrite a read-only file.
  int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  const bool readable = fd >= 0;
  if (fd < 0 && errno == EACCES) {
    fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) return errno == ELOOP ? kNotAFile : DosCode(errno);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return kNotAFile;
  }
  if (info.st_nlink == 1) {
    std::string temp;
    const int tempFd = CreateBeside(target, temp);
    if (tempFd >= 0) {
      ::close(fd);
      // Only root can give the file back to its owner; anyone else saves their own file.
      [[maybe_unused]] const int owned = ::fchown(tempFd, info.st_uid, info.st_gid);
      ::fchmod(tempFd, info.st_mode & 07777);
      outputs_[tempFd] = Output{target, temp, {}};
      handle = tempFd;
      return 0;
    }
    if (errno != EACCES && errno != EPERM) {
      const int code = DosCode(errno);
      ::close(fd);
      return code;
    }
  }
  // Rewritten in place, the file gets its old content back should writing fail; one that cannot
  // be read back is not written at all.
  if (!readable) {
    ::close(fd);
    return kAccessDenied;
  }
  outputs_[fd] = Output{target, {}, {}};
  handle = fd;
  return 0;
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
  if (auto out = outputs_.find(handle); out != outputs_.end() && out->second.temp.empty()) {
    out->second.content.insert(out->second.content.end(), bytes.begin(), bytes.end());
    return 0;
  }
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
  auto out = outputs_.find(handle);
  if (out == outputs_.end()) {
    if (::close(handle) == 0 || errno == EINTR) return 0;
    return DosCode(errno);
  }
  Output output = std::move(out->second);
  outputs_.erase(out);
  return Commit(handle, output);
}

int PosixFileSystem::Commit(int handle, Output& out) {
  if (!out.temp.empty()) {
    // On disk before the rename, so that a crash leaves the old file or the whole new one.
    int code = ::fsync(handle) == 0 || errno == EINVAL ? 0 : DosCode(errno);
    if (::close(handle) != 0 && errno != EINTR && code == 0) code = DosCode(errno);
    if (code == 0 && ::rename(out.temp.c_str(), out.target.c_str()) != 0) code = DosCode(errno);
    if (code != 0) ::unlink(out.temp.c_str());
    return code;
  }
  int code = RewriteInPlace(handle, out.content);
  if (::close(handle) != 0 && errno != EINTR && code == 0) code = DosCode(errno);
  return code;
}

void PosixFileSystem::Discard(int handle) {
  if (auto out = outputs_.find(handle); out != outputs_.end()) {
    if (!out->second.temp.empty()) ::unlink(out->second.temp.c_str());
    outputs_.erase(out);
  }
  ::close(handle);
}

PosixFileSystem::~PosixFileSystem() {
  while (!outputs_.empty())
    Discard(outputs_.begin()->first);
}

std::string PosixFileSystem::CurrentDirectory() {
  std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
  return cwd ? std::string(cwd.get()) : std::string();
}

}  // namespace tiva::core
