#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

// A box of 14 rows in code page 437 line characters, as a CUT file.
std::string BoxCut() {
  std::string cut = "\xDA\xC4\xC4\xC4\xC4\xBF\r\n";
  for (int i = 0; i < 12; ++i)
    cut += "\xB3 ok \xB3\r\n";
  return cut + "\xC0\xC4\xC4\xC4\xC4\xD9\r\n";
}

// Places BOX.cut with its top left corner at column 1, row 2, and goes back to the main menu.
void DrawBox(TmuxSession& s) {
  WriteFile(s.Dir() + "/BOX.cut", BoxCut());
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 25, "Load Partial File"));
  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 6, "Files:  1")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowHas(s, 25, "ESC=Exit"));
  s.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(RowHas(s, 15, "\u2514\u2500\u2500\u2500\u2500\u2518")) << Joined(s.Lines());
  s.SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
}

void Quit(TmuxSession& s) {
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More"));
  QuitFromMainMenu(s);
}

TEST(FilesE2E, SaveQuitStartAgainAndLoad) {
  std::vector<std::string> drawn;
  std::string saved;
  {
    TmuxSession s;
    Start(s);
    DrawBox(s);
    s.SendKeys({"Escape"});
    ASSERT_TRUE(RowHas(s, 25, "F10=More"));
    s.SendKeys({"F5"});
    ASSERT_TRUE(
        TmuxSession::WaitFor([&] { return s.Row(25).find("F10=More") == std::string::npos; }));
    for (int i = 0; i < 19; ++i)
      s.SendKeys({"Down"});
    s.SendKeys({"Right", "Right", "flow chart", "Enter"});
    ASSERT_TRUE(RowHas(s, 20, "  flow chart")) << Joined(s.Lines());
    s.SendKeys({"Escape"});
    ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
    drawn = s.Lines();
    s.SendKeys({"F10"});
    ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
    s.SendKeys({"F3"});
    ASSERT_TRUE(RowHas(s, 25, "Save Document"));
    s.SendKeys({"F2"});
    ASSERT_TRUE(RowHas(s, 6, "Files:  0")) << Joined(s.Lines());
    s.SendKeys({"Escape"});  // no file to choose: the name dialog follows
    ASSERT_TRUE(TmuxSession::WaitFor([&] {
      return Joined(s.Lines()).find("SAVE DOCUMENT TO FILE") != std::string::npos;
    })) << Joined(s.Lines());
    s.SendKeys({"drawing", "Enter"});
    ASSERT_TRUE(RowHas(s, 25, "Saved DRAWING.pic")) << Joined(s.Lines());
    saved = ReadFile(s.Dir() + "/DRAWING.pic");
    Quit(s);
  }
  ASSERT_EQ(saved.size(), 24u * 82u);
  for (std::size_t line = 0; line < 24; ++line)
    EXPECT_EQ(saved.substr(line * 82 + 80, 2), "\r\n");
  EXPECT_EQ(saved.substr(82, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");

  TmuxSession s;
  WriteFile(s.Dir() + "/DRAWING.pic", saved);
  Start(s);
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 25, "Load Document"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 7, "DRAWING.pic")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowHas(s, 15, "\u2514\u2500\u2500\u2500\u2500\u2518")) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  for (int row = 2; row <= 15; ++row)
    EXPECT_EQ(s.Row(row), drawn[row - 1]) << "row " << row;
  const auto corner = s.StyledRow(2);
  ASSERT_FALSE(corner.empty());
  EXPECT_EQ(corner[0].fg, 14);  // light cyan
  Quit(s);
}

// From the main menu: Load Document of the first file the picker lists.
void LoadFirstDocument(TmuxSession& s, const std::string& name) {
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 25, "Load Document"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 7, name)) << Joined(s.Lines());
  s.SendKeys({"Enter"});
}

// A diagram made elsewhere in UTF-8, with an arrow, an en dash and wide characters, loads as
// drawn (the box around the wide characters stays whole), is saved in code page 437, and the
// saved file loads as the same drawing without a word. Row 1 stays empty: the pointer rests on it.
TEST(FilesE2E, AUtf8DrawingLoadsAsDrawnSavesAndReloads) {
  const std::vector<std::string> drawn = {
      "+--------+     \u250C\u2500\u2500\u2500\u2500\u2510",
      "| client |\u2500\u2500\u25BA  \u2502????\u2502 ? server",
      "+--------+     \u2514\u2500\u2500\u2500\u2500\u2518",
  };
  std::string saved;
  {
    TmuxSession s;
    WriteFile(s.Dir() + "/RFC.pic",
              "\n"
              "+--------+     \u250C\u2500\u2500\u2500\u2500\u2510\n"
              "| client |\u2500\u2500\u2192  \u2502\u7CFB\u7EDF\u2502 \u2013 server\n"
              "+--------+     \u2514\u2500\u2500\u2500\u2500\u2518\n");
    Start(s);
    LoadFirstDocument(s, "RFC.pic");
    ASSERT_TRUE(RowIs(s, 25, " Loaded as UTF-8: 3 characters became '?'. Press any key"))
        << Joined(s.Lines());
    for (int row = 2; row <= 4; ++row)
      EXPECT_EQ(s.Row(row), drawn[row - 2]) << "row " << row;
    s.SendKeys({"x"});
    ASSERT_TRUE(RowHas(s, 25, "Load Document")) << Joined(s.Lines());
    s.SendKeys({"Escape"});
    ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
    s.SendKeys({"F3"});
    ASSERT_TRUE(RowHas(s, 25, "Save Document"));
    s.SendKeys({"F2"});
    ASSERT_TRUE(RowHas(s, 6, "Files:  1")) << Joined(s.Lines());
    s.SendKeys({"Escape"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] {
      return Joined(s.Lines()).find("SAVE DOCUMENT TO FILE") != std::string::npos;
    })) << Joined(s.Lines());
    ASSERT_TRUE(RowHas(s, 10, "RFC")) << Joined(s.Lines());  // the loaded file's name is offered
    s.SendKeys({"BSpace", "BSpace", "BSpace", "drawn", "Enter"});
    ASSERT_TRUE(RowHas(s, 25, "Saved DRAWN.pic")) << Joined(s.Lines());
    saved = ReadFile(s.Dir() + "/DRAWN.pic");
    Quit(s);
  }
  ASSERT_EQ(saved.size(), 12u * 82u);
  std::string second = "| client |\xC4\xC4\x10  \xB3????\xB3 ? server";
  second.resize(80, ' ');
  EXPECT_EQ(saved.substr(2 * 82, 82), second + "\r\n");

  TmuxSession s;
  WriteFile(s.Dir() + "/DRAWN.pic", saved);
  Start(s);
  LoadFirstDocument(s, "DRAWN.pic");
  ASSERT_TRUE(RowHas(s, 25, "Load Document")) << Joined(s.Lines());
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(3) == drawn[1]; })) << Joined(s.Lines());
  for (int row = 2; row <= 4; ++row)
    EXPECT_EQ(s.Row(row), drawn[row - 2]) << "row " << row;
  EXPECT_EQ(s.Row(5), "");
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  Quit(s);
}

// A file that does not exist yet is a new drawing (it used to end the program with 1): the editor
// starts empty, and Save Document offers the name given and stores the drawing in that file,
// wherever it lies, when the name is kept.
TEST(FilesE2E, ANewFileGivenAtStartIsWhereSaveDocumentStoresTheDrawing) {
  char pattern[] = "/tmp/tiva-new-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string elsewhere = pattern;
  {
    TmuxSession s("xterm-256color", TIVA_BINARY, {elsewhere + "/new.pic"});
    Start(s);
    DrawBox(s);
    s.SendKeys({"F3"});
    ASSERT_TRUE(RowHas(s, 25, "Save Document"));
    s.SendKeys({"F2"});
    ASSERT_TRUE(RowHas(s, 6, "Files:  0")) << Joined(s.Lines());
    s.SendKeys({"Escape"});
    ASSERT_TRUE(ScreenHas(s, "SAVE DOCUMENT TO FILE")) << Joined(s.Lines());
    ASSERT_TRUE(RowHas(s, 10, "new")) << Joined(s.Lines());
    s.SendKeys({"Enter"});
    ASSERT_TRUE(RowHas(s, 25, "/new.pic")) << Joined(s.Lines());
    Quit(s);
    EXPECT_FALSE(std::filesystem::exists(s.Dir() + "/NEW.pic"));
  }
  const std::string saved = ReadFile(elsewhere + "/new.pic");
  std::filesystem::remove_all(elsewhere);
  ASSERT_EQ(saved.size(), 24u * 82u);
  EXPECT_EQ(saved.substr(82, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
}

TEST(FilesE2E, SavingOverADirectoryShowsTheErrorDialog) {
  TmuxSession s;
  std::filesystem::create_directory(s.Dir() + "/BAD.pic");
  Start(s);
  DrawBox(s);
  const auto before = s.Lines();
  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 25, "Save Document"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 7, "BAD.pic")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowHas(s, 5, " File access denied. DOS Error - 5")) << Joined(s.Lines());
  EXPECT_EQ(s.Row(6), "            Read only file specified for output.");
  EXPECT_EQ(s.Row(8), "            Press any key to continue");
  s.SendKeys({"x"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Lines() == before; })) << Joined(s.Lines());
  Quit(s);
}

}  // namespace
}  // namespace tiva::e2e

namespace tiva::e2e {
namespace {

// Install rewrites the program it runs from; the test runs a copy, never the built binary, from a
// directory of its own with a data directory "work" in it.
struct InstallHome {
  InstallHome() {
    char pattern[] = "/tmp/tiva-install-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary directory");
    home = pattern;
    copy = home + "/tiva";
    std::filesystem::copy_file(TIVA_BINARY, copy);
    std::filesystem::create_directory(home + "/work");
  }
  ~InstallHome() { std::filesystem::remove_all(home); }
  InstallHome(const InstallHome&) = delete;
  InstallHome& operator=(const InstallHome&) = delete;
  std::string home;
  std::string copy;
};

// From the title screen to the Install form.
void OpenInstall(TmuxSession& s) {
  Start(s);
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F8"});
}

// A new run shows the settings stored before: data directory home/work and form feed mode 3.
void ExpectStoredSettings(TmuxSession& s, const std::string& home) {
  OpenInstall(s);
  ASSERT_TRUE(RowHas(s, 11, home + "/work/")) << Joined(s.Lines());
  EXPECT_NE(s.Row(18).find("FORMFEED PRINTER   3 "), std::string::npos) << s.Row(18);
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  Quit(s);
}

TEST(FilesE2E, InstalledSettingsHoldInTheNextRun) {
  const InstallHome install;
  const std::string& home = install.home;
  const std::string& copy = install.copy;
  {
    TmuxSession s("xterm-256color", copy);
    OpenInstall(s);
    ASSERT_TRUE(RowHas(s, 11, s.Dir())) << Joined(s.Lines());
    s.SendKeys({home + "/work", "Enter", "3", "Enter"});
    ASSERT_TRUE(RowIs(s, 25, " Settings stored in " + copy + ". Press any key"))
        << Joined(s.Lines());
    s.SendKeys({"x"});
    ASSERT_TRUE(RowHas(s, 25, "F8=Install")) << Joined(s.Lines());
    Quit(s);
  }
  TmuxSession s("xterm-256color", copy);
  ExpectStoredSettings(s, home);
}

// A system-wide install: the user may not write the program file, though the directory would let
// them replace it. Install leaves the program alone and stores the settings for that user, and
// the user's next run starts with them. Root ignores file modes, so as root the program runs as
// nobody.
TEST(FilesE2E, InstallByAUserWhoMayNotWriteTheProgramKeepsTheSettingsForThatUser) {
  const InstallHome install;
  const std::string& home = install.home;
  const std::string& copy = install.copy;
  namespace fs = std::filesystem;
  fs::permissions(home, fs::perms::all);
  fs::permissions(home + "/work", fs::perms::all);
  fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  const std::string before = ReadFile(copy);
  const std::string user = home + "/user";
  WriteFile(user,
            "#!/bin/sh\nXDG_CONFIG_HOME=" + home + "/config exec " +
                (::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "") +
                copy + "\n");
  fs::permissions(user, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  {
    TmuxSession s("xterm-256color", user);
    OpenInstall(s);
    ASSERT_TRUE(RowHas(s, 4, "TIVA INSTALLATION OPTIONS")) << Joined(s.Lines());
    s.SendKeys({home + "/work", "Enter", "3", "Enter"});
    ASSERT_TRUE(
        RowIs(s, 25, " Settings stored in " + home + "/config/tiva/settings. Press any key"))
        << Joined(s.Lines());
    s.SendKeys({"x"});
    ASSERT_TRUE(RowHas(s, 25, "F8=Install")) << Joined(s.Lines());
    Quit(s);
  }
  EXPECT_TRUE(ReadFile(copy) == before);
  EXPECT_NE(ReadFile(home + "/config/tiva/settings").find("formfeed=3"), std::string::npos);
  TmuxSession s("xterm-256color", user);
  ExpectStoredSettings(s, home);
}

}  // namespace
}  // namespace tiva::e2e
