/*
 * Tests writing a marked screen rectangle to a cut file and placing a cut file back, both driven
 * by scripted keys or clicks through the test harness. The fixture boots one harness and one temp
 * folder. Mark writes C.cut there and Place reads P.cut, each while the given keys play. Some
 * cases then rerun the whole program through menus to check the status line, the pointer and the
 * cursor it leaves.
 */
#include "files/cut_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/document.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;
using test::TempDir;

class CutFileTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Boot(); }
  bool Mark(std::string_view keys) {
    return h.Call(keys, [&] { files::MarkAndWriteCutFile(h.app, dir.Slash() + "C.cut"); });
  }
  bool Place(std::string_view keys) {
    return h.Call(keys, [&] { files::PlaceCutFile(h.app, dir.Slash() + "P.cut"); });
  }

  Harness h;
  TempDir dir;
};

TEST_F(CutFileTest, WritesTheMarkedRectangle) {
  h.Draw(5, 5, "Q");
  h.PlaceCursor(5, 5);
  ASSERT_TRUE(Mark("<Enter> <Enter>"));
  EXPECT_EQ(dir.Read("C.cut"), "Q\r\n");

  h.Draw(1, 1, "top");
  h.Draw(78, 24, "end");
  h.PlaceCursor(1, 1);
  ASSERT_TRUE(Mark("<Enter> <C-End> <Enter>"));
  const std::string bytes = dir.Read("C.cut");
  // The whole screen is 24 rows of 80 cells plus CRLF, 82 bytes each. "end" at column 78 of row 24
  // therefore starts at 23 * 82 + 77.
  ASSERT_EQ(bytes.size(), 24u * 82u);
  EXPECT_EQ(bytes.substr(0, 5), "top  ");
  EXPECT_EQ(bytes.substr(23 * 82 + 77, 5), "end\r\n");

  h.PlaceCursor(10, 10);
  h.Draw(10, 10, "abc");
  h.Draw(10, 11, "def");
  // The second corner moves Right to (11,10), Down, Up, Left to (10,10), and Left again stays put
  // since it cannot pass the first corner. Down and Right then end it at (11,11), giving a 2 x 2
  // block.
  ASSERT_TRUE(Mark("<Enter> <Right> <Down> <Up> <Left> <Left> <Down> <Right> <Enter>"));
  EXPECT_EQ(dir.Read("C.cut"), "ab\r\nde\r\n");
  EXPECT_EQ(h.Row(10, 10, 12), "abc");  // the corner marker is gone
}

TEST_F(CutFileTest, ThePageMarkerIsWrittenAsTheCellItCovers) {
  // Three page-downs put the page marker at row 13. The cut holds a blank there, not the marker.
  for (int i = 0; i < 3; ++i)
    core::PageDown(h.app);
  ASSERT_EQ(h.At(1, 13).ch, core::kPageMarker);
  h.PlaceCursor(1, 12);
  ASSERT_TRUE(Mark("<Enter> <Down> <Right> <Enter>"));
  EXPECT_EQ(dir.Read("C.cut"), "  \r\n  \r\n");
}

TEST(CutFileMouse, CornersByClicksAndTheRightButtonLeaves) {
  struct Case {
    const char* clicks;
    const char* written;  // nullptr: no file
  };
  for (auto [clicks, written] : {
           Case{"<Click 5,5> <Click 7,6>", "abc\r\ndef\r\n"},
           // The second corner cannot go above or left of the first.
           Case{"<Click 5,5> <Click 2,2>", "a\r\n"},
           Case{"<Click 5,5> <RClick 7,6>", nullptr},
       }) {
    SCOPED_TRACE(clicks);
    TempDir dir;
    Harness h(true);
    h.Boot();
    h.Draw(5, 5, "abc");
    h.Draw(5, 6, "def");
    // Whether or not the file is written, the screen must end up as before.
    const std::string before = h.Screen();
    ASSERT_TRUE(h.Call(clicks, [&] { files::MarkAndWriteCutFile(h.app, dir.Slash() + "M.cut"); }));
    if (written) {
      EXPECT_EQ(dir.Read("M.cut"), written);
    } else {
      EXPECT_FALSE(dir.Exists("M.cut"));
    }
    EXPECT_EQ(h.Screen(), before);

    // The menu it was started from goes on with the pointer, and names the file written.
    Harness program(true);
    program.app.config.SetDataPath(dir.Slash());
    // The program is expected to return false here, as the key script ends with the program still
    // running in the menu.
    EXPECT_FALSE(program.RunProgram(std::string("x <F10> <F3> <F3> <Esc> m <Enter> ") + clicks));
    if (written) {
      EXPECT_EQ(program.Row(25).rfind(" Saved " + dir.Slash() + "M.cut ", 0), 0u)
          << program.Row(25);
    } else {
      EXPECT_EQ(program.Row(25, 16, 22), "F2=Load");
    }
    EXPECT_TRUE(program.PointerShown());
  }
}

TEST_F(CutFileTest, EscWritesNothing) {
  h.Draw(3, 3, "x");
  h.PlaceCursor(3, 3);
  const std::string before = h.Screen();
  ASSERT_TRUE(Mark("<Esc>"));
  ASSERT_TRUE(Mark("<Enter> <Right> <Esc>"));
  EXPECT_FALSE(dir.Exists("C.cut"));
  EXPECT_EQ(h.Screen(), before);
}

TEST_F(CutFileTest, PlacesWholeLinesOnly) {
  struct Case {
    int col, row;
    std::vector<int> rowsFilled;
    const char* name;
  };
  const std::string wide(30, 'w');
  for (const auto& [col, row, rowsFilled, name] : {
           // Thirty columns from 51 end exactly at 80, while from 52 the line would need column 81
           // and is left out. From row 24, the second line would fall on row 25.
           Case{51, 1, {1, 2}, "thirty wide at column 51 fills 51-80"},
           Case{52, 1, {}, "thirty wide at column 52 places nothing"},
           Case{51, 24, {24}, "lines below row 24 are dropped"},
       }) {
    SCOPED_TRACE(name);
    Harness fresh;
    fresh.Boot();
    dir.Write("P.cut", wide + "\r\n" + wide + "\r\n");
    fresh.PlaceCursor(col, row);
    ASSERT_TRUE(fresh.Call("<Enter> <Esc>",
                           [&] { files::PlaceCutFile(fresh.app, dir.Slash() + "P.cut"); }));
    for (int r = 1; r <= 24; ++r) {
      const bool filled = std::find(rowsFilled.begin(), rowsFilled.end(), r) != rowsFilled.end();
      EXPECT_EQ(fresh.Row(r, 1, 80),
                filled ? std::string(50, ' ') + std::string(30, 'w') : std::string(80, ' '))
          << "row " << r;
    }
    if (!rowsFilled.empty()) {
      EXPECT_EQ(fresh.Attr(51, rowsFilled[0]), 11);
    }
  }
}

TEST_F(CutFileTest, AUtf8FileIsPlacedByItsCharacters) {
  // Each box character is three UTF-8 bytes, so the two on a line fit columns 79 and 80.
  dir.Write("P.cut", "┌┐\n└┘\n");  // six bytes a line, two characters
  h.PlaceCursor(79, 1);
  ASSERT_TRUE(Place("<Enter> <Esc>"));
  EXPECT_EQ(h.Row(1, 79, 80), "┌┐");
  EXPECT_EQ(h.Row(2, 79, 80), "└┘");

  // Each placing tells what reading changed, until a key; the rectangle the editor wrote is
  // code page 437 although its bytes are also UTF-8.
  dir.Write("P.cut", "\u256D\u256E\n\u2570\u256F\n");
  h.PlaceCursor(1, 1);
  // The placing stops at the "Press any key" message, so the call does not end with the keys
  // given.
  EXPECT_FALSE(Place("<Enter>"));
  EXPECT_EQ(h.Row(1, 1, 2), "??");
  EXPECT_EQ(h.Row(25, 1, 56), " Loaded as UTF-8: 4 characters became '?'. Press any key");
  dir.Write("P.cut", "\xC3\xB4\r\n\xC3\xB4\r\n");
  ASSERT_TRUE(Place("<Enter> x <Esc>"));
  EXPECT_EQ(h.Row(2, 1, 2), "\u251C\u2524");
  EXPECT_EQ(h.Row(25, 1, 2), "Sc");
}

TEST_F(CutFileTest, TenLinesAtRowTwentyPlaceFive) {
  std::string file;
  for (int i = 0; i < 10; ++i)
    file += std::string("line") + char('0' + i) + "\r\n";
  dir.Write("P.cut", file);
  h.PlaceCursor(3, 20);
  ASSERT_TRUE(Place("<Enter> <Esc>"));
  EXPECT_EQ(h.Row(20, 3, 7), "line0");
  EXPECT_EQ(h.Row(24, 3, 7), "line4");
  EXPECT_EQ(h.Row(25, 1, 2), "Sc");
}

TEST_F(CutFileTest, PlacesAsOftenAsWantedAndStoresTheView) {
  dir.Write("P.cut", "\xDA\xBF\r\n\xC0\xD9");
  h.PlaceCursor(1, 1);
  // The second copy goes three columns right, at column 4, so the first saved row holds its
  // top-left corner at index 3.
  ASSERT_TRUE(Place("<Enter> <Right> <Right> <Right> <Enter> <Esc>"));
  EXPECT_EQ(h.Row(1, 1, 5), "\u250c\u2510 \u250c\u2510");
  EXPECT_EQ(h.Row(2, 1, 5), "\u2514\u2518 \u2514\u2518");
  EXPECT_EQ(h.SavedLines()[0][3], '\xDA');
  // A placed file is a change, as a paste is.
  EXPECT_TRUE(h.AsksBeforeQuitting());
  // The cursor stays where the last copy went, also for the mode entered next.
  Harness program;
  program.app.config.SetDataPath(dir.Slash());
  EXPECT_FALSE(program.RunProgram(
      "x <F10> <F2> <F3> <Enter> <Enter> <Right> <Right> <Right> <Enter> <Esc> <Esc> <Esc> <F5>"));
  EXPECT_EQ(program.Row(1, 1, 5), "\u250c\u2510 \u250c\u2510");
  EXPECT_EQ(program.Cursor(), std::pair(4, 1));
}

TEST_F(CutFileTest, AVanishedFileIsReported) {
  h.PlaceCursor(1, 1);
  // No P.cut was written, so the placing reports the file as not found.
  EXPECT_FALSE(Place("<Enter>"));
  EXPECT_EQ(h.Row(5, 12, 41), " File not found. DOS Error - 2");
}

}  // namespace
}  // namespace tiva
