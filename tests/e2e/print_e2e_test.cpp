#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "core/config_block.hpp"
#include "e2e/cups_server.hpp"
#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

using namespace literals;

const std::string kPrintLine =
    "Sc 1/1   Pg 1  F2=Print Screen F3=Print Document                       ESC=Exit";

// The program's bytes with another form-feed setting, in a directory of the test's own.
class BinaryCopy {
 public:
  explicit BinaryCopy(const std::string& formfeedMode) {
    char pattern[] = "/tmp/tiva-bin-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    path_ = dir_ + "/tiva";
    std::filesystem::copy_file(TIVA_BINARY, path_);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    std::ifstream in(path_, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const long at = core::FindConfigBlock(bytes);
    if (at < 0) throw std::runtime_error("no settings block in the program");
    core::ConfigBlock block;
    std::copy_n(bytes.begin() + at, core::kConfigBlockSize, block.bytes.begin());
    block.SetFormfeedMode(formfeedMode);
    const std::string failure = core::RewriteConfigBlock(path_, block);
    if (!failure.empty()) throw std::runtime_error(failure);
  }
  ~BinaryCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

// The editor's spooler is the server at this address, and nothing from the caller's environment
// names another destination.
void UseServer(const std::string& address) {
  setenv("CUPS_SERVER", address.c_str(), 1);
  unsetenv("LPDEST");
  unsetenv("PRINTER");
}

// Print Document offers DOC.pic; Enter takes it to the form of pages.
void AcceptOfferedDocument(TmuxSession& s) {
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    return Joined(s.Lines()).find("DOC.pic") != std::string::npos;
  })) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    return s.Row(7).find("First Page") != std::string::npos;
  })) << Joined(s.Lines());
}

// The jobs once at least `count` came and the spooler has nothing left to do, so that a job too
// many is among them.
std::vector<std::string> WaitForJobs(const CupsServer& cups, std::size_t count) {
  TmuxSession::WaitFor([&] { return cups.Jobs().size() >= count; }, std::chrono::seconds(20));
  EXPECT_TRUE(cups.Idle()) << "a job still waits";
  return cups.Jobs();
}

// From the main menu: Load Document picks DOC.pic, and the More menu is back once row 1 shows the
// text (away from column 1, where the pointer rests).
void LoadDocument(TmuxSession& s, const std::string& shownOnRow1) {
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 25, "Load Document"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(ScreenHas(s, "DOC.pic")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowHas(s, 1, shownOnRow1)) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install")) << Joined(s.Lines());
}

// Opens the Print menu from the More menu.
void OpenPrintMenu(TmuxSession& s) {
  s.SendKeys({"F4"});
  ASSERT_TRUE(RowHas(s, 25, "F2=Print Screen F3=Print Document")) << Joined(s.Lines());
}

// A drawing's line characters reach a raw queue as code page 437 bytes, arrowheads as > < ^ v and
// its other control-range characters (here ♀ • ←, a form feed, a bell and an escape) as '?'.
TEST(PrintE2E, ScreenAndDocumentThroughARealQueue) {
  CupsServer cups;
  cups.AddDefaultQueue("tivatest");
  UseServer(cups.Address());
  BinaryCopy binary("3");
  TmuxSession s("xterm-256color", binary.Path());
  const std::string first = "►◄▲▼ ─│┌┐└┘ ═║╔╗ ♀•←"_cp;
  // Each line tells its number; line 49 starts the second printed page and is covered by the
  // page marker when the view shows lines 37 to 60.
  const auto line = [&](int n) {
    if (n == 1) return first;
    return (n == 49 ? "X" : "") + ("line " + std::to_string(n) + " ") + "♀•←"_cp;
  };
  std::string pic;
  for (int n = 1; n <= 60; ++n)
    pic += line(n) + "\r\n";
  WriteFile(s.Dir() + "/DOC.pic", pic);
  Start(s);
  ASSERT_NO_FATAL_FAILURE(LoadDocument(s, "◄▲▼ ─│┌┐└┘ ═║╔╗ ♀•←"));

  // The view at lines 37 to 60 shows the page marker on row 13; it prints as the X it covers.
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More"));
  s.SendKeys({"PgDn", "PgDn", "PgDn", "F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  ASSERT_TRUE(RowHas(s, 13, "»line 49")) << Joined(s.Lines());
  ASSERT_NO_FATAL_FAILURE(OpenPrintMenu(s));
  s.SendKeys({"F2"});
  auto jobs = WaitForJobs(cups, 1);
  ASSERT_EQ(jobs.size(), 1u);
  std::string screen = "\f";
  for (int n = 37; n <= 60; ++n) {
    std::string row = line(n).substr(0, line(n).size() - 3) + "???";
    row.resize(80, ' ');
    screen += row + "\r\n";
  }
  EXPECT_EQ(jobs[0], screen + "\f");

  // Print Document offers DOC.pic: page 1 to 1, no margin, to the printer.
  s.SendKeys({"F3"});
  ASSERT_NO_FATAL_FAILURE(AcceptOfferedDocument(s));
  s.SendKeys({"1", "1", "0", "P"});
  jobs = WaitForJobs(cups, 2);
  ASSERT_EQ(jobs.size(), 2u);
  std::string page = "\f><^v "_cp + "─│┌┐└┘ ═║╔╗ ???"_cp + "\r\n";
  for (int n = 2; n <= 48; ++n)
    page += "line " + std::to_string(n) + " ???\r\n";
  for (int n = 49; n <= 60; ++n)
    page += std::string(80, ' ') + "\r\n";
  page += std::string(66, ' ') + "Page  1\r\n\f";
  EXPECT_EQ(jobs[1], page);
  s.SendKeys({"Escape", "Escape", "Escape"});
  EXPECT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
}

// No default destination, a stopped one, or one that rejects jobs: the printer is not ready.
TEST(PrintE2E, WithoutAUsableDefaultDestinationThePrinterIsNotReady) {
  for (const std::string state : {"none", "stopped", "rejecting"}) {
    CupsServer cups;
    if (state != "none") {
      cups.AddDefaultQueue("tivatest");
      cups.Command({state == "stopped" ? "cupsdisable" : "cupsreject", "tivatest"});
    }
    UseServer(cups.Address());
    TmuxSession s;
    Start(s);
    s.SendKeys({"F10", "F4"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25) == kPrintLine; })) << state << "\n"
                                                                               << Joined(s.Lines());
    s.SendKeys({"F2"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25).find("PRINTER NOT READY") == 52; }))
        << state << "\n"
        << Joined(s.Lines());
    EXPECT_TRUE(s.StyledRow(25).at(52).blink) << state;
    s.SendKeys({"x"});
    EXPECT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25) == kPrintLine; })) << state << "\n"
                                                                               << Joined(s.Lines());
    EXPECT_TRUE(cups.Idle()) << state << ": a job waits";
    EXPECT_TRUE(cups.Jobs().empty()) << state;
  }
}

// A job the spooler refuses is told on row 25; a key gives the Print menu back.
TEST(PrintE2E, ARefusedJobIsToldAndTheEditorGoesOn) {
  CupsServer cups(true);
  cups.AddDefaultQueue("tivatest");
  UseServer(cups.Address());
  TmuxSession s;
  Start(s);
  s.SendKeys({"F10", "F4"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25) == kPrintLine; })) << Joined(s.Lines());
  s.SendKeys({"F2"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25).rfind("Printing failed: ", 0) == 0; }))
      << Joined(s.Lines());
  s.SendKeys({"x"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25) == kPrintLine; })) << Joined(s.Lines());
  s.SendKeys({"Escape", "Escape", "Escape"});
  EXPECT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
  EXPECT_EQ(s.ExitStatus(), 0);
  EXPECT_TRUE(cups.Idle()) << "a job waits";
  EXPECT_TRUE(cups.Jobs().empty());
}

// A spooler that cannot be reached, or that refuses the question, is told with the reason; only a
// spooler that answers without a ready default destination means the printer is not ready.
TEST(PrintE2E, ASpoolerThatCannotBeReachedOrRefusesIsToldWithTheReason) {
  const RefusingServer forbidding(403);
  const RefusingServer wantingAPassword(401);
  const std::string unused = UnusedAddress();
  struct Case {
    std::string address, reason;
  };
  for (const auto& [address, reason] :
       {Case{unused, "no print server at " + unused}, Case{forbidding.Address(), "Forbidden"},
        Case{wantingAPassword.Address(), "Unauthorized"}}) {
    UseServer(address);
    TmuxSession s;
    Start(s);
    s.SendKeys({"F10"});
    ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
    ASSERT_NO_FATAL_FAILURE(OpenPrintMenu(s));
    s.SendKeys({"F2"});
    const std::string expected = "Printing failed: " + reason;
    ASSERT_TRUE(TmuxSession::WaitFor([&] {
      return s.Row(25).rfind(expected, 0) == 0 && s.Row(25).ends_with(" - press any key");
    })) << address
        << "\n"
        << Joined(s.Lines());
    EXPECT_EQ(s.Row(25).find("PRINTER NOT READY"), std::string::npos);
    s.SendKeys({"x"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25) == kPrintLine; })) << Joined(s.Lines());
  }
}

// A server that takes the connection and never answers: the Print menu says it is printing while
// the spooler is asked, gives up after a few seconds and says why.
TEST(PrintE2E, AServerThatNeverAnswersIsGivenUpWithItsReason) {
  SilentServer server;
  UseServer(server.Address());
  TmuxSession s;
  Start(s);
  s.SendKeys({"F10", "F4"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25) == kPrintLine; })) << Joined(s.Lines());
  s.SendKeys({"F2"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25).find("Printing Screen") == 52; }))
      << Joined(s.Lines());
  ASSERT_TRUE(TmuxSession::WaitFor(
      [&] { return s.Row(25).rfind("Printing failed: the print server did not answer", 0) == 0; },
      std::chrono::seconds(20)))
      << Joined(s.Lines());
  EXPECT_NE(s.Row(25).find(" - press any key"), std::string::npos) << s.Row(25);
  s.SendKeys({"x"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25) == kPrintLine; })) << Joined(s.Lines());
  s.SendKeys({"Escape", "Escape", "Escape"});
  EXPECT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
  EXPECT_EQ(s.ExitStatus(), 0);
}

// A termination request while the spooler is waited for ends the editor at once, and the
// unsaved drawing is kept in the rescue file.
TEST(PrintE2E, TerminationWhileTheSpoolerIsAskedKeepsTheDrawing) {
  for (const int sig : {SIGTERM, SIGHUP}) {
    SilentServer server;
    UseServer(server.Address());
    TmuxSession s;
    Start(s);
    s.SendKeys({"F5"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25).find("Bound") != std::string::npos; }))
        << Joined(s.Lines());
    s.SendKeys({"Down", "kept drawing", "Enter", "Escape"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] {
      return s.Row(25).find("F10=More") != std::string::npos;
    })) << Joined(s.Lines());
    s.SendKeys({"F10", "F4"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25) == kPrintLine; })) << Joined(s.Lines());
    s.SendKeys({"F2"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25).find("Printing Screen") == 52; }))
        << Joined(s.Lines());
    ASSERT_EQ(kill(s.Pid(), sig), 0);
    // Well before the spooler's own time limit.
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; }, std::chrono::seconds(2)))
        << sig << "\n"
        << Joined(s.Lines());
    EXPECT_EQ(s.ExitStatus(), 0);
    const std::string rescue = ReadFile(s.Dir() + "/TIVASAVE.pic");
    EXPECT_NE(rescue.find("kept drawing"), std::string::npos) << sig;
  }
}

bool MapsSpoolerLibrary(const TmuxSession& s) {
  return ReadFile("/proc/" + std::to_string(s.Pid()) + "/maps").find("libcups") !=
         std::string::npos;
}

// The spooler's library is opened by the first print, not at start.
TEST(PrintE2E, TheSpoolerLibraryIsOpenedByTheFirstPrint) {
  CupsServer cups;
  cups.AddDefaultQueue("tivatest");
  UseServer(cups.Address());
  TmuxSession s;
  Start(s);
  EXPECT_FALSE(MapsSpoolerLibrary(s));
  s.SendKeys({"F10", "F4", "F2"});
  ASSERT_EQ(WaitForJobs(cups, 1).size(), 1u);
  EXPECT_TRUE(MapsSpoolerLibrary(s));
}

// Without the spooler's library, printing says so and the editor goes on.
TEST(PrintE2E, AMissingSpoolerLibraryIsTold) {
  if (geteuid() != 0 || std::system("unshare -m true 2>/dev/null") != 0) {
    GTEST_SKIP() << "hiding the library needs a private mount namespace";
  }
  // The library's file is covered by an empty one in a mount namespace of the editor's own.
  const std::string wrapper = std::filesystem::temp_directory_path() / "tiva-no-cups.sh";
  WriteFile(wrapper,
            "#!/bin/sh\n"
            "lib=$(ldconfig -p | awk '/libcups\\.so\\.2 /{print $NF; exit}')\n"
            "exec unshare -m sh -c 'mount --bind /dev/null \"$1\" && exec \"$2\"' sh \"$lib\" " +
                std::string(TIVA_BINARY) + "\n");
  std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
  TmuxSession s("xterm-256color", wrapper);
  Start(s);
  s.SendKeys({"F10", "F4", "F2"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    return s.Row(25).rfind("Printing failed: the print library libcups.so.2 is missing", 0) == 0;
  })) << Joined(s.Lines());
  s.SendKeys({"x"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25) == kPrintLine; })) << Joined(s.Lines());
  std::filesystem::remove(wrapper);
}

// A queue with a driver gets the same pages as UTF-8 plain text, which its driver can render; a
// raw queue gets the printer's own bytes.
TEST(PrintE2E, AQueueWithADriverGetsPlainText) {
  for (const bool raw : {false, true}) {
    CupsServer cups;
    if (raw) {
      cups.AddDefaultQueue("tivatest");
    } else {
      cups.AddDefaultTextQueue("tivatest");
    }
    UseServer(cups.Address());
    BinaryCopy binary("3");
    TmuxSession s("xterm-256color", binary.Path());
    std::ofstream(s.Dir() + "/DOC.pic", std::ios::binary) << "►─┐"_cp + "\r\n" + "│☺"_cp + "\r\n";
    Start(s);
    s.SendKeys({"F10", "F4", "F3"});
    ASSERT_NO_FATAL_FAILURE(AcceptOfferedDocument(s));
    s.SendKeys({"1", "1", "2", "P"});
    const auto jobs = WaitForJobs(cups, 1);
    ASSERT_EQ(jobs.size(), 1u) << raw;
    ASSERT_EQ(cups.JobFormats().size(), 1u);
    EXPECT_EQ(cups.JobFormats()[0], raw ? "application/vnd.cups-raw" : "text/plain");
    if (raw) {
      std::string lines = "  >" + "─┐"_cp + "\r\n  " + "│?"_cp + "\r\n";
      for (int i = 3; i <= 60; ++i)
        lines += std::string(80, ' ') + "\r\n";
      lines += "  " + std::string(66, ' ') + "Page  1\r\n";
      EXPECT_EQ(jobs[0], "\f" + lines + "\f");
    } else {
      // No form feed around the one page, no blanks at the ends of lines.
      EXPECT_EQ(jobs[0],
                "  >─┐\n  │☺\n" + std::string(58, '\n') + std::string(68, ' ') + "Page  1\n");
    }
  }
}

// The number of pages of a PDF file and its page size as pdfinfo tells them: "3 612 x 792".
std::string PagesOf(const std::string& pdf) {
  char pattern[] = "/tmp/tiva-pdf-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) return "no temporary file";
  close(fd);
  WriteFile(pattern, pdf);
  const std::string info = CommandOutput("pdfinfo " + std::string(pattern) + " 2>&1");
  std::filesystem::remove(pattern);
  const auto field = [&](const std::string& name) {
    const auto at = info.find(name + ":");
    if (at == std::string::npos) return std::string();
    const auto value = info.find_first_not_of(' ', at + name.size() + 1);
    return info.substr(value, info.find(" pts", value) - value);
  };
  const std::string pages = field("Pages");
  if (pages.empty()) return "not a PDF: " + info;
  return pages.substr(0, pages.find('\n')) + " " + field("Page size");
}

// A queue that renders text as PDF through the spooler's text filter makes exactly the pages the
// editor printed, on Letter and on A4: three for a three-page document whose frame spans all 80
// columns behind the widest margin, one for the screen, whatever the form-feed setting.
TEST(PrintE2E, AQueueThatRendersTextMakesThePagesPrinted) {
  struct Case {
    std::string pageSize, dimensions;
  };
  for (const auto& [pageSize, dimensions] :
       {Case{"Letter", "612 x 792"}, Case{"A4", "595 x 842"}}) {
    CupsServer cups;
    cups.AddDefaultPdfQueue("tivapdf", pageSize);
    UseServer(cups.Address());
    BinaryCopy binary("3");
    TmuxSession s("xterm-256color", binary.Path());
    std::string pic = "┌"_cp + std::string(78, '\xC4') + "┐"_cp + "\r\n";
    for (int n = 2; n < 144; ++n) {
      std::string text = "│ line "_cp + std::to_string(n);
      text.resize(79, ' ');
      pic += text + "│\r\n"_cp;
    }
    pic += "└"_cp + std::string(78, '\xC4') + "┘"_cp + "\r\n";
    WriteFile(s.Dir() + "/DOC.pic", pic);
    Start(s);
    ASSERT_NO_FATAL_FAILURE(LoadDocument(s, "──┐"));
    ASSERT_NO_FATAL_FAILURE(OpenPrintMenu(s));
    s.SendKeys({"F2"});
    ASSERT_EQ(WaitForJobs(cups, 1).size(), 1u) << pageSize;
    s.SendKeys({"F3"});
    ASSERT_NO_FATAL_FAILURE(AcceptOfferedDocument(s));
    s.SendKeys({"1", "3", "9", "P"});
    const auto jobs = WaitForJobs(cups, 2);
    ASSERT_EQ(jobs.size(), 2u) << pageSize;
    EXPECT_EQ(cups.JobFormats(), (std::vector<std::string>{"text/plain", "text/plain"}));
    EXPECT_EQ(PagesOf(jobs[0]), "1 " + dimensions) << "Print Screen on " << pageSize;
    EXPECT_EQ(PagesOf(jobs[1]), "3 " + dimensions) << "Print Document on " << pageSize;
  }
}

std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

// Printing to a text file that the disk cannot hold leaves a file of that name as it was, and no
// part of the new one beside it.
TEST(PrintE2E, PrintingToAFileOnAFullDiskKeepsTheOldFile) {
  // Files may grow to 2000 bytes; a printed page is more.
  const std::string limited = std::filesystem::temp_directory_path() / "tiva-limited.sh";
  WriteFile(limited, "#!/bin/sh\nexec prlimit --fsize=2000 -- '" TIVA_BINARY "'\n");
  std::filesystem::permissions(limited, std::filesystem::perms::owner_all);
  TmuxSession s("xterm-256color", limited);
  const std::string old = "an older text file\r\n";
  WriteFile(s.Dir() + "/OUT.TXT", old);
  WriteFile(s.Dir() + "/DOC.pic", "a page\r\n");
  Start(s);
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  ASSERT_NO_FATAL_FAILURE(OpenPrintMenu(s));
  s.SendKeys({"F3"});
  ASSERT_TRUE(ScreenHas(s, "DOC.pic")) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(ScreenHas(s, "First Page")) << Joined(s.Lines());
  s.SendKeys({"1", "1", "0", "F"});
  ASSERT_TRUE(ScreenHas(s, "OUT.TXT")) << Joined(s.Lines());
  const auto before = Entries(s.Dir());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowHas(s, 5, " Disk write error. DOS Error - 101")) << Joined(s.Lines());
  s.SendKeys({"x"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25) == kPrintLine; })) << Joined(s.Lines());
  EXPECT_EQ(ReadFile(s.Dir() + "/OUT.TXT"), old);
  EXPECT_EQ(Entries(s.Dir()), before);
  std::filesystem::remove(limited);
}

}  // namespace
}  // namespace tiva::e2e
