#include "files/install.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/more_menu.hpp"
#include "core/config_block.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;
using test::TempDir;

// Inside a copy of this test program run by RunProbe: print the settings the copy was loaded
// with, and end before any test runs.
[[maybe_unused]] const bool kProbeRun = [] {
  if (std::getenv("TIVA_CONFIG_PROBE") == nullptr) return false;
  const auto block = core::EmbeddedConfig();
  std::cout << "probe[" << block.DataPath() << "|" << block.FormfeedMode() << "]" << std::endl;
  std::_Exit(0);
}();

std::string RunProbe(const std::string& exe) {
  const std::string command = "TIVA_CONFIG_PROBE=1 '" + exe + "' 2>&1";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
      output += buffer;
    ::pclose(pipe);
  }
  const auto open = output.find("probe[");
  const auto close = output.find(']', open);
  return open == std::string::npos ? output : output.substr(open + 5, close - open - 4);
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The settings in force as Install shows them when it opens: "data directory|form feed mode".
std::string InForce(Harness& run) {
  EXPECT_FALSE(run.Call("", [&] { files::Install(run.app); }));
  return Trimmed(run.Row(11, 17, 63)) + "|" + run.Row(18, 48, 48);
}

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(core::OwnExecutablePath(), dir.Path("copy"));
    std::filesystem::create_directory(dir.Path("work"));
    h.app.executablePath = dir.Path("copy").string();
    h.Boot();
  }
  core::ConfigBlock BlockInCopy() {
    const auto bytes = ReadBytes(dir.Path("copy"));
    const long at = core::FindConfigBlock(bytes);
    EXPECT_GE(at, 0);
    core::ConfigBlock block;
    if (at >= 0) std::copy_n(bytes.begin() + at, core::kConfigBlockSize, block.bytes.begin());
    return block;
  }
  bool Install(std::string_view keys) {
    return h.Call(keys, [&] { files::Install(h.app); });
  }

  TempDir dir;
  Harness h;
};

TEST(ConfigBlock, StartsWithTheDefaultsAndKeepsBytesBehindAField) {
  auto block = core::EmbeddedConfig();
  EXPECT_EQ(block.DataPath(), "");
  EXPECT_EQ(block.FormfeedMode(), "1");
  for (int i = 512; i < core::kConfigBlockSize; ++i)
    EXPECT_EQ(block.bytes[i], 0);
  block.SetDataPath("/long/path/");
  block.SetDataPath("/a/");
  EXPECT_EQ(block.DataPath(), "/a/");
  EXPECT_EQ(block.bytes[5], 'g');  // carried along unchanged
}

// A user who may not write the program file must not replace it by renaming, even where the
// directory would let them. Root ignores file modes, so as root the check runs as nobody.
TEST(ConfigBlock, AProgramFileTheUserMayNotWriteIsLeftAlone) {
  TempDir dir;
  std::filesystem::copy_file(core::OwnExecutablePath(), dir.Path("copy"));
  std::filesystem::permissions(dir.Path(""), std::filesystem::perms::all);
  std::filesystem::permissions(
      dir.Path("copy"),
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
          std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
          std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const auto before = ReadBytes(dir.Path("copy"));
  core::ConfigBlock block = core::EmbeddedConfig();
  block.SetFormfeedMode("4");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
    std::_Exit(core::RewriteConfigBlock(dir.Path("copy").string(), block).empty() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(ReadBytes(dir.Path("copy")) == before);
}

TEST_F(InstallTest, RewritesTheCopyWhichThenRunsWithTheNewValues) {
  const auto mode = std::filesystem::status(dir.Path("copy")).permissions();
  const std::string work = dir.Slash() + "work";
  ASSERT_FALSE(Install(work + "<Enter> 3 <Enter>"));  // waits for the key that ends the message
  EXPECT_EQ(Trimmed(h.Row(25)),
            " Settings stored in " + dir.Path("copy").string() + ". Press any key");
  core::ConfigBlock stored = core::EmbeddedConfig();
  stored.SetDataPath(work + "/");
  stored.SetFormfeedMode("3");
  EXPECT_EQ(BlockInCopy().bytes, stored.bytes);
  EXPECT_EQ(std::filesystem::status(dir.Path("copy")).permissions(), mode);
  EXPECT_EQ(RunProbe(dir.Path("copy").string()), "[" + work + "/|3]");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path("")),
                          std::filesystem::directory_iterator()),
            2);  // no temporary left beside it
  EXPECT_EQ(InForce(h), work + "/|3");
}

TEST_F(InstallTest, EmptyFieldsRewriteTheUnchangedBlock) {
  h.app.config.SetFormfeedMode("2");
  ASSERT_TRUE(Install("<Enter> <Enter> <F1>"));
  EXPECT_EQ(BlockInCopy().FormfeedMode(), "2");
  EXPECT_EQ(BlockInCopy().DataPath(), "");
}

TEST_F(InstallTest, PathsAreCheckedAgainstTheDirectory) {
  struct Case {
    std::string typed;
    std::string stored;  // empty: refused
  };
  const std::string base = dir.Slash();
  for (const auto& [typed, stored] : {
           Case{base + "work", base + "work/"},
           Case{base + "work/", base + "work/"},
           Case{base + "wor", ""},   // only the beginning of an existing name
           Case{base + "copy", ""},  // a file
           Case{"/", "/"},
           Case{base + "nothing", ""},
           Case{"a", ""},
       }) {
    SCOPED_TRACE(typed);
    Harness run;
    run.app.executablePath = dir.Path("copy").string();
    run.Boot();
    run.term.Push(typed + "<Enter>");
    const bool returned = run.Call("<Enter> x", [&] { files::Install(run.app); });
    if (stored.empty()) {
      EXPECT_FALSE(returned);
      EXPECT_EQ(run.Row(25, 1, 25), "Invalid Path or Directory");
      EXPECT_GE(run.term.BellCount(), 1);
    } else {
      EXPECT_TRUE(returned);
      EXPECT_EQ(InForce(run), stored + "|1");
    }
  }
}

TEST_F(InstallTest, ShiftTabGoesBackAndEscAbandonsEverything) {
  const auto before = ReadBytes(dir.Path("copy"));
  const std::string inForce = InForce(h);
  h.app.con.RestoreScreen();
  ASSERT_TRUE(Install(dir.Slash() + "work <Enter> 4 <S-Tab> <Enter> <Esc>"));
  EXPECT_TRUE(ReadBytes(dir.Path("copy")) == before);
  EXPECT_EQ(h.Row(25, 1, 2), "Sc");
  EXPECT_EQ(InForce(h), inForce);
}

TEST_F(InstallTest, AProgramFileThatCannotBeRewrittenSendsTheSettingsToTheUsersFile) {
  h.app.executablePath = dir.Slash() + "work";  // a directory, not a program
  h.app.settingsPath = dir.Slash() + "config/tiva/settings";
  const std::string work = dir.Slash() + "work";
  ASSERT_FALSE(Install(work + "<Enter> 3 <Enter>"));
  EXPECT_EQ(Trimmed(h.Row(25)), " Settings stored in " + h.app.settingsPath + ". Press any key");
  EXPECT_EQ(dir.Read("config/tiva/settings"),
            "# TIVA settings, written by Install (F10, F8)\ndata-path=" + work + "/\nformfeed=3\n");
  EXPECT_EQ(std::filesystem::status(dir.Path("config")).permissions(),
            std::filesystem::perms::owner_all);

  // The next run starts with them: the Install dialog shows them as the values in force.
  Harness next;
  next.app.settingsPath = h.app.settingsPath;
  EXPECT_FALSE(next.RunProgram("<Space> <F10> <F8>"));
  EXPECT_EQ(Trimmed(next.Row(11, 17, 63)), work + "/");
  EXPECT_EQ(next.Row(18, 48, 48), "3");
}

TEST_F(InstallTest, AnExistingSettingsFileIsKeptUpToDateWithTheProgramFile) {
  h.app.settingsPath = dir.Slash() + "settings";
  dir.Write("settings", "formfeed=2\n");
  ASSERT_TRUE(Install("<Enter> 4 <Enter> x"));
  EXPECT_EQ(BlockInCopy().FormfeedMode(), "4");
  EXPECT_NE(dir.Read("settings").find("\nformfeed=4\n"), std::string::npos);
}

// Nowhere to store them: the reason is shortened, the key prompt always shows, and the values
// stay in force for this run.
TEST_F(InstallTest, SettingsStoredNowhereSayWhyWithinTheRow) {
  h.app.executablePath = dir.Slash() + "work";
  for (const std::string& below : {std::string("copy"), "copy/" + std::string(120, 'd')}) {
    SCOPED_TRACE(below);
    h.app.settingsPath = dir.Slash() + below + "/tiva/settings";  // under a plain file
    ASSERT_FALSE(Install("<Enter> 2 <Enter>"));
    EXPECT_EQ(h.Row(25, 1, 22), " Settings not stored: ");
    EXPECT_TRUE(Trimmed(h.Row(25)).ends_with("/tiva: Not a directory. Press any key")) << h.Row(25);
    EXPECT_TRUE(InForce(h).ends_with("|2"));
  }
}

// The program file took them, but the settings file that overrides it could not be brought up to
// date: the row says where they went and what failed, never that they were not stored.
TEST_F(InstallTest, SettingsStoredInTheProgramFileAreSaidToBeStoredWhateverElseFailed) {
  std::filesystem::create_directory(dir.Path("settings"));  // no file can be renamed over it
  h.app.settingsPath = dir.Slash() + "settings";
  ASSERT_FALSE(Install("<Enter> 4 <Enter>"));
  const std::string row = Trimmed(h.Row(25));
  EXPECT_TRUE(row.starts_with(" Settings stored in ")) << row;
  EXPECT_TRUE(row.ends_with("/copy; settings file: Is a directory. Press any key")) << row;
  EXPECT_EQ(BlockInCopy().FormfeedMode(), "4");
}

// The data directory in force is shown as characters: a control byte in its name rings or moves
// nothing.
TEST_F(InstallTest, TheDirectoryInForceIsShownAsCharacters) {
  h.app.config.SetDataPath(
      "/data/a\x07"
      "b\x0a"
      "c/");
  EXPECT_FALSE(Install(""));
  EXPECT_EQ(h.Row(11, 17, 28), "/data/a•b◙c/");
  EXPECT_EQ(h.term.BellCount(), 0);
}

TEST_F(InstallTest, F8InTheMoreMenuStartsInstall) {
  ASSERT_TRUE(h.Call("<F8> <Enter> 4 <Enter> x <Esc>", [&] { app::MoreMenu(h.app); }));
  EXPECT_EQ(BlockInCopy().FormfeedMode(), "4");
}

}  // namespace
}  // namespace tiva
