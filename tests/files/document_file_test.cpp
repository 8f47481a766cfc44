#include "files/document_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/document.hpp"
#include "core/status_line.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

std::string Repeat(std::string_view text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i)
    all += text;
  return all;
}

// A row of the screen as Row shows it: the text, then blanks to column 80.
std::string Padded(std::string_view text) {
  std::string row(text);
  row.resize(80, ' ');
  return row;
}

using test::BlankLines;
using test::DocumentLine;
using test::FaultyFileSystem;
using test::Harness;
using test::TempDir;

class DocumentFileTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Boot(); }
  // Writes text into HalfScreen k of the Document at (col, row of that HalfScreen).
  void Put(int block, int col, int row, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      h.app.doc.grid.Put({col + static_cast<int>(i), (block - 1) * 12 + row},
                         {static_cast<std::uint8_t>(text[i]), 11});
    }
  }
  FaultyFileSystem& Faulty() {
    auto fs = std::make_unique<FaultyFileSystem>();
    auto& ref = *fs;
    h.app.fileSystem = std::move(fs);
    return ref;
  }

  Harness h;
  TempDir dir;
};

TEST_F(DocumentFileTest, WritesEveryHalfScreenUpToTheLastUsedOne) {
  Put(7, 5, 12, "seven");
  files::WriteDocumentFile(h.app, dir.Slash() + "X.pic");
  EXPECT_EQ(dir.Read("X.pic"), BlankLines(72) + BlankLines(11) + DocumentLine("    seven"));

  Put(1, 1, 1, "\xC9\xCD\xBB");
  Put(7, 5, 12, "     ");
  files::WriteDocumentFile(h.app, dir.Slash() + "X.pic");
  EXPECT_EQ(dir.Read("X.pic"), DocumentLine("\xC9\xCD\xBB") + BlankLines(11));
}

TEST_F(DocumentFileTest, ThePageMarkerIsWrittenAsTheCellItCovers) {
  Put(5, 1, 1, "\xC4x");  // row 13 of the view at position 4
  Put(9, 3, 3, "\xAF");   // a » drawn by the user elsewhere
  for (int i = 0; i < 3; ++i)
    core::PageDown(h.app);
  ASSERT_EQ(h.At(1, 13).ch, core::kPageMarker);
  files::WriteDocumentFile(h.app, dir.Slash() + "M.pic");
  const std::string bytes = dir.Read("M.pic");
  ASSERT_EQ(bytes.size(), 108u * 82u);
  EXPECT_EQ(bytes.substr(98 * 82, 82), DocumentLine("  \xAF"));
  EXPECT_EQ(bytes.substr(48 * 82, 82), DocumentLine("\xC4x"));
}

TEST_F(DocumentFileTest, AnEmptyDocumentRingsAndWritesNothing) {
  for (int i = 0; i < 3; ++i)
    core::PageDown(h.app);
  ASSERT_EQ(h.At(1, 13).ch, core::kPageMarker);  // the screen shows nothing but the page marker
  h.term.ClearSounds();
  files::WriteDocumentFile(h.app, dir.Slash() + "E.pic");
  EXPECT_FALSE(dir.Exists("E.pic"));
  EXPECT_EQ(h.term.BellCount(), 1);
}

// A disk that fills during the save: the error is told, no half-written file is left, a file saved
// before stays whole beside nothing new, and the Document is as it was.
TEST_F(DocumentFileTest, AFullDiskIsReportedAndCostsNoFileAndNoDrawing) {
  for (const bool savedBefore : {false, true}) {
    SCOPED_TRACE(savedBefore ? "over a file saved before" : "a new file");
    std::filesystem::remove(dir.Path("F.pic"));
    if (savedBefore) dir.Write("F.pic", "saved before\r\n");
    h.Draw(1, 24, "last");
    const auto before = h.SavedLines();
    auto& fs = Faulty();
    fs.writeFails = core::kDiskFull;
    fs.writesBeforeFailure = 3;
    EXPECT_FALSE(h.Call("", [&] { files::WriteDocumentFile(h.app, dir.Slash() + "F.pic"); }));
    EXPECT_EQ(h.Row(5, 12, 45), " Disk write error. DOS Error - 101");
    EXPECT_EQ(h.Row(6, 12, 25), " Disk is full.");
    EXPECT_EQ(dir.Exists("F.pic"), savedBefore);
    if (savedBefore) {
      EXPECT_EQ(dir.Read("F.pic"), "saved before\r\n");
    }
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.Path("")),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, savedBefore ? 1 : 0) << "no new file is left behind";
    h.app.con.RestoreScreen();
    fs.writeFails = 0;
    EXPECT_EQ(h.SavedLines(), before);
  }
}

TEST_F(DocumentFileTest, ANameThatIsADirectoryIsReported) {
  std::filesystem::create_directory(dir.Path("D.pic"));
  h.Draw(1, 1, "x");
  const std::string before = h.Screen();
  EXPECT_TRUE(h.Call("x", [&] { files::WriteDocumentFile(h.app, dir.Slash() + "D.pic"); }));
  EXPECT_EQ(h.Screen(), before);
  EXPECT_FALSE(h.Call("", [&] { files::WriteDocumentFile(h.app, dir.Slash() + "D.pic"); }));
  EXPECT_EQ(h.Row(5, 12, 45), " File access denied. DOS Error - 5");
}

// Files someone put beside the one saved, under names a save might pick for its new file, are
// never written through nor waited on.
TEST_F(DocumentFileTest, FilesPlantedBesideTheSavedOneAreLeftAlone) {
  namespace fs = std::filesystem;
  dir.Write("KEEP.pic", "old\r\n");
  dir.Write("victim", "untouched");
  fs::create_symlink(dir.Path("victim"), dir.Path("KEEP.pic.tiva-new"));
  dir.Write("PIPE.pic", "old\r\n");
  ASSERT_EQ(::mkfifo(dir.Path("PIPE.pic.tiva-new").c_str(), 0666), 0);
  h.Draw(1, 1, "drawing");
  for (const char* name : {"KEEP.pic", "PIPE.pic"}) {
    EXPECT_TRUE(h.Call("", [&] { files::WriteDocumentFile(h.app, dir.Slash() + name); }));
    EXPECT_FALSE(fs::is_symlink(dir.Path(name))) << name;
    EXPECT_EQ(dir.Read(name).substr(0, 7), "drawing") << name;
  }
  EXPECT_EQ(dir.Read("victim"), "untouched");
  EXPECT_TRUE(fs::is_symlink(dir.Path("KEEP.pic.tiva-new")));
  EXPECT_TRUE(fs::is_fifo(dir.Path("PIPE.pic.tiva-new")));
}

TEST_F(DocumentFileTest, ReadingFillsHalfScreensFromTheTop) {
  std::string file;
  for (int i = 1; i <= 13; ++i)
    file += "line " + std::to_string(i) + "\r\n";
  dir.Write("T.pic", file);
  Put(5, 1, 1, "old");
  for (int i = 0; i < 4; ++i)
    core::PageDown(h.app);
  ASSERT_TRUE(files::ReadDocumentFile(h.app, dir.Slash() + "T.pic"));
  core::DrawMainStatusLine(h.app.con, core::ViewLabel(h.app));
  EXPECT_EQ(h.Row(25, 1, 13), "Sc 1/1   Pg 1");
  EXPECT_EQ(h.Row(1, 1, 8), "line 1  ");
  EXPECT_EQ(h.Row(13, 1, 8), "line 13 ");
  EXPECT_EQ(h.Row(14), std::string(80, ' '));
  EXPECT_EQ(h.Attr(1, 1), 11);
  EXPECT_EQ(h.Attr(80, 24), 11);
  EXPECT_EQ(h.SavedLines().size(), 24u) << "nothing old is left further down";
}

TEST_F(DocumentFileTest, ReadingRules) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> rows;  // rows 1.. of the screen afterwards
  };
  const std::string hundred(100, 'h');
  for (const auto& [name, bytes, rows] : {
           Case{"long lines keep 80", hundred + "\r\n" + "ab\r\n", {std::string(80, 'h'), "ab"}},
           Case{"LF alone ends a line", "one\ntwo\r\nthree", {"one", "two", "three"}},
           Case{"byte 26 ends the file", "one\r\n\x1Atwo\r\n", {"one", ""}},
           Case{"control bytes are shown", "a\x07\x08\x0D\x0A", {"a\x07\x08", ""}},
           Case{"CR then LF is one line end", "a\r\r\nb", {"a", "", "b"}},
           Case{"UTF-8 from elsewhere", "┌─┐\n║►░", {"\xDA\xC4\xBF", "\xBA\x10\xB0"}},
           Case{"code page 437 that is also UTF-8", "\xC4\xBF\r\n", {"\xC4\xBF"}},
           Case{"UTF-8 with a character code page 437 lacks", "─╮", {"\xC4?"}},
           Case{"80 UTF-8 characters to a row",
                Repeat("─", 90) + "\r\nx",
                {std::string(80, '\xC4'), "x"}},
           Case{"a long UTF-8 line cut inside a character",
                Repeat("─", 120) + "\r\n│",
                {std::string(80, '\xC4'), "\xB3"}},
       }) {
    SCOPED_TRACE(name);
    dir.Write("R.pic", bytes);
    h.term.ClearSounds();
    h.Call("", [&] { files::ReadDocumentFile(h.app, dir.Slash() + "R.pic"); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::string expected = rows[i];
      expected.resize(80, ' ');
      std::string shown;
      for (int col = 1; col <= 80; ++col) {
        shown.push_back(static_cast<char>(h.At(col, static_cast<int>(i) + 1).ch));
      }
      EXPECT_EQ(shown, expected) << "row " << i + 1;
    }
    EXPECT_EQ(h.term.BellCount(), 0);
  }
}

TEST_F(DocumentFileTest, ReadingStopsAfter240Lines) {
  std::string file;
  for (int i = 1; i <= 250; ++i)
    file += std::to_string(i) + "\r\n";
  dir.Write("L.pic", file + "\r\n  \r\n");
  ASSERT_TRUE(h.Call("x", [&] { files::ReadDocumentFile(h.app, dir.Slash() + "L.pic"); }));
  const auto saved = h.SavedLines();
  ASSERT_EQ(saved.size(), 240u);
  EXPECT_EQ(saved[0].substr(0, 2), "1 ");
  EXPECT_EQ(saved[239].substr(0, 4), "240 ");
  EXPECT_FALSE(h.Call("", [&] { files::ReadDocumentFile(h.app, dir.Slash() + "L.pic"); }));
  EXPECT_EQ(h.Row(25), Padded(" Loaded: 10 rows past 240 left out. Press any key"));
}

TEST_F(DocumentFileTest, RowTwentyFiveTellsWhatReadingChangedUntilAKey) {
  dir.Write("U.pic", "\u250C\u2500\u2013\u2510 \x1B[1mbold\x1B[m\n\u2502\u7CFB\u2502\n" +
                         std::string(81, 'x') + "\n");
  EXPECT_FALSE(h.Call("", [&] { files::ReadDocumentFile(h.app, dir.Slash() + "U.pic"); }));
  EXPECT_EQ(h.Row(1, 1, 9), "\u250C\u2500?\u2510 bold");
  EXPECT_EQ(h.Row(2, 1, 4), "\u2502??\u2502");
  // Three kinds leave no room for the prompt.
  EXPECT_EQ(h.Row(25),
            Padded(" Loaded as UTF-8: 2 characters became '?', 2 controls dropped, 1 line cut"));
  EXPECT_EQ(h.Attr(1, 25), 15 + 16 * 4);
  // A key gives back what row 25 showed before.
  core::DrawMainStatusLine(h.app.con, core::ViewLabel(h.app));
  const std::string statusLine = h.Row(25);
  ASSERT_TRUE(h.Call("<F1>", [&] { files::ReadDocumentFile(h.app, dir.Slash() + "U.pic"); }));
  EXPECT_EQ(h.Row(25), statusLine);

  // A file read as it stands says nothing, UTF-8 or not.
  dir.Write("P.pic", "\u250C\u2500\u2510\n\u2192");
  dir.Write("C.pic", test::DocumentLine("\xC3\xB4"));
  for (const char* name : {"P.pic", "C.pic"}) {
    EXPECT_TRUE(h.Call("", [&] { files::ReadDocumentFile(h.app, dir.Slash() + name); })) << name;
  }
  EXPECT_EQ(h.Row(1, 1, 2), "\u251C\u2524");

  // One kind leaves room for the prompt.
  dir.Write("O.pic", "\u2013\n");
  EXPECT_FALSE(h.Call("", [&] { files::ReadDocumentFile(h.app, dir.Slash() + "O.pic"); }));
  EXPECT_EQ(h.Row(25), Padded(" Loaded as UTF-8: 1 character became '?'. Press any key"));
}

TEST_F(DocumentFileTest, NoLineHoldsAByteThatWouldEndItWhenReadBack) {
  Put(1, 1, 1, "a\x0A\x0D\x1A\x1B\x10z");
  files::WriteDocumentFile(h.app, dir.Slash() + "G.pic");
  EXPECT_EQ(dir.Read("G.pic"), test::HalfScreen("a???\x1B\x10z"));
}

TEST_F(DocumentFileTest, AFileThatCannotBeReadLeavesTheDocument) {
  std::filesystem::create_directory(dir.Path("dir.pic"));
  h.Draw(1, 1, "keep");
  Put(3, 1, 1, "further down");
  const auto before = h.SavedLines();
  for (const char* name : {"gone.pic", "dir.pic"}) {
    h.term.Push("x");
    EXPECT_FALSE(files::ReadDocumentFile(h.app, dir.Slash() + name));
    EXPECT_EQ(h.Row(1, 1, 4), "keep");
    EXPECT_EQ(h.SavedLines(), before) << name;
  }
  h.term.Push("x");
  auto& fs = Faulty();
  fs.openFails = core::kDriveNotReady;
  EXPECT_FALSE(files::ReadDocumentFile(h.app, dir.Slash() + "any.pic"));
}

TEST_F(DocumentFileTest, WhatIsWrittenReadsBackTheSame) {
  Put(1, 1, 1, "\xDA\xC4\xBF box");
  Put(2, 80, 12, "\xD9");
  Put(4, 10, 6, "\x07\x08 bytes");
  files::WriteDocumentFile(h.app, dir.Slash() + "RT.pic");
  const std::string written = dir.Read("RT.pic");
  ASSERT_EQ(written.size(), 48u * 82);
  h.app.doc.grid = core::Grid(80, 240, {0, 0});
  ASSERT_TRUE(files::ReadDocumentFile(h.app, dir.Slash() + "RT.pic"));
  EXPECT_EQ(h.SavedLines(), test::SplitLines(written));
}

}  // namespace
}  // namespace tiva
