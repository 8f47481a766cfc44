#include "core/user_settings.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "support/file_fixtures.hpp"

namespace tiva {
namespace {

using test::TempDir;

// Sets an environment variable (or removes it) for the life of the object.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentValue() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvironmentValue(const EnvironmentValue&) = delete;
  EnvironmentValue& operator=(const EnvironmentValue&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserSettings, PathFollowsTheConfigurationDirectoryOfTheUser) {
  struct Case {
    std::optional<std::string> config, home;
    std::string path;
  };
  for (const auto& [config, home, path] : {
           Case{"/cfg", "/home/u", "/cfg/tiva/settings"},
           Case{std::nullopt, "/home/u", "/home/u/.config/tiva/settings"},
           Case{"relative", "/home/u", "/home/u/.config/tiva/settings"},
           Case{"", "/home/u", "/home/u/.config/tiva/settings"},
           Case{std::nullopt, std::nullopt, ""},
       }) {
    SCOPED_TRACE(path);
    EnvironmentValue configValue("XDG_CONFIG_HOME", config);
    EnvironmentValue homeValue("HOME", home);
    EXPECT_EQ(core::UserSettingsPath(), path);
    EXPECT_EQ(core::ShownPath("/home/u/.config/x"), home ? "~/.config/x" : "/home/u/.config/x");
    EXPECT_EQ(core::ShownPath("/home/user/x"), "/home/user/x");
  }
}

TEST(UserSettings, ValidValuesOverrideTheBlockAndOthersAreIgnored) {
  TempDir dir;
  struct Case {
    std::string text;
    std::string dataPath, formfeed;
  };
  for (const auto& [text, dataPath, formfeed] : {
           Case{"data-path=/d/\nformfeed=3\n", "/d/", "3"},
           Case{"# comment\nformfeed=4", "/old/", "4"},
           Case{"data-path=/no-slash\nformfeed=5\nformfeed=\n", "/old/", "2"},
           Case{"data-path=\nother=1\n", "", "2"},
           Case{"data-path=/" + std::string(300, 'a') + "/\n", "/old/", "2"},
       }) {
    SCOPED_TRACE(text);
    dir.Write("settings", text);
    core::ConfigBlock block;
    block.SetDataPath("/old/");
    block.SetFormfeedMode("2");
    EXPECT_TRUE(core::ReadUserSettings(dir.Slash() + "settings", block));
    EXPECT_EQ(block.DataPath(), dataPath);
    EXPECT_EQ(block.FormfeedMode(), formfeed);
  }
}

TEST(UserSettings, OnlyAPlainFileIsRead) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  for (const char* name : {"missing", "fifo", ""}) {
    SCOPED_TRACE(name);
    core::ConfigBlock block;
    block.SetFormfeedMode("2");
    EXPECT_FALSE(core::ReadUserSettings(dir.Slash() + name, block));  // and does not block
    EXPECT_EQ(block.FormfeedMode(), "2");
  }
}

TEST(UserSettings, WritingKeepsALinkedFileALinkAndReadsBack) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("dotfiles"));
  std::filesystem::create_directories(dir.Path("config/tiva"));
  dir.Write("dotfiles/tiva", "formfeed=1\n");
  std::filesystem::create_symlink(dir.Path("dotfiles/tiva"), dir.Path("config/tiva/settings"));
  core::ConfigBlock block;
  block.SetDataPath("/drawings/");
  block.SetFormfeedMode("4");
  EXPECT_EQ(core::WriteUserSettings(dir.Slash() + "config/tiva/settings", block), "");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("config/tiva/settings")));
  core::ConfigBlock read;
  EXPECT_TRUE(core::ReadUserSettings(dir.Slash() + "dotfiles/tiva", read));
  EXPECT_EQ(read.DataPath(), "/drawings/");
  EXPECT_EQ(read.FormfeedMode(), "4");
}

}  // namespace
}  // namespace tiva
