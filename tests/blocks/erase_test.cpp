#include "blocks/erase.hpp"

#include <gtest/gtest.h>

#include "support/harness.hpp"

namespace tiva::blocks {
namespace {

using test::Harness;

// Erase mode on a screen whose rows 1-24 are full of letters, cursor at (10,5).
class EraseTest : public ::testing::Test {
 protected:
  explicit EraseTest(bool mouse = false) : h(mouse) {}
  void SetUp() override {
    h.Boot();
    for (int row = 1; row <= 24; ++row) {
      std::string letters;
      for (int col = 1; col <= 80; ++col)
        letters += static_cast<char>('A' + (col + row) % 26);
      h.Draw(1, row, letters);
    }
    DrawEraseStatusLine(h.app.con, core::ViewLabel(h.app));
    before = h.app.con.Video();
    h.PlaceCursor(10, 5);
  }
  // Runs Erase mode on the keys; true when it was left.
  bool Run(std::string_view keys) {
    return h.Call(keys, [&] { EraseMode(h.app); });
  }
  // A 3 x 2 block from (10,5) to (12,6).
  static constexpr std::string_view kBlock = "<Enter> <Right> <Right> <Down> <Enter> ";

  Harness h;
  ScreenBytes before{};
};

TEST_F(EraseTest, BlanksTheBlockInAttribute11) {
  ASSERT_TRUE(Run(std::string(kBlock) + "<Esc>"));
  for (int row = 5; row <= 6; ++row) {
    for (int col = 9; col <= 13; ++col) {
      const bool inside = col >= 10 && col <= 12;
      EXPECT_EQ(h.At(col, row).ch == ' ', inside) << col << "," << row;
      if (inside) {
        EXPECT_EQ(h.Attr(col, row), 11);
      }
    }
  }
  EXPECT_EQ(h.Screen(1, 7, 80, 25), ScreenText(before, 1, 7, 80, 25));
  EXPECT_TRUE(h.AsksBeforeQuitting());

  // The cursor stays on the second corner, also for the mode entered next.
  Harness program;
  EXPECT_FALSE(
      program.RunProgram("x <F6>" + test::KeysTo(10, 5) + std::string(kBlock) + "<Esc> <F5>"));
  EXPECT_EQ(program.Cursor(), std::pair(12, 6));
}

TEST_F(EraseTest, EnterTwiceErasesOneCellAndItsMarker) {
  ASSERT_TRUE(Run("<Enter> <Enter> <Esc>"));
  EXPECT_EQ(h.Row(5, 9, 11), std::string(1, before[CellOffset(9, 5)]) + " " +
                                 std::string(1, before[CellOffset(11, 5)]));
}

TEST_F(EraseTest, BlockToTheBottomRightCornerDoesNotScroll) {
  ASSERT_TRUE(Run("<Enter> <C-End> <Enter> <Esc>"));
  EXPECT_EQ(h.Row(24, 10, 80), std::string(71, ' '));
  EXPECT_EQ(h.Screen(1, 1, 80, 4), ScreenText(before, 1, 1, 80, 4));
  EXPECT_EQ(h.Row(25), ScreenText(before, 1, 25, 80, 25));
}

TEST_F(EraseTest, EscWhileMarkingLeavesWithoutTheMarker) {
  ASSERT_TRUE(Run("<Enter> <Right> <Esc>"));
  EXPECT_EQ(h.app.con.Video(), before);
  EXPECT_FALSE(h.AsksBeforeQuitting());
}

TEST_F(EraseTest, UndoSequences) {
  struct Case {
    std::string keys;
    bool restored;  // the screen is back as before the erasure
    int bells;
  };
  const std::string block(kBlock);
  const Case cases[] = {
      {block + "<F9>", true, 0},
      {block + "<F9> <F9>", true, 1},
      {"<F9>", true, 1},
      {block + "<PgDn> <PgUp> <F9>", false, 1},
      {block + "<F1> <Esc> <F9>", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SetUp();
    h.term.ClearSounds();
    ASSERT_TRUE(Run(c.keys + " <Esc>"));
    EXPECT_EQ(h.app.con.Video() == before, c.restored);
    EXPECT_EQ(h.term.BellCount(), c.bells);
  }
}

TEST_F(EraseTest, PagingAndUndoDoNothingWhileMarkingAndHelpLeavesTheMarker) {
  ASSERT_TRUE(Run("<Enter> <F9> <PgDn> <F1> <Esc> <Right> <Enter> <Esc>"));
  EXPECT_EQ(h.term.BellCount(), 0);
  EXPECT_EQ(h.Row(25, 1, 13), "Sc 1/1   Pg 1");
  EXPECT_EQ(h.Row(5, 10, 11), "  ");
  EXPECT_EQ(h.At(12, 5).ch, before[CellOffset(12, 5)]);
}

TEST_F(EraseTest, UndoBringsBackOnlyTheLatestErasure) {
  ASSERT_TRUE(Run(std::string(kBlock) + "<Down> <Enter> <Right> <Enter> <F9> <Esc>"));
  EXPECT_EQ(h.Row(5, 10, 12), "   ");
  EXPECT_EQ(h.Row(6, 10, 12), "   ");
  EXPECT_EQ(h.Screen(1, 7, 80, 25), ScreenText(before, 1, 7, 80, 25));
}

TEST_F(EraseTest, SecondCornerStaysRightOfAndBelowTheFirst) {
  ASSERT_TRUE(Run("<Enter> <Left> <Up> <Enter> <Esc>"));
  EXPECT_EQ(h.At(10, 5).ch, ' ');
  EXPECT_EQ(h.At(9, 5).ch, before[CellOffset(9, 5)]);
  EXPECT_EQ(h.At(10, 4).ch, before[CellOffset(10, 4)]);

  SetUp();
  ASSERT_TRUE(Run("<Enter> <Down> <End> <Enter> <Esc>"));
  EXPECT_EQ(h.Row(6, 10, 80), std::string(71, ' '));
  EXPECT_EQ(h.At(9, 6).ch, before[CellOffset(9, 6)]);
}

TEST_F(EraseTest, ErasureReachesTheDocumentAtThePageMove) {
  ASSERT_TRUE(Run(std::string(kBlock) + "<PgDn> <Esc>"));
  EXPECT_EQ(h.Row(25, 1, 13), "Sc 1/2   Pg 1");
  // Paged back, the view comes from the Document, erasure and all.
  SetUp();
  ASSERT_TRUE(Run(std::string(kBlock) + "<PgDn> <PgUp> <Esc>"));
  EXPECT_EQ(h.Row(5, 9, 13), std::string(1, before[CellOffset(9, 5)]) + "   " +
                                 std::string(1, before[CellOffset(13, 5)]));
}

TEST(EraseStatusLine, LayoutAndClickZone) {
  Harness h(true);
  h.Boot();
  DrawEraseStatusLine(h.app.con, core::ViewLabel(h.app));
  EXPECT_EQ(h.Row(25, 1, 79),
            "Sc 1/1   Pg 1  Erase Block" + std::string(35, ' ') + "F9=Undo   ESC=Exit");
  EXPECT_EQ(h.Attrs(25, {16, 62, 65, 72}), (std::vector<int>{10, 12, 11, 12}));
  ASSERT_TRUE(h.Call("<Click 69,25> <Click 70,25> <RClick 5,5>", [&] { EraseMode(h.app); }));
  EXPECT_EQ(h.term.BellCount(), 1);
}

}  // namespace
}  // namespace tiva::blocks

namespace tiva::blocks {
namespace {

TEST(EraseWiring, DrawingModesReachErasureAndText) {
  struct Case {
    std::string keys;
    int row;
    std::string want;  // on row `row`, columns 1-20
  };
  const std::string mainMenu = "x <F5> abc <Enter> <Esc> <F6> <Enter> <Right> <Enter>";
  const std::string text = "x <F5> abc <Enter> <F6> <Enter> <Enter>";
  const std::string otherShapes = "x <F5> abc <Enter> <Esc> <F2> <F3> <Home> <F6> <Enter> <Right>";
  const Case cases[] = {
      // Erasing from the main menu, Text and Other Shapes, and where each comes back to.
      {mainMenu, 1, "  c" + std::string(17, ' ')},
      {mainMenu + " <Esc>", 25, "Sc 1/1   Pg 1 F2=Sha"},
      {text, 1, " bc" + std::string(17, ' ')},
      {text + " <Esc>", 25, "Sc 1/1   Pg 1  Text "},
      {otherShapes + " <Enter>", 1, "  c" + std::string(17, ' ')},
      {otherShapes + " <Enter> <Esc>", 25, "Sc 1/1   Pg 1 Proces"},
      {"x <F3> <F6>", 25, "Sc 1/1   Pg 1  Erase"},
      {"x <F3> <Enter> <F6>", 1, std::string(20, ' ')},  // the line's start marker is gone
      {"x <F3> <F6> <Esc>", 25, "Sc 1/1   Pg 1 Restr."},
      {"x <F3> <F5>", 25, "Sc 1/1   Pg 1  Text "},
      {"x <F3> <F5> ab <Enter> <Esc>", 1, "ab" + std::string(18, ' ')},
      {"x <F3> <F5> <Esc>", 25, "Sc 1/1   Pg 1 Restr."},
      {"x <F2> <F6>", 25, "Sc 1/1   Pg 1  Erase"},
      {"x <F2> <F6> <Esc>", 25, "Sc 1/1   Pg 1 Draw B"},
      {"x <F2> <F5> ab <Enter> <Esc>", 1, "ab" + std::string(18, ' ')},
      {"x <F2> <F5> <Esc>", 25, "Sc 1/1   Pg 1 Draw B"},
      {"x <F2> <Enter> <Right> <F5>", 1, std::string(20, ' ')},  // the box is dropped
      {"x <F4> <F6>", 25, "Sc 1/1   Pg 1  Erase"},
      {"x <F4> <F6> <Esc>", 25, "Sc 1/1   Pg 1  Char "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    test::Harness h;
    EXPECT_FALSE(h.RunProgram(c.keys));
    EXPECT_EQ(h.Row(c.row, 1, 20), c.want);
  }
}

}  // namespace
}  // namespace tiva::blocks
