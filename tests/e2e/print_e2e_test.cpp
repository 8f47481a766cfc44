#include <gtest/gtest.h>
#include <sys/stat.h>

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

void PassTitle(TmuxSession& s) {
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    return Joined(s.Lines()).find_first_not_of("\n ") != std::string::npos;
  })) << "no title screen";
  s.SendKeys({"x"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.Row(25).rfind("Sc 1/1", 0) == 0; }))
      << Joined(s.Lines());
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
  PassTitle(s);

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
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    return Joined(s.Lines()).find("DOC.pic") != std::string::npos;
  })) << Joined(s.Lines());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    return s.Row(7).find("First Page") != std::string::npos;
  })) << Joined(s.Lines());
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
    PassTitle(s);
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
  PassTitle(s);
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

}  // namespace
}  // namespace tiva::e2e
