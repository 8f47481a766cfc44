#pragma once
// The files and directories the editor works with. Every failure comes back as the code that the
// error dialog shows, in the DOS numbering the dialog's messages are written for.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tiva::core {

// Codes of the error dialog.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kDiskFull = 101;
inline constexpr int kDriveNotReady = 152;
// An error with no counterpart that would otherwise read as one of the codes above.
inline constexpr int kOtherError = 1;
// A directory, device or pipe where a file is wanted. DOS answered such a name with access
// denied, and the dialog shows that number; the value itself only tells the wordings apart.
inline constexpr int kNotAFile = 1000 + kAccessDenied;

// The dialog's code for a system error number.
int DosCode(int errnoValue);

// Case-insensitive match of a name against a pattern of "*" and "?".
bool MatchesPattern(std::string_view pattern, std::string_view name);

// The directory part of a listing pattern ("" or ending in "/") and its wildcard part.
struct SplitPattern {
  std::string directory;
  std::string wildcard;
};
SplitPattern SplitAtDirectory(std::string_view pattern);

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The entries of the pattern's directory whose names match its wildcard part, as they are on
  // disk, subdirectories included. "." and ".." are skipped unless withDots is set. Returns 0 or
  // the failure's code; visit returns false to stop the listing early.
  virtual int List(std::string_view pattern, bool withDots,
                   const std::function<bool(const std::string&)>& visit) = 0;

  // Starts new content for the file `path` names. The file is refused (access denied) when the
  // user may not write it and when it is not a plain file; a link is followed, so the file it
  // points to gets the content and the link stays, except where the system would not follow it
  // either: a link of another user in a sticky directory that everyone may write (access denied).
  // A file that keeps its place on disk (it has other names, or its directory takes no new file)
  // is refused too when the user may not read it: its old content could not be put back.
  // Nothing reaches the file before Close.
  virtual int Create(const std::string& path, int& handle) = 0;
  // Opens an existing plain file for reading, never waiting: a directory, device or pipe is
  // refused with kNotAFile.
  virtual int Open(const std::string& path, int& handle) = 0;
  // Reads up to buffer.size() bytes; got is 0 at the end of the file.
  virtual int Read(int handle, std::span<std::uint8_t> buffer, std::size_t& got) = 0;
  // Writes all the bytes; a write the system cuts short is a full disk.
  virtual int Write(int handle, std::span<const std::uint8_t> bytes) = 0;
  // Ends reading, or puts written content in place whole: a failure leaves the file as it was.
  virtual int Close(int handle) = 0;
  // Ends writing and drops the content: the file stays as it was.
  virtual void Discard(int handle) = 0;

  // The working directory, for showing where files go when no data directory is set.
  virtual std::string CurrentDirectory() = 0;
};

// The real file system.
class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem() = default;
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  int List(std::string_view pattern, bool withDots,
           const std::function<bool(const std::string&)>& visit) override;
  int Create(const std::string& path, int& handle) override;
  int Open(const std::string& path, int& handle) override;
  int Read(int handle, std::span<std::uint8_t> buffer, std::size_t& got) override;
  int Write(int handle, std::span<const std::uint8_t> bytes) override;
  int Close(int handle) override;
  void Discard(int handle) override;
  std::string CurrentDirectory() override;

 private:
  // Content on its way to a file. Where the file may be replaced whole (a new file, or a plain
  // file with no other name), it goes to a new file beside it that is renamed over it at the
  // end; otherwise (more names for the same file, or a directory that takes no new file) it is
  // kept here and written into the file itself at the end, the old content going back on failure.
  struct Output {
    std::string target;
    std::string temp;  // empty when the file is rewritten in place
    std::vector<std::uint8_t> content;
  };
  int Commit(int handle, Output& out);
  std::map<int, Output> outputs_;
};

}  // namespace tiva::core
