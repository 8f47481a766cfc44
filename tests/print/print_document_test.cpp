#include "print/print_document.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "console/cp437.hpp"
#include "print/print_menu.hpp"
#include "support/fake_printer.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using namespace literals;

using test::NumberedLines;
using test::SplitLines;

// Keeps what row 24 showed when the text file was created.
class WatchedFileSystem : public test::FaultyFileSystem {
 public:
  explicit WatchedFileSystem(test::Harness& h) : h_(h) {}
  int Create(const std::string& path, int& handle) override {
    row24 = h_.Row(24);
    return FaultyFileSystem::Create(path, handle);
  }
  std::string row24;

 private:
  test::Harness& h_;
};

class PrintDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Boot();
    h.app.config.SetDataPath(dir.Slash());
    auto files = std::make_unique<WatchedFileSystem>(h);
    fs = files.get();
    h.app.fileSystem = std::move(files);
    printer = &test::InstallFakePrinter(h.app);
    h.app.con.FastWrite("drawing", 5, 3, 11);
  }
  // Runs Print Document alone; true when it returned. A run cut short by the end of its script
  // leaves its own screen up: the editing screen is put back for the next run.
  bool Run(std::string_view keys) {
    const bool returned = Call(keys);
    if (!returned) pendingRestore = true;
    return returned;
  }
  bool Call(std::string_view keys) {
    if (pendingRestore) h.app.con.RestoreScreen();
    pendingRestore = false;
    return h.Call(keys, [&] { print::PrintDocument(h.app); });
  }
  bool pendingRestore = false;
  std::string Offered() {
    if (pendingRestore) h.app.con.RestoreScreen();
    pendingRestore = false;
    return h.PrintOffer();
  }
  void Offer(const std::string& name, int lines) {
    dir.Write(name, NumberedLines(lines));
    h.app.st.printFileName = name;
  }

  test::Harness h;
  test::TempDir dir;
  WatchedFileSystem* fs = nullptr;
  test::FakePrinter* printer = nullptr;
};

TEST_F(PrintDocumentTest, OneHalfScreenToATypedTextFile) {
  for (int margin : {0, 4}) {
    Offer("DOC.pic", 12);
    const std::string before = h.Screen();
    ASSERT_TRUE(Run("<Enter> 1 1 " + std::to_string(margin) + " f <Esc> notes <Enter>"));
    const auto lines = SplitLines(dir.Read("NOTES.TXT"));
    ASSERT_EQ(lines.size(), 62u);
    const std::string indent(static_cast<std::size_t>(margin), ' ');
    EXPECT_EQ(lines[0], indent + NumberedLines(1).substr(0, 80));
    EXPECT_EQ(lines[12], std::string(80, ' '));
    EXPECT_EQ(lines[60], indent + std::string(66, ' ') + "Page  1");
    EXPECT_EQ(lines[61], "\f");
    EXPECT_EQ(fs->row24.substr(0, 18), "Writing File  ==> ");
    EXPECT_EQ(fs->row24.substr(18, 39), "DOC.pic  pages 1 thru 1 to NOTES.TXT   ");
    EXPECT_EQ(h.Screen(), before);
    EXPECT_EQ(Offered(), "DOC.pic");
  }
  // Run from the Print menu, the menu goes on afterwards.
  Offer("DOC.pic", 12);
  EXPECT_FALSE(h.Call("<F3> <Enter> 1 1 0 f <Esc> menu <Enter>", [&] { print::PrintMenu(h.app); }));
  EXPECT_EQ(SplitLines(dir.Read("MENU.TXT")).size(), 62u);
}

TEST_F(PrintDocumentTest, TheFormsTextsAndColours) {
  Offer("DOC.pic", 12);
  EXPECT_FALSE(Run("x"));  // the picker of documents waits
  EXPECT_FALSE(Run("<Enter> 2"));
  EXPECT_EQ(h.Row(5, 12, 62), "Select which pages to print for document -- DOC.pic");
  EXPECT_EQ(h.Row(7, 15, 29), "First Page => 2");
  EXPECT_EQ(h.Row(8, 15, 29), "Last Page  => 0");
  EXPECT_EQ(h.Row(10, 15, 62), "Indent Left Margin =>        ( 0 - 9 characters)");
  EXPECT_EQ(h.Row(12, 15, 71), "Write to File or Printer =>      ( F = file  P = printer)");
  EXPECT_EQ(h.Attr(15, 7), 15);
  EXPECT_EQ(h.Attr(29, 7), 12);
  EXPECT_EQ(h.Attr(29, 8), 12);
  EXPECT_TRUE(h.app.con.CursorShown());
}

TEST_F(PrintDocumentTest, TheOfferedDocumentScreen) {
  Offer("DOC.pic", 12);
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(h.Row(5, 12, 33), "Print file ==> DOC.pic");
  EXPECT_EQ(h.Attr(27, 5), 10);
  EXPECT_EQ(h.Row(7, 14, 41), "Press ENTER to print DOC.pic");
  EXPECT_EQ(h.Attr(20, 7), 12);
  EXPECT_EQ(h.Attr(35, 7), 10);
  EXPECT_EQ(h.Row(8, 14, 69), "Press any other key to select a different file to print.");
}

TEST_F(PrintDocumentTest, PagesTwoToFiveOfAHundredLinesToThePrinter) {
  struct Case {
    std::string mode;
    std::string before;
  };
  for (const auto& [mode, before] :
       {Case{"1", "\f"}, Case{"3", "\f"}, Case{"2", ""}, Case{"4", ""}}) {
    printer->jobs.clear();
    h.app.config.SetFormfeedMode(mode);
    Offer("BIG.pic", 100);
    ASSERT_TRUE(Run("<Enter> 2 5 0 P"));
    ASSERT_EQ(printer->jobs.size(), 1u) << mode;
    const std::string& job = printer->jobs[0];
    ASSERT_EQ(job.substr(0, before.size()), before);
    const auto lines = SplitLines(job.substr(before.size()));
    ASSERT_EQ(lines.size(), 123u) << mode;  // the final form feed ends the last "line"
    EXPECT_EQ(lines[0].substr(0, 8), "line 49.");
    EXPECT_EQ(lines[60], std::string(66, ' ') + "Page  2");
    EXPECT_EQ(lines[61].substr(0, 10), "\fline 97..");
    EXPECT_EQ(lines[122], "\f");
    EXPECT_EQ(job.back(), '\f');
  }
}

// The text form of the same pages: no form feed before the first page or after the last one,
// whatever the form-feed setting, and no blank at the end of a line, so that a text filter makes
// exactly these pages.
TEST_F(PrintDocumentTest, TheTextFormBreaksOnlyBetweenPagesAndEndsNoLineInABlank) {
  for (const std::string mode : {"1", "2", "3", "4"}) {
    printer->texts.clear();
    h.app.config.SetFormfeedMode(mode);
    Offer("BIG.pic", 100);
    ASSERT_TRUE(Run("<Enter> 2 5 9 P"));
    ASSERT_EQ(printer->texts.size(), 1u) << mode;
    const std::string& text = printer->texts[0];
    const std::string margin(9, ' ');
    std::string page2 = "";
    for (int i = 49; i <= 96; ++i)
      page2 += margin + NumberedLines(i).substr(82 * (i - 1), 80) + "\n";
    page2 += std::string(12, '\n') + margin + std::string(66, ' ') + "Page  2\n";
    std::string page3 = "";
    for (int i = 97; i <= 100; ++i)
      page3 += margin + NumberedLines(i).substr(82 * (i - 1), 80) + "\n";
    page3 += std::string(56, '\n') + margin + std::string(66, ' ') + "Page  3\n";
    EXPECT_EQ(text, page2 + "\f" + page3) << mode;
  }
}

// A drawing's control-range characters other than the arrowheads reach a raw queue as '?', so
// that none of them feeds paper or starts a printer command; the text form and a text file keep
// them.
TEST_F(PrintDocumentTest, ControlCharactersOfTheDrawingPrintAsQuestionMarksOnARawQueue) {
  std::string controls;
  for (int ch = 0; ch < 32; ++ch) {
    if (ch != 10 && ch != 13 && ch != 26) controls += static_cast<char>(ch);
  }
  controls += '\x7F';
  // What the line prints as: arrowheads translated, other controls as they are or as '?'.
  const auto printed = [&](bool raw) {
    std::string line;
    for (const char ch : controls)
      line += ch == 16 ? '>' : ch == 17 ? '<' : ch == 30 ? '^' : ch == 31 ? 'v' : raw ? '?' : ch;
    return line + "\xC4";
  };
  dir.Write("CTL.pic", controls + "\xC4\r\n");
  h.app.st.printFileName = "CTL.pic";
  h.app.config.SetFormfeedMode("4");
  ASSERT_TRUE(Run("<Enter> 1 1 0 P"));
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_EQ(SplitLines(printer->jobs[0])[0], printed(true));
  EXPECT_EQ(printer->texts[0].substr(0, printer->texts[0].find('\n')),
            cp437::ToUtf8(printed(false)));

  ASSERT_TRUE(Run("<Enter> 1 1 0 F <Esc> CTL <Enter>"));
  EXPECT_EQ(SplitLines(dir.Read("CTL.TXT"))[0], printed(false));
}

// The spooler is asked with the form still up and a line saying so; the progress line stays on
// row 24 while the job is sent, and the editing screen comes back afterwards.
TEST_F(PrintDocumentTest, WhatIsGoingOnShowsWhileTheSpoolerWorks) {
  Offer("DOC.pic", 12);
  std::string row24;
  printer->onSubmit = [&] { row24 = h.Row(24, 1, 41); };
  ASSERT_TRUE(Run("<Enter> 1 1 0 P"));
  EXPECT_EQ(row24, "Printing File ==> DOC.pic  pages 1 thru 1");
  EXPECT_EQ(h.Row(24, 1, 17), std::string(17, ' '));
  EXPECT_EQ(h.Row(3, 5, 11), "drawing");

  printer->state = core::PrinterState::Failed;
  printer->reason = "the print server did not answer";
  EXPECT_FALSE(Run("<Enter> 1 1 0 P"));
  EXPECT_EQ(h.Row(14, 15, 36), "Asking the printer ...");
  EXPECT_EQ(h.Row(25, 1, 79), "Printing failed: the print server did not answer" +
                                  std::string(15, ' ') + " - press any key");
  ASSERT_TRUE(Run("<Enter> 1 1 0 P x"));
  EXPECT_EQ(printer->jobs.size(), 1u);
  EXPECT_EQ(h.Row(3, 5, 11), "drawing");
}

// A name is drawn as characters (a control byte rings, moves or scrolls nothing) and shortened
// to its place, keeping its extension and whatever follows it on the row.
TEST_F(PrintDocumentTest, NamesAreDrawnAsCharactersInTheirRoom) {
  struct Case {
    std::string name, offered, toPrint, form, progress, tooShort;
  };
  const std::string longName = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.pic";
  // The screen reads back in UTF-8: each byte as its code page 437 character.
  const std::string controls =
      "a\x07"
      "b\x08"
      "c\x0d\x0a.pic";
  const std::string controlsShown = "a•b◘c♪◙.pic";
  for (const auto& c : {
           Case{controls, controlsShown, controlsShown, controlsShown,
                controlsShown + "  pages 1 thru 1",
                controlsShown + " does not have 3 pages - press any key to exit"},
           Case{longName, longName.substr(0, 48) + "~.pic", longName.substr(0, 40) + "~.pic",
                longName.substr(0, 19) + "~.pic", longName.substr(0, 41) + "~.pic  pages 1 thru 1",
                longName.substr(0, 11) + "~.pic does not have 3 pages - press any key to exit"},
           Case{"café.pic", "café.pic", "café.pic", "café.pic", "café.pic  pages 1 thru 1",
                "café.pic does not have 3 pages - press any key to exit"},
       }) {
    // Widths in cells, not bytes.
    const auto width = [](const std::string& text) {
      return static_cast<int>(cp437::FromUtf8(text).size());
    };
    Offer(c.name, 12);
    h.term.ClearSounds();
    EXPECT_FALSE(Run(""));
    EXPECT_EQ(h.Row(5, 27, 79), c.offered + std::string(53 - width(c.offered), ' '));
    EXPECT_EQ(h.Row(7, 35, 79), c.toPrint + std::string(45 - width(c.toPrint), ' '));
    EXPECT_FALSE(Run("<Enter>"));
    EXPECT_EQ(h.Row(5, 56, 79), c.form + std::string(24 - width(c.form), ' '));
    std::string progress;
    printer->onSubmit = [&] { progress = h.Row(24, 19, 80); };
    ASSERT_TRUE(Run("<Enter> 1 1 0 P"));
    EXPECT_EQ(progress, c.progress + std::string(62 - width(c.progress), ' '));
    EXPECT_EQ(h.term.BellCount(), 0);
    EXPECT_FALSE(Run("<Enter> 3 5 0 P"));
    EXPECT_EQ(h.Row(24, 19, 18 + width(c.tooShort)), c.tooShort);
    EXPECT_EQ(h.term.BellCount(), 1) << "the message's own bell only";
    EXPECT_EQ(h.Row(3, 5, 11), "drawing") << "nothing scrolled";
  }
}

TEST_F(PrintDocumentTest, TooShortADocumentIsToldAndTheTextFileLeftEmpty) {
  Offer("DOC.pic", 96);
  EXPECT_FALSE(Run("<Enter> 3 5 0 F <Esc> OUT <Enter>"));
  EXPECT_EQ(h.Row(24, 19, 71), "DOC.pic does not have 3 pages - press any key to exit");
  EXPECT_EQ(h.Attr(19, 24), 12);
  EXPECT_GE(h.term.BellCount(), 1);
  const std::string before = h.Screen(1, 1, 80, 23);
  ASSERT_TRUE(Run("<Enter> 3 5 0 F <Esc> OUT <Enter> x"));
  EXPECT_TRUE(dir.Exists("OUT.TXT"));
  EXPECT_EQ(dir.Read("OUT.TXT"), "");
  EXPECT_EQ(h.Row(3, 5, 11), "drawing");
  EXPECT_EQ(h.Row(24), std::string(80, ' '));

  Offer("EMPTY.pic", 0);
  printer->jobs.clear();
  h.app.config.SetFormfeedMode("2");
  EXPECT_FALSE(Run("<Enter> 1 1 0 P"));
  EXPECT_EQ(h.Row(24, 19, 73), "EMPTY.pic does not have 1 pages - press any key to exit");
  EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(PrintDocumentTest, EscInAFormFieldEndsThePrintMenuEscInTheNameDialogDoesNot) {
  Offer("DOC.pic", 12);
  const std::string before = h.Screen();
  for (const char* keys : {"<F3> <Enter> <Esc>", "<F3> <Enter> 1 <Esc>", "<F3> <Enter> 1 1 <Esc>",
                           "<F3> <Enter> 1 1 0 <Esc>"}) {
    EXPECT_TRUE(h.Call(keys, [&] { print::PrintMenu(h.app); })) << keys;
    EXPECT_EQ(h.Screen(1, 1, 80, 24), before.substr(0, before.rfind('\n'))) << keys;
    EXPECT_FALSE(h.app.con.CursorShown());
  }
  EXPECT_FALSE(h.Call("<F3> <Enter> 1 1 0 F <Esc> <Esc>", [&] { print::PrintMenu(h.app); }));
  EXPECT_EQ(h.Screen(1, 1, 80, 24), before.substr(0, before.rfind('\n')));
  EXPECT_FALSE(dir.Exists(".TXT"));
}

TEST_F(PrintDocumentTest, FieldsTakeOnlyTheirKeys) {
  Offer("DOC.pic", 100);
  h.term.ClearSounds();
  // First page: 9 and x refused; last page 2 is below 3 (Bell), then 4; margin: x refused;
  // destination: q refused.
  ASSERT_TRUE(Run("<Enter> 9 x 3 2 4 x 2 q <F2> P"));
  ASSERT_EQ(printer->jobs.size(), 1u);
  const auto lines = SplitLines(printer->jobs[0].substr(1));
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[0],
            "  line 97.........................................................................");
  EXPECT_EQ(lines[60], "  " + std::string(66, ' ') + "Page  3");
  EXPECT_EQ(h.term.BellCount(), 3);  // last page 2, q and F2

  // A refused key leaves the last page at 0, below any first page.
  h.term.ClearSounds();
  ASSERT_TRUE(Run("<Enter> 1 x 1 0 P"));
  EXPECT_EQ(h.term.BellCount(), 1);
}

// F1 at each question, and in the picker of the text file, shows the Print help page over the
// dialog, which Esc brings back as it was; the answers go on from there.
TEST_F(PrintDocumentTest, F1ShowsHelpAtEveryQuestion) {
  Offer("DOC.pic", 12);
  for (const char* keys :
       {"", "<Enter>", "<Enter> 1", "<Enter> 1 1", "<Enter> 1 1 0", "<Enter> 1 1 0 f"}) {
    SCOPED_TRACE(keys);
    // A run cut short in the picker leaves the picker's window in force.
    const auto run = [&](const std::string& script) {
      EXPECT_FALSE(Run(script));
      const std::string screen = h.Screen();
      h.app.con.SetWindow(1, 1, 80, 25);
      return screen;
    };
    const std::string before = run(keys);
    EXPECT_NE(run(std::string(keys) + " <F1>").find(" PRINT HELP "), std::string::npos);
    EXPECT_EQ(run(std::string(keys) + " <F1> <Esc>"), before);
  }
  ASSERT_TRUE(Run("<F1> <Esc> <Enter> <F1> <Esc> 1 1 0 P"));
  EXPECT_EQ(printer->jobs.size(), 1u);
}

TEST_F(PrintDocumentTest, ThePrinterIsCheckedBeforePrinting) {
  Offer("DOC.pic", 12);
  printer->state = core::PrinterState::NotReady;
  EXPECT_FALSE(Run("<Enter> 1 1 0 P"));
  EXPECT_EQ(h.Row(25, 53, 69), "PRINTER NOT READY");
  ASSERT_TRUE(Run("<Enter> 1 1 0 P x"));
  EXPECT_TRUE(printer->jobs.empty());
  EXPECT_EQ(h.Row(3, 5, 11), "drawing");
}

// A failure ends printing with the error dialog; the text file is written whole or not at all,
// and a file of that name keeps what it held.
TEST_F(PrintDocumentTest, FileFailuresShowTheErrorDialogAndPrintingEnds) {
  struct Case {
    int createFails, openFails, writeFails, writesBefore;
    std::string message;
  };
  for (const bool existing : {false, true}) {
    for (const auto& c : std::vector<Case>{
             {5, 0, 0, 0, " File access denied. DOS Error - 5"},
             {0, 2, 0, 0, " File not found. DOS Error - 2"},
             {0, 0, 101, 0, " Disk write error. DOS Error - 101"},
             {0, 0, 101, 30, " Disk write error. DOS Error - 101"},
             {0, 0, 101, 61, " Disk write error. DOS Error - 101"},
         }) {
      const std::string what = c.message + " after " + std::to_string(c.writesBefore) +
                               (existing ? " writes over a file" : " writes");
      std::filesystem::remove(dir.Path("OUT.TXT"));
      if (existing) dir.Write("OUT.TXT", "old text\r\n");
      Offer("DOC.pic", 12);
      fs->createFails = c.createFails;
      fs->openFails = c.openFails;
      fs->writeFails = c.writeFails;
      fs->writesBeforeFailure = c.writesBefore;
      fs->writes = 0;
      EXPECT_FALSE(Run("<Enter> 1 1 0 F <Esc> OUT <Enter>")) << what;
      EXPECT_EQ(h.Row(5, 12, 11 + static_cast<int>(c.message.size())), c.message) << what;
      fs->writes = 0;
      ASSERT_TRUE(Run("<Enter> 1 1 0 F <Esc> OUT <Enter> x")) << what;
      EXPECT_EQ(h.Row(3, 5, 11), "drawing");
      EXPECT_EQ(h.Row(24), std::string(80, ' '));
      EXPECT_EQ(dir.Exists("OUT.TXT"), existing) << what;
      if (existing) {
        EXPECT_EQ(dir.Read("OUT.TXT"), "old text\r\n") << what;
      }
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Slash()), {}),
                existing ? 2 : 1)
          << what << ": no file left beside";
    }
  }
}

// The document is read by the rules of the editor's text files: lines end in CR LF, CR or LF
// alone, only 80 characters of a line count, and byte 26 ends the file.
TEST_F(PrintDocumentTest, TheDocumentIsReadByTheTextFileRules) {
  dir.Write("ODD.pic", "ab\ncd\r\r" + std::string(85, 'x') +
                           "\r\nlast\x1A"
                           "gone\r\n");
  h.app.st.printFileName = "ODD.pic";
  ASSERT_TRUE(Run("<Enter> 1 1 0 F <Esc> ODD <Enter>"));
  const auto lines = SplitLines(dir.Read("ODD.TXT"));
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[0], "ab");
  EXPECT_EQ(lines[1], "cd");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], std::string(80, 'x'));
  EXPECT_EQ(lines[4], "last");
  EXPECT_EQ(lines[5], std::string(80, ' '));
}

TEST_F(PrintDocumentTest, ChoosingTheDocument) {
  dir.Write("A.pic", NumberedLines(12));
  dir.Write("B.pic", NumberedLines(12));
  h.app.st.printFileName = "B.pic";
  // Another key opens the picker; Esc there keeps the offered name.
  ASSERT_TRUE(Run("x <Esc>"));
  EXPECT_EQ(Offered(), "B.pic");
  // A name picked stays, also when the form is then cancelled.
  ASSERT_TRUE(Run("x <Enter> <Esc>"));
  EXPECT_EQ(Offered(), "A.pic");
  // Nothing offered: the picker at once.
  h.app.st.printFileName.clear();
  ASSERT_TRUE(Run("<Esc>"));
  EXPECT_EQ(Offered(), "");
  ASSERT_TRUE(Run("<Down> <Enter> 1 1 0 P"));
  EXPECT_EQ(Offered(), "B.pic");
  EXPECT_EQ(printer->jobs.size(), 1u);
}

}  // namespace
}  // namespace tiva
