#include "core/file_system.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
  EXPECT_EQ(fs.Create(dir.Slash() + "adir", handle), core::kNotAFile);
  EXPECT_EQ(fs.Create(dir.Slash() + "* OVERFLOW *", handle), core::kFileNotFound);
  EXPECT_FALSE(dir.Exists("* OVERFLOW *"));
  EXPECT_EQ(fs.Open(dir.Slash() + "gone.pic", handle), core::kFileNotFound);
  EXPECT_EQ(fs.Open(dir.Slash() + "missing/gone.pic", handle), core::kPathNotFound);

  EXPECT_EQ(fs.Close(1000), core::kInvalidHandle);
}

std::string Save(core::FileSystem& fs, const std::string& path, std::string_view text) {
  int handle = -1;
  if (int code = fs.Create(path, handle); code != 0) return "create " + std::to_string(code);
  if (int code =
          fs.Write(handle, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
      code != 0) {
    fs.Discard(handle);
    return "write " + std::to_string(code);
  }
  if (int code = fs.Close(handle); code != 0) return "close " + std::to_string(code);
  return "saved";
}

std::size_t Entries(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                std::filesystem::directory_iterator()));
}

// A name that is a link keeps being a link, and the file it names gets the content; every name
// of a file with several sees the new content.
TEST(FileSystem, SavingKeepsLinksAndTheFilesTheyName) {
  namespace fs = std::filesystem;
  TempDir dir;
  fs::create_directory(dir.Path("real"));
  dir.Write("real/target.pic", "old");
  fs::create_symlink("real/target.pic", dir.Path("LINK.pic"));
  fs::create_symlink("LINK.pic", dir.Path("CHAIN.pic"));
  fs::create_symlink("real/none.pic", dir.Path("DANGLING.pic"));
  dir.Write("A.pic", "old");
  fs::create_hard_link(dir.Path("A.pic"), dir.Path("B.pic"));
  ASSERT_EQ(fs::hard_link_count(dir.Path("A.pic")), 2u);
  core::PosixFileSystem files;

  EXPECT_EQ(Save(files, dir.Slash() + "LINK.pic", "through the link"), "saved");
  EXPECT_TRUE(fs::is_symlink(dir.Path("LINK.pic")));
  EXPECT_EQ(dir.Read("real/target.pic"), "through the link");
  EXPECT_EQ(Save(files, dir.Slash() + "CHAIN.pic", "through two"), "saved");
  EXPECT_TRUE(fs::is_symlink(dir.Path("CHAIN.pic")));
  EXPECT_TRUE(fs::is_symlink(dir.Path("LINK.pic")));
  EXPECT_EQ(dir.Read("real/target.pic"), "through two");
  EXPECT_EQ(Save(files, dir.Slash() + "DANGLING.pic", "made"), "saved");
  EXPECT_TRUE(fs::is_symlink(dir.Path("DANGLING.pic")));
  EXPECT_EQ(dir.Read("real/none.pic"), "made");

  EXPECT_EQ(Save(files, dir.Slash() + "A.pic", "both names, longer than before"), "saved");
  EXPECT_EQ(dir.Read("B.pic"), "both names, longer than before");
  EXPECT_EQ(Save(files, dir.Slash() + "B.pic", "short"), "saved");
  EXPECT_EQ(dir.Read("A.pic"), "short");
  EXPECT_EQ(fs::hard_link_count(dir.Path("A.pic")), 2u);

  EXPECT_EQ(Entries(dir.Path("")), 6u) << "no temporary file is left";
  EXPECT_EQ(Entries(dir.Path("real")), 2u);
}

// A link in a sticky directory that everyone may write (/tmp) is followed only when it belongs
// to the user or to the directory's owner, as the system does for an open: another user could
// plant one there that points at a file of the user's.
TEST(FileSystem, ALinkOfAnotherUserInASharedStickyDirectoryIsNotFollowed) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
  constexpr uid_t kOther = 12345;
  struct Case {
    const char* what;
    fs::perms mode;
    uid_t directoryOwner, linkOwner;
    bool followed;
  };
  const fs::perms sticky = fs::perms::all | fs::perms::sticky_bit;
  for (const auto& c : {
           Case{"another user's link", sticky, 0, kOther, false},
           Case{"the user's own link", sticky, 0, 0, true},
           Case{"the directory owner's link", sticky, kOther, kOther, true},
           Case{"a directory that is not sticky", fs::perms::all, 0, kOther, true},
           Case{"a sticky directory not everyone may write", sticky & ~fs::perms::others_write, 0,
                kOther, true},
       }) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("victim", "old");
    fs::create_directory(dir.Path("shared"));
    fs::create_symlink(dir.Path("victim"), dir.Path("shared/LINK.pic"));
    ASSERT_EQ(::lchown(dir.Path("shared/LINK.pic").c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(::chown(dir.Path("shared").c_str(), c.directoryOwner, c.directoryOwner), 0);
    fs::permissions(dir.Path("shared"), c.mode);
    core::PosixFileSystem files;
    EXPECT_EQ(Save(files, dir.Slash() + "shared/LINK.pic", "new"),
              c.followed ? "saved" : "create 5");
    EXPECT_EQ(dir.Read("victim"), c.followed ? "new" : "old");
    EXPECT_TRUE(fs::is_symlink(dir.Path("shared/LINK.pic")));
    EXPECT_EQ(Entries(dir.Path("shared")), 1u) << "no temporary file is left";
  }
}

// Writes that the system refuses past a size: the file, whole or rewritten in place, stays as
// it was.
TEST(FileSystem, AFailedSaveLeavesTheFileAsItWas) {
  namespace fs = std::filesystem;
  TempDir dir;
  dir.Write("PLAIN.pic", "old plain");
  dir.Write("TWIN.pic", "old twin");
  fs::create_hard_link(dir.Path("TWIN.pic"), dir.Path("TWIN2.pic"));
  core::PosixFileSystem files;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string big(200, 'x');
  const std::string plain = Save(files, dir.Slash() + "PLAIN.pic", big);
  const std::string twin = Save(files, dir.Slash() + "TWIN.pic", big);
  const std::string fresh = Save(files, dir.Slash() + "NEW.pic", big);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(plain, "write 101");
  EXPECT_EQ(twin, "close 101");
  EXPECT_EQ(fresh, "write 101");
  EXPECT_EQ(dir.Read("PLAIN.pic"), "old plain");
  EXPECT_EQ(dir.Read("TWIN2.pic"), "old twin");
  EXPECT_EQ(Entries(dir.Path("")), 3u);
}

// A file rewritten in place (it has another name) that the user may write but not read: a failed
// write used to leave it half new, as its old content could not be read to be put back. Now it is
// not written at all. Root reads every file, so the save runs as nobody in a process of its own.
TEST(FileSystem, AFileThatCannotBeReadBackIsNotRewrittenInPlace) {
  namespace fs = std::filesystem;
  TempDir dir;
  fs::permissions(dir.Path(""), fs::perms::all);
  const std::string path = dir.Slash() + "A.pic";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
    dir.Write("A.pic", "old");
    fs::create_hard_link(path, dir.Path("B.pic"));
    fs::permissions(path, fs::perms::owner_write);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{2, 2};
    ::setrlimit(RLIMIT_FSIZE, &small);
    core::PosixFileSystem files;
    const std::string result = Save(files, path, "new and longer");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    std::_Exit(result == "create 5" && dir.Read("B.pic") == "old" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save went ahead or the file changed";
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
