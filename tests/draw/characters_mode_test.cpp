#include <gtest/gtest.h>

#include <string>

#include "draw/character_picker.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;

using test::Repeat;

TEST(CharactersMode, StatusLineAndFirstCharacter) {
  Harness h;
  h.RunProgram("x <F4>" + test::KeysTo(80, 24) + "<Enter> <Enter>");
  EXPECT_EQ(h.Row(25, 1, 79),
            "Sc 1/1   Pg 1  Char ─  F2=Select Char                       F6=Erase   ESC=Exit");
  EXPECT_EQ(h.Attr(16, 25), 10);
  EXPECT_EQ(h.Attr(21, 25), 0x4F);  // white on red
  EXPECT_EQ(h.Attr(24, 25), 12);
  EXPECT_EQ(h.Attr(27, 25), 11);
  // Placed twice on the last cell of the editing area, without scrolling.
  EXPECT_EQ(h.Row(24, 79, 80), " ─");
  EXPECT_EQ(h.Attr(80, 24), 11);
  EXPECT_EQ(h.Row(1), std::string(80, ' '));
  EXPECT_TRUE(h.AsksBeforeQuitting());
}

TEST(CharacterPicker, TheCursorStaysOnItsCellWhateverTheMouseDidMeanwhile) {
  // The keyboard has the cursor; the pointer moves while the picker is up; the character picked
  // goes where the cursor was, also after the mouse has been polled again (a report without a
  // move, as a terminal sends for a button).
  Harness h(/*mouse=*/true);
  h.RunProgram("x <F4> <C-Home>" + Repeat("<Right>", 9) + Repeat("<Down>", 4) +
               "<F2> <Move 50,18>" + test::KeysFrom(10, 5, 6, 7) + "<Enter> <Move 50,18> <Enter>");
  EXPECT_EQ(h.Row(5, 10, 10), "a");
  EXPECT_EQ(h.Row(18, 50, 50), " ");
}

TEST(CharacterPicker, TableCells) {
  struct Case {
    int col, row;
    int ch;  // -1: no character
  };
  for (auto [col, row, ch] :
       {Case{6, 7, 'a'}, Case{74, 7, 'r'}, Case{34, 8, 'z'}, Case{38, 8, -1}, Case{8, 7, -1},
        Case{6, 14, -1}, Case{6, 12, '.'}, Case{74, 12, '%'}, Case{50, 13, '>'}, Case{54, 13, -1},
        Case{46, 15, 197}, Case{50, 15, -1}, Case{6, 21, 16}, Case{18, 21, 31}, Case{22, 21, -1},
        Case{6, 6, -1}, Case{5, 7, -1}}) {
    auto got = draw::PickerCharAt(col, row);
    EXPECT_EQ(got ? int{*got} : -1, ch) << col << "," << row;
  }
}

TEST(CharacterPicker, PickedWithTheKeysAndPlacedInLightCyan) {
  Harness h;
  // From (6,15) ten steps of four columns right reach ┼ at (46,15).
  h.RunProgram("x <F4>" + test::KeysTo(30, 20) + "<F2>" + Repeat("<Up>", 5) + Repeat("<Left>", 24) +
               Repeat("<Right>", 40) + "<Enter>");
  EXPECT_EQ(h.Row(25, 16, 21), "Char ┼");
  EXPECT_EQ(h.Cursor(), std::pair(30, 20));

  Harness placed;
  placed.RunProgram("x <F4>" + test::KeysTo(30, 20) + "<F2>" + Repeat("<Up>", 5) +
                    Repeat("<Left>", 24) + Repeat("<Right>", 40) + "<Enter> <Enter>");
  EXPECT_EQ(placed.Row(20, 30, 30), "┼");
  EXPECT_EQ(placed.Attr(30, 20), 11);
  EXPECT_EQ(placed.Row(25, 1, 80),
            "Sc 1/1   Pg 1  Char ┼  F2=Select Char                       F6=Erase   ESC=Exit ");
}

TEST(CharacterPicker, KeysStopAtTheFrameAndBlankCellsChooseNothing) {
  Harness h;
  h.RunProgram("x <F4>" + test::KeysTo(10, 10) + "<F2>" + Repeat("<Up>", 10) +
               Repeat("<Left>", 10) + "<Home> <C-End>");
  EXPECT_EQ(h.Cursor(), std::pair(5, 6));

  Harness frame;
  frame.RunProgram("x <F4>" + test::KeysTo(10, 10) + "<F2>" + Repeat("<Up>", 10) + "<Enter> <F2>" +
                   Repeat("<Down>", 20) + Repeat("<Right>", 80) + "<Enter>");
  EXPECT_EQ(frame.Row(25, 16, 21), "Char ─");
  EXPECT_EQ(frame.Cursor(), std::pair(10, 10));
}

TEST(CharacterPicker, MouseClickChoosesAndTheScreenComesBack) {
  Harness h(true);
  h.RunProgram("x <F4> <Click 20,3> <Click 30,25> <Click 46,15> <Click 21,4>");
  EXPECT_EQ(h.Row(3, 20, 20), "─");
  EXPECT_EQ(h.Row(4, 21, 21), "┼");
  EXPECT_EQ(h.Row(15, 40, 50), std::string(11, ' '));
  EXPECT_EQ(h.Row(25, 16, 21), "Char ┼");

  Harness right(true);
  right.RunProgram("x <F4> <Click 30,25> <RClick 46,15>");
  EXPECT_EQ(right.Row(25, 16, 21), "Char ─");
}

}  // namespace
}  // namespace tiva
