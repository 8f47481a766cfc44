#include "files/file_menus.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "app/more_menu.hpp"
#include "core/document.hpp"
#include "support/fake_printer.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::FaultyFileSystem;
using test::Harness;
using test::TempDir;

class FileMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Boot();
    h.app.config.SetDataPath(dir.Slash());
  }
  bool More(std::string_view keys) {
    return h.Call(keys, [&] { app::MoreMenu(h.app); });
  }
  // Another editor on the same data directory, with "old drawing" on row 5, changed since it was
  // last saved when asked.
  void Prepare(Harness& run, bool changed = false) {
    run.Boot();
    run.app.config.SetDataPath(dir.Slash());
    run.Draw(1, 5, "old drawing");
    if (changed) run.Change(1, 6, "a change");
  }

  Harness h;
  TempDir dir;
};

TEST_F(FileMenusTest, SaveDocumentUnderATypedName) {
  h.Draw(1, 1, "hello");
  h.app.st.printFileName = "OLD.pic";
  ASSERT_TRUE(More("<F3> <F2> <Esc> notes <Enter> <Esc>"));
  EXPECT_EQ(dir.Read("NOTES.pic"), test::HalfScreen("hello"));
  EXPECT_EQ(h.PrintOffer(), "");
  EXPECT_EQ(h.Row(1, 1, 5), "hello");
}

// The file given at start lies anywhere and need not exist: its name comes up in the dialog, and
// kept, the drawing goes into that very file; another name goes to the data directory as ever.
// Once another document is loaded, the dialog offers that one.
TEST_F(FileMenusTest, SaveDocumentOffersTheFileGivenAtStart) {
  TempDir elsewhere;
  const std::string given = elsewhere.Slash() + "new.pic";
  const auto more = [](Harness& run, std::string_view keys) {
    return run.Call(keys, [&] { app::MoreMenu(run.app); });
  };
  h.Draw(1, 1, "hello");
  h.app.st.documentPath = given;
  ASSERT_TRUE(more(h, "<F3> <F2> <Esc> <Enter> <Esc>"));
  EXPECT_EQ(elsewhere.Read("new.pic"), test::HalfScreen("hello"));
  EXPECT_FALSE(dir.Exists("NEW.pic"));

  Harness shown;
  Prepare(shown);
  shown.app.st.documentPath = given;
  ASSERT_FALSE(more(shown, "<F3> <F2> <Esc>"));
  EXPECT_EQ(shown.Row(10, 32, 39), "new     ");
  EXPECT_EQ(shown.Cursor(), std::pair(35, 10));

  Harness renamed;
  Prepare(renamed);
  renamed.app.st.documentPath = given;
  ASSERT_TRUE(more(renamed, "<F3> <F2> <Esc> <BS> t <Enter> <Esc>"));
  EXPECT_EQ(dir.Read("neT.pic").substr(4 * 82, 11), "old drawing");
  EXPECT_EQ(elsewhere.Read("new.pic"), test::HalfScreen("hello"));

  Harness loaded;
  Prepare(loaded);
  loaded.app.st.documentPath = given;
  ASSERT_FALSE(more(loaded, "<F2> <F2> <Enter> <Esc> <F3> <F2> <Esc>"));
  EXPECT_EQ(loaded.Row(10, 32, 39), "neT     ");
}

TEST_F(FileMenusTest, SaveDocumentOverAListedFile) {
  h.Draw(1, 1, "new");
  dir.Write("Old.pic", "old contents");
  ASSERT_TRUE(More("<F3> <F2> <Enter> <Esc>"));
  EXPECT_EQ(dir.Read("Old.pic"), test::HalfScreen("new"));
  EXPECT_EQ(h.PrintOffer(), "Old.pic");
}

TEST_F(FileMenusTest, TypedCharactersAreNoFunctionKeys) {
  h.Draw(1, 1, "x");
  dir.Write("A.pic", "");
  h.app.st.printFileName = "KEEP.pic";
  // "<", "=" and ";" share their codes with the scan codes of F2, F3 and F1: they do nothing.
  ASSERT_TRUE(More("<F3> <Lt> = ; <Esc> <Esc>"));
  EXPECT_EQ(dir.Read("A.pic"), "");
  ASSERT_TRUE(More("<F3> <F2> <Enter> <Esc>"));
  EXPECT_EQ(dir.Read("A.pic"), test::HalfScreen("x"));
  // Esc in the menu, and a cancelled name, keep the name.
  h.app.st.printFileName = "KEEP.pic";
  ASSERT_TRUE(More("<F3> <Esc> <Esc>"));
  EXPECT_EQ(h.PrintOffer(), "KEEP.pic");
  ASSERT_TRUE(More("<F3> = <Esc> <Esc> <Esc>"));
  EXPECT_EQ(h.PrintOffer(), "KEEP.pic");
  EXPECT_EQ(h.Row(25, 1, 2), "Sc");
}

TEST_F(FileMenusTest, SavePartialScreenUnderATypedName) {
  h.Draw(2, 2, "ab");
  h.PlaceCursor(2, 2);
  h.app.st.printFileName = "KEEP.pic";
  ASSERT_TRUE(More("<F3> <F3> <Esc> part <Enter> <Enter> <Right> <Enter> <Esc>"));
  EXPECT_EQ(dir.Read("PART.cut"), "ab\r\n");
  EXPECT_EQ(h.PrintOffer(), "KEEP.pic");
}

TEST_F(FileMenusTest, StatusLinesAndClicks) {
  EXPECT_FALSE(More("<F3>"));
  EXPECT_EQ(h.Row(25, 1, 79),
            "Sc 1/1   Pg 1  F2=Save Document  F3=Save Partial Screen  F4=Export     ESC=Exit");
  EXPECT_FALSE(More("<F3> <F4>"));
  EXPECT_EQ(h.Row(25, 1, 79),
            "Sc 1/1   Pg 1  F2=Text File  F3=SVG File  F4=Clipboard                 ESC=Exit");
  EXPECT_EQ(h.Attr(16, 25), 12);
  EXPECT_EQ(h.Attr(46, 25), 11);
  Harness loading;
  loading.Boot();
  EXPECT_FALSE(loading.Call("<F2>", [&] { app::MoreMenu(loading.app); }));
  EXPECT_EQ(loading.Row(25, 1, 79),
            "Sc 1/1   Pg 1  F2=Load Document  F3=Load Partial File                  ESC=Exit");
  Harness mouse(true);
  mouse.Boot();
  mouse.app.config.SetDataPath(dir.Slash());
  EXPECT_FALSE(mouse.Call("<F3> <Click 33,25> <Click 55,25>", [&] { app::MoreMenu(mouse.app); }));
  EXPECT_EQ(mouse.Row(6, 61, 66), "Files:");
  Harness exporting(true);
  exporting.Boot();
  exporting.app.config.SetDataPath(dir.Slash());
  dir.Write("Listed.svg", "");
  EXPECT_FALSE(exporting.Call("<F3> <Click 57,25> <Click 66,25> <Click 41,25> <Click 40,25>",
                              [&] { app::MoreMenu(exporting.app); }));
  EXPECT_NE(exporting.Row(7).find("Listed.svg"), std::string::npos) << exporting.Screen();
}

TEST_F(FileMenusTest, ExportsTheDocumentAsTextAndSvg) {
  h.Draw(1, 1, "\xDA\xC4\xBF hello");
  h.Draw(1, 3, "\xC0\xC4\xD9");
  h.app.st.printFileName = "KEEP.pic";
  ASSERT_TRUE(More("<F3> <F4> <F2> <Esc> notes <Enter> <Esc>"));
  EXPECT_EQ(dir.Read("NOTES.txt"), "\u250c\u2500\u2510 hello\n\n\u2514\u2500\u2518\n");
  ASSERT_TRUE(More("<F3> <F4> <F3> <Esc> notes <Enter> <Esc>"));
  const std::string svg = dir.Read("NOTES.svg");
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg;
  EXPECT_NE(svg.find("<text x=\"36\" y=\"12\">h</text>"), std::string::npos) << svg;
  EXPECT_EQ(h.PrintOffer(), "KEEP.pic");
  // A listed file is replaced once the user says so; Esc in the export line goes back to the Save
  // line.
  dir.Write("Old.txt", "old");
  ASSERT_TRUE(More("<F3> <F4> <F2> <Down> <Enter> y <Esc>"));
  EXPECT_EQ(dir.Read("Old.txt"), dir.Read("NOTES.txt"));
  EXPECT_FALSE(More("<F3> <F4> <Esc>"));
  EXPECT_EQ(h.Row(25, 16, 31), "F2=Save Document");
  EXPECT_EQ(h.Row(1, 5, 9), "hello");
}

// Export used to write over a file of the user's own without a word, be it chosen in the picker
// or typed; now it asks first, in the look of the other questions, and N keeps the file.
TEST_F(FileMenusTest, ExportAsksBeforeReplacingAFile) {
  h.Draw(1, 1, "drawing");
  dir.Write("NOTES.txt", "my own notes");
  for (const char* keys :
       {"<F3> <F4> <F2> <Enter> n <Esc>", "<F3> <F4> <F2> <Esc> notes <Enter> n <Esc>"}) {
    ASSERT_TRUE(More(keys)) << keys;
    EXPECT_EQ(dir.Read("NOTES.txt"), "my own notes") << keys;
    EXPECT_EQ(h.Row(1, 1, 7), "drawing") << keys;
  }
  ASSERT_TRUE(More("<F3> <F4> <F2> <Esc> notes <Enter> y <Esc>"));
  EXPECT_EQ(dir.Read("NOTES.txt"), "drawing\n");

  h.term.ClearSounds();
  EXPECT_FALSE(More("<F3> <F4> <F2> <Enter> x <F2>"));
  EXPECT_EQ(h.Row(12, 5, 47), "Are you sure you want to replace NOTES.txt?");
  EXPECT_EQ(h.Row(14, 9, 61), "The file exists already. Press N to keep it as it is,");
  EXPECT_EQ(h.Row(15, 9, 47), "or Y to write the drawing in its place.");
  EXPECT_EQ(h.Attrs(14, {39, 40, 41}), (std::vector<int>{15, 12, 15}));
  EXPECT_EQ(h.Attrs(15, {11, 12, 13}), (std::vector<int>{15, 12, 15}));
  EXPECT_EQ(h.term.BellCount(), 2);
}

TEST_F(FileMenusTest, AnEmptyDocumentIsNotExported) {
  h.term.ClearSounds();
  ASSERT_TRUE(More("<F3> <F4> <F2> <Esc> empty <Enter> <Esc>"));
  EXPECT_FALSE(dir.Exists("EMPTY.txt"));
  EXPECT_EQ(h.term.BellCount(), 1);
}

TEST_F(FileMenusTest, CopiesAMarkedBlockToTheClipboard) {
  h.Draw(1, 1, "\xDA\xC4\xBF hello");
  h.Draw(1, 2, "\xB3x\xB3   ");
  h.PlaceCursor(1, 1);
  ASSERT_TRUE(More("<F3> <F4> <F4> <Enter> <Right> <Right> <Right> <Right> <Down> <Enter> <Esc>"));
  EXPECT_EQ(h.term.clipboard, (std::vector<std::string>{"\u250c\u2500\u2510 h\n\u2502x\u2502\n"}));
  EXPECT_EQ(h.Row(1, 1, 3), "\u250c\u2500\u2510");  // the marker is gone
  EXPECT_FALSE(More("<F3> <F4> <F4>"));
  EXPECT_EQ(h.Row(25, 17, 33), "Copy to Clipboard");
  EXPECT_EQ(h.Attr(17, 25), 138);
}

TEST_F(FileMenusTest, AFullDiskIsReportedAndTheEditorGoesOn) {
  h.Draw(1, 1, "kept");
  auto fs = std::make_unique<FaultyFileSystem>();
  fs->writeFails = core::kDiskFull;
  h.app.fileSystem = std::move(fs);
  EXPECT_FALSE(More("<F3> <F2> <Esc> full <Enter>"));
  EXPECT_EQ(h.Row(5, 12, 45), " Disk write error. DOS Error - 101");
  EXPECT_EQ(h.Row(6, 12, 25), " Disk is full.");
  ASSERT_TRUE(More("x <Esc>"));
}

TEST_F(FileMenusTest, LoadDocumentThenLeave) {
  dir.Write("B.pic", "from b\r\n");
  dir.Write("A.pic", "from a\r\n");
  h.Draw(1, 5, "old drawing");
  h.app.st.printFileName = "before.pic";
  ASSERT_TRUE(More("<F2> <F2> <Down> <Enter> <Esc> <Esc>"));
  EXPECT_EQ(h.Row(1, 1, 6), "from b");
  EXPECT_EQ(h.Row(5, 1, 11), std::string(11, ' '));
  EXPECT_EQ(h.Attr(1, 1), 11);
  EXPECT_EQ(h.PrintOffer(), "B.pic");
  ASSERT_TRUE(More("<F2> <Esc> <Esc>"));
  EXPECT_EQ(h.PrintOffer(), "B.pic");
}

// With more than 400 documents the picker offered none of them ("* OVERFLOW *").
TEST_F(FileMenusTest, LoadReachesTheFourHundredAndFirstDocument) {
  for (int n = 1; n <= 401; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "D%03d.pic", n);
    dir.Write(name, test::DocumentLine("document " + std::to_string(n)));
  }
  ASSERT_TRUE(More("<F2> <F2> " + test::Repeat("<PgDn>", 28) + test::Repeat("<Down>", 8) +
                   "<Enter> <Esc> <Esc>"));
  EXPECT_EQ(h.Row(1, 1, 12), "document 401");
  EXPECT_EQ(h.PrintOffer(), "D401.pic");
}

// A pipe, a device or a directory listed under the pattern is refused at once, in the words of
// reading, and the drawing stays.
TEST_F(FileMenusTest, LoadingWhatIsNotAFileIsRefused) {
  ASSERT_EQ(::mkfifo(dir.Path("AAA.pic").c_str(), 0666), 0);
  std::filesystem::create_directory(dir.Path("SUB.pic"));
  std::filesystem::create_symlink("/dev/zero", dir.Path("ZERO.pic"));
  ASSERT_EQ(::mkfifo(dir.Path("AAA.cut").c_str(), 0666), 0);
  std::filesystem::create_symlink("/dev/zero", dir.Path("ZERO.cut"));
  for (const char* keys :
       {"<F2> <F2> <Enter>", "<F2> <F2> <Down> <Enter>", "<F2> <F2> <Down> <Down> <Enter>",
        "<F2> <F3> <Enter> <Enter>", "<F2> <F3> <Down> <Enter> <Enter>"}) {
    SCOPED_TRACE(keys);
    for (const bool closeDialog : {false, true}) {
      Harness run;
      Prepare(run);
      const std::string more = std::string(keys) + (closeDialog ? " x <Esc> <Esc>" : "");
      EXPECT_EQ(run.Call(more, [&] { app::MoreMenu(run.app); }), closeDialog);
      if (closeDialog) {
        EXPECT_EQ(run.Row(5, 1, 11), "old drawing");
      } else {
        EXPECT_EQ(run.Row(5, 12, 37), " Not a file. DOS Error - 5");
        EXPECT_EQ(run.Row(6, 12, 41), " Only plain files can be read.");
      }
    }
  }
}

// Unsaved work is not replaced without a question; N keeps it and goes back to the Load menu,
// other keys ring and change nothing.
TEST_F(FileMenusTest, LoadingOverUnsavedWorkAsksFirst) {
  dir.Write("A.pic", "from a\r\n");
  for (const bool load : {false, true}) {
    SCOPED_TRACE(load);
    Harness run;
    Prepare(run, /*changed=*/true);
    EXPECT_FALSE(run.Call("<F2> <F2> <Enter> <F1> q", [&] { app::MoreMenu(run.app); }));
    EXPECT_EQ(run.Row(12, 5, 40), "Are you sure you want to load A.pic?");
    EXPECT_EQ(run.Row(15, 9, 60), "keep the drawing or Y to load the file in its place.");
    EXPECT_EQ(run.Attr(29, 15), 12);
    EXPECT_EQ(run.term.BellCount(), 2);
    EXPECT_EQ(run.Row(5, 1, 11), std::string(11, ' '));

    Harness again;
    Prepare(again, /*changed=*/true);
    const std::string answer = load ? "y" : "n";
    EXPECT_FALSE(again.Call("<F2> <F2> <Enter> " + answer, [&] { app::MoreMenu(again.app); }));
    EXPECT_EQ(again.Row(1, 1, 6), load ? "from a" : "      ");
    EXPECT_EQ(again.Row(5, 1, 11), load ? std::string(11, ' ') : "old drawing");
    EXPECT_NE(again.Row(25).find("Load Document"), std::string::npos) << again.Row(25);
  }
}

TEST_F(FileMenusTest, PagingWhilePlacingShowsThePagedView) {
  dir.Write("P.cut", "cut");
  h.PlaceCursor(1, 1);
  ASSERT_TRUE(More("<F2> <F3> <Enter> <Enter> <PgDn> <Enter> <Esc> <Esc> <Esc>"));
  EXPECT_EQ(h.Row(25, 1, 6), "Sc 1/2");
  EXPECT_EQ(h.Row(1, 1, 3), "cut");
  const auto saved = h.SavedLines();
  ASSERT_GE(saved.size(), 13u);
  EXPECT_EQ(saved[0].substr(0, 3), "cut");
  EXPECT_EQ(saved[12].substr(0, 3), "cut");
}

// F1 in a typed name never completes it: the dialog's help page, if it has one, shows over the
// dialog until Esc, and the same field goes on with the dialog as it was. Nothing is written.
TEST(NameFields, HelpLeavesNoFileAndKeepsTheDialog) {
  struct Case {
    const char* toField;  // More menu keys that open the field
    const char* help;     // what the help page says; nullptr: the dialog has none
  };
  for (const auto& [toField, help] : {
           Case{"<F3> <F2> <Esc>", "SAVE FILE HELP"},
           Case{"<F3> <F3> <Esc>", "SAVE FILE HELP"},
           Case{"<F4> <F3> <Enter> 1 1 0 F <Esc>", "PRINT HELP"},
           Case{"<F8>", "INSTALL HELP"},
       }) {
    SCOPED_TRACE(toField);
    TempDir dir;
    dir.Write("DOC.pic", "page\r\n");
    struct Editor {
      Harness h;
      explicit Editor(const TempDir& dir) {
        h.Boot();
        h.app.config.SetDataPath(dir.Slash());
        h.app.executablePath = dir.Slash() + "tiva";
        test::InstallFakePrinter(h.app);
        h.Change(1, 1, "drawn");
        h.app.st.printFileName = "DOC.pic";
      }
      bool More(const std::string& keys) {
        return h.Call(keys, [&] { app::MoreMenu(h.app); });
      }
    };
    Editor before(dir), shown(dir), after(dir);
    ASSERT_FALSE(before.More(toField));
    ASSERT_FALSE(shown.More(std::string(toField) + " <F1>"));
    EXPECT_EQ(shown.h.Screen().find(help ? help : "HELP") != std::string::npos, help != nullptr);
    ASSERT_FALSE(after.More(std::string(toField) + " <F1>" + (help ? " <Esc>" : "")));
    EXPECT_EQ(after.h.Screen(), before.h.Screen());
    EXPECT_EQ(after.h.Cursor(), before.h.Cursor());
    EXPECT_NE(after.h.Cursor(), std::pair(0, 0)) << "the cursor is shown";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path("")),
                            std::filesystem::directory_iterator{}),
              1);
  }
}

}  // namespace
}  // namespace tiva
