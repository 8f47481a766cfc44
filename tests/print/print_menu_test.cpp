#include "print/print_menu.hpp"

#include <gtest/gtest.h>

#include "app/more_menu.hpp"
#include "support/fake_printer.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::FakePrinter;
using test::Harness;

const std::string kNoNotice(17, ' ');

struct PrintMenuTest : ::testing::Test {
  explicit PrintMenuTest(bool mouse = false) : h(mouse) {
    h.Boot();
    print::DrawPrintStatusLine(h.app);
  }
  bool Run(const std::string& keys) {
    return h.Call(keys, [&] { print::PrintMenu(h.app); });
  }
  FakePrinter& Printer() { return test::InstallFakePrinter(h.app); }

  Harness h;
};

struct PrintMenuMouseTest : PrintMenuTest {
  PrintMenuMouseTest() : PrintMenuTest(true) {}
};

TEST_F(PrintMenuTest, StatusLineLayout) {
  EXPECT_EQ(h.Row(25, 1, 79),
            "Sc 1/1   Pg 1  F2=Print Screen F3=Print Document                       ESC=Exit");
  EXPECT_EQ(h.Attrs(25, {16, 19, 35, 72, 76}), (std::vector<int>{12, 11, 11, 12, 11}));
}

TEST_F(PrintMenuTest, MoreMenuF4OpensItAndEscReturnsToTheMoreMenu) {
  auto& printer = Printer();
  EXPECT_FALSE(h.Call("<F4> <F2> <Esc>", [&] { app::MoreMenu(h.app); }));
  EXPECT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(h.Row(25, 16, 22), "F2=Load");
}

TEST_F(PrintMenuTest, PrintScreenShowsItsNoticeWhilePrintingThenWipesIt) {
  auto& printer = Printer();
  std::string notice;
  std::uint8_t attr = 0;
  printer.onSubmit = [&] {
    notice = h.Row(25, 53, 69);
    attr = h.Attr(53, 25);
  };
  EXPECT_FALSE(Run("<F2>"));
  EXPECT_EQ(notice, "Printing Screen  ");
  EXPECT_EQ(attr, 138);
  EXPECT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(h.Row(25, 53, 69), kNoNotice);
  EXPECT_EQ(h.app.con.Attr() & 0x0F, 11);
}

TEST_F(PrintMenuTest, PrinterNotReadyBlinksUntilAKeyAndTheMenuGoesOn) {
  for (bool installed : {false, true}) {
    auto& hh = h;
    if (installed) Printer().state = core::PrinterState::NotReady;
    EXPECT_FALSE(Run("<F2>"));
    EXPECT_EQ(hh.Row(25, 53, 69), "PRINTER NOT READY") << installed;
    EXPECT_EQ(hh.Attr(53, 25), 141);
    EXPECT_EQ(hh.Attr(69, 25), 141);
    EXPECT_FALSE(Run("<F2> x"));
    EXPECT_EQ(hh.Row(25, 53, 69), kNoNotice);
    EXPECT_TRUE(Run("<Esc>"));
  }
  auto* fake = dynamic_cast<FakePrinter*>(h.app.printer.get());
  EXPECT_TRUE(fake->jobs.empty());
}

// A spooler that could not be asked is a failure with its reason, told like a refused job.
TEST_F(PrintMenuTest, ASpoolerThatCannotBeAskedIsToldWithItsReason) {
  auto& printer = Printer();
  printer.state = core::PrinterState::Failed;
  printer.reason = "the print server did not answer";
  EXPECT_FALSE(Run("<F2>"));
  EXPECT_EQ(h.Row(25, 1, 79), "Printing failed: the print server did not answer" +
                                  std::string(15, ' ') + " - press any key");
  EXPECT_EQ(h.Attr(1, 25), 12);
  EXPECT_FALSE(Run("<F2> x"));
  EXPECT_EQ(h.Row(25, 1, 34), "Sc 1/1   Pg 1  F2=Print Screen F3=");
  EXPECT_EQ(h.Row(25, 53, 69), kNoNotice);
  EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(PrintMenuTest, PlainCharactersDoNotActAsFunctionKeys) {
  auto& printer = Printer();
  EXPECT_FALSE(Run("; <Lt> = x"));
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(h.Row(25, 1, 2), "Sc");
}

TEST_F(PrintMenuTest, PagingMovesTheViewAndRedrawsTheLabel) {
  EXPECT_FALSE(Run("<PgDn> <PgDn>"));
  EXPECT_EQ(h.Row(25, 1, 34), "Sc 2/2   Pg 1  F2=Print Screen F3=");
}

TEST_F(PrintMenuTest, AFailedJobIsToldOnRow25AndTheMenuGoesOn) {
  auto& printer = Printer();
  printer.failure = "The printer is gone";
  EXPECT_FALSE(Run("<F2>"));
  EXPECT_EQ(h.Row(25, 1, 36), "Printing failed: The printer is gone");
  EXPECT_EQ(h.Row(25, 64, 79), " - press any key");
  EXPECT_FALSE(Run("<F2> x"));
  EXPECT_EQ(h.Row(25, 1, 2), "Sc");
  EXPECT_EQ(h.Row(25, 16, 30), "F2=Print Screen");
  EXPECT_EQ(h.Row(25, 53, 69), kNoNotice);
  EXPECT_TRUE(Run("<Esc>"));
}

// A click on row 25 acts as the function key under it, and as nothing between the fields.
TEST_F(PrintMenuMouseTest, ClicksOnTheF2ColumnsAndTheRightButton) {
  auto& printer = Printer();
  EXPECT_FALSE(Run("<Click 31,25> <Click 49,25> <Click 15,25>"));
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(h.Row(25, 53, 69), kNoNotice);
  EXPECT_NE(h.At(59, 6).ch, 201);  // no document picker either
  printer.state = core::PrinterState::NotReady;
  for (int col : {16, 30}) {
    h.app.con.FastWrite(std::string(17, ' '), 53, 25, 11);
    EXPECT_FALSE(Run("<Click " + std::to_string(col) + ",25>")) << col;
    EXPECT_EQ(h.Row(25, 53, 69), "PRINTER NOT READY") << col;
  }
  EXPECT_TRUE(Run("<Click 17,25> x <RClick 40,12>"));
}

TEST_F(PrintMenuMouseTest, ClicksOnTheF3ColumnsStartPrintDocument) {
  for (int col : {32, 48}) {
    h.app.con.RestoreScreen();
    EXPECT_FALSE(Run("<Click " + std::to_string(col) + ",25>")) << col;
    // With no document offered, Print Document opens the picker of documents at once.
    EXPECT_EQ(h.At(59, 6).ch, 201) << col << "\n" << h.Screen();  // its frame's corner
  }
}

}  // namespace
}  // namespace tiva
