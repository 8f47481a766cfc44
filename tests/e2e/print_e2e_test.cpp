#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The editor's spooler is the test's own server, and nothing from the caller's environment
// names another destination.
void UseServer(const CupsServer& cups) {
  setenv("CUPS_SERVER", cups.Address().c_str(), 1);
  unsetenv("LPDEST");
  unsetenv("PRINTER");
}

void UseServer(const SilentServer& server) {
  setenv("CUPS_SERVER", server.Address().c_str(), 1);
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

std::vector<std::string> WaitForJobs(const CupsServer& cups, std::size_t count) {
  std::vector<std::string> jobs;
  TmuxSession::WaitFor(
      [&] {
        jobs = cups.Jobs();
        return jobs.size() >= count;
      },
      std::chrono::seconds(20));
  return jobs;
}

TEST(PrintE2E, ScreenAndDocumentThroughARealQueue) {
  CupsServer cups;
  cups.AddDefaultQueue("tivatest");
  UseServer(cups);
  BinaryCopy binary("3");
  TmuxSession s("xterm-256color", binary.Path());
  std::string pic = "►◄▲▼ ─│┌┐└┘ ═║╔╗"_cp + "\r\n";
  for (int i = 2; i <= 12; ++i)
    pic += "line " + std::to_string(i) + "\r\n";
  std::ofstream(s.Dir() + "/DOC.pic", std::ios::binary) << pic;
  Start(s);

  // View position 4 shows the page marker on row 13; it prints as the blank it covers.
  s.SendKeys({"PgDn", "PgDn", "PgDn", "F10", "F4"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    return s.Row(25).find("F2=Print Screen") != std::string::npos;
  })) << Joined(s.Lines());
  s.SendKeys({"F2"});
  auto jobs = WaitForJobs(cups, 1);
  ASSERT_EQ(jobs.size(), 1u);
  std::string screen = "\f";
  for (int row = 1; row <= 24; ++row)
    screen += std::string(80, ' ') + "\r\n";
  EXPECT_EQ(jobs[0], screen + "\f");

  // Print Document: the picker offers DOC.pic, page 1 to 1, no margin, to the printer.
  s.SendKeys({"F3"});
  AcceptOfferedDocument(s);
  s.SendKeys({"1", "1", "0", "P"});
  jobs = WaitForJobs(cups, 2);
  ASSERT_EQ(jobs.size(), 2u);
  std::string page = "\f><^v "_cp + "─│┌┐└┘ ═║╔╗"_cp + "\r\n";
  for (int i = 2; i <= 12; ++i)
    page += "line " + std::to_string(i) + "\r\n";
  for (int i = 13; i <= 60; ++i)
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
    UseServer(cups);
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
    EXPECT_TRUE(cups.Jobs().empty()) << state;
  }
}

// A job the spooler refuses is told on row 25; a key gives the Print menu back.
TEST(PrintE2E, ARefusedJobIsToldAndTheEditorGoesOn) {
  CupsServer cups(true);
  cups.AddDefaultQueue("tivatest");
  UseServer(cups);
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
  EXPECT_TRUE(cups.Jobs().empty());
}

// A server that takes the connection and never answers: the Print menu says it is printing while
// the spooler is asked, gives up after a few seconds and says why.
TEST(PrintE2E, AServerThatNeverAnswersIsGivenUpWithItsReason) {
  SilentServer server;
  UseServer(server);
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
    UseServer(server);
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
  UseServer(cups);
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
    UseServer(cups);
    BinaryCopy binary("3");
    TmuxSession s("xterm-256color", binary.Path());
    std::ofstream(s.Dir() + "/DOC.pic", std::ios::binary) << "►─┐"_cp + "\r\n" + "│☺"_cp + "\r\n";
    Start(s);
    s.SendKeys({"F10", "F4", "F3"});
    AcceptOfferedDocument(s);
    s.SendKeys({"1", "1", "2", "P"});
    const auto jobs = WaitForJobs(cups, 1);
    ASSERT_EQ(jobs.size(), 1u) << raw;
    ASSERT_EQ(cups.JobFormats().size(), 1u);
    EXPECT_EQ(cups.JobFormats()[0], raw ? "application/vnd.cups-raw" : "text/plain");
    std::string lines = raw ? "  >" + "─┐"_cp + "\r\n  " + "│☺"_cp + "\r\n" : "  >─┐\n  │☺\n";
    for (int i = 3; i <= 60; ++i)
      lines += std::string(80, ' ') + (raw ? "\r\n" : "\n");
    lines += "  " + std::string(66, ' ') + "Page  1" + (raw ? "\r\n" : "\n");
    EXPECT_EQ(jobs[0], "\f" + lines + "\f") << raw;
  }
}

}  // namespace
}  // namespace tiva::e2e
