#include <gtest/gtest.h>

#include "console/cp437.hpp"
#include "core/document.hpp"
#include "print/print_menu.hpp"
#include "print/printer_output.hpp"
#include "support/fake_printer.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using namespace literals;
using test::FakePrinter;
using test::Harness;

class PrintScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Boot();
    printer = &test::InstallFakePrinter(h.app);
  }

  // Draws text at a cell in the drawing colour.
  void Put(int col, int row, std::string_view text) { h.Draw(col, row, text); }

  std::string BlankScreenLines() {
    std::string bytes;
    for (int row = 1; row <= 24; ++row)
      bytes += std::string(80, ' ') + "\r\n";
    return bytes;
  }

  Harness h;
  FakePrinter* printer = nullptr;
};

TEST_F(PrintScreenTest, FormfeedModesDecideTheFeedsAroundTheLines) {
  struct Case {
    std::string mode;
    std::string before, after;
  };
  for (const auto& [mode, before, after] :
       {Case{"1", "\f", ""}, Case{"2", "", "\f"}, Case{"3", "\f", "\f"}, Case{"4", "", ""},
        Case{"", "", ""}, Case{"7", "", ""}}) {
    printer->jobs.clear();
    h.app.config.SetFormfeedMode(mode);
    print::PrintScreen(h.app);
    ASSERT_EQ(printer->jobs.size(), 1u) << "mode " << mode;
    EXPECT_EQ(printer->jobs[0], before + BlankScreenLines() + after) << "mode " << mode;
    // The text form is one page: no form feed before or after it.
    EXPECT_EQ(printer->texts[0], std::string(24, '\n')) << "mode " << mode;
  }
}

// Box characters go out as they are; of the control range, the arrowheads print as > < ^ v and
// every other character as '?', so that none of them feeds paper or starts a printer command.
TEST_F(PrintScreenTest, ArrowheadsAreTranslatedOtherControlsPrintAsQuestionMarks) {
  h.app.config.SetFormfeedMode("4");
  Put(1, 1, "►◄▲▼"_cp);
  Put(77, 24, "─┌╔│"_cp);
  std::string controls;
  for (int ch = 0; ch < 32; ++ch)
    controls += static_cast<char>(ch);
  Put(1, 2, controls + "\x7F\x80");
  print::PrintScreen(h.app);
  ASSERT_EQ(printer->jobs.size(), 1u);
  const std::string& job = printer->jobs[0];
  EXPECT_EQ(job.substr(0, 4), "><^v");
  EXPECT_EQ(job.substr(82, 34),
            std::string(16, '?') + "><" + std::string(12, '?') + "^v?" + "\x80");
  EXPECT_EQ(job.substr(23 * 82 + 76, 6), "─┌╔│"_cp + "\r\n");
}

// The text form of a job: the characters the screen shows, in UTF-8, without the blanks that end
// a line, and no form feed around a single page.
TEST_F(PrintScreenTest, TheTextFormShowsTheScreensCharacters) {
  h.app.config.SetFormfeedMode("3");
  Put(1, 1, "►◄▲▼"_cp);
  Put(1, 2, std::string("a\x07\x0d\x1a", 5));
  Put(77, 24, "─┌╔│"_cp);
  print::PrintScreen(h.app);
  ASSERT_EQ(printer->texts.size(), 1u);
  const std::string expected =
      "><^v\na•♪→\n" + std::string(21, '\n') + std::string(76, ' ') + "─┌╔│\n";
  EXPECT_EQ(printer->texts[0], expected);
}

TEST_F(PrintScreenTest, ThePageMarkerPrintsAsTheCellItCovers) {
  h.app.config.SetFormfeedMode("4");
  // At the fourth view position row 13 starts block 5, and a new printed page.
  h.app.doc.grid.Put({1, 49}, {'X', 15});
  for (int i = 0; i < 3; ++i)
    core::PageDown(h.app);
  ASSERT_EQ(h.At(1, 13).ch, 175);
  Put(40, 5, "\xAF");  // a » the user drew stays
  print::PrintScreen(h.app);
  ASSERT_EQ(printer->jobs.size(), 1u);
  const std::string& job = printer->jobs[0];
  EXPECT_EQ(job[12 * 82], 'X');
  EXPECT_EQ(job[4 * 82 + 39], '\xAF');
}

TEST(PrinterControl, EverySequenceByNumber) {
  const std::vector<std::string> expected = {"\x12",
                                             "\x0F",
                                             "\x1B\x41\x0C\x1B\x32",
                                             "\x1B\x30",
                                             "\x1B\x33\x18",
                                             "\x0C",
                                             "\x1B\x2D\x31",
                                             "\x1B\x2D\x30",
                                             "\x1B\x47",
                                             "\x1B\x48",
                                             "\x0F\x1B\x53\x01\x1B\x33\x15",
                                             "\x1B\x54",
                                             "\x0A\x0D",
                                             std::string(1, '\0'),
                                             "\x14"};
  for (int n = 0; n < 15; ++n) {
    EXPECT_EQ(std::string(print::PrinterControlBytes(n)), expected[static_cast<std::size_t>(n)])
        << "sequence " << n;
  }
  EXPECT_TRUE(print::PrinterControlBytes(-1).empty());
  EXPECT_TRUE(print::PrinterControlBytes(15).empty());
}

}  // namespace
}  // namespace tiva
