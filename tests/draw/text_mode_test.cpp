#include "draw/text_mode.hpp"

#include <gtest/gtest.h>

#include "console/cp437.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "support/harness.hpp"

namespace tiva::draw {
namespace {

using test::Harness;

using test::Blank;
using test::Repeat;

// From the title screen into Text mode with the cursor at (col, row).
std::string TextAt(int col, int row) {
  return "x <F5> " + test::KeysFrom(1, 1, col, row);
}

TEST(TextMode, EntryStaysFromItsColumnAndTheCursorComesBack) {
  Harness h;
  EXPECT_FALSE(h.RunProgram(TextAt(10, 5) + "abcde <Enter>"));
  EXPECT_EQ(h.Row(5, 8, 16), "  abcde  ");
  EXPECT_EQ(h.Attr(10, 5), 11);
  EXPECT_EQ(h.Cursor(), std::pair(10, 5));
  EXPECT_EQ(h.Row(25, 16, 29), "Text Bound OFF");
  EXPECT_TRUE(h.AsksBeforeQuitting());
}

// Shift-Tab reopens the entry at its first position even when the text has become shorter.
TEST(TextMode, ShiftTabAfterDeletingTheFirstCharacter) {
  Harness h;
  EXPECT_FALSE(h.RunProgram(TextAt(10, 5) + "a <BS> <S-Tab> bc <Enter>"));
  EXPECT_EQ(h.Row(5, 9, 13), " bc  ");
}

TEST(TextMode, EscInAnEntryRemovesIt) {
  Harness h;
  EXPECT_FALSE(h.RunProgram(TextAt(10, 5) + "ab <Enter> <Down> xyz <Left> <BS> <Esc>"));
  EXPECT_EQ(h.Row(5, 10, 11), "ab");
  EXPECT_EQ(h.Row(6), Blank(80));
  EXPECT_EQ(h.Cursor(), std::pair(10, 6));
}

TEST(TextMode, F1EndsAnEntryAndKeepsIt) {
  Harness h;
  EXPECT_FALSE(h.RunProgram(TextAt(10, 5) + "abc <F1> <Down> d <Esc>"));
  EXPECT_EQ(h.Row(5, 10, 13), "abc ");
  EXPECT_EQ(h.Row(6, 10, 11), "  ");  // the second entry was taken away with Esc
  EXPECT_EQ(h.Row(1), Blank(80));     // no help page
  EXPECT_TRUE(h.AsksBeforeQuitting());
}

TEST(TextMode, OnlyTextCharactersStartAnEntry) {
  Harness h;
  EXPECT_FALSE(h.RunProgram(TextAt(10, 5) + "' & ^ ` | ~"));
  EXPECT_EQ(h.Row(5), Blank(80));
  EXPECT_TRUE(h.term.Sounds().empty());
  EXPECT_FALSE(h.AsksBeforeQuitting());

  Harness space;
  EXPECT_FALSE(space.RunProgram(TextAt(10, 5) + "<Space> a <Enter>"));
  EXPECT_EQ(space.Row(5, 10, 11), " a");
  EXPECT_EQ(space.Attr(10, 5), 11);
}

TEST(TextMode, BoundaryLinesEntriesUpUnderEachOther) {
  Harness h;
  EXPECT_FALSE(h.RunProgram(TextAt(10, 5) + "<F5> abc <Enter> de <Enter> fg <Esc>"));
  EXPECT_EQ(h.Row(5, 10, 12), "abc");
  EXPECT_EQ(h.Row(6, 10, 11), "de");
  EXPECT_EQ(h.Row(7), Blank(80));
  // Esc in the entry brings the cursor back to the start of the same row.
  EXPECT_EQ(h.Cursor(), std::pair(10, 7));
  EXPECT_EQ(h.Row(25, 21, 29), "Bound ON ");
}

TEST(TextMode, BoundaryStopsAtRow24) {
  Harness h;
  EXPECT_FALSE(h.RunProgram(TextAt(3, 23) + "<F5> a <Enter> b <Enter> c <Enter>"));
  EXPECT_EQ(h.Row(23, 3, 3), "a");
  EXPECT_EQ(h.Row(24, 3, 3), "c");
  EXPECT_EQ(h.Cursor(), std::pair(3, 24));
  EXPECT_EQ(h.Row(1), Blank(80));
}

TEST(TextMode, BoundarySwitchesOff) {
  struct Case {
    std::string keys;
    int col, row;
  };
  // A cursor key, Center Text, paging; and leaving Text mode and coming back.
  for (const Case& c : {Case{"<Right>", 11, 5}, Case{"<F4> <Esc>", 10, 5}, Case{"<PgDn>", 10, 5},
                        Case{"<Esc> <F5>", 10, 5}}) {
    SCOPED_TRACE(c.keys);
    Harness h;
    EXPECT_FALSE(h.RunProgram(TextAt(10, 5) + "<F5> " + c.keys));
    EXPECT_EQ(h.Row(25, 16, 29), "Text Bound OFF");
    EXPECT_EQ(h.Cursor(), std::pair(c.col, c.row));
  }
  // Leaving switches it off as well, which nothing shows: Text mode always starts with it off.
  Harness left;
  EXPECT_FALSE(left.RunProgram(TextAt(10, 5) + "<F5> <Esc>"));
  EXPECT_FALSE(left.app.st.textBound);
}

TEST(TextMode, PageDownRestartsWithTheBoundaryOff) {
  Harness h;
  EXPECT_FALSE(h.RunProgram(TextAt(10, 5) + "<F5> <PgDn>"));
  EXPECT_EQ(h.Row(25, 1, 29), "Sc 1/2   Pg 1  Text Bound OFF");
}

TEST(TextMode, StatusLineLayout) {
  Harness h;
  EXPECT_FALSE(h.RunProgram("x <F5>"));
  EXPECT_EQ(h.Row(25, 1, 79),
            "Sc 1/1   Pg 1  Text Bound OFF F4=Center  F5=Toggle Boundary  F6=Erase  ESC=Exit");
  EXPECT_EQ(h.Attrs(25, {16, 21, 31, 34}), (std::vector<int>{10, 14, 12, 11}));
}

TEST(TextMode, LeavingReturnsToTheMainMenu) {
  Harness h;
  EXPECT_FALSE(h.RunProgram("x <F5> <Esc>"));
  EXPECT_EQ(h.Row(25, 15, 23), "F2=Shapes");
}

TEST(TextMode, ClickInTheEditingAreaMovesTheCursorOnly) {
  Harness h(true);
  EXPECT_FALSE(h.RunProgram("x <F5> <Click 20,7>"));
  EXPECT_EQ(h.Row(7), Blank(80));
  EXPECT_FALSE(h.AsksBeforeQuitting());
  // Typing starts where the click put the cursor.
  Harness typed(true);
  EXPECT_FALSE(typed.RunProgram("x <F5> <Click 20,7> a"));
  EXPECT_EQ(typed.Row(7, 19, 21), " a ");

  // Column 35 of row 25 is F4: Center Text.
  Harness center(true);
  EXPECT_FALSE(center.RunProgram("x <F5> <Click 35,25>"));
  EXPECT_EQ(center.Row(25, 16, 26), "Center Text");
}

TEST(CenterText, WholeLineAndUndo) {
  const std::string keys = TextAt(10, 5) + "abc <Enter> <F4> <F2>";
  Harness h;
  EXPECT_FALSE(h.RunProgram(keys));
  EXPECT_EQ(h.Row(5), Blank(38) + "abc" + Blank(39));
  EXPECT_EQ(h.Attr(10, 5), 11);
  EXPECT_EQ(h.Row(25, 16, 26), "Center Text");

  Harness undo;
  EXPECT_FALSE(undo.RunProgram(keys + " <F9>"));
  EXPECT_EQ(undo.Row(5), Blank(9) + "abc" + Blank(68));
  EXPECT_EQ(undo.Row(25, 16, 26), "Center Text");
}

// A row that was already on screen (loaded, say) is a change once centred, like a marked area.
TEST(CenterText, WholeLineCentringIsAChange) {
  Harness h;
  h.Boot();
  h.Draw(1, 5, "loaded");
  h.PlaceCursor(10, 5);
  ASSERT_TRUE(h.Call("<F2> <Esc>", [&] { CenterTextMode(h.app); }));
  EXPECT_EQ(h.Row(5), Blank(37) + "loaded" + Blank(37));
  EXPECT_TRUE(h.AsksBeforeQuitting());
}

TEST(CenterText, RowArithmetic) {
  struct Case {
    int left, right;  // the columns centred within
    std::string row;  // row 5 before
    int wantCol;      // where the trimmed text starts
    std::string want;
  };
  const std::string full(80, '#');
  const Case cases[] = {
      {1, 80, "abc", 39, "abc"},
      {1, 80, "ab", 40, "ab"},  // the odd spare column goes to the right
      {1, 80, "   x  y     ", 39, "x  y"},
      {1, 80, full, 1, full},
      {10, 29, "         abc", 18, "abc"},
      {10, 29, "         ab", 19, "ab"},
      // Bytes of a loaded drawing that a terminal would act on stay characters.
      {1, 80, std::string("a\x0A") + std::string(77, 'z') + "\x07", 1,
       std::string("a\x0A") + std::string(77, 'z') + "\x07"},
      {1, 80, "\x0D\x08x", 39, "\x0D\x08x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Harness h;
    h.Boot();
    h.Draw(1, 5, c.row);
    core::Commit(h.app, PlanCenteredRow(core::ViewOf(h.app), 5, c.left, c.right), {1, 5});
    EXPECT_EQ(h.Row(5, c.wantCol, c.wantCol + static_cast<int>(c.want.size()) - 1),
              cp437::ToUtf8(c.want));
    EXPECT_EQ(h.term.BellCount(), 0);
    const std::string inside = h.Row(5, c.left, c.right);
    EXPECT_EQ(inside.find_first_not_of(' '), static_cast<std::size_t>(c.wantCol - c.left));
    EXPECT_EQ(h.Row(6), Blank(80));
  }
}

// Rows 4-8 hold the same text; the area is marked from (10,5) by the keys given.
class MarkedArea : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Boot();
    for (int row = 4; row <= 8; ++row) {
      h.Draw(1, row, "0123456789abcd");
    }
    before = h.app.con.Video();
    h.PlaceCursor(10, 5);
  }
  bool Mark(std::string_view keys) {
    return h.Call(std::string("<F3> <Enter> ") + std::string(keys) + " <Enter> <Esc>",
                  [&] { CenterTextMode(h.app); });
  }
  Harness h;
  ScreenBytes before{};
};

TEST_F(MarkedArea, CentresEachRowWithinTheMarkedColumns) {
  ASSERT_TRUE(Mark(Repeat("<Right>", 19) + "<Down> <Down>"));
  for (int row = 5; row <= 7; ++row) {
    EXPECT_EQ(h.Row(row, 1, 30), "012345678" + Blank(7) + "9abcd" + Blank(9)) << row;
  }
  EXPECT_EQ(h.Row(4, 1, 14), "0123456789abcd");
  EXPECT_EQ(h.Row(8, 1, 14), "0123456789abcd");
  EXPECT_EQ(h.Row(25, 16, 26), "Center Text");
  EXPECT_TRUE(h.AsksBeforeQuitting());
}

TEST_F(MarkedArea, SecondCornerOnTheSameRowOrOneAboveCentresOneRow) {
  for (const char* keys :
       {"<Right> <Right> <Right> <Right> <Right> <Right> <Right> <Right>",
        "<Up> <Right> <Right> <Right> <Right> <Right> <Right> <Right> <Right>"}) {
    SCOPED_TRACE(keys);
    SetUp();
    ASSERT_TRUE(Mark(keys));
    EXPECT_EQ(h.Row(5, 1, 20), "012345678  9abcd    ");
    EXPECT_EQ(h.Row(4, 1, 14), "0123456789abcd");
    EXPECT_EQ(h.Row(6, 1, 14), "0123456789abcd");
  }
}

TEST_F(MarkedArea, SecondCornerTwoRowsAboveOrLeftRingsTheBell) {
  for (const char* keys : {"<Up> <Up>", "<Left>"}) {
    SCOPED_TRACE(keys);
    SetUp();
    h.term.ClearSounds();
    ASSERT_TRUE(Mark(keys));
    EXPECT_EQ(h.term.BellCount(), 1);
    EXPECT_EQ(h.Screen(1, 1, 80, 24), ScreenText(before, 1, 1, 80, 24));
  }
}

TEST_F(MarkedArea, FullWidthRowOneAboveIsNotLost) {
  h.Draw(1, 5, "0123456789ABCDEFGHIJ");
  ASSERT_TRUE(Mark("<Up> " + Repeat("<Right>", 10)));
  EXPECT_EQ(h.Row(5, 1, 20), "0123456789ABCDEFGHIJ");
  EXPECT_EQ(h.Row(6, 1, 14), "0123456789abcd");
}

TEST_F(MarkedArea, UndoTakesBackTheLastCentring) {
  ASSERT_TRUE(
      h.Call("<F2> <F3> <Enter> <Down> <Enter> <F9> <Esc>", [&] { CenterTextMode(h.app); }));
  // The marked area's centring is taken back; the whole-line one before it stays.
  EXPECT_EQ(h.Row(5, 30, 50), Blank(4) + "0123456789abcd" + Blank(3));
  EXPECT_EQ(h.Row(6, 1, 14), "0123456789abcd");
  // Once taken back, F9 has nothing more to take back.
  ASSERT_TRUE(h.Call("<F9> <Esc>", [&] { CenterTextMode(h.app); }));
  EXPECT_EQ(h.Row(5, 30, 50), Blank(4) + "0123456789abcd" + Blank(3));
}

TEST_F(MarkedArea, EscRemovesTheMarker) {
  ASSERT_TRUE(h.Call("<F3> <Enter> <Right> <Esc> <Esc>", [&] { CenterTextMode(h.app); }));
  EXPECT_EQ(h.Screen(1, 1, 80, 24), ScreenText(before, 1, 1, 80, 24));
}

}  // namespace
}  // namespace tiva::draw
