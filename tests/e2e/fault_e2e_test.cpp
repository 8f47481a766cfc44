// Faults from outside on the real binary: a full disk, read-only places, a file gone between
// listing and loading, the program ended by a signal or a hang-up while there is unsaved work.
// Each run must leave the editor working or the terminal restored, and no saved file damaged.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

namespace fs = std::filesystem;

// A PIC file of one screen with the text on its first line.
std::string PicWith(const std::string& text) {
  std::string bytes;
  for (int row = 1; row <= 24; ++row) {
    std::string line = row == 1 ? text : "";
    line.resize(80, ' ');
    bytes += line + "\r\n";
  }
  return bytes;
}

// Types an entry in Text mode some rows below the cursor, and stays in the mode.
void TypeText(TmuxSession& s, const std::string& text, int rowsDown = 1) {
  s.SendKeys({"F5"});
  ASSERT_TRUE(RowHas(s, 25, "Bound")) << s.Row(25);
  // A cursor key first: the keyboard then drives the cursor, and no pointer hides the text.
  s.SendKeys(std::vector<std::string>(static_cast<std::size_t>(rowsDown), "Down"));
  s.SendKeys({text, "Enter"});
  ASSERT_TRUE(ScreenHas(s, text)) << Joined(s.Lines());
}

// Esc, one at a time, each once the one before has changed the status line.
void BackToMainMenu(TmuxSession& s) {
  for (int level = 0; level < 4; ++level) {
    const std::string status = s.Row(25);
    if (status.find("F10=More") != std::string::npos) return;
    s.SendKeys({"Escape"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25) != status; })) << Joined(s.Lines());
  }
  ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
}

// Any key ends the error dialog; the screen it covered comes back.
void CloseErrorDialog(TmuxSession& s) {
  s.SendKeys({"x"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(5).find("DOS Error") == std::string::npos; }))
      << Joined(s.Lines());
}

void Quit(TmuxSession& s) {
  BackToMainMenu(s);
  QuitFromMainMenu(s);
}

// Saves the Document from the main menu under a new name, through the name dialog.
void SaveDocumentAs(TmuxSession& s, const std::string& name) {
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 25, "Save Document"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(ScreenHas(s, "Files:")) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(ScreenHas(s, "SAVE DOCUMENT TO FILE")) << Joined(s.Lines());
  s.SendKeys({name, "Enter"});
}

// Opens the Load picker for documents.
void OpenDocumentPicker(TmuxSession& s) {
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 25, "Load Document"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(ScreenHas(s, "Files:")) << Joined(s.Lines());
}

// A directory of its own that is a read-only bind mount of another, for as long as it lives.
// Root ignores file modes, so only a read-only mount makes a place that cannot be written.
class ReadOnlyMount {
 public:
  explicit ReadOnlyMount(const std::string& home) : source_(home + "/rw"), target_(home + "/ro") {
    fs::create_directories(source_);
    fs::create_directories(target_);
    if (::mount(source_.c_str(), target_.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
    mounted_ = true;
    ok_ =
        ::mount(nullptr, target_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyMount() {
    if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
  }
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  bool Ok() const { return ok_; }
  // Where files are put in before they are seen through the mount.
  const std::string& Source() const { return source_; }
  const std::string& Path() const { return target_; }

 private:
  std::string source_;
  std::string target_;
  bool mounted_ = false;
  bool ok_ = false;
};

// A scratch directory outside any session, removed at the end.
class Home {
 public:
  Home() {
    char pattern[] = "/tmp/tiva-fault-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~Home() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

TEST(FaultE2E, DiskFullWhileSavingAndPrintingKeepsTheEditorAndTheSavedFile) {
  // Files may grow to 2000 bytes: a screen of the Document (1968 bytes) fits, five do not.
  // SIGXFSZ must be ignored for the write to fail with EFBIG instead of killing the program.
  Home home;
  ASSERT_FALSE(home.Path().empty());
  const std::string limited = home.Path() + "/limited";
  WriteFile(limited, "#!/bin/sh\nexec prlimit --fsize=2000 -- '" TIVA_BINARY "'\n");
  fs::permissions(limited, fs::perms::owner_all);

  TmuxSession s("xterm-256color", limited);
  Start(s);
  TypeText(s, "small");
  BackToMainMenu(s);
  SaveDocumentAs(s, "small");
  ASSERT_TRUE(RowHas(s, 25, "Saved SMALL.pic")) << Joined(s.Lines());
  const std::string small = ReadFile(s.Dir() + "/SMALL.pic");
  ASSERT_EQ(small.size() % 82, 0u);
  ASSERT_NE(small.find("small"), std::string::npos);

  BackToMainMenu(s);
  s.SendKeys({"PgDn", "PgDn", "PgDn", "PgDn", "PgDn", "PgDn"});
  ASSERT_TRUE(RowHas(s, 25, "4/4")) << s.Row(25);
  TypeText(s, "big");
  BackToMainMenu(s);
  const auto drawn = s.Lines();
  SaveDocumentAs(s, "big");
  ASSERT_TRUE(RowHas(s, 5, " Disk write error. DOS Error - 101")) << Joined(s.Lines());
  EXPECT_EQ(s.Row(6), "            Disk is full.");
  CloseErrorDialog(s);
  ASSERT_TRUE(RowHas(s, 25, "F8=Install")) << Joined(s.Lines());
  BackToMainMenu(s);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Lines() == drawn; })) << Joined(s.Lines());
  EXPECT_EQ(ReadFile(s.Dir() + "/SMALL.pic"), small);
  EXPECT_FALSE(fs::exists(s.Dir() + "/BIG.pic"));

  // Saving over SMALL.pic fails the same way and leaves it as it was.
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 25, "Save Document"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(ScreenHas(s, "SMALL.pic")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowHas(s, 5, " Disk write error. DOS Error - 101")) << Joined(s.Lines());
  CloseErrorDialog(s);
  BackToMainMenu(s);
  EXPECT_EQ(ReadFile(s.Dir() + "/SMALL.pic"), small);

  // Print SMALL.pic to a text file: a printed page is more than the limit.
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F4"});
  ASSERT_TRUE(RowHas(s, 25, "Print Document")) << s.Row(25);
  s.SendKeys({"F3"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    const auto screen = Joined(s.Lines());
    return screen.find("Files:") != std::string::npos ||
           screen.find("Press any other key") != std::string::npos;
  })) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(ScreenHas(s, "First Page")) << Joined(s.Lines());
  s.SendKeys({"1", "1", "0", "F"});
  ASSERT_TRUE(ScreenHas(s, "Files:  0")) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(ScreenHas(s, "Enter File Name")) << Joined(s.Lines());
  s.SendKeys({"out", "Enter"});
  ASSERT_TRUE(RowHas(s, 5, " Disk write error. DOS Error - 101")) << Joined(s.Lines());
  CloseErrorDialog(s);
  BackToMainMenu(s);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Lines() == drawn; })) << Joined(s.Lines());
  EXPECT_EQ(ReadFile(s.Dir() + "/SMALL.pic"), small);
  Quit(s);
}

TEST(FaultE2E, ADocumentDeletedBetweenListingAndLoadingLeavesTheDrawing) {
  TmuxSession s;
  WriteFile(s.Dir() + "/GONE.pic", PicWith("never seen"));
  Start(s);
  TypeText(s, "kept");
  BackToMainMenu(s);
  const auto drawn = s.Lines();
  OpenDocumentPicker(s);
  ASSERT_TRUE(ScreenHas(s, "GONE.pic"));
  fs::remove(s.Dir() + "/GONE.pic");
  s.SendKeys({"Enter"});
  // The drawing is unsaved: the question comes first.
  ASSERT_TRUE(RowIs(s, 12, "    Are you sure you want to load GONE.pic?")) << Joined(s.Lines());
  s.SendKeys({"y"});
  ASSERT_TRUE(RowIs(s, 5, "            File not found. DOS Error - 2")) << Joined(s.Lines());
  CloseErrorDialog(s);
  BackToMainMenu(s);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Lines() == drawn; })) << Joined(s.Lines());
  EXPECT_EQ(Joined(s.Lines()).find("never seen"), std::string::npos);
  Quit(s);
}

// A pipe no one writes to and the endless /dev/zero once blocked or spun the program for ever;
// now they are refused at once, and a termination request afterwards still keeps the drawing.
TEST(FaultE2E, LoadingAPipeOrADeviceIsRefusedAndTheProgramStaysResponsive) {
  TmuxSession s;
  ASSERT_EQ(::mkfifo((s.Dir() + "/AAA.pic").c_str(), 0666), 0);
  fs::create_symlink("/dev/zero", s.Dir() + "/ZERO.cut");
  Start(s);
  TypeText(s, "kept");
  BackToMainMenu(s);
  OpenDocumentPicker(s);
  ASSERT_TRUE(ScreenHas(s, "AAA.pic")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowIs(s, 12, "    Are you sure you want to load AAA.pic?")) << Joined(s.Lines());
  s.SendKeys({"y"});
  ASSERT_TRUE(RowIs(s, 5, "            Not a file. DOS Error - 5")) << Joined(s.Lines());
  CloseErrorDialog(s);
  BackToMainMenu(s);
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 25, "Load Document"));
  s.SendKeys({"F3"});
  ASSERT_TRUE(ScreenHas(s, "ZERO.cut")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowHas(s, 25, "Load Partial File")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowIs(s, 5, "            Not a file. DOS Error - 5")) << Joined(s.Lines());
  CloseErrorDialog(s);
  ASSERT_EQ(kill(s.Pid(), SIGTERM), 0);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
  EXPECT_NE(ReadFile(s.Dir() + "/TIVASAVE.pic").find("kept"), std::string::npos);
}

// As a user who may not write them, read-only files in a directory everyone may write: saving
// the drawing, a partial screen or printed pages over them is refused, and they stay as they
// were (a new file renamed over them once replaced them all the same). Root ignores file modes,
// so the program runs as nobody.
TEST(FaultE2E, ReadOnlyFilesAreNotOverwrittenByAUserWhoMayNotWriteThem) {
  Home home;
  ASSERT_FALSE(home.Path().empty());
  const std::string nobody = home.Path() + "/as-nobody";
  WriteFile(nobody,
            "#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups -- '" TIVA_BINARY
            "'\n");
  fs::permissions(nobody, fs::perms::owner_all);
  fs::permissions(home.Path(), fs::perms::all);

  TmuxSession s("xterm-256color", nobody);
  fs::permissions(s.Dir(), fs::perms::all);
  WriteFile(s.Dir() + "/DOC.pic", PicWith("document"));
  const std::map<std::string, std::string> readOnly = {
      {"RO.pic", PicWith("old drawing")}, {"RO.cut", "old cut\r\n"}, {"RO.TXT", "old text\r\n"}};
  for (const auto& [name, bytes] : readOnly) {
    WriteFile(s.Dir() + "/" + name, bytes);
    fs::permissions(s.Dir() + "/" + name,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  const auto refused = [&] {
    ASSERT_TRUE(RowIs(s, 5, "            File access denied. DOS Error - 5")) << Joined(s.Lines());
    EXPECT_EQ(s.Row(6), "            Read only file specified for output.");
    CloseErrorDialog(s);
    BackToMainMenu(s);
  };
  Start(s);
  TypeText(s, "new drawing");
  BackToMainMenu(s);

  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 25, "Save Document"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(ScreenHas(s, "RO.pic")) << Joined(s.Lines());
  s.SendKeys({"Down", "Enter"});
  refused();

  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 25, "Save Document"));
  s.SendKeys({"F3"});
  ASSERT_TRUE(ScreenHas(s, "RO.cut")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(
      TmuxSession::WaitFor([&] { return s.Row(25).find("Save Document") == std::string::npos; }));
  s.SendKeys({"Enter", "Right", "Enter"});
  refused();

  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F4"});
  ASSERT_TRUE(RowHas(s, 25, "Print Document")) << s.Row(25);
  s.SendKeys({"F3"});
  ASSERT_TRUE(ScreenHas(s, "Press any other key")) << Joined(s.Lines());
  s.SendKeys({"x"});
  ASSERT_TRUE(ScreenHas(s, "DOC.pic")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(ScreenHas(s, "First Page")) << Joined(s.Lines());
  s.SendKeys({"1", "1", "0", "F"});
  ASSERT_TRUE(ScreenHas(s, "RO.TXT")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  refused();

  for (const auto& [name, bytes] : readOnly)
    EXPECT_EQ(ReadFile(s.Dir() + "/" + name), bytes) << name;
  Quit(s);
}

// The program runs from a read-only place, so Install stores the settings for the user instead;
// the data directory they name is read-only too.
TEST(FaultE2E, ReadOnlyProgramAndDataDirectory) {
  Home home;
  ASSERT_FALSE(home.Path().empty());
  ReadOnlyMount program(home.Path() + "/program");
  ReadOnlyMount data(home.Path() + "/data");
  if (!program.Ok() || !data.Ok()) GTEST_SKIP() << "read-only bind mounts need root";
  fs::copy_file(TIVA_BINARY, program.Source() + "/tiva");
  const std::string before = ReadFile(program.Source() + "/tiva");
  WriteFile(data.Source() + "/OLD.pic", PicWith("old drawing"));
  const std::string old = ReadFile(data.Source() + "/OLD.pic");

  {
    TmuxSession s("xterm-256color", program.Path() + "/tiva");
    Start(s);
    s.SendKeys({"F10"});
    ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
    s.SendKeys({"F8"});
    ASSERT_TRUE(ScreenHas(s, s.Dir())) << Joined(s.Lines());
    s.SendKeys({data.Path(), "Enter", "3", "Enter"});
    ASSERT_TRUE(RowHas(s, 25, " Settings stored in " + s.Dir() + "/config/tiva/settings"))
        << Joined(s.Lines());
    EXPECT_NE(ReadFile(s.Dir() + "/config/tiva/settings").find("formfeed=3"), std::string::npos);
    s.SendKeys({"x"});
    ASSERT_TRUE(RowHas(s, 25, "F8=Install")) << Joined(s.Lines());

    BackToMainMenu(s);
    TypeText(s, "new drawing");
    BackToMainMenu(s);
    const auto drawn = s.Lines();
    SaveDocumentAs(s, "new");
    ASSERT_TRUE(RowHas(s, 5, "DOS Error")) << Joined(s.Lines());
    CloseErrorDialog(s);
    BackToMainMenu(s);
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Lines() == drawn; })) << Joined(s.Lines());

    // The work cannot be kept in the read-only data directory either: it goes to the user's
    // state directory, and the program says so once it has given the terminal back.
    ASSERT_EQ(kill(s.Pid(), SIGTERM), 0);
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; }));
    EXPECT_EQ(s.ExitStatus(), 0);
    const std::string rescue = s.Dir() + "/state/tiva/TIVASAVE.pic";
    EXPECT_NE(ReadFile(rescue).find("new drawing"), std::string::npos);
    // The message runs over into the next row of the terminal.
    std::string shown;
    for (const auto& line : s.Lines())
      shown += line;
    EXPECT_NE(shown.find("tiva: the unsaved drawing was kept in " + rescue), std::string::npos)
        << Joined(s.Lines());
  }
  EXPECT_EQ(ReadFile(program.Source() + "/tiva"), before);
  EXPECT_EQ(ReadFile(data.Source() + "/OLD.pic"), old);
  EXPECT_FALSE(fs::exists(data.Source() + "/NEW.pic"));
}

// The line that names the rescue file once the terminal is given back shows the path as
// characters: escape sequences in a directory's name used to reach the terminal and clear it.
TEST(FaultE2E, TheRescueFileIsNamedInCharactersNeverControlBytes) {
  Home home;
  ASSERT_FALSE(home.Path().empty());
  const std::string data = home.Path() + "/a\x1b[2Jb\x1b]0;x\x07";
  fs::create_directories(data);
  fs::create_directories(home.Path() + "/config/tiva");
  WriteFile(home.Path() + "/config/tiva/settings", "data-path=" + data + "/\n");
  const std::string wrapper = home.Path() + "/with-settings";
  WriteFile(wrapper,
            "#!/bin/sh\nXDG_CONFIG_HOME='" + home.Path() + "/config' exec '" TIVA_BINARY "'\n");
  fs::permissions(wrapper, fs::perms::owner_all);

  TmuxSession s("xterm-256color", wrapper);
  Start(s);
  TypeText(s, "kept");
  ASSERT_EQ(kill(s.Pid(), SIGTERM), 0);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
  EXPECT_NE(ReadFile(data + "/TIVASAVE.pic").find("kept"), std::string::npos);
  // The message runs over into the next row of the terminal.
  std::string shown;
  for (const auto& line : s.Lines())
    shown += line;
  EXPECT_NE(shown.find("tiva: the unsaved drawing was kept in " + home.Path() +
                       "/a?[2Jb?]0;x?/TIVASAVE.pic"),
            std::string::npos)
      << Joined(s.Lines());
}

// SIGTERM in Lines mode, then a real hang-up (the terminal's server ends) in Text mode, each with
// unsaved work on screen.
TEST(FaultE2E, TerminatedOrHungUpWorkIsKeptInANewFileEachTime) {
  std::string first;
  {
    TmuxSession s;
    Start(s);
    TypeText(s, "first drawing");
    BackToMainMenu(s);
    // A line in Lines mode, then the start of the next one: its marker is on screen.
    s.SendKeys({"F3"});
    ASSERT_TRUE(RowHas(s, 25, "Lines")) << s.Row(25);
    s.SendKeys({"Down", "Down", "Enter", "Right", "Right", "Right", "Right", "Enter"});
    ASSERT_TRUE(ScreenHas(s, "\u2500\u2500\u2500\u2500")) << Joined(s.Lines());
    s.SendKeys({"Down", "Down", "Enter"});
    ASSERT_TRUE(ScreenHas(s, "\u00bb")) << Joined(s.Lines());
    ASSERT_EQ(kill(s.Pid(), SIGTERM), 0);
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
    EXPECT_EQ(s.ExitStatus(), 0);
    const std::string stty = " " + s.SttyAfter();
    EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
    EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
    EXPECT_EQ(s.Display("#{alternate_on}#{mouse_any_flag}"), "00");
    first = ReadFile(s.Dir() + "/TIVASAVE.pic");
  }
  ASSERT_NE(first.find("first drawing"), std::string::npos);
  EXPECT_NE(first.find("\xC4\xC4\xC4\xC4"), std::string::npos) << "the line";
  EXPECT_EQ(first.find('\xAF'), std::string::npos) << "the start marker";
  ASSERT_EQ(first.size() % 82, 0u);

  // The next run loads it, draws more and hangs up: the rescue file of the first run stays.
  TmuxSession s;
  WriteFile(s.Dir() + "/TIVASAVE.pic", first);
  // Past the title screen, row 25 points the rescue file out once.
  ASSERT_TRUE(TmuxSession::WaitFor(
      [&] { return Joined(s.Lines()).find_first_not_of("\n ") != std::string::npos; }));
  s.SendKeys({"x"});
  ASSERT_TRUE(RowIs(s, 25, " Rescue file TIVASAVE.pic in " + s.Dir() + ". Press any key"))
      << Joined(s.Lines());
  s.SendKeys({"x"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
  OpenDocumentPicker(s);
  s.SendKeys({"Enter"});
  ASSERT_TRUE(ScreenHas(s, "first drawing")) << Joined(s.Lines());
  BackToMainMenu(s);
  const int pid = s.Pid();
  TypeText(s, "second", 5);
  s.Tmux({"kill-server"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return ProcessEnded(pid); }));
  EXPECT_EQ(ReadFile(s.Dir() + "/TIVASAVE.pic"), first);
  const std::string second = ReadFile(s.Dir() + "/TIVASAV1.pic");
  EXPECT_NE(second.find("first drawing"), std::string::npos);
  EXPECT_NE(second.find("second"), std::string::npos);
}

}  // namespace
}  // namespace tiva::e2e
