#include "core/file_system.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "support/file_fixtures.hpp"

namespace tiva {
namespace {

using core::PosixFileSystem;
using test::TempDir;

TEST(FileSystem, ErrorNumbersBecomeDialogCodes) {
  struct Case {
    int err;
    int code;
  };
  for (auto [err, code] :
       {Case{ENOENT, 2}, Case{ENOTDIR, 3}, Case{EMFILE, 4}, Case{ENFILE, 4}, Case{EACCES, 5},
        Case{EROFS, 5}, Case{EISDIR, 5}, Case{EBADF, 6}, Case{ENOSPC, 101}, Case{EFBIG, 101},
        Case{EIO, 152}, Case{EEXIST, EEXIST}, Case{EINTR, 1}, Case{ESRCH, 1}}) {
    EXPECT_EQ(core::DosCode(err), code) << "errno " << err;
  }
}

TEST(FileSystem, PatternsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  for (auto [pattern, name, match] :
       {Case{"*.pic", "NOTES.pic", true}, Case{"*.pic", "notes.PIC", true},
        Case{"*.pic", "notes.pict", false}, Case{"*.pic", "a.b.pic", true},
        Case{"wor*", "Work", true}, Case{"wor*", "awork", false}, Case{"*", "x", true},
        Case{"?.cut", "a.cut", true}, Case{"?.cut", "ab.cut", false}, Case{"*a*b", "xaxb", true},
        Case{"*a*b", "xabx", false}}) {
    EXPECT_EQ(core::MatchesPattern(pattern, name), match) << pattern << " " << name;
  }
}

TEST(FileSystem, ListingKeepsNamesAsOnDiskAndSkipsDots) {
  TempDir dir;
  dir.Write("Notes.PIC", "");
  dir.Write("other.cut", "");
  std::filesystem::create_directory(dir.Path("sub.pic"));
  core::PosixFileSystem fs;
  std::vector<std::string> names;
  EXPECT_EQ(fs.List(dir.Slash() + "*.pic", false,
                    [&](const std::string& n) {
                      names.push_back(n);
                      return true;
                    }),
            0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Notes.PIC", "sub.pic"}));

  names.clear();
  fs.List(dir.Slash() + "*", true, [&](const std::string& n) {
    names.push_back(n);
    return true;
  });
  EXPECT_EQ(names.size(), 5u);  // with "." and ".."
  EXPECT_EQ(fs.List(dir.Slash() + "missing/*.pic", false, [](const std::string&) { return true; }),
            core::kPathNotFound);
}

TEST(FileSystem, FailuresCarryTheirCodes) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("adir"));
  core::PosixFileSystem fs;
  int handle = -1;
  EXPECT_EQ(fs.Create(dir.Slash() + "missing/x.pic", handle), core::kPathNotFound);
  EXPECT_EQ(fs.Create(dir.Slash() + "adir", handle), core::kAccessDenied);
  EXPECT_EQ(fs.Create(dir.Slash() + "* OVERFLOW *", handle), core::kFileNotFound);
  EXPECT_FALSE(dir.Exists("* OVERFLOW *"));
  EXPECT_EQ(fs.Open(dir.Slash() + "gone.pic", handle), core::kFileNotFound);
  EXPECT_EQ(fs.Open(dir.Slash() + "missing/gone.pic", handle), core::kPathNotFound);

  EXPECT_EQ(fs.Close(1000), core::kInvalidHandle);

  ASSERT_EQ(fs.Create("/dev/full", handle), 0);
  const std::uint8_t line[] = {'a', 13, 10};
  EXPECT_EQ(fs.Write(handle, line), core::kDiskFull);
  fs.Close(handle);
}

// Opening one of these for reading used to block (a pipe with no writer) or read for ever.
TEST(FileSystem, OnlyPlainFilesAreOpenedForReading) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("adir.pic"));
  ASSERT_EQ(::mkfifo(dir.Path("fifo.pic").c_str(), 0666), 0);
  std::filesystem::create_symlink("/dev/zero", dir.Path("zero.cut"));
  std::filesystem::create_symlink("fifo.pic", dir.Path("tofifo.pic"));
  dir.Write("plain.pic", "x");
  std::filesystem::create_symlink("plain.pic", dir.Path("toplain.pic"));
  core::PosixFileSystem fs;
  for (const char* name : {"adir.pic", "fifo.pic", "zero.cut", "tofifo.pic"}) {
    int handle = -1;
    EXPECT_EQ(fs.Open(dir.Slash() + name, handle), core::kNotAFile) << name;
    EXPECT_EQ(handle, -1) << name;
  }
  int handle = -1;
  EXPECT_EQ(fs.Open("/dev/zero", handle), core::kNotAFile);
  for (const char* name : {"plain.pic", "toplain.pic"}) {
    ASSERT_EQ(fs.Open(dir.Slash() + name, handle), 0) << name;
    std::uint8_t buffer[4];
    std::size_t got = 0;
    EXPECT_EQ(fs.Read(handle, buffer, got), 0);
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(fs.Close(handle), 0);
  }
}

}  // namespace
}  // namespace tiva
